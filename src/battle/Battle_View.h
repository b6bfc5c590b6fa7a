#pragma once
// What the battle shows: the rules call these as things happen and never ask the screen anything
// back except where a tap landed and a place for a buff icon. The battle screen's HUD is one; a
// battle run without a HUD (rule-level tests, the tools) talks to a view that shows nothing.

#include <cstdint>

#include "engine/core/Vec2.h"

class Buff_Icon;
namespace Rule {
class Monster_Data;
class Skill_Data;
}  // namespace Rule

class Battle_View {
 public:
  virtual ~Battle_View() = default;

  // The view on screen, or the one that shows nothing when no HUD is up.
  static Battle_View& Ins();
  // The HUD registers itself while it lives; a later one replaces an earlier one.
  static void Attach(Battle_View* view);
  static void Detach(Battle_View* view);

  // False for the view that shows nothing: a window it was asked to open would never be answered.
  virtual bool Has_Hud() const = 0;

  // ---- from the battle manager ----
  virtual void Show_Ad_On_Start() = 0;
  virtual void Init_Skill_Btn() = 0;
  // The tutorial's next step, for the step the manager has just moved to.
  virtual void Do_Step() = 0;
  virtual void Set_Boss_Icon(const Rule::Monster_Data& md) = 0;
  virtual void Reset_Shield(const Rule::Skill_Data& sd) = 0;
  virtual void Shield_Build_End(const Rule::Skill_Data& shield_skill) = 0;
  virtual void Shield_Break() = 0;
  virtual void Do_Red_Screen() = 0;
  virtual void Do_Gold_Screen() = 0;
  virtual void Show_Miss_Text(const Vec2& pos, float scale) = 0;
  virtual void Show_Normal_Damage_Text(const Vec2& pos, int32_t value, float scale) = 0;
  virtual void Show_Posion_Damage_Text(const Vec2& pos, int32_t value, float scale) = 0;
  virtual void Endless_Reinforce() = 0;
  virtual void Show_Victory_Stage() = 0;
  virtual void Show_Failure_Stage() = 0;

  // ---- from items ----
  // Where the pointer is, in the HUD's units.
  virtual Vec2 Get_Click_Pos() = 0;
  // A new icon in the row of running effects, or nullptr; the item destroys it when its effect ends.
  virtual Buff_Icon* Get_Buff_Element() = 0;
  virtual void Sleepy_End() = 0;
  virtual void Sleepy_Start() = 0;
  virtual void Set_Vacuum(bool is_active) = 0;
  virtual void Vacuum_Swallow() = 0;
  virtual void Active_Gas_Bomb() = 0;

 private:
  static inline Battle_View* current = nullptr;
};
