#include "battle/Skill_Area.h"

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <utility>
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

// Four floats added lane by lane in one instruction where the machine has one.
using Lanes = float __attribute__((vector_size(16)));

bool Alive(const Mosquito* m) { return m && m->hp > 0; }

// Enters key at the end of an ordered map, in a node taken from spare while it has one.
template <class Value>
void Enter_At_End(std::map<Mosquito*, Value>& into, std::map<Mosquito*, Value>& spare, Mosquito* key,
                  const Value& value) {
  if (spare.empty()) {
    into.emplace_hint(into.end(), key, value);
    return;
  }
  auto node = spare.extract(spare.begin());
  node.key() = key;
  node.mapped() = value;
  into.insert(into.end(), std::move(node));
}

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
  spare_sums.swap(total_v2_dic);
  spare_counts.swap(count_dic);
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
  // The positions and sums as x, y, z and a count: one vector add per pair, lane by lane the very float
  // adds of x, y and z one at a time, and the count in a lane of its own (whole numbers far below 2²⁴
  // add exactly) rather than in an array of its own to load and store again.
  std::vector<Lanes> place(n), sum(n);
  for (size_t k = 0; k < n; ++k) place[k] = Lanes{at[k].x, at[k].y, at[k].z, 1};
  // Written by hand rather than pushed: no call in the walk, so the carried sum stays in registers.
  std::vector<int32_t> entered(n);
  size_t entries = 0;
  crowd.For_Each_Later_Neighbours([&](size_t i, std::span<const int32_t> later) {
    // The pair (i, i) gathers i twice; i is in from then on, and its sum is carried off the arrays
    // while its later neighbours add to it.
    const Lanes own = place[i];
    Lanes carried = sum[i][3] == 0 ? own : sum[i] + own;
    if (sum[i][3] == 0) entered[entries++] = static_cast<int32_t>(i);
    carried += own;
    for (const int32_t j : later) {
      carried += place[j];
      if (sum[j][3] == 0) {
        sum[j] = place[j];
        entered[entries++] = j;
      } else {
        sum[j] += own;
      }
    }
    sum[i] = carried;
  });
  std::vector<int32_t> count(n);
  for (size_t k = 0; k < n; ++k) count[k] = static_cast<int32_t>(sum[k][3]);
  entered.resize(entries);
  record_order.reserve(entered.size());
  for (const int32_t k : entered) record_order.push_back(list[k]);
  // Entered by ascending key, each map fills from its end without searching; the nodes of the last use
  // are taken over rather than freed and made again.
  std::vector<int32_t> by_key(entered);
  std::sort(by_key.begin(), by_key.end(), [&list](int32_t a, int32_t b) { return std::less<>()(list[a], list[b]); });
  for (const int32_t k : by_key) {
    Enter_At_End(total_v2_dic, spare_sums, list[k], Vec3(sum[k][0], sum[k][1], sum[k][2]));
    Enter_At_End(count_dic, spare_counts, list[k], count[k]);
  }
  spare_sums.clear();
  spare_counts.clear();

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
    target_pos = Vec3(sum[pick][0] / c, sum[pick][1] / c, AIM_DEPTH);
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
    if (m->in_list_id < 0 || m->in_list_id >= static_cast<int32_t>(list.size()) || list[m->in_list_id] != m) continue;
    if (m->hp <= 0) continue;
    if (!skill_data->Is_Always_Hit && m->mosquito_state == Define::Mosquito_State::Dodge) continue;
    if (Planar_Distance_Sq(m->node()->local_position, target_pos) <= r * r) Do_Something_At_Mosquito(m);
  }
}
