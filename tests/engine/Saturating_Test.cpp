/*
 * Runs a table of int32 pairs through saturating addition and multiplication and checks that
 * results stop at MIN or MAX.
 */
#include <gtest/gtest.h>

#include "engine/core/Saturating.h"

namespace {
TEST(Saturating_Test, Sums_And_Products_Stop_At_The_Ends_Instead_Of_Wrapping) {
  constexpr int32_t MAX = Saturating::MAX;
  constexpr int32_t MIN = Saturating::MIN;
  // MIN times -1 would be one more than MAX, so it stops at MAX.
  const struct {
    int32_t a, b, sum, product;
  } cases[] = {
      {2, 3, 5, 6},
      {MAX, 1, MAX, MAX},
      {MAX, MAX, MAX, MAX},
      {MAX - 444, 1000, MAX, MAX},
      {MIN, -1, MIN, MAX},
      {MIN, 1, MIN + 1, MIN},
      {-5, MAX, MAX - 5, MIN},
      {MAX / 3000 + 1, 3000, MAX / 3000 + 3001, MAX},
      {0, MIN, MIN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(Saturating::Add(c.b, c.a), c.sum) << c.b << " + " << c.a;
    EXPECT_EQ(Saturating::Mul(c.a, c.b), c.product) << c.a << " * " << c.b;
    // Add_To must both store the sum and return it, so the two are checked separately.
    int32_t counter = c.a;
    EXPECT_EQ(Saturating::Add_To(counter, c.b), c.sum);
    EXPECT_EQ(counter, c.sum);
  }
}
}  // namespace
