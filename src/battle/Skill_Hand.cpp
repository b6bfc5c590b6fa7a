/*
 * Turns the click position into one slap: Find_Hit picks at most one mosquito, a hit shows an
 * effect sized to it and then deals Tap_Damage, and a miss shows an effect at the click point. The
 * item's own sound and the tap report to blind_eye follow either way, so they belong after the
 * branch.
 */
#include "battle/Skill_Hand.h"

#include <cmath>
#include <string>

#include "battle/Battle_View.h"
#include "battle/Blind_Eye.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill_Registry.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "services/assets/Audio_Manager.h"

REGISTER_SKILL(Skill_Hand)

void Skill_Hand::Do_Skill() {
  Game_Manager* gm = Game_Manager::Ins();
  Audio_Manager* audio = Audio_Manager::Ins();
  const Vec2 c = Battle_View::Ins().Get_Click_Pos();
  const float k = skill_data->Effect_Scale;
  if (Mosquito* m = Find_Hit(c)) {
    // Sized by how close it was when struck, before the hit can kill or move it.
    const float s = m->Effect_Size();
    Vec3 pos = m->node()->World_Position();
    pos.z -= 3;
    const Vec3 angle(0, 0, static_cast<float>(Random::Ins().Range(0, 360)));
    gm->Add_Effect(skill_data->Is_Break_Dark, pos, angle, Vec3(s * 0.5f * k, s * 0.5f * k, 1), "hand_attack", nullptr,
                   nullptr, {});
    const std::string hit_se = "Hand_Hit_" + std::to_string(Random::Ins().Range(1, 3));
    if (audio) audio->play_se(hit_se);
    Do_Something_At_Mosquito(m);
  } else {
    const Vec3 angle(0, 0, static_cast<float>(Random::Ins().Range(0, 360)));
    // k * 50 equals the scale a hit would get from an Effect_Size of 100, since 100 * 0.5 * k is
    // the same.
    gm->Add_Effect(skill_data->Is_Break_Dark, Vec3(c.x, c.y, 0), angle, Vec3(k * 50, k * 50, 1), "hit_air", nullptr,
                   nullptr, {});
    if (audio) audio->play_se("Hit_Air");
  }
  if (!skill_data->Sound_Effect_Name.empty() && audio) audio->play_se(skill_data->Sound_Effect_Name);
  if (Game_Manager::Is_Blind && gm->blind_eye) gm->blind_eye->Tap_Pos(c);
}

void Skill_Hand::Do_Something_At_Mosquito(Mosquito* mo) {
  mo->Be_Hit(static_cast<float>(Tap_Damage()), skill_data->Index);
}

int32_t Skill_Hand::Tap_Damage() {
  // With 8 and 2 as the constants and Tap_Factor 1.25, level 1 gives 12.5, rounded to 12, and
  // level 3 gives 17.5, rounded to 18.
  const int32_t base = Define::BASIC_STRENGTH_DAMAGE + Define::STRENGTH_DAMAGE_PER_LV * Game_Data::Ins().Strength_Lv;
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  return static_cast<int32_t>(std::nearbyint(Game_Manager::Ins()->Tap_Factor * static_cast<float>(base)));
}

Mosquito* Skill_Hand::Find_Hit(const Vec2& c) {
  Mosquito* best = nullptr;
  for (Mosquito* m : Game_Manager::Ins()->Live_Mosquitoes()) {
    if (m->hp <= 0) continue;
    // A closer mosquito is drawn bigger, so it is easier to hit.
    const float r = (m->dis * 0.7f + 30) * static_cast<float>(m->mosquito_data->Size) / 100;
    // At Size 100 the radius is 30 at dis 0 and 100 at dis 100, so a far mosquito still leaves
    // some room for a finger.
    const Vec3& p = m->node()->local_position;
    if (!Math_Utils::Is_In_Range(Vec2(p.x, p.y), c, r)) continue;
    // Strictly greater, so the earlier one stays on a tie.
    if (!best || m->dis > best->dis) best = m;
  }
  return best;
}
