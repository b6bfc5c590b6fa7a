#pragma once
// A timed value an item leaves on one mosquito: poison damage per second or a slow fraction, and the
// seconds it has left. A mosquito keeps one per item key and kind.

class Buff {
 public:
  float value = 0;  // poison per second, or slow fraction (0.3 = 30 % slower)
  float timer = 0;  // seconds left

  Buff() = default;
  Buff(float v, float t) : value(v), timer(t) {}
};
