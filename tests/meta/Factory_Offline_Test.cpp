// A night away from the factory: a line is set up and the game closed; ten hours later a fresh start on
// the same store file logs in, reads the report and collects what the line made meanwhile.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Factory_Fixture.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/Game_Timer.h"
#include "support/Reset_For_Tests.h"
#include "support/Run_Game.h"

namespace {
class Factory_Offline_Test : public Factory_Fixture {
 protected:
  void SetUp() override {
    Factory_Fixture::SetUp();
    dir = Run_Game::Make_Temp_Dir("factory_offline");
    store = dir + "/store.sqlite";
    Key_Value_Store::Ins().Close();
    ASSERT_TRUE(Key_Value_Store::Ins().Open(store)) << Key_Value_Store::Ins().error();
  }
  void TearDown() override {
    Factory_Fixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  // What quitting and starting the program again leaves: the store file and nothing else.
  void Restart_At(const Date_Time& now) {
    Screen_Manager::Ins().Unload_All();
    Key_Value_Store::Ins().Close();
    Reset_For_Tests();
    ASSERT_TRUE(Key_Value_Store::Ins().Open(store)) << Key_Value_Store::Ins().error();
    ASSERT_FALSE(Sys_Data::Ins().Skill.empty());
    ASSERT_TRUE(Save_Load_Manager::Ins().Load_Game()) << Save_Load_Manager::Ins().load_error();
    Game_Timer::GameTimer = now;
    Game_Timer::Has_Update_Time = true;
    Start_UI_Root::Is_Login = true;  // the title screen's tap
    ASSERT_TRUE(Load_Screen("start"));
    Step(2);
  }

  std::string dir;
  std::string store;
};

TEST_F(Factory_Offline_Test, Ten_Hours_Away_Fill_The_Line_And_The_Report_Says_So) {
  ASSERT_TRUE(Save_Load_Manager::Ins().Save_Game());
  Open_Factory();
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Inactive/Choose"));
  ASSERT_TRUE(Tap_Node(WIN + "Pops/Produce_Select_Pop/View/Content/Swatter"));
  Step(64 * 5);                                // five seconds at the factory
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Close"));  // back on the main view: the change is written
  const Date_Time left_at = Game_Data::Ins().Last_Save_Time;
  EXPECT_EQ(left_at, Game_Timer::GameTimer);
  const int32_t stock = Game_Data::Ins().Skill_Storage.at("Swatter");

  Restart_At(left_at.Add_Seconds(10 * 3600.0));
  ASSERT_TRUE(Shown(HANG_POP));
  EXPECT_NE(Text_Of(HANG_POP + "Des").find("10:00:00"), std::string::npos) << Text_Of(HANG_POP + "Des");
  EXPECT_TRUE(Shown(HANG_POP + "Items/Item_0"));
  EXPECT_EQ(Text_Of(HANG_POP + "Items/Item_0/Badge/Count"), "20");
  EXPECT_FALSE(Shown(HANG_POP + "Items/Item_1"));
  Check_Texts("report", Find("Canvas/Hang_Up_Pop"));

  ASSERT_TRUE(Tap_Node(HANG_POP + "Get_Btn"));
  Step();
  ASSERT_TRUE(Shown(TAB));
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage"), "Stored: 20/20");
  EXPECT_TRUE(Shown(Row(0) + "Unlock/Active/Frame/Red_Dot"));
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Collect"));
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), stock + 20);
  EXPECT_EQ(Game_Data::Ins().Achieve_Produce_Skill.at("Swatter"), 20);
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Close"));

  // The collection is in the store: another start reads it, and reports nothing new.
  Restart_At(Game_Timer::GameTimer.Add_Seconds(10));
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), stock + 20);
  EXPECT_FALSE(Shown(HANG_POP));
}
}  // namespace
