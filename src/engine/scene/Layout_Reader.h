#pragma once
// What a component sees of its entry in a layout file: typed field values, and references to other
// nodes and components by path from the layout's root, bound once the whole tree exists. Every field
// must be read: one that no component asks for is reported as unknown, which catches typos.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Node.h"

class Layout_Reader {
 public:
  using Json = nlohmann::ordered_json;
  // Resolves a path (relative to the layout root) to a node, or nullptr.
  using Resolve_Fn = std::function<Node*(const std::string& path)>;
  using Defer_Fn = std::function<void(std::function<void()>)>;

  Layout_Reader(const Json& fields, Node* node, std::string where, Resolve_Fn resolve, Defer_Fn defer);

  Node* node() const { return node_; }
  const std::string& where() const { return where_; }

  bool Has(const std::string& key) const;
  float Float(const std::string& key, float default_value);
  int32_t Int(const std::string& key, int32_t default_value);
  bool Bool(const std::string& key, bool default_value);
  std::string String(const std::string& key, const std::string& default_value = "");
  Vec2 Vec2_Value(const std::string& key, const Vec2& default_value);
  Vec3 Vec3_Value(const std::string& key, const Vec3& default_value);
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
  Color Color_Value(const std::string& key, const Color& default_value);
  std::vector<std::string> Strings(const std::string& key);
  std::vector<float> Floats(const std::string& key);
  // The raw value (nullptr when absent); marks the field as read.
  const Json* Raw(const std::string& key);

  // A node by path. Required references that do not resolve fail the load.
  void Node_Ref(const std::string& key, Node*& out, bool required = true);
  template <class T>
  void Ref(const std::string& key, T*& out, bool required = true) {
    Defer_Ref(key, required, [&out, this, key](Node* n) {
      out = n ? n->Get_Component<T>() : nullptr;
      if (n && !out) Fail("field \"" + key + "\": node \"" + n->name() + "\" has no such component");
    });
  }
  template <class T>
  void Ref_List(const std::string& key, std::vector<T*>& out) {
    Defer_Ref_List(key, [&out, this, key](size_t i, Node* n) {
      T* t = n ? n->Get_Component<T>() : nullptr;
      if (n && !t)
        Fail("field \"" + key + "\"[" + std::to_string(i) + "]: node \"" + n->name() + "\" has no such component");
      out.push_back(t);
    });
  }
  void Node_Ref_List(const std::string& key, std::vector<Node*>& out);

  // Records an error; the whole load fails with every recorded line.
  void Fail(const std::string& message);
  const std::vector<std::string>& errors() const { return *errors_; }
  std::vector<std::string> Unread_Keys() const;
  void Set_Error_Sink(std::vector<std::string>* sink) { errors_ = sink; }

 private:
  void Defer_Ref(const std::string& key, bool required, std::function<void(Node*)> assign);
  void Defer_Ref_List(const std::string& key, std::function<void(size_t, Node*)> assign);
  const Json* Get(const std::string& key, const char* expected, bool (*ok)(const Json&));

  const Json& fields_;
  Node* node_;
  std::string where_;
  Resolve_Fn resolve_;
  Defer_Fn defer_;
  std::vector<std::string> read_keys_;
  std::vector<std::string> own_errors_;
  std::vector<std::string>* errors_ = &own_errors_;
};
