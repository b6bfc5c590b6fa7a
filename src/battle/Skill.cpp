/*
 * Carries a battle item from set-up through use to the end of its timed effect. On_Begin binds the
 * record and stock, Do_Skill spends a use and starts the cool-down and effect, and Do_Update runs
 * both timers down and calls Buff_End. The base Do_Skill does not call Can_Use, so that check
 * belongs to whoever calls it. Timed effects change factors and counters shared on Game_Manager,
 * so whatever Buff_Start applies, Buff_End must undo.
 */
#include "battle/Skill.h"

#include <algorithm>

#include "battle/Battle_View.h"
#include "battle/Blind_Eye.h"
#include "battle/Buff_Icon.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Audio_Manager.h"

void Skill::Add_CD(float value) {
  // With a Use_Delay of 10 and 7 left, adding 5 gives 10, not 12. Items without a delay are
  // skipped.
  if (skill_data->Use_Delay > 0) CD_Timer = std::min(skill_data->Use_Delay, CD_Timer + value);
}

void Skill::On_Begin(const Rule::Skill_Data& sd) {
  // The record comes first so that an item whose set-up fails is still a safe, empty item.
  skill_data = &sd;
  skill_power = nullptr;
  // With no stock Can_Use refuses, which keeps an item that returns early below from being used
  // with a null skill_power.
  equip_count = equip_limit = 0;
  Game_Data& data = Game_Data::Ins();
  const int32_t* lv = data.Skill_Lv.find(sd.Index);
  const int32_t* storage = data.Skill_Storage.find(sd.Index);
  if (!lv || !storage) {
    Log::Error("Skill: item \"" + sd.Index + "\" has no level or storage entry in the progress");
    return;
  }
  if (*lv < 0 || *lv >= static_cast<int32_t>(sd.Level_Power.size())) {
    Log::Error("Skill: item \"" + sd.Index + "\" is at level index " + std::to_string(*lv) + " beyond its " +
               std::to_string(sd.Level_Power.size()) + " levels");
    return;
  }
  skill_lv = *lv;
  skill_power = &sd.Level_Power[skill_lv];
  int32_t n = *storage;
  if (Game_Manager::Is_Endless) {
    n = std::min(Define::ENDLESS_ITEM_LIMIT, n);
  } else if (Game_Manager::Is_Tutorial) {
    n = TUTORIAL_STOCK;
  }
  equip_count = equip_limit = n;
}

bool Skill::Can_Use() { return equip_count >= 1 && (skill_data->Use_Delay <= 0 || CD_Timer <= 0); }

void Skill::Do_Skill() {
  // The use is spent only when the roll is above Skill_Save_Factor, so a higher factor saves more
  // uses. Storage and equip_count drop together, which lets Refill work out what to give back.
  if (!Game_Manager::Is_Tutorial && Random::Ins().Value() > Game_Manager::Ins()->Skill_Save_Factor) {
    Game_Data::Ins().Skill_Storage.at(skill_data->Index) -= 1;
    equip_count -= 1;
  }
  if (skill_data->Use_Delay > 0) CD_Timer = skill_data->Use_Delay;
  if (!skill_data->Sound_Effect_Name.empty())
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se(skill_data->Sound_Effect_Name);
  Buff_Start();
}

void Skill::Do_Update() {
  const float dt = Time::delta_time();
  // At a Skill_CD_Factor of 1.5, a cool-down of 6 is over after 4.
  if (CD_Timer > 0) CD_Timer -= dt * Game_Manager::Ins()->Skill_CD_Factor;
  if (Buff_Timer > 0) {
    // The effect runs on the frame time alone: a cool-down boost never shortens it.
    Buff_Timer -= dt;
    if (Buff_Timer <= 0 && skill_data->Is_Last_Effect) Buff_End();
    // Tested after Buff_End, which removes the icon and clears this pointer.
    if (buff_ele) buff_ele->Do_Update();
  }
}

void Skill::Do_Something_At_Mosquito(Mosquito* mo) {
  // A blast lands at an event of its effect's clip, which plays on after the battle has ended; the
  // result pays the battle as it ended, so a late blast hits nothing.
  if (Game_Manager::Ins()->is_game_end) return;
  // An item without damage skips Be_Hit, so its slow, poison or dispel cannot be dodged. A hit
  // that does not land brings none of them.
  if (skill_power->Damage > 0 && !mo->Be_Hit(static_cast<float>(skill_power->Damage), skill_data->Index)) return;
  // Be_Hit also returns true for a killing hit, so death is checked separately.
  if (mo->hp <= 0) return;
  if (skill_power->Slow != 0) mo->Add_Slow_Buff(*skill_data, *skill_power);
  if (skill_power->Posion != 0) mo->Add_Poison_Buff(*skill_data, *skill_power);
  if (skill_data->Can_Dispel) mo->Dispel();
}

