// Pictures of the main menu as a player sees it, rendered offscreen: a fresh save and one with
// everything open, in both languages, plus the shared pop-ups. BUZZOFF_SHOT_DIR keeps the PNGs.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Localization.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"
#include "windows/Check_Pop_Mgr.h"

namespace {
class Start_Look_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
    Game_Manager::Auto_Enter_Stage = false;
    Start_UI_Root::Is_Login = false;
  }
  void TearDown() override {
    renderer.reset();
    Game_Manager::Auto_Enter_Stage = true;
    Screen_Fixture::TearDown();
  }

  // Everything a long game opens: every stage, endless with a record, a gift and a sign-in waiting.
  static void Open_Everything() {
    Game_Data& gd = Game_Data::Ins();
    for (auto& [key, lock] : gd.Stage_Lock) lock.Unlock_Normal = true;
    gd.Endless_Unlock = true;
    gd.Kill_Record = 1286;
    gd.Gold = 1234567;
    gd.Sign_In_Index = 4;
    Game_Timer::Has_Update_Time = true;
    Game_Timer::GameTimer = *Date_Time::From_Parts(2026, 5, 4, 9, 30);
    gd.Sign_In_Time = *Date_Time::From_Parts(2026, 5, 3, 21, 0);
    gd.Gold_Chest_Get_Time = *Date_Time::From_Parts(2026, 5, 3, 8, 0);
  }

  Screen_Shot Shoot(const std::string& name) {
    EXPECT_TRUE(Load_Screen("start"));
    Step(3);
    Check_Texts(name);
    return Screen_Shot::Take(name);
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Start_Look_Test, The_Main_View_Fresh_And_With_Everything_Open_In_Both_Languages) {
  std::vector<Screen_Shot> fresh_shots;
  for (const char* language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    const std::string tag = language[0] == 'E' ? "en" : "zh";
    Game_Data::New_Data();
    Game_Timer::Reset();
    Localization::Ins().Set_Language(language);
    const Screen_Shot fresh = Shoot("start_fresh_" + tag);
    Open_Everything();
    const Screen_Shot open = Shoot("start_open_" + tag);
    Start_UI_Root::Show_Dev_Tools = true;
    Shoot("start_dev_" + tag);
    Start_UI_Root::Show_Dev_Tools = false;
    ASSERT_EQ(fresh.width, open.width);
    // What a returning player must notice: the second row of windows appears, the endless plate
    // lights up with its record, and the gold counter grows.
    EXPECT_GT(Screen_Shot::Changed(fresh, open, {0, -410}, {230, 70}), 0.2) << "second row";
    EXPECT_GT(Screen_Shot::Changed(fresh, open, {0, -52}, {200, 60}), 0.2) << "endless button";
    EXPECT_GT(Screen_Shot::Changed(fresh, open, {-180, 536}, {100, 20}), 0.02) << "gold counter";
    fresh_shots.push_back(fresh);
  }
  // The logo carries words, so it is drawn in the player's language.
  EXPECT_GT(Screen_Shot::Changed(fresh_shots[0], fresh_shots[1], {0, 318}, {260, 80}), 0.1);
}

TEST_F(Start_Look_Test, The_Shared_Pop_Ups) {
  for (const char* language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    const std::string tag = language[0] == 'E' ? "en" : "zh";
    Localization::Ins().Set_Language(language);
    ASSERT_TRUE(Load_Screen("start"));
    Step(2);
    Start_UI_Root* root = Start_UI_Root::Ins();
    root->endless_mode();
    Step(2);
    Check_Texts("ad pop " + tag);
    Screen_Shot::Take("start_ad_pop_" + tag);
    root->Close_Ad_Pop();
    root->check_pop_mgr->Show(Localization::Ins().Get("UI_Endless_Mode"),
                              Localization::Ins().Get("UI_Warming_Unlock_Shop"), nullptr, nullptr);
    root->Show_Float_Tip(Localization::Ins().Get("UI_Warming_Not_Ad"));
    Step(2);
    Check_Texts("check pop " + tag);
    Screen_Shot::Take("start_check_pop_" + tag);
  }
}
}  // namespace
