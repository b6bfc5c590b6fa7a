#pragma once
// A screen-wide item (scent bag, dry ice, gas tank): full-screen visuals, then a hit on every
// mosquito. Registered so the item table resolves; using it does nothing yet.

#include "battle/Skill.h"

class Skill_All : public Skill {
 public:
  void Do_Skill() override;
  void Do_Attack() override;
};
