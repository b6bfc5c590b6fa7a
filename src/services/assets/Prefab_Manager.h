#pragma once
// The object-template registry: layout templates by resource path ("Prefabs/Mosquito"), loaded once,
// and fresh copies of them. Lives on the persistent root and is made on first use.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"
#include "engine/scene/Layout.h"

class Node;

class Prefab_Manager : public Component, public Instance_Slot<Prefab_Manager> {
 public:
  // Attaches the registry to the persistent root on first use.
  static Prefab_Manager* Ins();

  bool is_inited = false;
  // Path -> the parsed template, held in Layout's cache (which owns it); nullptr for a path that
  // failed, which is never tried again. Layout::Clear_Cache must not run while this registry lives.
  std::map<std::string, const Layout::Json*> prefabs;

  // The template at `path`, loaded on first request; nullptr (logged once) when it cannot be.
  const Layout::Json* get_prefab(const std::string& path);
  // A new copy of the template at `path`, not yet in any tree; nullptr (logged) when the template
  // did not load or its copy cannot be built.
  std::unique_ptr<Node> get_inited_obj(const std::string& path);

  void Awake() override;
  void On_Destroy() override;
};
