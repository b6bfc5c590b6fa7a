/*
 * Picks the animation states of the sleeper and of the shield overlay from the battle's mode
 * flags, blood, shield and awake buffs. State_End returns to the idle state that fits at that
 * moment, so one-shot states need not remember what came before them. The sleepy notices take the
 * same way unless has_helmet says that the sleeper is showing its worn shield. In one-blood mode
 * the sleeper uses baby states alone, and blood level and shield items change nothing.
 */
#include "battle_ui/Potrait_Mgr.h"

#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"

REGISTER_COMPONENT(Potrait_Mgr)

namespace {
// The one item the sleeper wears itself; every other shield hangs on the overlay.
constexpr const char* HELMET_ITEM = "Closestool";

// Without a battle manager the level is 0, the same as for full blood.
int32_t Current_Level() {
  const Game_Manager* gm = Game_Manager::Ins();
  return gm ? Potrait_Mgr::Blood_Level(gm->blood, gm->blood_limit) : 0;
}
}  // namespace

void Potrait_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("potrait_ani", potrait_ani);
  reader.Ref("equip_ani", equip_ani);
}

void Potrait_Mgr::Init() {
  has_helmet = false;
  if (Game_Manager::Is_One_Blood) potrait_ani->Play("Baby_Wait");
  else if (Game_Manager::Is_Blind) potrait_ani->Play("Adult_Sleepy_Wait_0");
  else potrait_ani->Play("Adult_Wait_0");
  equip_ani->Play("None");
}

void Potrait_Mgr::State_End() {
  if (Game_Manager::Is_One_Blood) {
    potrait_ani->Play("Baby_Wait");
    return;
  }
  const Game_Manager* gm = Game_Manager::Ins();
  // Drowsy needs blind mode and no awake buff. At level 2, a count of 0 gives
  // "Adult_Sleepy_Wait_2" and a count of 1 gives "Adult_Wait_2".
  const bool drowsy = Game_Manager::Is_Blind && (!gm || gm->Awake_Buff_Count <= 0);
  potrait_ani->Switch((drowsy ? "Adult_Sleepy_Wait_" : "Adult_Wait_") + std::to_string(Current_Level()));
}

void Potrait_Mgr::Be_Bite() {
  if (Game_Manager::Is_One_Blood) {
    potrait_ani->Play("Baby_Be_Bite");
    return;
  }
  const Game_Manager* gm = Game_Manager::Ins();
  // While a shield holds, the sleeper keeps its state and does not flinch.
  if (gm && gm->shield > 0) return;
  potrait_ani->Play("Adult_Be_Bite_" + std::to_string(Current_Level()));
}

void Potrait_Mgr::Shield_Start(const Rule::Skill_Data& shield_skill) {
  if (Game_Manager::Is_One_Blood || shield_skill.Potrait_Ani_Key.empty()) return;
  // The helmet item replaces the sleeper's own state, so the flag must keep Sleepy_Start and
  // Sleepy_End from overwriting it. Other shields use the overlay and leave the sleeper free to
  // change.
  if (shield_skill.Index == HELMET_ITEM) {
    has_helmet = true;
    potrait_ani->Switch("Adult_" + shield_skill.Potrait_Ani_Key);
  } else {
    equip_ani->Switch(shield_skill.Potrait_Ani_Key);
  }
}

void Potrait_Mgr::Shield_Break() {
  // Cleared so that later sleepy notices can change the sleeper again.
  has_helmet = false;
  equip_ani->Play("None");
  if (Game_Manager::Is_One_Blood) potrait_ani->Play("Baby_Wait");
  else State_End();
}

void Potrait_Mgr::Sleepy_End() {
  if (!has_helmet) State_End();
}

void Potrait_Mgr::Sleepy_Start() {
  if (!has_helmet) State_End();
}

int32_t Potrait_Mgr::Blood_Level(int32_t blood, int32_t blood_limit) {
  const float b = static_cast<float>(blood);
  const float limit = static_cast<float>(blood_limit);
  // The lowest threshold is tested first, because blood below it is below the higher ones too.
  // Blood 20 of 100 is under 30 % and gives 3; a limit of 0 with blood 0 gives 0, since 0 < 0 is
  // false.
  if (b < limit * Define::POTRAIT_3_HP) return 3;
  if (b < limit * Define::POTRAIT_2_HP) return 2;
  if (b < limit * Define::POTRAIT_1_HP) return 1;
  return 0;
}
