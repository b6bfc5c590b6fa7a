// What a mosquito's kind does at its hit, bite, dodge, fury and death: hit back, heal, reset the
// items' cool-downs, summon, split, make images, turn into another kind, and spread spores.
#include "battle/Mosquito.h"

#include <algorithm>
#include <vector>

#include "battle/Game_Manager.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "rules/Monster_Ability.h"
#include "rules/Monster_Data.h"
#include "rules/Stage_Data.h"
#include "services/assets/Audio_Manager.h"

using State = Define::Mosquito_State;

namespace {
// Summons called from afar appear small, at this closeness.
constexpr float SUMMON_FAR = 30;
// What spores make of the mosquito they land on.
constexpr const char* SPORE_KIND = "Final_Boss_1";

Vec3 Random_Turn() { return Vec3(0, 0, static_cast<float>(Random::Ins().Range(0, 360))); }
}  // namespace

// ---- abilities ----

void Mosquito::Do_Ability(const Rule::Monster_Ability& ability) {
  if (is_image_body || hp <= 0) return;
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  Audio_Manager* audio = Audio_Manager::Ins();

  if (ability.Counter_Damage > 0) {
    gm->Lose_Blood(this, ability.Counter_Damage);
    // The shield's counter hit may have killed it: a pooled body must not heal, split or summon.
    if (hp <= 0) return;
  }

  if (!ability.Convert_Id.empty() && ability.Convert_Id != "NoUse") {
    if (audio) audio->play_se("Convert");
    const Define::CallBack convert = life.Bind([this, key = ability.Convert_Id] {
      if (hp > 0) Change_Kind(*stage_data, key);
    });
    if (!gm->Add_Follow_Effect(this, 1, "convert", convert, {})) convert();
    summon_timer = Define::SUMMON_INVINCIBLE_TIME;
  }

  if (ability.Summon_Amount > 0 && Find_Kind(ability.Summon_Id)) {
    for (int32_t i = 0; i < ability.Summon_Amount; ++i) {
      Mosquito* m = gm->Add_Mosquito(*stage_data, ability.Summon_Id);
      if (!m) break;
      if (ability.Summon_On_Same_Position) {
        m->node()->Set_World_Position(node()->World_Position());
        m->dis = dis;
      } else {
        m->dis = SUMMON_FAR;
      }
      m->summon_timer = Define::SUMMON_INVINCIBLE_TIME;
      Add_Summon_Effect(*m);
    }
  }

  if (ability.Heal > 0) {
    if (audio) audio->play_heal_se();
    hp = std::min(hp + ability.Heal * max_hp, max_hp);
    gm->Add_Follow_Effect(this, 1, "heal", nullptr, {});
  }

  if (ability.Reset_CD > 0) gm->Reset_CD(ability.Reset_CD);

  if (ability.Divide_Amount > 0) {
    Add_Summon_Effect(*this);
    for (int32_t i = 0; i < ability.Divide_Amount; ++i) {
      Mosquito* m = Add_Copy();
      if (!m) break;
      // A third each, however many copies: splitting is meant to cost the player more hits.
      m->hp = hp / 3;
      m->max_hp = max_hp / 3;
      m->is_boss = is_boss;
      m->has_fury = has_fury;
      m->fury = fury;
      m->is_divide_body = true;
      m->Change_State(State::Drink);
      m->Dispel();
      m->summon_timer = Define::SUMMON_INVINCIBLE_TIME;
    }
  }

  if (ability.Image_Amount > 0) {
    Add_Summon_Effect(*this);
    for (int32_t i = 0; i < ability.Image_Amount; ++i) {
      Mosquito* m = Add_Copy();
      if (!m) break;
      m->max_hp = m->hp = 1;
      m->is_divide_body = m->is_image_body = true;
      m->Change_State(State::Drink);
      m->Dispel();
      m->summon_timer = Define::SUMMON_INVINCIBLE_TIME;
    }
  }

  if (ability.Special_Ability == Define::Mosquito_Ability::Spore) Do_Spore();
}

void Mosquito::Do_Spore() {
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Spore");
  const float s = Effect_Size();
  // Spores once cast land even if their caster dies under the cloud; they keep what they need of
  // this life, and spare this body only while it is still the caster.
  const Define::CallBack land = [this, sd = stage_data, cast = life.Now()] {
    Land_Spores(*sd, life.Is_Now(cast) ? this : nullptr);
  };
  const Effect* cloud =
      gm->Add_Effect(false, node()->World_Position(), Random_Turn(), Vec3(s, s, 1), "spore", nullptr, land, {});
  // The cloud only sets the moment; without it the spores still land.
  if (!cloud) land();
}

void Mosquito::Spore_End() { Land_Spores(*stage_data, this); }

void Mosquito::Land_Spores(const Rule::Stage_Data& sd, const Mosquito* caster) {
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  std::vector<Mosquito*> hosts;
  for (Mosquito* mo : gm->Live_Mosquitoes())
    if (mo != caster && mo->hp > 0) hosts.push_back(mo);
  if (hosts.empty()) return;
  Mosquito* mo = hosts[Random::Ins().Range(0, static_cast<int32_t>(hosts.size()))];
  if (!mo->Change_Kind(sd, SPORE_KIND)) return;
  mo->is_boss = false;
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Convert");
  gm->Add_Follow_Effect(mo, 1, "convert", nullptr, {});
}

bool Mosquito::Change_Kind(const Rule::Stage_Data& sd, const std::string& m_type) {
  if (!Find_Kind(m_type)) return false;
  Game_Manager* gm = Game_Manager::Ins();
  // A commander that stops being one must give back its madness, or it would outlive its death.
  if (mosquito_data && mosquito_data->Is_Command && gm) {
    --gm->Mad_Buff_Count;
    if (gm->Mad_Buff_Count <= 0) gm->Attack_Factor /= Define::MOSQUITO_MAD_FACTOR;
  }
  const float f = hp / max_hp;
  Init_Data(sd, m_type, gm ? gm->Hp_factor : 1);
  hp = f * max_hp;
  // Init_Data starts the flight clip; a landed mosquito keeps drinking in its new body.
  if (mosquito_state == State::Drink || mosquito_state == State::Bite) Play("_bite");
  return true;
}

Mosquito* Mosquito::Add_Copy() {
  Mosquito* m = Game_Manager::Ins()->Add_Mosquito(*stage_data, mosquito_data->Index);
  if (!m) return nullptr;
  m->dis = dis;
  m->node()->Set_World_Position(node()->World_Position());
  m->node()->local_scale = node()->local_scale;
  return m;
}

void Mosquito::Add_Summon_Effect(const Mosquito& at) {
  const Vec3 p = at.node()->World_Position();
  const float s = at.Effect_Size();
  Game_Manager::Ins()->Add_Effect(false, Vec3(p.x, p.y, p.z - 1), Random_Turn(), Vec3(s, s, 1), "summon", nullptr,
                                  nullptr, {});
}
