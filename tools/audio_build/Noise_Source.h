#pragma once
// Seeded noise: white, pink (-3 dB per octave) or brown (-6 dB per octave), roughly within [-1, 1].
// The same seed gives the same samples on every run.

#include <cstdint>

class Noise_Source {
 public:
  enum class Color { White, Pink, Brown };
  Noise_Source(Color color, uint64_t seed);

  double Next();
  // Uniform in [-1, 1].
  double Next_White();

 private:
  Color color_;
  uint64_t state_;
  double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
  double brown_ = 0;
};
