/*
 * Drives the achievement, gym and handbook windows from the main menu with real taps, from the
 * button that opens each to the one that closes it. Game_Data is prepared first, then the screen
 * is loaded, because the rewards waiting are counted on entry. After that a tap changes the save
 * data, and the red dots and tips are checked against it, with a frame stepped where a dot has to
 * catch up.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/Game_Manager.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"

namespace {
// The three windows as the main menu opens them: from their buttons, closed by their own button.
class Achieve_Main_Menu_Test : public Screen_Fixture {
 protected:
  // Stage 1 is unlocked for every test here, because the second row with the achievement and
  // handbook buttons is hidden before that.
  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal = true;  // past the tutorial
    // The flags that travel between screens, as the title screen leaves them.
    Game_Manager::Auto_Enter_Stage = false;
    Game_Manager::Is_Tutorial = false;
    Game_Manager::Stage_Index.clear();
    Start_UI_Root::Is_Login = false;
  }
  void TearDown() override {
    Game_Manager::Auto_Enter_Stage = true;
    Screen_Fixture::TearDown();
  }
  void Open_Menu() {
    ASSERT_TRUE(Load_Screen("start"));
    Step(2);
    ASSERT_NE(Start_UI_Root::Ins(), nullptr);
  }
  static std::string Tip() { return Text_Of("Canvas/Float_Tip/Text"); }
  static constexpr const char* DOT = "Canvas/Main/Row_2/Achievement/Red_Dot";
};

TEST_F(Achieve_Main_Menu_Test, Red_Dot_Shows_While_Something_Can_Be_Claimed) {
  Game_Data::Ins().Achieve_Stage.at("1") = 0;  // a first victory of stage 1
  Open_Menu();
  EXPECT_TRUE(Shown(DOT)) << "counted when the main menu is entered";
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_2/Achievement"));
  ASSERT_TRUE(Shown("Canvas/Windows/Achievement"));
  EXPECT_TRUE(Shown("Canvas/Windows/Achievement/Frame/Tab_0/Red_Dot"));
  const int32_t gold = Game_Data::Ins().Gold;
  // Rows have no fixed path of their own, so the claim button is found through the first child of
  // the list. The claimable stage row is sorted to the top, which makes child 0 the right one.
  Tap(Centre_Of(Find("Canvas/Windows/Achievement/Frame/List/View/Content")->Child(0)->Find("Claim")));
  EXPECT_EQ(Game_Data::Ins().Gold, gold + 100);
  // The tab's dot is brought up to date by the frame and not by the tap.
  Step();
  EXPECT_FALSE(Shown("Canvas/Windows/Achievement/Frame/Tab_0/Red_Dot"));
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Achievement/Frame/Close"));
  EXPECT_FALSE(Shown("Canvas/Windows/Achievement"));
  EXPECT_FALSE(Shown(DOT));

  // An upgrade reached while the menu is open lights it again at once.
  Game_Data::Ins().Skill_Lv.at("Swatter") = 2;
  // Stored level 2 is shown as level 3, the first upgrade target, so a new reward waits without
  // the window being opened.
  Step(2);
  EXPECT_TRUE(Shown(DOT));
}

TEST_F(Achieve_Main_Menu_Test, Gym_Refuses_With_Tips_And_Handbook_Opens) {
  Game_Data::Ins().Stage_Lock.at("6").Unlock_Normal = true;  // the gym opens with stage 6
  Game_Data::Ins().Gold = 100;
  Open_Menu();
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  ASSERT_TRUE(Shown("Canvas/Windows/Gym"));
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Strength/Buy"));
  EXPECT_EQ(Tip(), Localization::Ins().Get("UI_Warming_Not_Enough_Money"));
  // A refused purchase must leave the level where it was, not merely show the tip.
  EXPECT_EQ(Game_Data::Ins().Strength_Lv, 1);
  // Plenty of gold, so the refusal that follows can only come from the missing video, and the
  // unchanged 5000 shows that the video button never charges gold instead.
  Game_Data::Ins().Gold = 5000;
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Constitution/Video"));
  EXPECT_EQ(Tip(), Localization::Ins().Get("UI_Warming_Not_Ad")) << "no video has loaded yet";
  EXPECT_EQ(Game_Data::Ins().Gold, 5000);
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Close"));
  EXPECT_FALSE(Shown("Canvas/Windows/Gym"));

  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_2/Handbook"));
  ASSERT_TRUE(Shown("Canvas/Windows/Handbook"));
  Check_Texts("handbook over the main menu", Find("Canvas/Windows/Handbook/Frame/Header"));
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Handbook/Frame/Close"));
  EXPECT_FALSE(Shown("Canvas/Windows/Handbook"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace
