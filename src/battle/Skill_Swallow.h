#pragma once
// The vacuum cleaner: while it runs it takes hold of weak mosquitoes, drags them into its mouth (the
// battle manager's vacuum_trans) and swallows them; the weaker the mosquito, the faster it comes.

#include <vector>

#include "battle/Skill.h"

class Skill_Swallow : public Skill {
 public:
  // The machine needs a moment to roll in: it is seen and heard at once but pulls only after this.
  static constexpr float START_DELAY = 0.5f;
  // Closeness a held mosquito is drawn towards, and the least closeness at which one can be taken.
  static constexpr float HOLD_DIS = 75.0f;
  static constexpr float MIN_TAKE_DIS = 30.0f;

  std::vector<Mosquito*> target_list;  // held mosquitoes, in the order they were taken

  void Do_Skill() override;
  void Do_Update() override;
  void Buff_Start() override;
  void Buff_End() override;

  // The run's real start, START_DELAY after the use: from here on the vacuum pulls.
  void Real_Buff_Start();
  // Takes hold of one more mosquito, if one qualifies.
  void Get_Target();
  // Pulls one held mosquito for this frame, or swallows it when it reaches the mouth.
  void Do_Drag(Mosquito* target);
};
