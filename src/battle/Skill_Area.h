#pragma once
// An item that hits every mosquito within its radius of the densest spot of the field, when its
// effect reaches the hit event. Registered so the item table resolves; using it does nothing yet.

#include <cstdint>
#include <map>

#include "battle/Skill.h"
#include "engine/core/Vec3.h"

class Skill_Area : public Skill {
 public:
  // Per mosquito, the sum and count of the neighbour positions gathered while aiming; cleared at every use.
  std::map<Mosquito*, Vec3> total_v2_dic;
  std::map<Mosquito*, int32_t> count_dic;
  Vec3 target_pos;  // aiming point of the last use

  void Do_Skill() override;
  void Do_Attack() override;
  void record_point(Mosquito* m1, Mosquito* m2);
};
