#include "battle/Skill_Area.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/Crowd.h"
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

  // The candidates in slot order; in the dark only what the light reaches can be aimed at.
  std::vector<Mosquito*> list;
  std::vector<Vec3> at;
  for (Mosquito* m : gm->Live_Mosquitoes()) {
    if (!Alive(m)) continue;
    const Vec3 w = m->node()->World_Position();
    if (Game_Manager::Is_Blind && Circle_Collider::Overlap_Circle(Vec2(w.x, w.y), 0.01f).empty()) continue;
    list.push_back(m);
    at.push_back(w);
  }
  std::vector<Vec2> points;
  for (const Vec3& w : at) points.push_back(w.xy());
  const Crowd crowd(points, r);

  // Each close pair gathers as the plain walk over every pair (i, j ≥ i) would, in the same order, so the
  // counts, the sums to the last bit and the order of entry are the walk's: the first time a mosquito
  // shows up it enters with its own position, after that each pair adds the other's.
  const size_t n = list.size();
  std::vector<int32_t> count(n, 0);
  std::vector<Vec3> sum(n);
  std::vector<int32_t> entered;
  const auto gather = [&](size_t k, size_t own, size_t other) {
    if (count[k] == 0) {
      sum[k] = at[own];
      entered.push_back(static_cast<int32_t>(k));
    } else {
      sum[k] += at[other];
    }
    ++count[k];
  };
  // The pairs come by ascending i, and i is in from its pair with itself on: its sum is carried here,
  // off the arrays, until the walk moves on to the next i.
  size_t current = 0;
  Vec3 carried;
  crowd.For_Each_Close_Pair([&](size_t i, size_t j) {
    if (i == j) {
      if (i > 0) sum[current] = carried;
      gather(i, i, i);
      gather(i, i, i);
      current = i;
      carried = sum[i];
    } else {
      carried += at[j];
      ++count[i];
      gather(j, j, i);
    }
  });
  if (n > 0) sum[current] = carried;
  for (const int32_t k : entered) record_order.push_back(list[k]);
  // Entered by ascending key, each map fills from its end without searching.
  std::vector<int32_t> by_key(entered);
  std::sort(by_key.begin(), by_key.end(), [&list](int32_t a, int32_t b) { return std::less<>()(list[a], list[b]); });
  for (const int32_t k : by_key) {
    total_v2_dic.emplace_hint(total_v2_dic.end(), list[k], sum[k]);
    count_dic.emplace_hint(count_dic.end(), list[k], count[k]);
  }

  int32_t best = 0;
  std::vector<int32_t> crowded;
  for (const int32_t k : entered) {
    if (count[k] > best) {
      best = count[k];
      crowded.assign(1, k);
    } else if (count[k] == best) {
      crowded.push_back(k);
    }
  }
  if (!crowded.empty()) {
    const int32_t pick = crowded[random.Range(0, static_cast<int32_t>(crowded.size()))];
    const float c = static_cast<float>(count[pick]);
    target_pos = Vec3(sum[pick].x / c, sum[pick].y / c, AIM_DEPTH);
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
  Game_Manager* gm = Game_Manager::Ins();
  const std::vector<Mosquito*>& list = gm->mosquito_list;
  const float r = static_cast<float>(skill_power->Radius);
  // The field as it stands at the hit: mosquitoes a death brings in are not part of this blast.
  for (Mosquito* m : gm->Live_Mosquitoes()) {
    if (m->in_list_id < 0 || m->in_list_id >= static_cast<int32_t>(list.size()) || list[m->in_list_id] != m)
      continue;
    if (m->hp <= 0) continue;
    if (!skill_data->Is_Always_Hit && m->mosquito_state == Define::Mosquito_State::Dodge) continue;
    if (Planar_Distance_Sq(m->node()->local_position, target_pos) <= r * r) Do_Something_At_Mosquito(m);
  }
}
