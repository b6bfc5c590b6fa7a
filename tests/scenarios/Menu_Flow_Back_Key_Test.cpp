// The back key on the main menu and over a battle: a window and its pop-ups close one at a time, and
// a video playing on top keeps the key to itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Date_Time.h"
#include "scenarios/Menu_Flow_Fixture.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Player.h"
#include "windows/Save_Alert.h"

namespace {

class Menu_Flow_Back_Key_Test : public Menu_Flow_Fixture {};

// On the main menu, too, the back key during a video leaves the window under the video open.
TEST_F(Menu_Flow_Back_Key_Test, The_Back_Key_During_A_Video_Leaves_The_Window_Beneath_Open) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 9000));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  Step(20);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Gym");
  ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 5)) << "no video came";
  const int32_t level = Game_Data::Ins().Strength_Lv;
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Strength/Video"));
  Step(30);
  ASSERT_NE(House_Video_Player::instance, nullptr) << "the video plays";
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), "Canvas/Windows/Gym") << "the gym stays under the video";
  ASSERT_TRUE(Run_Until([] { return House_Video_Player::instance == nullptr; }, 25));
  Step(10);
  EXPECT_EQ(Game_Data::Ins().Strength_Lv, level + 1) << "the video paid for a level";
  EXPECT_EQ(Top_Window(), "Canvas/Windows/Gym");
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// A save notice is the top of the screen: the back key closes it first, the window under it only at
// the next press.
TEST_F(Menu_Flow_Back_Key_Test, The_Back_Key_Closes_A_Save_Notice_Before_The_Window_Under_It) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  Step(30);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Gym");
  Save_Alert::Report(false);
  Step();
  ASSERT_TRUE(Shown("Save_Alert/Panel"));
  Press(Key::Escape);
  Step(10);
  EXPECT_FALSE(Shown("Save_Alert/Panel"));
  EXPECT_EQ(Top_Window(), "Canvas/Windows/Gym") << "the gym stays under the notice";
  Press(Key::Escape);
  Step(20);
  EXPECT_EQ(Top_Window(), "");
  EXPECT_TRUE(Shown(MAIN));
  Save_Alert::Reset();
}

