/*
 * Lets battle code call a Battle_View without first asking whether a HUD exists. The display calls
 * do nothing and the queries return fixed values, so no call here depends on an earlier one.
 */
#pragma once
// The view of a battle without a HUD: shows nothing, gives no icons, and every tap lands at the origin.

#include "battle/Battle_View.h"

class Null_Battle_View final : public Battle_View {
 public:
  bool Has_Hud() const override { return false; }

  void Show_Ad_On_Start() override {}
  void Init_Skill_Btn() override {}
  void Do_Step() override {}
  void Set_Boss_Icon(const Rule::Monster_Data&) override {}
  void Reset_Shield(const Rule::Skill_Data&) override {}
  void Shield_Build_End(const Rule::Skill_Data&) override {}
  void Shield_Break() override {}
  void Do_Red_Screen() override {}
  void Do_Gold_Screen() override {}
  void Show_Miss_Text(const Vec2&, float) override {}
  void Show_Normal_Damage_Text(const Vec2&, int32_t, float) override {}
  void Show_Posion_Damage_Text(const Vec2&, int32_t, float) override {}
  void Endless_Reinforce() override {}
  void Show_Victory_Stage() override {}
  void Show_Failure_Stage() override {}

  Vec2 Get_Click_Pos() override { return Vec2(); }
  // Skill::Buff_Start accepts null here: the timed effect still runs and ends on its timer, only
  // without an icon to update or remove.
  Buff_Icon* Get_Buff_Element() override { return nullptr; }
  void Sleepy_End() override {}
  void Sleepy_Start() override {}
  void Set_Vacuum(bool) override {}
  void Vacuum_Swallow() override {}
  void Active_Gas_Bomb() override {}
};
