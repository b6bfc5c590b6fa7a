/*
 * Checks the easing curves that map progress from 0 to 1 onto an eased value, and the lookup of a
 * curve by name. Rules shared by all curves run over the whole enum, so a new curve is tested as
 * soon as type_count includes it. Single values and sampled ranges then pin the shape of
 * particular curves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Ease.h"

namespace {
constexpr float tolerance = 1e-5f;

// Casts each number below type_count, so the enum values must run from 0 without gaps.
std::vector<Ease::Type> All_Types() {
  std::vector<Ease::Type> types;
  for (int32_t i = 0; i < Ease::type_count; ++i) types.push_back(static_cast<Ease::Type>(i));
  return types;
}

// Lowest and highest value of a curve, sampled finely.
std::pair<float, float> Range_Of(Ease::Type type) {
  // The seeds are the opposite ends of the unit range. Since the samples include t = 0 and t = 1,
  // low ends at 0 or below and high at 1 or above for a curve that keeps its end points.
  float low = 1;
  float high = 0;
  for (int32_t i = 0; i <= 1000; ++i) {
    const float v = Ease::Evaluate(type, static_cast<float>(i) / 1000.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  return {low, high};
}
}  // namespace

TEST(Ease_Test, Every_Curve_Starts_At_Zero_Ends_At_One_And_Clamps_Its_Input) {
  for (Ease::Type type : All_Types()) {
    SCOPED_TRACE(Ease::Name(type));
    EXPECT_EQ(Ease::Evaluate(type, 0.0f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(type, 1.0f), 1.0f);
    EXPECT_EQ(Ease::Evaluate(type, -0.5f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(type, 3.0f), 1.0f);
    // NaN fails ordinary comparisons, so a plain clamp could let it through; it has to count as
    // the start of the curve.
    EXPECT_EQ(Ease::Evaluate(type, std::nanf("")), 0.0f);
  }
}

TEST(Ease_Test, Known_Midpoints) {
  struct Case {
    Ease::Type type;
    float t;
    float expected;
  };
  // In_Out_Quad at 0.25 is 2 * 0.25 * 0.25 = 0.125. In_Bounce mirrors Out_Bounce: at 0.5 the
  // latter is 0.765625, which leaves 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::In_Quad, 0.5f, 0.25f},
      {Ease::Out_Quad, 0.5f, 0.75f},
      {Ease::In_Out_Quad, 0.25f, 0.125f},
      {Ease::In_Out_Quad, 0.75f, 0.875f},
      {Ease::In_Cubic, 0.5f, 0.125f},
      {Ease::Out_Cubic, 0.5f, 0.875f},
      {Ease::In_Out_Cubic, 0.75f, 0.9375f},
      {Ease::In_Quart, 0.5f, 0.0625f},
      {Ease::Out_Quint, 0.5f, 0.96875f},
      {Ease::Out_Sine, 0.5f, std::sqrt(0.5f)},
      {Ease::In_Out_Sine, 0.5f, 0.5f},
      {Ease::In_Expo, 0.5f, 0.03125f},
      {Ease::Out_Expo, 0.5f, 0.96875f},
      {Ease::Out_Circ, 0.5f, std::sqrt(0.75f)},
      {Ease::In_Back, 0.5f, -0.0876975f},
      {Ease::Out_Bounce, 1.0f / 2.75f, 1.0f},
      {Ease::Out_Bounce, 2.0f / 2.75f, 1.0f},
      {Ease::In_Bounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Ease::Name(c.type)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, tolerance);
  }
}

TEST(Ease_Test, In_Out_Curves_Are_Point_Symmetric_About_The_Middle) {
  for (Ease::Type type : All_Types()) {
    const std::string name = Ease::Name(type);
    // Curves are picked by the prefix of their name, so a new In_Out_ curve joins this check by
    // itself.
    if (name.rfind("In_Out_", 0) != 0) continue;
    SCOPED_TRACE(name);
    for (float t : {0.1f, 0.2f, 0.35f, 0.5f})
      EXPECT_NEAR(Ease::Evaluate(type, t) + Ease::Evaluate(type, 1 - t), 1.0f, 1e-4f);
  }
}

TEST(Ease_Test, Overshooting_Curves_Leave_The_Unit_Range_On_The_Right_Side) {
  // Back pulls back about 10 % before leaving (or shoots past by as much on arrival).
  EXPECT_NEAR(Range_Of(Ease::In_Back).first, -0.1002f, 1e-3f);
  // The 1001 samples can miss the true peak slightly, hence the wider tolerance.
  EXPECT_NEAR(Range_Of(Ease::Out_Back).second, 1.1002f, 1e-3f);
  EXPECT_GE(Range_Of(Ease::Out_Back).first, 0.0f);
  // Elastic rings past the end value on the way out and before the start on the way in.
  EXPECT_GT(Range_Of(Ease::Out_Elastic).second, 1.3f);
  EXPECT_LT(Range_Of(Ease::In_Elastic).first, -0.3f);
  const auto in_out = Range_Of(Ease::In_Out_Elastic);
  EXPECT_LT(in_out.first, -0.05f);
  EXPECT_GT(in_out.second, 1.05f);
  // Bounce never leaves 0..1 but comes back down after first reaching the top.
  const auto bounce = Range_Of(Ease::Out_Bounce);
  EXPECT_GE(bounce.first, 0.0f);
  EXPECT_LE(bounce.second, 1.0f + tolerance);
  // The curve first touches 1 at 1 / 2.75, about 0.364, and has dropped to about 0.766 by 0.5.
  EXPECT_LT(Ease::Evaluate(Ease::Out_Bounce, 0.5f), Ease::Evaluate(Ease::Out_Bounce, 1.0f / 2.75f));
  // Monotone curves stay inside.
  for (Ease::Type type : {Ease::Out_Quad, Ease::In_Out_Cubic, Ease::In_Sine, Ease::Out_Expo, Ease::In_Out_Circ}) {
    const auto r = Range_Of(type);
    EXPECT_GE(r.first, 0.0f) << Ease::Name(type);
    EXPECT_LE(r.second, 1.0f) << Ease::Name(type);
  }
}

TEST(Ease_Test, Names_Ignore_Case_And_Underscores) {
  EXPECT_EQ(Ease::From_Name("Out_Bounce"), Ease::Out_Bounce);
  EXPECT_EQ(Ease::From_Name("OutBounce"), Ease::Out_Bounce);
  EXPECT_EQ(Ease::From_Name("out_bounce"), Ease::Out_Bounce);
  EXPECT_EQ(Ease::From_Name("INOUTSINE"), Ease::In_Out_Sine);
  EXPECT_EQ(Ease::From_Name("Linear"), Ease::Linear);
  // The whole name has to match, so neither a bare prefix nor a near miss finds a curve.
  EXPECT_EQ(Ease::From_Name("Out"), std::nullopt);
  EXPECT_EQ(Ease::From_Name("Out_Bouncy"), std::nullopt);
  EXPECT_EQ(Ease::From_Name(""), std::nullopt);
  // Without its underscore this name is empty, and that must not match either.
  EXPECT_EQ(Ease::From_Name("_"), std::nullopt);
  for (Ease::Type type : All_Types()) EXPECT_EQ(Ease::From_Name(Ease::Name(type)), type) << Ease::Name(type);
  EXPECT_EQ(Ease::default_type, Ease::Out_Quad);
}
