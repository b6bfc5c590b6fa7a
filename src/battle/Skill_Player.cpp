/*
 * Runs the base use step, then applies to the sleeper whichever of Recover_Hp and Shield the
 * level's record sets; one use can do both.
 */
#include "battle/Skill_Player.h"

#include "battle/Game_Manager.h"
#include "battle/Skill_Registry.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"
#include "save/Game_Data.h"

REGISTER_SKILL(Skill_Player)

void Skill_Player::Do_Skill() {
  if (!Can_Use()) return;
  Skill::Do_Skill();
  Game_Manager* gm = Game_Manager::Ins();
  if (skill_power->Recover_Hp != 0 && !Game_Manager::Is_One_Blood) {
    const int32_t cap = Define::PLAYER_BASIC_HP + Game_Data::Ins().Constitution_Lv;
    gm->blood += skill_power->Recover_Hp;
    // With a cap of 20, blood 18 and Recover_Hp 5, the sum 23 is cut to 20.
    if (gm->blood > cap) gm->blood = cap;
  }
  if (skill_power->Shield != 0) gm->Set_Shield(*skill_data, *skill_power);
}
