#pragma once
// A screen-wide item (scent bag, dry ice, gas tank): its full-screen visuals, then a hit on every
// living mosquito that is not dodging, at its effect's hit event (at once without an effect).

#include "battle/Skill.h"

class Skill_All : public Skill {
 public:
  void Do_Skill() override;
  void Do_Attack() override;
};
