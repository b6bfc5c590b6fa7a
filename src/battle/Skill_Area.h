#pragma once
// An item that hits every mosquito within its radius of the densest spot of the field, when its
// effect reaches the hit event (event 0); without an effect it hits at once.

#include <cstdint>
#include <map>
#include <vector>

#include "battle/Skill.h"
#include "engine/core/Vec3.h"

class Skill_Area : public Skill {
 public:
  // Per mosquito, the sum and count of the neighbour positions gathered while aiming; cleared at every use.
  std::map<Mosquito*, Vec3> total_v2_dic;
  std::map<Mosquito*, int32_t> count_dic;
  Vec3 target_pos;  // aiming point of the last use
  // The mosquitoes of count_dic in the order they were entered: the aim walks them in that order, so a
  // seeded draw among equal groups never depends on where the mosquitoes sit in memory.
  std::vector<Mosquito*> record_order;

  void Do_Skill() override;
  void Do_Attack() override;

  // Sets target_pos from the mosquitoes on the field (the part of a use that aims); draws from the
  // random source to break ties and, on an empty field, to pick a spot.
  void Aim();

 private:
  // The entries of the last use while the maps fill again: their nodes are reused, not reallocated.
  std::map<Mosquito*, Vec3> spare_sums;
  std::map<Mosquito*, int32_t> spare_counts;
};
