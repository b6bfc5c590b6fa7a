#pragma once
// The lit spot of the blind challenge: it drifts over the sleeper, shrinks, rushes to bites and
// follows taps. Only its entry points exist so far; a blind battle is dark everywhere meanwhile.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Blind_Eye : public Component {
 public:
  void Init();
  void Do_Update();
  void Be_Bite(const Vec2& pos);
  void Energy_Drink();
  void Tap_Pos(const Vec2& pos);
};