void Skill::Buff_Start() {
  if (!skill_data->Is_Last_Effect) return;
  // A second use while the effect runs only restarts its time: the same item never stacks with itself.
  if (Buff_Timer > 0) {
    Buff_Timer = skill_power->Last_Time;
    return;
  }
  Game_Manager* gm = Game_Manager::Ins();
  Battle_View& view = Battle_View::Ins();
  const Rule::Skill_Lv_Power& p = *skill_power;
  // If nothing applies, Buff_Timer stays unset, so Buff_End is never due for an effect that
  // changed nothing.
  bool applied = false;
  if (p.Slow != 0) {
    // Multiplied in rather than assigned, so items combine and can end in any order: slows of 0.2
    // and 0.5 leave 0.4, and ending the first leaves 0.5.
    gm->Speed_Factor *= 1 - p.Slow;
    applied = true;
  }
  if (p.Posion != 0) {
    gm->Posion[skill_data->Index] = p.Posion;
    applied = true;
  }
  if (skill_data->Can_Dispel) {
    gm->Dispel_Buff_Count += 1;
    applied = true;
  }
  if (skill_data->Can_Awake) {
    gm->Awake_Buff_Count += 1;
    if (gm->blind_eye) gm->blind_eye->Energy_Drink();
    view.Sleepy_End();
    applied = true;
  }
  if (p.Tap_Damage != 0) {
    gm->Tap_Factor *= p.Tap_Damage + 1;
    applied = true;
  }
  if (p.Speed_Up_CD != 0) {
    gm->Skill_CD_Factor *= p.Speed_Up_CD + 1;
    applied = true;
  }
  if (skill_data->Can_Mosquito_Mad) {
    // Only the first of several overlapping effects raises the attack; the count lets the last one
    // to end take it back.
    if (gm->Mad_Buff_Count <= 0) gm->Attack_Factor *= Define::MOSQUITO_MAD_FACTOR;
    gm->Mad_Buff_Count += 1;
    applied = true;
  }
  if (!applied) return;
  Buff_Timer = p.Last_Time;
  buff_ele = view.Get_Buff_Element();
  if (buff_ele) buff_ele->Set_Skill(this);
}

void Skill::Buff_End() {
  Game_Manager* gm = Game_Manager::Ins();
  Battle_View& view = Battle_View::Ins();
  const Rule::Skill_Lv_Power& p = *skill_power;
  if (p.Slow != 0) gm->Speed_Factor /= 1 - p.Slow;
  if (p.Posion != 0) gm->Posion.erase(skill_data->Index);
  if (skill_data->Can_Dispel) gm->Dispel_Buff_Count -= 1;
  if (skill_data->Can_Awake) {
    gm->Awake_Buff_Count -= 1;
    // Sleepiness returns only when no other item's awake effect is still running.
    if (gm->Awake_Buff_Count <= 0) view.Sleepy_Start();
  }
  if (p.Tap_Damage != 0) gm->Tap_Factor /= p.Tap_Damage + 1;
  if (p.Speed_Up_CD != 0) gm->Skill_CD_Factor /= p.Speed_Up_CD + 1;
  if (skill_data->Can_Mosquito_Mad) {
    gm->Mad_Buff_Count -= 1;
    if (gm->Mad_Buff_Count <= 0) gm->Attack_Factor /= Define::MOSQUITO_MAD_FACTOR;
  }
  if (buff_ele) {
    buff_ele->Remove();
    buff_ele = nullptr;
  }
}

void Skill::Do_Attack() {}

int32_t Skill::Get_Refill_Count() const { return equip_limit - equip_count; }

void Skill::Refill() {
  // Started with 5 and 2 left, this gives back 3. Saved uses never left the stock, so they are not
  // paid again.
  const int32_t n = equip_limit - equip_count;
  Saturating::Add_To(Game_Data::Ins().Skill_Storage.at(skill_data->Index), n);
  equip_count += n;
}
