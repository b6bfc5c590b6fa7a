// What a hit does to a mosquito: the dodge, the armour, its hit points, the poison and slows that
// items leave on it, and the fury that hits build up; the part of the mosquito the items talk to.
#include "battle/Mosquito.h"

#include <algorithm>
#include <cmath>

#include "battle/Game_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Monster_Ability.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "rules/Sys_Data.h"

using State = Define::Mosquito_State;

namespace {
// A dodge jump shorter than this changes the closeness.
constexpr float DODGE_NEAR_JUMP = 400;

// In the other states, such as Drink, Fury or Dodge, a hit never rolls for a dodge.
bool Is_Flying(State s) { return s == State::Come || s == State::Leave || s == State::Hung; }
}  // namespace

// ---- damage ----

bool Mosquito::Be_Hit(float damage, const std::string& hit_type) {
  if (summon_timer > 0) return false;
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(hit_type);
  if (!sd) {
    Log::Error("Mosquito: a hit by \"" + hit_type + "\", which is no item of the rules");
    return false;
  }
  if (!mosquito_data) {
    Log::Error("Mosquito: a hit on a mosquito that was never spawned (Do_Add)");
    return false;
  }
  Game_Manager* gm = Game_Manager::Ins();
  // The tutorial's slaps always land: a dodge there would read as the newcomer's own miss.
  if (!sd->Is_Always_Hit && Is_Flying(mosquito_state) && !Game_Manager::Is_Tutorial) {
    // The roll comes before armour and damage, so a dodged hit costs no hit points and builds no
    // fury.
    if (Random::Ins().Range(0.0f, 1.0f) <= mosquito_data->Dodge_Rate) {
      gm->Show_Miss_Text(this);
      Do_Dodge();
      return false;
    }
  }
  speed_up_timer = Define::HIT_SPEED_UP_TIME;
  // Armour takes its share off first: 40 damage at a Protect_Rate of 0.25 leaves 30. Damage_Factor
  // is not in this value yet; the number shown and Lose_Hp each apply it.
  if (!sd->Is_Break_Armor) damage = damage * (1 - mosquito_data->Protect_Rate);
  gm->Show_Damage_Text(this, static_cast<int32_t>(std::nearbyint(damage * static_cast<float>(gm->Damage_Factor))),
                       false);
  // A death ends the hit here, so a dead mosquito gathers no fury and does not run its be-hit
  // ability.
  if (!Lose_Hp(damage, hit_type, false)) return true;
  if (has_fury && mosquito_state != State::Fury) {
    drink_timer = 0;
    fury += Define::FURY_INCREASE;
    if (fury >= 100) {
      Set_Fury_Color();
      Start_Fury_Ability();
    }
  }
  Do_Ability(mosquito_data->Be_Hit_Ability);
  return true;
}

// Returns false once the mosquito has died. Callers pass damage without Damage_Factor, which is
// multiplied in here. Counter damage takes hit points but does not break off a drink.
bool Mosquito::Lose_Hp(float damage, const std::string& hit_type, bool is_counter_damage) {
  hp -= static_cast<float>(Game_Manager::Ins()->Damage_Factor) * damage;
  if (hp <= 0) {
    Dead(hit_type);
    return false;
  }
  if (mosquito_state == State::Drink && !mosquito_data->Bite_SuperArmor && !is_counter_damage) Dispel();
  return true;
}

// ---- dodge ----

void Mosquito::Do_Dodge() {
  Game_Manager* gm = Game_Manager::Ins();
  // Must be read before the state changes, because End_Dodge returns the mosquito to it.
  last_mosquito_state = mosquito_state;
  Change_State(State::Dodge);
  const Rect& save = Define::SAVE_AREA;
  const Vec3 here = node()->World_Position();
  const float nx = Random::Ins().Range(save.x_min(), save.x_max());
  const float ny = Random::Ins().Range(save.y_min(), save.y_max());
  const Vec3 there(nx, ny, here.z);
  const float d = Vec2::Distance(here.xy(), there.xy());
  const float size_f = static_cast<float>(mosquito_data->Size) / 40;
  // The take-off effect uses the scale from before the jump, so it has to be added before dis and
  // the scale change below.
  gm->Add_Effect(false, Vec3(here.x, here.y, here.z - 1), Vec3(), node()->local_scale * size_f, "dodge", nullptr,
                 nullptr, {});
  if (d < DODGE_NEAR_JUMP) {
    // The shorter the jump, the bigger the change, fading to 0 at 400. A jump of 100 gives k = 60,
    // so dis 60 drops to its floor of 20; a jump of 300 gives k = 20, so dis 30 rises to 50.
    const float k = 80 - d / 5;
    dis = dis > 50 ? std::max(20.0f, dis - k) : std::min(80.0f, dis + k);
  }
  node()->local_scale = Vec3(dis * 0.5f, dis * 0.5f, 0);
  node()->Set_World_Position(there);
  const Effect* landing =
      gm->Add_Effect(false, Vec3(there.x, there.y, there.z - 1), Vec3(), node()->local_scale * size_f, "dodge", nullptr,
                     life.Bind([this] { End_Dodge(); }), {});
  // Without the effect nothing would ever end the dodge.
  if (!landing) End_Dodge();
}

// The ability runs while the state is still Dodge; only then does the earlier state come back.
void Mosquito::End_Dodge() {
  Do_Ability(mosquito_data->Dodge_Ability);
  Change_State(last_mosquito_state);
}

// ---- poison and slow ----

