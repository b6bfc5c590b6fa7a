/*
 * Maps type names to component factories behind a function-local static, so the map exists by the
 * time another source file's static initialiser registers a type.
 */
#include "engine/scene/Component_Registry.h"

#include "engine/core/Log.h"

Component_Registry& Component_Registry::Ins() {
  static Component_Registry registry;
  return registry;
}

bool Component_Registry::Register(const std::string& type_name, Factory factory) {
  // A name already taken keeps its first factory.
  if (!factories_.emplace(type_name, std::move(factory)).second) {
    Log::Error("component type registered twice: " + type_name);
    return false;
  }
  return true;
}

std::unique_ptr<Component> Component_Registry::Make(const std::string& type_name) const {
  auto it = factories_.find(type_name);
  return it == factories_.end() ? nullptr : it->second();
}
