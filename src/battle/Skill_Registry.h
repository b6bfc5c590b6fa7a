#pragma once
// Makes battle items by class name (the rule records' Class_Name). Each item class registers itself
// once with REGISTER_SKILL(Class) in its source file.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "battle/Skill.h"

class Skill_Registry {
 public:
  using Factory = std::function<std::unique_ptr<Skill>()>;
  static Skill_Registry& Ins();

  bool Register(const std::string& class_name, Factory factory);
  // nullptr for a class name no item registered.
  std::unique_ptr<Skill> Make(const std::string& class_name) const;
  bool Has(const std::string& class_name) const { return factories_.count(class_name) > 0; }

 private:
  Skill_Registry() = default;
  std::map<std::string, Factory> factories_;
};

#define REGISTER_SKILL(Class)                                                           \
  namespace {                                                                           \
  [[maybe_unused]] const bool registered_skill_##Class =                                \
      Skill_Registry::Ins().Register(#Class, [] { return std::make_unique<Class>(); }); \
  }
