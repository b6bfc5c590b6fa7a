/*
 * Checks the small helpers that the rules and windows build on: reward factors, angles, distances,
 * percent texts, weighted draws and the filling of placeholders. Helpers that need no game data
 * are tested plainly. The weighted draws look up each key in Skill_Lock and report bad ones as
 * errors, so they run on Rules_Fixture with a fixed seed and a lock table of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/Localization.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/fixtures/Rules_Fixture.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "save/Utils.h"

namespace {
TEST(Math_Utils_Test, Reward_Factor_Depends_On_How_Many_Modes_Are_On) {
  struct Case {
    bool amount, hp, blind, one_blood;
    float factor;
  };
  // Only the number of modes counts, not which ones. Each further mode adds more than the one
  // before: 0.35, 0.45, 0.55 and 0.65, from 1.0 up to 3.0.
  const std::vector<Case> cases = {
      {false, false, false, false, 1.0f}, {true, false, false, false, 1.35f}, {false, false, true, false, 1.35f},
      {false, false, false, true, 1.35f}, {true, true, false, false, 1.8f},   {false, true, false, true, 1.8f},
      {true, true, true, false, 2.35f},   {true, true, true, true, 3.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Math_Utils::Get_Reward_Factor(c.amount, c.hp, c.blind, c.one_blood), c.factor)
        << c.amount << c.hp << c.blind << c.one_blood;
}

TEST(Math_Utils_Test, Angles_Turn_Up_Onto_The_Vector) {
  // The result is the turn in degrees that brings up, (0, 1), onto the vector, counter-clockwise
  // positive; right is therefore -90.
  EXPECT_FLOAT_EQ(Math_Utils::Vector_To_Angle(Vec2(1, 0)), -90.0f);
  EXPECT_FLOAT_EQ(Math_Utils::Vector_To_Angle(Vec2(-1, 0)), 90.0f);
  EXPECT_FLOAT_EQ(Math_Utils::Vector_To_Angle(Vec2(0, 1)), 0.0f);
  // Straight down is half a turn either way, so both 180 and -180 are accepted.
  EXPECT_FLOAT_EQ(std::abs(Math_Utils::Vector_To_Angle(Vec2(0, -1))), 180.0f);
  EXPECT_FLOAT_EQ(Math_Utils::Vector_To_Angle(Vec2(1, 1)), -45.0f);
  EXPECT_EQ(Math_Utils::Vector_To_Angle(Vec2(0, 0)), 0.0f);
  EXPECT_EQ(Math_Utils::Vector_To_Angle(Vec2(0.000001f, 0)), 0.0f) << "shorter than 0.00001 counts as zero";
  // The direction from end_pos to start_pos.
  EXPECT_FLOAT_EQ(Math_Utils::Vector_To_Angle(Vec2(5, 3), Vec2(4, 3)), -90.0f);
  // Equal points leave a zero vector, which has no direction and gives 0 like the ones above.
  EXPECT_EQ(Math_Utils::Vector_To_Angle(Vec2(5, 3), Vec2(5, 3)), 0.0f);
}

TEST(Math_Utils_Test, Distances_And_Range) {
  EXPECT_FLOAT_EQ(Math_Utils::Get_Dis(Vec2(3, 4)), 5.0f);
  EXPECT_FLOAT_EQ(Math_Utils::Get_Dis_SQR(Vec2(3, 4)), 25.0f);
  // The points differ by (3, 4), so the distance is 5 again and its square 25.
  EXPECT_FLOAT_EQ(Math_Utils::Get_Dis(Vec2(1, 1), Vec2(4, 5)), 5.0f);
  EXPECT_FLOAT_EQ(Math_Utils::Get_Dis_SQR(Vec2(1, 1), Vec2(4, 5)), 25.0f);
  EXPECT_TRUE(Math_Utils::Is_In_Range(Vec2(1, 1), Vec2(4, 5), 5.0f)) << "the range itself is inside";
  EXPECT_FALSE(Math_Utils::Is_In_Range(Vec2(1, 1), Vec2(4, 5), 4.99f));
}

TEST(Utils_Test, Percent_Texts_And_Colours) {
  EXPECT_EQ(Utils::Convert_float_To_Percent(0.5f), "50%");
  EXPECT_EQ(Utils::Convert_float_To_Percent(0.125f), "12.5%");
  // 0.35 has no exact float value, so the text has to be rounded to come out as 35.
  EXPECT_EQ(Utils::Convert_float_To_Percent(0.35f), "35%");
  EXPECT_EQ(Utils::Convert_float_To_Percent(-0.1f), "-10%");
  EXPECT_EQ(Utils::Convert_float_To_Percent(0.0f), "0%");
  EXPECT_EQ(Utils::Set_Color(255, 0, 51), Color(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(Utils_Test, Random_Sign_Gives_Both_Signs) {
  Random::Ins().Seed(7);
  // Comparing the whole set also rules out a 0 or any other value among the 64 draws.
  std::set<int32_t> seen;
  for (int i = 0; i < 64; ++i) seen.insert(Utils::Get_Random_Sign());
  EXPECT_EQ(seen, (std::set<int32_t>{-1, 1}));
}

class Weighted_Draw_Test : public Rules_Fixture {
 protected:
  // The base set-up runs first, as the lock entries are written into the game data it prepares.
  // Storing false still makes an item known; a key with no entry at all is treated as an error.
  void SetUp() override {
    Rules_Fixture::SetUp();
    Random::Ins().Seed(12345);
    for (const char* item : {"Hand", "Swatter", "Firework", "Vacuum"}) Game_Data::Ins().Skill_Lock[item] = false;
  }
  std::map<std::string, int> Count(const std::vector<std::string>& keys) {
    std::map<std::string, int> counts;
    for (const std::string& k : keys) ++counts[k];
    return counts;
  }
};

TEST_F(Weighted_Draw_Test, Locked_Items_Take_Part_Only_When_Asked) {
  const Ordered_Map<float> weight = {{"Swatter", 1.0f}, {"Firework", 3.0f}};
  EXPECT_TRUE(Utils::Get_Random_By_Weight(weight, 10, false).empty()) << "nothing unlocked";
  EXPECT_EQ(Utils::Get_Random_By_Weight(weight, 10, true).size(), 10u);

  Game_Data::Ins().Skill_Lock["Firework"] = true;
  const auto counts = Count(Utils::Get_Random_By_Weight(weight, 50, false));
  // With one item unlocked the whole weight is Firework's, so it wins all 50 draws.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"Firework", 50}}));
  EXPECT_TRUE(Utils::Get_Random_By_Weight(weight, 0, true).empty());
  // A count of zero or below gives an empty list, not an error.
  EXPECT_TRUE(Utils::Get_Random_By_Weight(weight, -3, true).empty());
}

TEST_F(Weighted_Draw_Test, Draws_Follow_The_Weights) {
  // The weights add up to 4, so 4000 draws should give about 1000 and 3000. The usual spread is
  // about 27, well within the 120 allowed.
  const Ordered_Map<float> weight = {{"Swatter", 1.0f}, {"Hand", 0.0f}, {"Firework", 3.0f}};
  const auto counts = Count(Utils::Get_Random_By_Weight(weight, 4000, true));
  EXPECT_EQ(counts.count("Hand"), 0u) << "a weight of 0 is never drawn";
  EXPECT_NEAR(counts.at("Swatter"), 1000, 120);
  EXPECT_NEAR(counts.at("Firework"), 3000, 120);
}

TEST_F(Weighted_Draw_Test, A_Key_That_Is_Not_An_Item_Ends_The_Draw) {
  const Ordered_Map<float> weight = {{"Swatter", 1.0f}, {"Gold", 3.0f}};
  // One unknown key empties the whole result, although Swatter alone could have been drawn, and it
  // is reported once and not for each of the 5 draws.
  EXPECT_TRUE(Utils::Get_Random_By_Weight(weight, 5, true).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Gold\""), std::string::npos);
}

TEST(Insert_Value_Utils_Test, Placeholders_Are_Filled_In_Order) {
  using I = Insert_Value_Utils;
  EXPECT_EQ(I::Do_Insert_Value("[Params_1] of [Params_0]", {"a", "b"}), "b of a");
  // A placeholder without a value stays in the text as it is.
  EXPECT_EQ(I::Do_Insert_Value("[Params_1] of [Params_0]", {"a"}), "[Params_1] of a");
  EXPECT_EQ(I::Do_Insert_Value("[Params_0] and [Params_0]", {"x"}), "x and x");
  EXPECT_EQ(I::Do_Insert_Value("[Params_0]", {}), "[Params_0]");
  // A value holding a later placeholder is filled by the later step; one holding its own is not refilled.
  EXPECT_EQ(I::Do_Insert_Value("[Params_0]!", {"<[Params_1]>", "b"}), "<b>!");
  // Each placeholder is replaced in one pass that does not look at the inserted text again;
  // otherwise this value would grow without end.
  EXPECT_EQ(I::Do_Insert_Value("[Params_0]", {"[Params_0][Params_0]"}), "[Params_0][Params_0]");
  // The closing bracket belongs to the placeholder, so filling number 1 does not touch number 10.
  EXPECT_EQ(I::Do_Insert_Value("[Params_10] [Params_1]", {"a", "b"}), "[Params_10] b");
}

class Insert_Value_By_Key_Test : public Rules_Fixture {};

TEST_F(Insert_Value_By_Key_Test, Uses_The_Current_Language) {
  // The table is shared by the whole test program, so it is emptied first to leave only the row
  // below, and again at the end to keep that row out of later tests.
  Localization::Ins().Clear();
  ASSERT_TRUE(
      Localization::Ins().Load_Text("Key,简体中文,English\nUI_Gold,[Params_0] 金币,[Params_0] gold\n", "t.csv"));
  ASSERT_TRUE(Localization::Ins().Set_Language("English"));
  EXPECT_EQ(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Gold", {"300"}), "300 gold");
  Localization::Ins().Clear();
}
}  // namespace
