// What quitting the game writes: a purchase pending on the main menu (reached through the back key's
// way down the windows), and nothing at all from a battle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/runtime/App.h"
#include "scenarios/Menu_Flow_Fixture.h"

namespace {

class Menu_Flow_Quit_Test : public Menu_Flow_Fixture {};

// The back key closes one window at a time down to the main view, where it changes nothing; a gym
// purchase left pending in an open window is written when the player quits the game from there.
TEST_F(Menu_Flow_Quit_Test, The_Back_Key_Closes_The_Top_Window_And_Quitting_The_Menu_Writes_A_Purchase) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000));
  // An earlier test of the same process may have ended the frame loop already.
  const bool quitting = App::Ins().quitting();
  // On the title the key does nothing: the tap still enters the game.
  ASSERT_TRUE(Load_Screen("cover"));
  Step(30);
  Press(Key::Escape);
  Step(30);
  EXPECT_EQ(Screen(), "cover");
  EXPECT_EQ(App::Ins().quitting(), quitting);
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_EQ(Game_Data::Ins().Gold, 5000) << "the title read the stored progress";
  const std::string stored = Stored();

  // On the main view: nothing to close, nothing written, no scene change.
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Screen(), "start");
  EXPECT_EQ(App::Ins().quitting(), quitting);
  EXPECT_TRUE(Shown(MAIN));
  EXPECT_EQ(Top_Window(), "");
  EXPECT_EQ(Stored(), stored);

  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_EQ(Top_Window(), PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Mode_Select") << "stage 1 was won once: its modes open";
  Shot("20_modes");
  Check_Buttons("modes", "Canvas/Windows/Mode_Select");
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), PREPAIR);
  EXPECT_TRUE(Shown(PREPAIR)) << "the window under it shows again";
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), STAGES);
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), "");
  EXPECT_TRUE(Shown(MAIN));
  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown(MAIN));
  EXPECT_EQ(Screen(), "start");

  // A purchase in the gym waits for the window to close, or for the game to end.
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  Step(20);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Gym");
  const int32_t level = Game_Data::Ins().Strength_Lv;
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Strength/Buy"));
  Step(10);
  ASSERT_EQ(Game_Data::Ins().Strength_Lv, level + 1);
  const int32_t gold = Game_Data::Ins().Gold;
  ASSERT_LT(gold, 5000);
  Shot("21_gym_bought");
  Check_Buttons("gym", "Canvas/Windows/Gym");
  EXPECT_EQ(nlohmann::json::parse(Stored()).at("Gold").get<int32_t>(), 5000) << "not written yet";

  Quit_Game();
  const nlohmann::json saved = nlohmann::json::parse(Stored());
  EXPECT_EQ(saved.at("Gold").get<int32_t>(), gold);
  EXPECT_EQ(saved.at("Strength_Lv").get<int32_t>(), level + 1);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// In a battle the back key pauses; the game closed from there leaves the stored progress as it was
// when the battle began, whatever the battle had counted so far.
TEST_F(Menu_Flow_Quit_Test, Quitting_During_A_Battle_Writes_Nothing) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(2, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_2"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  const std::string stored = Stored();
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());

  Game_Manager* gm = Game_Manager::Ins();
  for (int32_t taps = 0; gm->kills_count < 3 && taps < 600; ++taps) {
    if (!Tap_Mosquito()) Step();
    Step(6);
  }
  ASSERT_GE(gm->kills_count, 3) << "three mosquitoes slapped";

  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown("Canvas/Pause_Panel")) << "the back key pauses a battle";
  Shot("30_battle_paused");
  Check_Buttons("pause", "Canvas/Pause_Panel");

  Quit_Game();
  EXPECT_EQ(Stored(), stored);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
