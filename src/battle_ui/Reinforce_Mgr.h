#pragma once
// The endless mode's reinforcement panel: refill one equipped item after every fifth wave. Only the
// entry point the HUD calls exists so far.

#include "engine/scene/Component.h"

class Reinforce_Mgr : public Component {
 public:
  void Do_Show();
};
