#pragma once
// Builds node trees from layout data (data/screens, data/templates): nodes with transforms, components
// with their fields, children, and nested templates. A missing node, component or field, a mistyped
// field or malformed JSON fails the whole load with one line per fault naming the file.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class Layout {
 public:
  using Json = nlohmann::ordered_json;

  // Node entry: {"name", "active", "layer", "position", "rotation", "scale", "components": [...],
  // "children": [...]} or {"template": "<resource path>", ...overrides of name/active/layer/transform,
  // "overrides": {"<path in the template>" ("." its root): {"<component type>": {fields}}}}; the
  // fields replace those of the first component of that type there, so one row template serves
  // every row of a list that differs only in a few values.
  static std::unique_ptr<Node> Build(const Json& layout, const std::string& source, std::string& error);
  // Parses and caches the layout at a resource path ("screens/start", or one the game aliases).
  // A path that failed once stays failed (nullptr) without touching the disk again.
  static const Json* Load_Json(const std::string& resource_path, std::string& error);
  static std::unique_ptr<Node> Instantiate(const std::string& resource_path, std::string& error);
  static void Clear_Cache();
};
