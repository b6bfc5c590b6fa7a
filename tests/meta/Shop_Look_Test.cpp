/*
 * Walks the shop through its store and chest states in English and Chinese, checking the shown
 * texts and keeping a picture at each stop. The tests set the clock and saved data, reach each
 * state by tapping as a player would, and call Look there. Each language round resets the times it
 * depends on and opens the shop anew, so the second round meets the same states as the first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "meta/Chest_Pop.h"
#include "meta/Chest_UI.h"
#include "meta/Shop_Fixture.h"
#include "meta/Shop_Mgr.h"
#include "save/Game_Data.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {
class Shop_Look_Test : public Shop_Fixture {
 protected:
  void SetUp() override {
    Shop_Fixture::SetUp();
    // Opened after the base SetUp and closed before the base TearDown, so the renderer lives
    // wholly within the fixture's lifetime.
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Shop_Fixture::TearDown();
  }
  void Language(const std::string& code) {
    lang = code;
    Localization::Ins().Set_Language(code == "zh" ? "简体中文" : "English");
    Step();
  }
  // Every shown text of the main menu fits, and a picture is kept.
  void Look(const std::string& what) {
    // Two frames let a change of language or data reach the screen before it is checked.
    Step(2);
    Check_Texts("shop_" + what + "_" + lang);
    Screen_Shot::Take("shop_" + what + "_" + lang);
  }
  std::string lang = "en";
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Shop_Look_Test, Store_In_Every_State_In_Both_Languages) {
  for (const char* code : {"en", "zh"}) {
    Game_Data::Ins().Store_Open_Time = Date_Time::Min_Value();
    Network_Clock(At(23, 10, 0));
    ASSERT_TRUE(Open_Shop());
    Language(code);
    Look("store_closed");

    Game_Timer::Has_Update_Time = false;
    Look("store_offline");

    Network_Clock(At(23, 19, 12, 30));
    Step();
    Game_Data& gd = Game_Data::Ins();
    gd.Gold = 200;
    // Written after the frame at the new time, so these wares replace whatever that frame listed
    // and the pictures stay comparable. One count is 0 to show that case too.
    gd.Store_List = {{"Vacuum_Cleaner", 25}, {"Electric_Racket", 10}, {"Mosquito_Net", 0},
                     {"Firework", 30},       {"Closestool", 15},      {"Scent_Bag", 20}};
    Look("store_open");

    ASSERT_TRUE(Tap_Node(Slot(1, "Buy")));
    ASSERT_TRUE(Tap_Node(BUY + "Store/Amount/Plus"));
    Look("buy");
    Tap({0, 540});

    // Goes back to the closed hours, because the video offer sits on the closed store's panel.
    Network_Clock(At(23, 10, 0));
    Game_Data::Ins().Store_Open_Time = Date_Time::Min_Value();
    Step();
    ASSERT_TRUE(Tap_Node(STORE + "Closed/Ad_Offer"));
    Look("store_video_offer");
    Start_UI_Root::Ins()->Close_Ad_Pop();
    Start_UI_Root::Ins()->Close_Menu();
  }
}

TEST_F(Shop_Look_Test, Chests_And_Their_Pop_Ups_In_Both_Languages) {
  for (const char* code : {"en", "zh"}) {
    Network_Clock(At(23, 9, 0));
    Game_Data::Ins().Gold_Chest_Get_Time = Game_Data::Ins().Item_Chest_Get_Time = Date_Time::Min_Value();
    ASSERT_TRUE(Open_Shop());
    Language(code);
    ASSERT_TRUE(Tap_Node(SHOP + "Panel/Tab_Chest"));
    Look("chests_morning");

    ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Free"));
    Step(static_cast<int32_t>(1.5f / DT));
    Look("wheel_spinning");
    // Steps through the rest of the roll. Look's own two frames make up for the fraction lost in
    // the casts.
    Step(static_cast<int32_t>((Chest_Pop::ROLL_SECONDS - 1.5f) / DT));
    Look("wheel_stopped");
    ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 5));
    Look("gold_won");
    ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));

    Network_Clock(At(23, 15, 0));
    // Redraws the tab for the new hour after the clock jumps.
    Find(CHESTS)->Get_Component<Chest_UI>()->Refresh();
    Look("chests_afternoon");
    ASSERT_TRUE(Tap_Node(CHESTS + "Item_Chest/Free"));
    Step(static_cast<int32_t>(0.8f / DT));
    Look("item_chest_opening");
    ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 3));
    // Waits out the prizes' pop animation, so the picture shows them at rest.
    Step(static_cast<int32_t>(Chest_Pop::PRIZE_POP_SECONDS / DT));
    Look("item_prizes");
    ASSERT_TRUE(Tap_Node(CHEST_POP + "Prizes/Prize_0"));
    Look("prize_details");
    Tap({0, 540});
    ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
    Start_UI_Root::Ins()->Close_Menu();
  }
}
}  // namespace
