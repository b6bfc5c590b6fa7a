#include "support/Text_Contrast.h"

#include <gtest/gtest.h>

#include <string>

// Known values of the relative-luminance contrast ratio, including the pairs the game's labels sit
// near the thresholds with: a linearisation that skips the sRGB curve, or its low linear segment, lands
// these on the wrong side of 4.5 or 3.
TEST(Text_Contrast, Ratios_Of_Known_Colour_Pairs) {
  struct Case {
    std::string name;
    Color a, b;
    double ratio;
  };
  const Case cases[] = {
      {"black on white", Color::Black(), Color::White(), 21.0},
      {"equal colours", Color::From_255(120, 40, 200), Color::From_255(120, 40, 200), 1.0},
      {"white on mid grey", Color::White(), Color::From_255(118, 118, 118), 4.54},
      {"white on lighter grey", Color::White(), Color::From_255(119, 119, 119), 4.48},
      {"black on dark grey (linear segment)", Color::Black(), Color::From_255(10, 10, 10), 1.06},
      {"white on pure green", Color::White(), Color::From_255(0, 255, 0), 1.37},
      {"white on pure blue", Color::White(), Color::From_255(0, 0, 255), 8.59},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Text_Contrast::Ratio(c.a, c.b), c.ratio, 0.01) << c.name;
    EXPECT_DOUBLE_EQ(Text_Contrast::Ratio(c.a, c.b), Text_Contrast::Ratio(c.b, c.a)) << c.name << " swapped";
  }
}
