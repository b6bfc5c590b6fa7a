/*
 * Holds the rules for one mosquito kind as plain values, with no behaviour beyond parsing,
 * visiting and comparing. A record starts with the initial values below, and parse_with_string
 * fills it from one table row. Visit_Fields pairs each field with a name, so code that handles the
 * record by name needs no field list of its own. What happens on a hit, bite, dodge, fury or death
 * sits in five nested records of one shared type.
 */
#pragma once
// One mosquito kind of the rules (registry map Monster): looks, toughness, speeds, flags and its
// five ability entries.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/Csv_Data.h"
#include "rules/Monster_Ability.h"

namespace Rule {
class Monster_Data : public Csv_Data {
 public:
  std::string Name_Key;
  std::string Ability_Des_Key;
  std::string Des_Key;
  std::string Icon_Key;
  std::string UI_Ani_Key;
  std::string Ani_Key;
  std::string Sound_Effect;
  int32_t Priority = 0;
  int32_t Achieve_Type = 0;  // row of Define::ACHIEVE_COUNT; negative: not in handbook or achievements
  int32_t Score = 0;
  int32_t Size = 100;
  int32_t HP = 10;
  int32_t Charge_Speed = 20;
  int32_t Dodge_Speed = 1000;
  float Attack_Delay = 3.0f;
  float Force_Bite_Time = 0.0f;
  float Dodge_Rate = 0.05f;
  float Protect_Rate = 0.0f;
  float Poison_Resist = 0.0f;
  bool Has_Fury = false;
  bool Through_Shield = false;
  bool Bite_SuperArmor = false;
  bool Immune_Slow = false;
  bool Cant_Dispel = false;
  bool Is_Command = false;
  // A new entry has zero amounts, empty ids and NoUse, so a kind without a reaction needs no extra
  // flag.
  Monster_Ability Be_Hit_Ability;
  Monster_Ability Bite_Ability;
  Monster_Ability Dodge_Ability;
  Monster_Ability Fury_Ability;
  Monster_Ability Dead_Ability;

  void parse_with_string(const std::vector<std::string>& data_string) override;

  // Self is deduced, so the same list serves a const record and a writable one. A field left out
  // here still compares in operator== but stays invisible to visitors.
  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    // The base fields come first.
    Csv_Data::Visit_Fields(self, v);
    v("Name_Key", self.Name_Key);
    v("Ability_Des_Key", self.Ability_Des_Key);
    v("Des_Key", self.Des_Key);
    v("Icon_Key", self.Icon_Key);
    v("UI_Ani_Key", self.UI_Ani_Key);
    v("Ani_Key", self.Ani_Key);
    v("Sound_Effect", self.Sound_Effect);
    v("Priority", self.Priority);
    v("Achieve_Type", self.Achieve_Type);
    v("Score", self.Score);
    v("Size", self.Size);
    v("HP", self.HP);
    v("Charge_Speed", self.Charge_Speed);
    v("Dodge_Speed", self.Dodge_Speed);
    v("Attack_Delay", self.Attack_Delay);
    v("Force_Bite_Time", self.Force_Bite_Time);
    v("Dodge_Rate", self.Dodge_Rate);
    v("Protect_Rate", self.Protect_Rate);
    v("Poison_Resist", self.Poison_Resist);
    v("Has_Fury", self.Has_Fury);
    v("Through_Shield", self.Through_Shield);
    v("Bite_SuperArmor", self.Bite_SuperArmor);
    v("Immune_Slow", self.Immune_Slow);
    v("Cant_Dispel", self.Cant_Dispel);
    v("Is_Command", self.Is_Command);
    // Each ability is handed over whole, so the visitor must be able to deal with a nested record
    // that has its own Visit_Fields.
    v("Be_Hit_Ability", self.Be_Hit_Ability);
    v("Bite_Ability", self.Bite_Ability);
    v("Dodge_Ability", self.Dodge_Ability);
    v("Fury_Ability", self.Fury_Ability);
    v("Dead_Ability", self.Dead_Ability);
  }

  // Compares the members directly, floats exactly, without going through Visit_Fields.
  bool operator==(const Monster_Data&) const = default;
};
}  // namespace Rule
