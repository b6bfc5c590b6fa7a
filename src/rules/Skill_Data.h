/*
 * Holds the rules for one item as plain values: what is shared by all its levels sits directly in
 * the record, and what changes with the level sits in the Level_Power list. parse_with_string
 * fills a record from one table row, while Visit_Fields offers each field with its name to a
 * visitor. Sys_Data keeps the finished records by key, and the store and chest draws check their
 * drawn keys against that map.
 */
#pragma once
// One item of the rules (registry map Skill, keyed by item name such as "Hand" or "Swatter"): how
// it targets and looks, its factory and shop numbers, its effect flags and its power per level.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/Csv_Data.h"
#include "rules/Define.h"
#include "rules/Skill_Lv_Power.h"

namespace Rule {
class Skill_Data : public Csv_Data {
 public:
  std::string Name_Key;
  std::string Func_Des_Key;
  std::string Des_Key;
  std::string UI_Key;
  std::string Class_Name;
  // The first value a new record has; the visitor receives the enum itself, so it must know how to
  // convert it.
  Define::Skill_Target_Type Target_Type = Define::Skill_Target_Type::All;
  std::string Effect_Name;
  std::string Sound_Effect_Name;
  bool Is_Effect_Down = false;
  bool Is_Random_Ratate = false;
  bool Is_Break_Dark = false;
  bool Shake_Screen = false;
  float Effect_Scale = 1.0f;
  bool Auto_Scale = false;
  std::string Light_Effect_Name;
  float Light_Effect_Scale = 1.0f;
  std::string Potrait_Ani_Key;
  int32_t Priority = 0;
  int32_t Achieve_Type = 0;  // row of Define::ACHIEVE_COUNT; negative: not in item lists or achievements
  int32_t Cost = 10;
  int32_t Chest_Package = 5;
  int32_t Package_Amount = 1;
  int32_t Package_Price = 1;
  bool Is_Always_Hit = false;
  bool Is_Break_Armor = false;
  float Use_Delay = 0.0f;
  bool Can_Dispel = false;
  bool Can_Awake = false;
  bool Can_Mosquito_Mad = false;
  bool Is_Last_Effect = false;
  bool Is_Item = true;
  // Level n is element n - 1, so level 3 reads Level_Power[2]. The list starts empty and its
  // length is not fixed here, so check the size before indexing.
  std::vector<Skill_Lv_Power> Level_Power;  // element 0 is level 1

  void parse_with_string(const std::vector<std::string>& data_string) override;

  // The quoted string is the name a visitor sees. Spellings such as "Is_Random_Ratate" and
  // "Potrait_Ani_Key" are therefore part of the data format: changing one here means changing the
  // data that uses it too.
  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    Csv_Data::Visit_Fields(self, v);
    v("Name_Key", self.Name_Key);
    v("Func_Des_Key", self.Func_Des_Key);
    v("Des_Key", self.Des_Key);
    v("UI_Key", self.UI_Key);
    v("Class_Name", self.Class_Name);
    v("Target_Type", self.Target_Type);
    v("Effect_Name", self.Effect_Name);
    v("Sound_Effect_Name", self.Sound_Effect_Name);
    v("Is_Effect_Down", self.Is_Effect_Down);
    v("Is_Random_Ratate", self.Is_Random_Ratate);
    v("Is_Break_Dark", self.Is_Break_Dark);
    v("Shake_Screen", self.Shake_Screen);
    v("Effect_Scale", self.Effect_Scale);
    v("Auto_Scale", self.Auto_Scale);
    v("Light_Effect_Name", self.Light_Effect_Name);
    v("Light_Effect_Scale", self.Light_Effect_Scale);
    v("Potrait_Ani_Key", self.Potrait_Ani_Key);
    v("Priority", self.Priority);
    v("Achieve_Type", self.Achieve_Type);
    v("Cost", self.Cost);
    v("Chest_Package", self.Chest_Package);
    v("Package_Amount", self.Package_Amount);
    v("Package_Price", self.Package_Price);
    v("Is_Always_Hit", self.Is_Always_Hit);
    v("Is_Break_Armor", self.Is_Break_Armor);
    v("Use_Delay", self.Use_Delay);
    v("Can_Dispel", self.Can_Dispel);
    v("Can_Awake", self.Can_Awake);
    v("Can_Mosquito_Mad", self.Can_Mosquito_Mad);
    v("Is_Last_Effect", self.Is_Last_Effect);
    v("Is_Item", self.Is_Item);
    // The whole list goes to the visitor in one call, which has to walk the elements and keep
    // their order, since the position is the level.
    v("Level_Power", self.Level_Power);
  }

  // Two items are equal only if their level lists also match in length, order and content.
  bool operator==(const Skill_Data&) const = default;
};
}  // namespace Rule
