#pragma once
// The vacuum cleaner: while it runs it takes hold of weak mosquitoes, drags them into its mouth and
// swallows them. Registered so the item table resolves; using it does nothing yet.

#include <vector>

#include "battle/Skill.h"

class Skill_Swallow : public Skill {
 public:
  std::vector<Mosquito*> target_list;  // held mosquitoes, in the order they were taken

  void Do_Skill() override;
  void Do_Update() override;
  void Buff_Start() override;
  void Buff_End() override;
};
