#pragma once
// The tutorial overlay of the battle HUD: one instruction panel per step. Only the entry point the
// battle calls exists so far; a tutorial battle runs without panels meanwhile.

#include "engine/scene/Component.h"

class Tutorial_Mgr : public Component {
 public:
  // Shows what Game_Manager::tutorial_step needs.
  void Do_Step();
};
