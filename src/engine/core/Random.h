#pragma once
// The one seedable random source. Float draws include both ends; integer draws exclude the upper bound.
// Uses its own generator and mappings so a seed gives the same game on every platform.

#include <cstdint>

class Random {
 public:
  static Random& Ins();

  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [min, max); returns min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  // Uniform in [0, 1].
  float Value();
  uint64_t Next_U64();

 private:
  Random();
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};
