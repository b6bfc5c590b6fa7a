#include "battle/Skill_Area.h"

#include <vector>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill_Registry.h"
#include "engine/core/Random.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"

REGISTER_SKILL(Skill_Area)

namespace {
// Aiming points sit just in front of the mosquitoes they hit.
constexpr float AIM_DEPTH = -3;
// With Auto_Scale the effect grows one step per whole 200 units of radius.
constexpr int32_t AUTO_SCALE_STEP = 200;

bool Alive(const Mosquito* m) { return m && m->hp > 0; }

float Planar_Distance_Sq(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

void Skill_Area::Do_Skill() {
  if (!Can_Use()) return;
  Skill::Do_Skill();
  Aim();
  if (skill_data->Effect_Name.empty()) {
    Do_Attack();
    return;
  }
  float d = skill_data->Effect_Scale * 50;
  if (skill_data->Auto_Scale) d *= static_cast<float>(skill_power->Radius / AUTO_SCALE_STEP);
  const Vec3 angle(0, 0, skill_data->Is_Random_Ratate ? static_cast<float>(Random::Ins().Range(0, 360)) : 0.0f);
  Game_Manager::Ins()->Add_Effect(skill_data->Is_Break_Dark, target_pos, angle, Vec3(d, d, 1), skill_data->Effect_Name,
                                  skill_data, nullptr, {[this] { Do_Attack(); }});
}

void Skill_Area::Aim() {
  Game_Manager* gm = Game_Manager::Ins();
  Random& random = Random::Ins();
  const float r = static_cast<float>(skill_power->Radius);
  total_v2_dic.clear();
  count_dic.clear();
  record_order.clear();

  std::vector<Mosquito*> lit;
  if (Game_Manager::Is_Blind) {
    // In the dark only what the light reaches can be aimed at.
    for (Mosquito* m : gm->mosquito_list) {
      if (!Alive(m)) continue;
      const Vec3 w = m->node()->World_Position();
      if (!Circle_Collider::Overlap_Circle(Vec2(w.x, w.y), 0.01f).empty()) lit.push_back(m);
    }
  }
  const std::vector<Mosquito*>& list = Game_Manager::Is_Blind ? lit : gm->mosquito_list;
  // Every living mosquito pairs with itself too, so a lone one still counts and is aimed at.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!Alive(list[i])) continue;
    const Vec3 pi = list[i]->node()->World_Position();
    for (size_t j = i; j < list.size(); ++j) {
      if (!Alive(list[j])) continue;
      if (Planar_Distance_Sq(pi, list[j]->node()->World_Position()) <= r * r) record_point(list[i], list[j]);
    }
  }

  int32_t best = 0;
  std::vector<Mosquito*> crowded;
  for (Mosquito* m : record_order) {
    const int32_t c = count_dic.at(m);
    if (c > best) {
      best = c;
      crowded.assign(1, m);
    } else if (c == best && c > 0) {
      crowded.push_back(m);
    }
  }
  if (!crowded.empty()) {
    Mosquito* pick = crowded[random.Range(0, static_cast<int32_t>(crowded.size()))];
    const Vec3 sum = total_v2_dic.at(pick);
    const float n = static_cast<float>(count_dic.at(pick));
    target_pos = Vec3(sum.x / n, sum.y / n, AIM_DEPTH);
    return;
  }
  // An empty field: the blast still goes off somewhere, near the light in the dark.
  if (Game_Manager::Is_Blind && gm->collider) {
    const Vec3 c = gm->collider->node()->World_Position();
    const float x = static_cast<float>(random.Range(-100, 100));
    const float y = static_cast<float>(random.Range(-100, 100));
    target_pos = Vec3(c.x + x, c.y + y, AIM_DEPTH);
  } else {
    const float x = static_cast<float>(random.Range(-200, 200));
    const float y = static_cast<float>(random.Range(-300, 300));
    target_pos = Vec3(x, y, AIM_DEPTH);
  }
}

void Skill_Area::Do_Attack() {
  const std::vector<Mosquito*>& list = Game_Manager::Ins()->mosquito_list;
  const float r = static_cast<float>(skill_power->Radius);
  // The field as it stands at the hit: mosquitoes a death brings in are not part of this blast.
  const std::vector<Mosquito*> present(list.begin(), list.end());
  for (Mosquito* m : present) {
    if (!m || m->in_list_id < 0 || m->in_list_id >= static_cast<int32_t>(list.size()) || list[m->in_list_id] != m)
      continue;
    if (m->hp <= 0) continue;
    if (!skill_data->Is_Always_Hit && m->mosquito_state == Define::Mosquito_State::Dodge) continue;
    if (Planar_Distance_Sq(m->node()->local_position, target_pos) <= r * r) Do_Something_At_Mosquito(m);
  }
}

void Skill_Area::record_point(Mosquito* m1, Mosquito* m2) {
  const Vec3 p1 = m1->node()->World_Position();
  const Vec3 p2 = m2->node()->World_Position();
  // The second half finds m1 already entered when the pair is a mosquito with itself.
  const auto add = [this](Mosquito* m, const Vec3& own, const Vec3& other) {
    auto it = total_v2_dic.find(m);
    if (it != total_v2_dic.end()) {
      it->second += other;
      count_dic[m] += 1;
    } else {
      total_v2_dic.emplace(m, own);
      count_dic[m] = 1;
      record_order.push_back(m);
    }
  };
  add(m1, p1, p2);
  add(m2, p2, p1);
}
