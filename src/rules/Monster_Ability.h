#pragma once
// One ability entry of a mosquito kind: what happens when it is hit, bites, ends a dodge, turns
// furious or dies.

#include <cstdint>
#include <string>

#include "rules/Define.h"

namespace Rule {
class Monster_Ability {
 public:
  int32_t Counter_Damage = 0;
  float Heal = 0.0f;
  std::string Summon_Id;
  std::string Convert_Id;
  int32_t Divide_Amount = 0;
  int32_t Image_Amount = 0;
  int32_t Summon_Amount = 0;
  float Reset_CD = 0.0f;
  bool Summon_On_Same_Position = false;
  Define::Mosquito_Ability Special_Ability = Define::Mosquito_Ability::NoUse;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Counter_Damage", self.Counter_Damage);
    v("Heal", self.Heal);
    v("Summon_Id", self.Summon_Id);
    v("Convert_Id", self.Convert_Id);
    v("Divide_Amount", self.Divide_Amount);
    v("Image_Amount", self.Image_Amount);
    v("Summon_Amount", self.Summon_Amount);
    v("Reset_CD", self.Reset_CD);
    v("Summon_On_Same_Position", self.Summon_On_Same_Position);
    v("Special_Ability", self.Special_Ability);
  }

  bool operator==(const Monster_Ability&) const = default;
};
}  // namespace Rule
