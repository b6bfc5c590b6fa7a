#pragma once
// The tap: slaps the spot the player touched and hits the nearest mosquito under the finger. Free,
// unlimited and without cool-down; the bare hand of slot 0.

#include <cstdint>

#include "battle/Skill.h"
#include "engine/core/Vec2.h"

class Skill_Hand : public Skill {
 public:
  // Skips Can_Use and the base use step.
  void Do_Skill() override;
  // Tap damage only: no slow, poison or dispel.
  void Do_Something_At_Mosquito(Mosquito* mo) override;

  // Round-half-even of Tap_Factor × (8 + 2 × strength level).
  static int32_t Tap_Damage();
  // The mosquito struck by a slap at c (greatest closeness under the finger, earliest slot on a
  // tie), or nullptr.
  static Mosquito* Find_Hit(const Vec2& c);
};
