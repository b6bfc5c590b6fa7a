#pragma once
// Base of the battle items (the hand and the equipped items): the rule record and level, this
// battle's stock and cool-down, the use step, the timed effect on the whole field and the standard
// effect on one mosquito. Made by Skill_Registry from the record's Class_Name; a component of the
// battle manager's node.

#include <cstdint>

#include "engine/scene/Component.h"

class Buff_Icon;
class Mosquito;
namespace Rule {
class Skill_Data;
class Skill_Lv_Power;
}  // namespace Rule

class Skill : public Component {
 public:
  // Uses of every item in the tutorial, which never spends them.
  static constexpr int32_t TUTORIAL_STOCK = 16;

  int32_t equip_count = 0;  // uses left in this battle
  int32_t equip_limit = 0;  // uses it started with
  const Rule::Skill_Data* skill_data = nullptr;
  int32_t skill_lv = 0;  // index into Level_Power
  const Rule::Skill_Lv_Power* skill_power = nullptr;
  float CD_Timer = 0;             // 0 or below: ready
  float Buff_Timer = 0;           // 0 or below: no timed effect running
  Buff_Icon* buff_ele = nullptr;  // HUD icon of the running effect; destroyed when it ends

  // Adds back cool-down (a mosquito ability delaying the player), capped at Use_Delay.
  virtual void Add_CD(float value);
  virtual void On_Begin(const Rule::Skill_Data& sd);
  virtual bool Can_Use();
  // The base use step: spend a use (unless saved), start the cool-down, sound, timed effect.
  virtual void Do_Skill();
  // Every running frame: cool-down, effect time, the effect's icon.
  virtual void Do_Update();
  virtual void Do_Something_At_Mosquito(Mosquito* mo);
  virtual void Buff_Start();
  virtual void Buff_End();
  // The area and screen-wide items hit their targets here, at their effect's hit event.
  virtual void Do_Attack();

  int32_t Get_Refill_Count() const;
  // Gives back the uses spent, in this battle and in storage (endless reinforcement).
  void Refill();
};
