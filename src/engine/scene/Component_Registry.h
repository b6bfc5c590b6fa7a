#pragma once
// Makes components by type name for layouts. Each component class registers itself once with
// REGISTER_COMPONENT(Class) in its source file (the executables link the whole library, so no
// registration is dropped).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

class Component_Registry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static Component_Registry& Ins();

  bool Register(const std::string& type_name, Factory factory);
  // nullptr for an unknown type name.
  std::unique_ptr<Component> Make(const std::string& type_name) const;
  bool Has(const std::string& type_name) const { return factories_.count(type_name) > 0; }

 private:
  Component_Registry() = default;
  std::map<std::string, Factory> factories_;
};

#define REGISTER_COMPONENT(Class)                                                           \
  namespace {                                                                               \
  [[maybe_unused]] const bool registered_component_##Class =                                \
      Component_Registry::Ins().Register(#Class, [] { return std::make_unique<Class>(); }); \
  }