void Mosquito::Add_Poison_Buff(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& power) {
  if (mosquito_data->Poison_Resist >= 1) return;
  if (auto it = Poison_Buff.find(sd.Index); it != Poison_Buff.end()) {
    // The same item only restarts its time; the strength from the first application stays.
    it->second.timer = power.Last_Time;
  } else {
    Poison_Buff.emplace(sd.Index, Buff(power.Posion, power.Last_Time));
  }
}

void Mosquito::Add_Slow_Buff(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& power) {
  if (mosquito_data->Immune_Slow) return;
  if (auto it = Slow_Buff.find(sd.Index); it != Slow_Buff.end()) {
    it->second.timer = power.Last_Time;
  } else {
    Slow_Buff.emplace(sd.Index, Buff(power.Slow, power.Last_Time));
    // Slows multiply: 0.2 and 0.5 together leave 0.8 * 0.5 = 0.4 of slow_value. Each is multiplied
    // in once, when its entry is made, since Update_Slow_Buff divides it out once.
    slow_value *= 1 - power.Slow;
  }
}

// Hit points drain every frame, while the number and the death wait for the pulse, so hp can stand
// at or below zero for a while. Returns true when the mosquito died in this call.
bool Mosquito::Update_Poison() {
  if (is_image_body) return false;
  Game_Manager* gm = Game_Manager::Ins();
  const float dt = Time::delta_time();
  const float r = 1 - mosquito_data->Poison_Resist;
  // The field-wide poisons, entered by Skill::Buff_Start, reach only mosquitoes whose dis is above
  // this bound; the mosquito's own buffs below work at any dis.
  if (dis > Define::POISON_EFFECT_DIS) {
    for (const auto& [key, p] : gm->Posion) {
      const float x = r * p * dt;
      poison_damage += x;
      hp -= x;
      // The last poison to tick with hp at or below zero is the one named as the killer.
      if (hp <= 0) poison_key = key;
    }
  }
  for (auto it = Poison_Buff.begin(); it != Poison_Buff.end();) {
    Buff& buff = it->second;
    const float x = r * buff.value * dt;
    poison_damage += x;
    hp -= x;
    if (hp <= 0) poison_key = it->first;
    buff.timer -= dt;
    // The buff ticks before its time is checked, so its last frame still does damage. The iterator
    // comes from erase or next, since an erased entry cannot be stepped from.
    it = buff.timer <= 0 ? Poison_Buff.erase(it) : std::next(it);
  }
  if (poison_damage > 0 || hp <= 0) {
    // The timer keeps falling below zero while less than a point has gathered, so the number then
    // shows on the very frame poison_damage reaches 1.
    poison_effect_timer -= dt;
    // Poison kills at its number. Only a mosquito left at zero with no poison on it that could still
    // gather a whole point dies at the pulse without one: otherwise it would live on at zero,
    // unslappable, and the stage could never be won.
    const bool more_poison =
        r > 0 && (!Poison_Buff.empty() || (dis > Define::POISON_EFFECT_DIS && !gm->Posion.empty()));
    if (poison_effect_timer <= 0 && (poison_damage >= 1 || (hp <= 0 && !more_poison))) {
      poison_effect_timer = Define::POISON_EFFECT_TIME;
      if (poison_damage >= 1) gm->Show_Damage_Text(this, static_cast<int32_t>(std::nearbyint(poison_damage)), true);
      poison_damage = 0;
      if (hp <= 0) {
        Dead(poison_key);
        return true;
      }
    }
  }
  return false;
}

void Mosquito::Update_Slow_Buff() {
  if (mosquito_data->Immune_Slow || is_image_body) return;
  const float dt = Time::delta_time();
  for (auto it = Slow_Buff.begin(); it != Slow_Buff.end();) {
    Buff& buff = it->second;
    buff.timer -= dt;
    if (buff.timer <= 0) {
      // Takes out exactly the factor Add_Slow_Buff put in, leaving the other slows as they were.
      slow_value /= 1 - buff.value;
      it = Slow_Buff.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- fury ----

void Mosquito::Update_Fury() {
  if (!has_fury || mosquito_state == State::Fury) return;
  fury = std::max(fury - Define::FURY_DECREASE * Time::delta_time(), 0.0f);
  Set_Fury_Color();
}

void Mosquito::Set_Fury_Color() {
  // One colour step per 20 fury, rounded up: 0 gives 0, 45 gives 3, and 100 would give 5 but is
  // held to the last index, 4.
  const int32_t index = std::min(4, static_cast<int32_t>(std::ceil(fury / 20)));
  if (sp) sp->color = Define::FURY_COLOR[index];
}

// The fury state spans just this call: the ability runs and the end follows at once. A mosquito
// that dies in between is left alone by End_Fury_Ability.
void Mosquito::Start_Fury_Ability() {
  last_mosquito_state = mosquito_state;
  Change_State(State::Fury);
  Do_Fury_Ability();
  End_Fury_Ability();
}

void Mosquito::Do_Fury_Ability() {
  if (hp > 0) Do_Ability(mosquito_data->Fury_Ability);
}

void Mosquito::End_Fury_Ability() {
  if (hp <= 0) return;
  fury = 0;
  Set_Fury_Color();
  // A mosquito that was dodging or drinking does not go back to that; it flies in again.
  const bool landed = last_mosquito_state == State::Dodge || last_mosquito_state == State::Drink;
  Change_State(landed ? State::Come : last_mosquito_state);
  Play("_fly");
}
