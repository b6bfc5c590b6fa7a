/*
 * Scales a gold price by FACTOR and rounds down with floor.
 */
#include "meta/Video_Discount.h"

#include <cmath>

int32_t Video_Discount::Price(int32_t price) {
  return static_cast<int32_t>(std::floor(static_cast<float>(price) * FACTOR));
}