// Every window of the main view opens from its button on a save that has them all open, shows its
// controls where a finger reaches them, and the back key brings the main view back.
TEST_F(Menu_Flow_Back_Key_Test, Each_Window_Of_The_Main_View_Opens_From_Its_Button_And_Closes_With_The_Back_Key) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  struct Window {
    const char* button;
    const char* window;
  };
  const Window windows[] = {
      {"Canvas/Main/Row_1/Factory", "Canvas/Windows/Factory"},
      {"Canvas/Main/Row_1/Gym", "Canvas/Windows/Gym"},
      {"Canvas/Main/Row_1/Setting", "Canvas/Windows/Setting"},
      {"Canvas/Main/Row_2/Handbook", "Canvas/Windows/Handbook"},
      {"Canvas/Main/Row_2/Achievement", "Canvas/Windows/Achievement"},
      {"Canvas/Main/Row_2/Sign_In", "Canvas/Windows/Sign_In"},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.window);
    ASSERT_TRUE(Tap_Node(w.button));
    Step(30);
    EXPECT_EQ(Top_Window(), w.window);
    EXPECT_FALSE(Shown(MAIN));
    const std::string name = std::string(w.window).substr(std::string("Canvas/Windows/").size());
    Shot("40_window_" + name);
    Check_Buttons(name, w.window);
    Press(Key::Escape);
    Step(20);
    EXPECT_EQ(Top_Window(), "");
    EXPECT_TRUE(Shown(MAIN));
  }
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// The back key over a window's pop-up closes the pop-up and its cover first, the way its own close
// button would, and the window only at the next press; an opened chest hands over its prizes. The
// next visit shows neither the pop-up nor its cover.
TEST_F(Menu_Flow_Back_Key_Test, The_Back_Key_Closes_A_Windows_Pop_Up_Before_The_Window) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000, [](Game_Data& d) {
    d.Achieve_Kill_Type.at("India_1") = 1;
    d.Skill_Storage.at("Swatter") = 5;
    d.Stage_Lock.at("11").Unlock_Normal = true;  // upgrades open
  }));
  // Choosing a product and the free gold chest of the morning need the network clock.
  Game_Timer::Set_Manual_Clock(*Date_Time::From_Parts(2026, 12, 23, 10, 0, 0, 0, Date_Time::Kind::Local));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  const std::string factory = "Canvas/Windows/Factory/";
  const std::string handbook = "Canvas/Windows/Handbook/";
  const std::string shop = "Canvas/Windows/Shop/";
  struct Window_Pop {
    const char* name;
    std::string button;
    std::string window;
    std::vector<std::string> taps;  // from the opened window to its pop-up
    std::string pop;
    std::string cover;
    bool pays = false;  // the pop-up holds a prize the back key must hand over
  };
  const Window_Pop cases[] = {
      {"factory: production choice",
       "Canvas/Main/Row_1/Factory",
       factory,
       {factory + "Panel/Factory_Tab/View/Content/Line_0/Unlock/Inactive/Choose"},
       factory + "Pops/Produce_Select_Pop",
       factory + "Pop_Cover"},
      {"factory: item details",
       "Canvas/Main/Row_1/Factory",
       factory,
       {factory + "Panel/Tab_Storage", factory + "Panel/Storage_Tab/View/Content/Swatter"},
       factory + "Pops/Package_Pop",
       factory + "Pop_Cover"},
      {"factory: upgrade",
       "Canvas/Main/Row_1/Factory",
       factory,
       {factory + "Panel/Tab_Upgrade", factory + "Panel/Upgrade_Tab/View/Content/Swatter/Upgrade"},
       factory + "Pops/Upgrade_Pop",
       factory + "Pop_Cover"},
      {"handbook: a kind met",
       "Canvas/Main/Row_2/Handbook",
       handbook,
       {handbook + "Frame/List/View/Content/Card_India_1"},
       handbook + "Pop",
       handbook + "Pop_Cover"},
      {"shop: the free gold chest",
       "Canvas/Main/Row_1/Shop",
       shop,
       {shop + "Panel/Tab_Chest", shop + "Panel/Chest_Tab/Gold_Chest/Free"},
       shop + "Pops/Chest_Pop",
       shop + "Pop_Cover",
       true},
  };
  for (const Window_Pop& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string window = c.window.substr(0, c.window.size() - 1);
    ASSERT_TRUE(Tap_Node(c.button));
    Step(20);
    ASSERT_EQ(Top_Window(), window);
    for (const std::string& tap : c.taps) {
      ASSERT_TRUE(Tap_Node(tap));
      Step(10);
    }
    ASSERT_TRUE(Shown(c.pop));
    ASSERT_TRUE(Shown(c.cover));
    const int32_t gold = Game_Data::Ins().Gold;
    Press(Key::Escape);
    Step(10);
    EXPECT_EQ(Top_Window(), window) << "the window stays under its pop-up";
    EXPECT_FALSE(Shown(c.pop));
    EXPECT_FALSE(Shown(c.cover));
    if (c.pays) { EXPECT_GT(Game_Data::Ins().Gold, gold) << "the prize was handed over"; }
    Press(Key::Escape);
    Step(10);
    EXPECT_EQ(Top_Window(), "");
    EXPECT_TRUE(Shown(MAIN));

    ASSERT_TRUE(Tap_Node(c.button));
    Step(20);
    ASSERT_EQ(Top_Window(), window);
    EXPECT_FALSE(Shown(c.pop)) << "the next visit starts clean";
    EXPECT_FALSE(Shown(c.cover));
    Press(Key::Escape);
    Step(10);
    EXPECT_EQ(Top_Window(), "");
  }
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}
// The back key while a video plays over a battle belongs to the video, not to what lies beneath: the
// offer under its video stays open and the battle waits until the video ends.
TEST_F(Menu_Flow_Back_Key_Test, The_Back_Key_During_The_Battle_Offer_Video_Keeps_The_Battle_Waiting) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(1, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 5)) << "no video came";
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Ad_On_Start"); }, 5)) << "no battle offer";
  ASSERT_TRUE(Tap_Node("Canvas/Ad_On_Start/Damage"));
  Step(30);
  ASSERT_NE(House_Video_Player::instance, nullptr) << "the video plays";
  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown("Canvas/Ad_On_Start")) << "the offer stays under its video";
  EXPECT_FALSE(Game_Manager::Ins()->is_game_start) << "no battle runs behind the video";
  ASSERT_TRUE(Run_Until([] { return House_Video_Player::instance == nullptr; }, 25));
  Step(10);
  EXPECT_FALSE(Shown("Canvas/Ad_On_Start"));
  EXPECT_TRUE(Game_Manager::Ins()->is_game_start);
  EXPECT_EQ(Game_Manager::Ins()->Damage_Factor, 2) << "the boost was earned";
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
