/*
 * Holds the numbers of one item level; it stores no level of its own, so the position in the
 * owning list is the only record of it.
 */
#pragma once
// The power of an item at one level; an item's Level_Power list holds one per level, level 1 first.

#include <cstdint>

namespace Rule {
class Skill_Lv_Power {
 public:
  float Special_Ability = 0.0f;
  float Special_Ability_2 = 0.0f;
  int32_t Damage = 0;
  float Posion = 0.0f;
  float Slow = 0.0f;
  int32_t Shield = 0;
  int32_t Radius = 0;
  float Last_Time = 0.0f;
  float Speed_Up_CD = 0.0f;
  float Tap_Damage = 0.0f;
  float Shield_Prepair_Time = 0.0f;
  int32_t Recover_Hp = 0;
  int32_t Upgrade_Cost = 0;

  // Has no base fields to visit, unlike the table records, because it has no Index and lives only
  // inside an item.
  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Special_Ability", self.Special_Ability);
    v("Special_Ability_2", self.Special_Ability_2);
    v("Damage", self.Damage);
    v("Posion", self.Posion);
    v("Slow", self.Slow);
    v("Shield", self.Shield);
    v("Radius", self.Radius);
    v("Last_Time", self.Last_Time);
    v("Speed_Up_CD", self.Speed_Up_CD);
    v("Tap_Damage", self.Tap_Damage);
    v("Shield_Prepair_Time", self.Shield_Prepair_Time);
    v("Recover_Hp", self.Recover_Hp);
    v("Upgrade_Cost", self.Upgrade_Cost);
  }

  // Needed by the comparison of Skill_Data, which compares its level lists element by element.
  bool operator==(const Skill_Lv_Power&) const = default;
};
}  // namespace Rule
