// The small widgets of the menus on the main menu screen: the gold counter, the click sound, the
// strike-through line and the frame-rate overlay; and the offline report's wait for the network clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/Game_Manager.h"
#include "engine/core/Date_Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "menus/ShowFPS.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "support/Screen_Fixture.h"
#include "windows/Delete_Line.h"

namespace {
// Opens the menu with two process-wide flags at known values. They are static, so they outlive a
// test and TearDown has to put them back.
class Start_Widgets_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Manager::Auto_Enter_Stage = false;
    Start_UI_Root::Is_Login = false;
  }
  void TearDown() override {
    Game_Manager::Auto_Enter_Stage = true;
    Start_UI_Root::Is_Login = false;
    Screen_Fixture::TearDown();
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on to its next line.
  void Open_Menu() {
    ASSERT_TRUE(Load_Screen("start"));
    Step(2);
  }
};

TEST_F(Start_Widgets_Test, The_Gold_Counter_Shows_A_Change_In_The_Same_Frame) {
  Open_Menu();
  // One step per value, so a counter that lags a frame behind the save still shows the previous
  // number and fails.
  for (int32_t gold : {0, 7, 1234567}) {
    Game_Data::Ins().Gold = gold;
    Step();
    EXPECT_EQ(Text_Of("Canvas/Main/Gold_Bar/Value"), std::to_string(gold));
  }
}

TEST_F(Start_Widgets_Test, Buttons_Click_With_Their_Sound_And_A_Locked_One_Too) {
  Open_Menu();
  // With no sound recorded before the tap, the single SE_Btn counted below can only come from it.
  ASSERT_TRUE(Sounds().empty());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  const auto sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SE_Btn"), 1) << "one click, one sound";
}

TEST_F(Start_Widgets_Test, The_Strike_Through_Line_Covers_Its_Text_Half_A_Font_Size_Wider) {
  Open_Menu();
  Node* value = Find("Canvas/Main/Gold_Bar/Value");
  Node* line = value->Create_Child("Line");
  // A width of 10 is only a start value that has to be replaced, while the height of 4 has to
  // survive the resize.
  line->Add_Component<Rect_Transform>()->Set_Size(Vec2(10, 4));
  auto* img = line->Add_Component<Image>();
  auto* strike = value->Add_Component<Delete_Line>();
  strike->text = value->Get_Component<Text>();
  strike->img = img;
  Text* text = strike->text;
  // An odd size pins the rounding: half of 27 is taken as 13, not 13.5.
  text->font_size = 27;
  for (int32_t gold : {5, 98765}) {
    Game_Data::Ins().Gold = gold;
    Step();
    const Vec2 size = Rect_Transform::Of(line)->size();
    EXPECT_FLOAT_EQ(size.x, text->preferred_width() + 13) << gold;
    EXPECT_FLOAT_EQ(size.y, 4) << gold;
  }
}

TEST_F(Start_Widgets_Test, The_Overlay_Measures_The_Frame_Rate_And_Names_The_Clock) {
  Open_Menu();
  ShowFPS* fps = ShowFPS::Attach_Overlay();
  Game_Timer::Has_Update_Time = true;
  Game_Timer::GameTimer = *Date_Time::From_Parts(2026, 12, 23, 13, 10, 12);
  // The first measurement also counts the frame the overlay started in; the next ones are exact.
  Step(70);
  // The expected 64 differs from the target of 60, so an overlay that printed the target instead
  // of measuring would fail.
  EXPECT_NEAR(fps->f_Fps, 64.0f, 0.01f);
  EXPECT_EQ(Time::target_frame_rate(), 60);
  EXPECT_EQ(fps->fontStyle->text(), "FPS:64.00 NetWork:True Timer:2026-12-23 13:10:12");
  Check_Texts("overlay");
}

TEST_F(Start_Widgets_Test, The_Offline_Report_Waits_For_The_Network_Clock) {
  Start_UI_Root::Is_Login = true;
  Open_Menu();
  EXPECT_TRUE(Start_UI_Root::Is_Login) << "no network clock: the report waits for a later visit";
  // Is_Login is still true from the first visit, so this second load of the menu meets the same
  // pending report, now with a clock.
  Game_Timer::Has_Update_Time = true;
  Game_Timer::GameTimer = *Date_Time::From_Parts(2026, 5, 4, 9, 0);
  Open_Menu();
  EXPECT_FALSE(Start_UI_Root::Is_Login) << "shown once, then not again";
}
}  // namespace
