#pragma once
// Whole-number arithmetic that stops at the ends of int32_t instead of wrapping. Gold, counters and
// the numbers made from stored levels go through it: a full purse stays full, it never turns negative.

#include <cstdint>
#include <limits>

class Saturating {
 public:
  Saturating() = delete;

  static constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  static constexpr int32_t MIN = std::numeric_limits<int32_t>::min();

  static constexpr int32_t Add(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? MAX : MIN;
  }
  static constexpr int32_t Mul(int32_t a, int32_t b) {
    int32_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? MAX : MIN;
  }
  // Adds `amount` to a stored counter in place; returns the new value.
  static constexpr int32_t Add_To(int32_t& counter, int32_t amount) { return counter = Add(counter, amount); }
};
