#pragma once
// The state of one tween as the engine keeps it: what it drives, its timing and its start and end
// values. Shared by the calls that start tweens (Tween) and the engine that runs them.

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

class Graphic;
class Node;

struct Tween_Record {
  enum class Kind : uint8_t {
    Move,
    Scale,
    Rotate,
    Punch_Position,
    Punch_Scale,
    Shake_Position,
    Shake_Scale,
    Jump,
    Fade,
    Tint,
    Value,
    Delay
  };
  static constexpr uint8_t all_axes = 7;

  uint64_t id = 0;
  Node* node = nullptr;  // what it moves, or the owner it dies with
  Graphic* graphic = nullptr;
  Kind kind = Kind::Delay;
  Ease::Type ease = Ease::default_type;
  Tween::Loop_Mode loop_mode = Tween::Loop_Mode::Restart;
  uint8_t axes = all_axes;  // moves and jumps: bit 0 x, bit 1 y, bit 2 z
  bool world = false;
  bool started = false;
  bool dead = false;
  bool snapping = false;
  bool fade_out = false;
  float delay = 0;
  float duration = 0;
  float elapsed = 0;
  int32_t loops = 1;  // plays in all; -1 forever
  int32_t loop_index = 0;
  int32_t vibrato = 0;   // punch and shake swings; jump hops
  float amount = 0;      // punch elasticity, shake randomness in degrees, jump power
  float base_angle = 0;  // shake: direction of the first swing in degrees
  uint64_t seed = 0;     // shake: source of each swing's deviation
  Vec3 from;
  Vec3 to;  // end value; punch vector; shake strength in x
  Color color_from;
  Color color_to;
  double value_from = 0;
  double value_to = 0;
  std::function<double()> get_value;
  std::function<void(double)> set_value;
  std::function<void()> on_complete;
};
