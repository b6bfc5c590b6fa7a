/*
 * Plays the Gym window through its real buttons. Tests write gold and levels into the shared
 * Game_Data, open the window, tap Buy or Video where a purchase is tried, and then compare the
 * data with the labels on screen. Levels are set before Open(), so the labels are built from them.
 * Purchases by video also pass through Ad_Manager and House_Video_Player, so a video must be ready
 * before the tap.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "meta/Gym_Mgr.h"
#include "meta/Meta_Window_Fixture.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/ads/House_Video_Player.h"
#include "services/config/Game_Settings.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {
class Gym_Test : public Meta_Window_Fixture {
 protected:
  void SetUp() override {
    Meta_Window_Fixture::SetUp();
    // The fill is fixed before the window loads, so the video tests can count on an ad. If SetUp
    // fails an assertion, the test body does not run.
    House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
    ASSERT_TRUE(Load_Window("Gym"));
  }
  static Game_Data& Data() { return Game_Data::Ins(); }
  static std::string Card(const std::string& stat, const std::string& part) { return "Frame/" + stat + "/" + part; }
  std::string Shown_Text(const std::string& part) { return Text_Of(Path(part)); }
  Color Colour(const std::string& part) { return Find(Path(part))->Get_Component<Text>()->color; }
  // A video becomes ready after its load time.
  void Wait_For_Video() {
    // The manager is called once before the frames run, so it is in use while the load time
    // passes. The cast cuts off a part frame; the two extra frames make up for it and leave one to
    // spare.
    Ad_Manager::Ins();
    Step(static_cast<int32_t>(House_Video_Client::LOAD_SECONDS / DT) + 2);
    ASSERT_TRUE(Ad_Manager::Ins()->Has_Ad_Ready());
  }
};

TEST_F(Gym_Test, New_Player_Sees_Level_One_And_Its_Prices) {
  Data().Gold = 0;
  Open();
  EXPECT_EQ(Shown_Text("Frame/Stats/Values"), "10\n10") << "tap damage 8 + 2, blood cap 9 + 1";
  EXPECT_EQ(Shown_Text(Card("Strength", "Level")), "Strength Lv.1");
  EXPECT_EQ(Shown_Text(Card("Constitution", "Level")), "Constitution Lv.1");
  // The price is searched for inside the label, so other text around the number does not matter.
  // On both cards the video price is 60 percent of the gold price: 1800 of 3000, and 3000 of 5000.
  EXPECT_NE(Shown_Text(Card("Strength", "Buy/Cost")).find("3000"), std::string::npos);
  EXPECT_NE(Shown_Text(Card("Strength", "Video/Cost")).find("1800"), std::string::npos);
  EXPECT_NE(Shown_Text(Card("Constitution", "Buy/Cost")).find("5000"), std::string::npos);
  EXPECT_NE(Shown_Text(Card("Constitution", "Video/Cost")).find("3000"), std::string::npos);
  EXPECT_EQ(Colour(Card("Strength", "Buy/Cost")), Define::BUTTON_COLOR[1]) << "not enough gold";
}

TEST_F(Gym_Test, Gold_Buys_The_Next_Level_And_Prices_Rise_Linearly) {
  Data().Gold = 30000;
  Data().Constitution_Lv = 4;
  Open();
  Step(1);
  EXPECT_EQ(Shown_Text("Frame/Stage/Gold/Value"), "30000") << "the purse is on the window, not hidden behind it";
  // Constitution costs 5000 times the current level: level 4 gives 20000, and level 5, after the
  // purchase, gives 25000.
  EXPECT_NE(Shown_Text(Card("Constitution", "Buy/Cost")).find("20000"), std::string::npos);
  EXPECT_NE(Shown_Text(Card("Constitution", "Video/Cost")).find("12000"), std::string::npos);
  EXPECT_EQ(Colour(Card("Constitution", "Buy/Cost")), Define::BUTTON_COLOR[0]);
  // Comparing with the count before the tap leaves out earlier save requests; one purchase must
  // add exactly one.
  const int32_t saves = Save_Load_Manager::Ins().Need_Save_Count;
  ASSERT_TRUE(Tap_Node(Path(Card("Constitution", "Buy"))));
  EXPECT_EQ(Data().Gold, 10000);
  EXPECT_EQ(Data().Constitution_Lv, 5);
  Step(1);
  EXPECT_EQ(Shown_Text("Frame/Stage/Gold/Value"), "10000");
  EXPECT_EQ(Save_Load_Manager::Ins().Need_Save_Count, saves + 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Gym_Upgrade"});
  EXPECT_EQ(Find(Path("Frame/Stage"))->Get_Component<Animator>()->current_state(), "Gym_Upgrade");
  EXPECT_EQ(Shown_Text("Frame/Stats/Values"), "10\n14");
  EXPECT_EQ(Shown_Text(Card("Constitution", "Level")), "Constitution Lv.5");
  EXPECT_NE(Shown_Text(Card("Constitution", "Buy/Cost")).find("25000"), std::string::npos);
  EXPECT_EQ(Colour(Card("Constitution", "Buy/Cost")), Define::BUTTON_COLOR[1]) << "10000 left";

  // Refused: not enough gold; nothing changes.
  ASSERT_TRUE(Tap_Node(Path(Card("Constitution", "Buy"))));
  // Tap_Node returns true for a refused purchase too, so the refusal shows only in the data: 10000
  // gold is below the price of 25000.
  EXPECT_EQ(Data().Gold, 10000);
  EXPECT_EQ(Data().Constitution_Lv, 5);

  ASSERT_TRUE(Tap_Node(Path(Card("Strength", "Buy"))));
  // The same 10000 does cover the first Strength price and leaves 7000. Level 2 then gives 8 + 2 *
  // 2 = 12 tap damage.
  EXPECT_EQ(Data().Gold, 7000);
  EXPECT_EQ(Data().Strength_Lv, 2);
  EXPECT_EQ(Shown_Text("Frame/Stats/Values"), "12\n14");
}

TEST_F(Gym_Test, Video_Price_Is_Paid_Only_After_A_Watched_Video) {
  Data().Gold = 2000;  // between the video price 1800 and the gold price 3000
  Wait_For_Video();
  Open();
  EXPECT_EQ(Colour(Card("Strength", "Buy/Cost")), Define::BUTTON_COLOR[1]);

  ASSERT_TRUE(Tap_Node(Path(Card("Strength", "Video"))));
  ASSERT_NE(House_Video_Player::instance, nullptr);
  House_Video_Player::instance->Close();  // closed early
  Step();
  EXPECT_EQ(Data().Gold, 2000) << "a skipped video charges nothing";
  EXPECT_EQ(Data().Strength_Lv, 1);

  // Waiting again makes the second try differ from the first only in ending with Finish() instead
  // of Close(). It leaves 2000 - 1800 = 200.
  Wait_For_Video();
  ASSERT_TRUE(Tap_Node(Path(Card("Strength", "Video"))));
  ASSERT_NE(House_Video_Player::instance, nullptr);
  House_Video_Player::instance->Finish();
  Step();
  EXPECT_EQ(Data().Gold, 200);
  EXPECT_EQ(Data().Strength_Lv, 2);
  EXPECT_EQ(Shown_Text(Card("Strength", "Level")), "Strength Lv.2");

  // Too poor even for the video price: no video is shown.
  ASSERT_TRUE(Tap_Node(Path(Card("Constitution", "Video"))));
  // The video price here is 3000 against 200 gold. The check also needs the pointer to have been
  // cleared after the previous video.
  EXPECT_EQ(House_Video_Player::instance, nullptr);
}

TEST_F(Gym_Test, Window_Looks_Finished) {
  Data().Gold = 4000;
  Data().Strength_Lv = 12;
  Data().Constitution_Lv = 7;
  // The renderer lives to the end of the test, because the last picture is taken after the loop.
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  for (const char* language : {"en", "zh"}) {
    Set_Language(language);
    Open();
    Step(20);
    Check_Texts(std::string("gym_") + language);
    Screen_Shot::Take(std::string("gym_") + language);
  }
  // The sleeper pumps the weight under a sparkle.
  Data().Gold = 100000;
  ASSERT_TRUE(Tap_Node(Path(Card("Strength", "Buy"))));
  Step(8);
  Check_Texts("gym_upgrade_zh");
  Screen_Shot::Take("gym_upgrade_zh");
}
TEST_F(Gym_Test, At_Its_Last_Level_A_Stat_Is_Sold_No_More) {
  const struct {
    const char* card;
    int32_t Game_Data::*level;
    int32_t top;
  } cases[] = {
      {"Strength", &Game_Data::Strength_Lv, Math_Utils::GYM_MAX_STR_LV},
      {"Constitution", &Game_Data::Constitution_Lv, Math_Utils::GYM_MAX_CON_LV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    // With the largest int32_t as gold, a refusal cannot come from the price, and a charge would
    // show as a smaller amount.
    Data().Gold = std::numeric_limits<int32_t>::max();
    Data().*c.level = c.top;
    Open();
    ASSERT_TRUE(Tap_Node(Path(Card(c.card, "Buy"))));
    EXPECT_EQ(Data().*c.level, c.top);
    EXPECT_EQ(Data().Gold, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Shown_Text(Card(c.card, "Level")), std::string(c.card) + " Lv." + std::to_string(c.top));
  }
  // Both levels are at their top here, because the first pass leaves Strength there while the
  // second sets Constitution.
  EXPECT_EQ(Shown_Text("Frame/Stats/Values"),
            std::to_string(8 + 2 * Math_Utils::GYM_MAX_STR_LV) + "\n" + std::to_string(9 + Math_Utils::GYM_MAX_CON_LV));
}

}  // namespace
