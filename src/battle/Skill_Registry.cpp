/*
 * Maps class names to factories, filled by REGISTER_SKILL during static initialisation and read by
 * Make.
 */
#include "battle/Skill_Registry.h"

#include "engine/core/Log.h"

Skill_Registry& Skill_Registry::Ins() {
  // Built on the first call, so registrations from other source files find it ready whatever their
  // initialisation order.
  static Skill_Registry registry;
  return registry;
}

bool Skill_Registry::Register(const std::string& class_name, Factory factory) {
  // On a duplicate name emplace keeps the first factory.
  if (!factories_.emplace(class_name, std::move(factory)).second) {
    Log::Error("Skill_Registry: item class \"" + class_name + "\" registered twice");
    return false;
  }
  return true;
}

std::unique_ptr<Skill> Skill_Registry::Make(const std::string& class_name) const {
  const auto it = factories_.find(class_name);
  return it == factories_.end() ? nullptr : it->second();
}
