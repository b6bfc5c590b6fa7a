#pragma once
// An item that acts on the sleeper: restores blood (not in the one-blood challenge) and/or builds a
// shield through Game_Manager::Set_Shield.

#include "battle/Skill.h"

class Skill_Player : public Skill {
 public:
  void Do_Skill() override;
};
