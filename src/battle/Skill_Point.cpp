/*
 * Puts one use through the base step, then strikes what Find_Target returns and shows the effect
 * there. The base step comes before the search, so a use with no target still goes through it, and
 * its effect lands on a random spot.
 */
#include "battle/Skill_Point.h"

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill_Registry.h"
#include "engine/core/Random.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"

REGISTER_SKILL(Skill_Point)

void Skill_Point::Do_Skill() {
  if (!Can_Use()) return;
  Skill::Do_Skill();
  Game_Manager* gm = Game_Manager::Ins();
  Random& random = Random::Ins();
  Vec3 p;
  float size = 0;
  if (Mosquito* t = Find_Target()) {
    p = t->node()->World_Position();
    p.z -= 3;
    // The damage lands at once; the effect only shows it, sized by where the hit left the mosquito.
    Do_Something_At_Mosquito(t);
    size = t->Effect_Size();
  } else {
    // In the dark the random spot is drawn within about 100 of the light on each axis, so the
    // effect appears near the lit place rather than anywhere on the field.
    if (Game_Manager::Is_Blind && gm->collider) {
      const Vec3 lit = gm->collider->node()->World_Position();
      const float x = static_cast<float>(random.Range(-100, 100));
      const float y = static_cast<float>(random.Range(-100, 100));
      p = Vec3(lit.x + x, lit.y + y, -3);
    } else {
      const float x = static_cast<float>(random.Range(-200, 200));
      const float y = static_cast<float>(random.Range(-300, 300));
      p = Vec3(x, y, -3);
    }
    size = static_cast<float>(random.Range(50, 100));
  }
  // An item without an effect name has already dealt its damage above and only skips the picture.
  if (skill_data->Effect_Name.empty()) return;
  const Vec3 angle(0, 0, skill_data->Is_Random_Ratate ? static_cast<float>(random.Range(0, 360)) : 0.0f);
  // A size of 80 with Effect_Scale 1.5 gives a scale of 60.
  const float s = size * skill_data->Effect_Scale * 0.5f;
  gm->Add_Effect(skill_data->Is_Break_Dark, p, angle, Vec3(s, s, 1), skill_data->Effect_Name, skill_data, nullptr, {});
}

Mosquito* Skill_Point::Find_Target() const {
  Mosquito* target = nullptr;
  // Starting from 0 shuts out a dis of 0 or less in the comparison below.
  float best = 0;
  for (Mosquito* m : Game_Manager::Ins()->Live_Mosquitoes()) {
    if (m->hp <= 0 || m->stop_move_tag > 0) continue;
    if (!skill_data->Is_Always_Hit && m->mosquito_state == Define::Mosquito_State::Dodge) continue;
    if (m->dis <= best) continue;
    if (Game_Manager::Is_Blind) {
      // In the dark only what the light reaches can be aimed at.
      const Vec3 w = m->node()->World_Position();
      if (Circle_Collider::Overlap_Circle(Vec2(w.x, w.y), 0.01f).empty()) continue;
    }
    target = m;
    best = m->dis;
  }
  return target;
}
