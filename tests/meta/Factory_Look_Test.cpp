// The factory window, its pop-ups and the main menu's factory dialogs rendered offscreen in both
// languages, checked for what a player would notice. BUZZOFF_SHOT_DIR keeps the PNGs.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Factory_Fixture.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "menus/Start_UI_Root.h"
#include "meta/Factory_Element.h"
#include "meta/Factory_Mgr.h"
#include "meta/Factory_UI.h"
#include "meta/Gold_Cost_Pop_Mgr.h"
#include "meta/Produce_Mgr.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"
#include "windows/Check_Pop_Mgr.h"

namespace {
// Adds an offscreen renderer to the factory fixture, so the same screens the other tests read as
// nodes can be drawn and compared as pictures.
class Factory_Look_Test : public Factory_Fixture {
 protected:
  void SetUp() override {
    Factory_Fixture::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    // The renderer goes before the base teardown, in the reverse order of SetUp.
    renderer.reset();
    Factory_Fixture::TearDown();
  }

  // A factory some days into the game: four lines in every state, one boost running.
  static void Busy_Factory() {
    Game_Data& d = Game_Data::Ins();
    d.Gold = 23'450;
    d.Factory_Lv = 4;
    for (const char* item : {"Firework", "Plaster", "Chili_Oil", "Coffee", "Nunchucks"}) d.Skill_Lock.at(item) = true;
    d.Skill_Lv.at("Swatter") = 3;
    d.Skill_Lv.at("Firework") = 9;
    int32_t n = 3;
    // Gives the items varied counts below 40: 10, 17, 24, 31, 38, then 45 % 40 = 5. The eleventh
    // item gets 80 % 40 = 0, so an item that is out of stock occurs too.
    for (auto& [key, count] : d.Skill_Storage) count = (n += 7) % 40;
    // Twelve spans of 30 s and 11 s more, so the cycle bar is caught partway.
    d.Factory_Lines[0] = Factory_Line{"Swatter", NOW.Add_Seconds(-12 * 30 - 11), 0, 1};
    // Twenty hours are far more than this line needs to fill its storage, so it shows as full.
    d.Factory_Lines[1] = Factory_Line{"Firework", NOW.Add_Seconds(-20 * 3600.0), 0, 0};
    // 250 s is less than one 600 s piece, so this line is working on its first one.
    d.Factory_Lines[3] = Factory_Line{"Plaster", NOW.Add_Seconds(-250), 0, 3};
    d.Is_Factory_Efficiency_Up = true;
    // 5 h 17 min into a boost of 24 hours, which leaves 18:43:00 on its timer.
    d.Factory_Efficiency_Up_Time = NOW.Add_Seconds(-5 * 3600.0 - 17 * 60);
    d.Stage_Lock.at("11").Unlock_Normal = true;
  }
  // Steps one frame first, so a change made just before the call is in both the texts checked and
  // the picture.
  Screen_Shot Shoot(const std::string& name, Node* check_under) {
    Step();
    Check_Texts(name, check_under);
    return Screen_Shot::Take(name);
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Factory_Look_Test, Tabs_Pop_Ups_And_Dialogs_In_Both_Languages) {
  for (const char* language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    const std::string tag = std::string(language) == "English" ? "en" : "zh";
    // The pass below spends gold, raises Swatter and speeds up the lines, so each language starts
    // again from new data.
    Game_Data::New_Data();
    Localization::Ins().Set_Language(language);
    Busy_Factory();
    Open_Factory();
    Step(2);
    Check_Factory_Texts("lines_" + tag);
    const Screen_Shot lines = Screen_Shot::Take("factory_lines_" + tag);

    ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Upgrade"));
    const Screen_Shot upgrades = Shoot("factory_upgrades_" + tag, Find(WIN + "Panel/Header"));
    ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Storage"));
    const Screen_Shot storage = Shoot("factory_storage_" + tag, Find(WIN + "Panel/Storage_Tab/Hint"));
    ASSERT_TRUE(Tap_Node(WIN + "Panel/Storage_Tab/View/Content/Firework"));
    Step();
    Screen_Shot::Take("factory_item_details_" + tag);  // the shop's pop-up; its texts are checked with the shop
    Factory_Mgr::Ins()->Close_Pop();
    // The tabs differ where their contents are.
    EXPECT_GT(Screen_Shot::Changed(lines, upgrades, {0, 0}, {270, 300}), 0.2);
    EXPECT_GT(Screen_Shot::Changed(upgrades, storage, {0, 0}, {270, 300}), 0.2);

    Factory_Mgr::Ins()->Open_Upgrade("Swatter");
    const Screen_Shot pop = Shoot("factory_upgrade_pop_" + tag, Find(WIN + "Pops"));
    EXPECT_GT(Screen_Shot::Changed(storage, pop, {0, 0}, {250, 300}), 0.3);
    ASSERT_TRUE(Tap_Node(WIN + "Pops/Upgrade_Pop/Cost/Gold_Btn"));
    // Steps are 1/64 s: after 16 the flash is still over the item, and the 64 further on let it
    // end before the pop-up closes.
    Step(16);
    const Screen_Shot flash = Shoot("factory_upgrade_flash_" + tag, Find(WIN + "Pops"));
    EXPECT_GT(Screen_Shot::Changed(pop, flash, {0, 150}, {130, 130}), 0.2) << "the upgrade flash over the item";
    Step(64);
    Factory_Mgr::Ins()->Close_Pop();

    ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Factory"));
    Factory_Mgr::Ins()->Open_Produce_Select(2);
    Shoot("factory_produce_select_" + tag, Find(WIN + "Pops"));
    Factory_Mgr::Ins()->Close_Pop();

    // Index 4 is the first locked row. The call goes to the row itself because it lies below the
    // visible part of the list, where a tap would not reach it.
    Factory_Mgr::Ins()->factory_ui->ele_list[4]->Unlock_Line();
    Shoot("factory_unlock_" + tag, Find("Canvas/Gold_Cost_Pop"));
    Start_UI_Root::Ins()->gold_cost_pop_mgr->Close();
    Factory_Mgr::Ins()->factory_ui->ele_list[0]->Storage_Up();
    Shoot("factory_storage_up_" + tag, Find("Canvas/Gold_Cost_Pop"));
    Start_UI_Root::Ins()->gold_cost_pop_mgr->Close();

    Factory_Mgr::Ins()->factory_ui->ele_list[0]->Speed_Up();
    Shoot("factory_speed_up_" + tag, Find("Canvas/Speed_Up_Pop"));
    ASSERT_TRUE(Tap_Node(SPEED_POP + "Buttons/Gold_Btn"));
    // 40 steps catch the clock while it spins, and 80 more bring the speed-up to its end. The rows
    // refuse line actions until then, so the stop dialog below depends on this wait.
    Step(40);
    Shoot("factory_clock_" + tag, Find(WIN + "Clock"));
    Step(80);
    EXPECT_FALSE(Produce_Mgr::Ins()->Is_Speeding());

    Factory_Mgr::Ins()->factory_ui->ele_list[0]->Change_Produce();
    Shoot("factory_stop_" + tag, Find("Canvas/Check_Pop"));
    // Answering no leaves the line running.
    Start_UI_Root::Ins()->check_pop_mgr->Click_No();

    // The report after a night away, over the main menu.
    Game_Data::New_Data();
    Busy_Factory();
    // Fills the idle line, so the report has one more product to list.
    Game_Data::Ins().Factory_Lines[2] = Factory_Line{"Chili_Oil", NOW.Add_Seconds(-10 * 3600.0), 0, 0};
    // The time away is counted from the last save, here 10:25:07 before NOW.
    Game_Data::Ins().Last_Save_Time = NOW.Add_Seconds(-(10 * 3600.0 + 25 * 60 + 7));
    // Must be set before the menu opens, since the report belongs to a login. Showing it clears
    // the flag, so the next language's first menu opens without one.
    Start_UI_Root::Is_Login = true;
    Open_Main_Menu();
    ASSERT_TRUE(Shown(HANG_POP));
    Shoot("factory_report_" + tag, Find("Canvas/Hang_Up_Pop"));
  }
}
}  // namespace
