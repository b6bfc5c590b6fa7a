/*
 * Produces a repeatable number sequence from a 64-bit seed. Seed spreads it over four state words
 * through Split_Mix, Next_U64 advances them, and Value and both Range forms map the result. Draws
 * share that state, so repeating a game needs the same seed and the same order of draws.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace {
uint64_t Split_Mix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Ins() {
  static Random random;
  return random;
}

Random::Random() { Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())); }

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (uint64_t& s : state_) s = Split_Mix(x);
}

uint64_t Random::Next_U64() {
  // xoshiro256**
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 are reachable.
  const uint32_t bits = static_cast<uint32_t>(Next_U64() >> 40);
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened first, as max - min can overflow int32_t.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw unbiased.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do { r = Next_U64(); } while (r >= limit);
  return static_cast<int32_t>(min + static_cast<int64_t>(r % span));
}
