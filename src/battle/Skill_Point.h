#pragma once
// An item that strikes one mosquito: the nearest to the sleeper (greatest closeness), wherever it
// is on the field; its damage lands before its effect plays.

#include "battle/Skill.h"

class Skill_Point : public Skill {
 public:
  void Do_Skill() override;

  // The eligible mosquito of greatest closeness above 0 (not vacuum-held, not dodging unless the item
  // always hits, lit in blind mode), earliest slot on a tie; nullptr when none.
  Mosquito* Find_Target() const;
};
