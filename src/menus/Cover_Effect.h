#pragma once
// A one-shot effect of the title screen (the swat, the splash): it plays like a battle effect but
// belongs to no pool, so its end only hands over to the stored end callback, once.

#include "battle/Effect.h"

class Cover_Effect : public Effect {
 public:
  void Effect_End() override;
};
