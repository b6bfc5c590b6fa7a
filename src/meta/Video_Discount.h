#pragma once
// The one discount a watched video gives on a gold price: 60 %, fractions dropped.

#include <cstdint>

class Video_Discount {
 public:
  Video_Discount() = delete;

  static constexpr float FACTOR = 0.6f;
  // floor(price x 0.6) in single precision: 125 -> 75, 99 -> 59.
  static int32_t Price(int32_t price);
};
