// The factory window through its real layout on the main menu: rows, tabs, dialogs, the offline report.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Factory_Fixture.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Element.h"
#include "meta/Factory_Mgr.h"
#include "meta/Factory_UI.h"
#include "meta/Gold_Cost_Pop_Mgr.h"
#include "meta/Hang_Up_Pop_Mgr.h"
#include "meta/Package_Pop.h"
#include "meta/Produce_Mgr.h"
#include "meta/Skill_Element_Package.h"
#include "meta/Speed_Up_Pop_Mgr.h"
#include "meta/Storage_UI.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/Game_Timer.h"
#include "windows/Check_Pop_Mgr.h"

namespace {
Game_Data& Data() { return Game_Data::Ins(); }
Factory_Line& Line(int i) { return Data().Factory_Lines[i]; }
// A running count of save requests. Tests note it before an action and compare afterwards, so
// exactly one request per action can be checked.
int32_t Saves_Asked() { return Save_Load_Manager::Ins().Need_Save_Count; }

// Tests write the live game data first, open the real window, then tap its nodes and compare both
// texts and data. Where a video would play, they call its callback themselves with the outcome.
class Factory_Test : public Factory_Fixture {
 protected:
  // Line `i` makes `item`, its cycle begun `seconds_ago`.
  static void Produce(int i, const std::string& item, double seconds_ago, int32_t stored = 0) {
    Line(i).Item_Index = item;
    Line(i).Produced_Count = stored;
    // Counted from NOW, not from the running clock: 30 seconds ago is 18:29:30 whenever this is
    // called. The storage level of the line is left as it was.
    Line(i).Start_Produce_Time = NOW.Add_Seconds(-seconds_ago);
  }
};

TEST_F(Factory_Test, Opens_On_The_Lines_With_Network_Time_And_On_The_Storage_Without) {
  Open_Factory(true);
  EXPECT_TRUE(Shown(TAB));
  EXPECT_TRUE(Shown(WIN + "Panel/Tab_Factory/On"));
  EXPECT_FALSE(Shown(WIN + "Panel/Storage_Tab"));
  // A new game: line 1 is open and idle, so the tab's dot calls for attention; the rest are locked.
  EXPECT_TRUE(Shown(Row(0) + "Unlock/Inactive/Choose"));
  // These are the five rows after the first; a new game opens with one line only.
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(Shown(Row(i) + "Lock")) << i;
  EXPECT_TRUE(Shown(WIN + "Panel/Tab_Factory/Red_Dot"));
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Title"), "Line 1");
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage"), "Stored: 0/20");
  Check_Factory_Texts("lines");

  // The window picks its first tab as it opens, so it is closed before the clock is taken away and
  // then opened again.
  Root().Close_Menu();
  Step();
  Game_Timer::Has_Update_Time = false;
  Root().Show_Menu(Start_UI_Root::Menu_Index::Factory);
  Step(2);
  EXPECT_TRUE(Shown(WIN + "Panel/Storage_Tab"));
  EXPECT_FALSE(Shown(TAB));
  EXPECT_FALSE(Shown(WIN + "Panel/Tab_Factory/Red_Dot"));
}

TEST_F(Factory_Test, Cycle_Timer_And_Bars) {
  // Cost is the cycle length in seconds. With 90 s, a cycle begun 30 s ago has 60 s left and a bar
  // at 30/90, one third.
  Sys_Data::Ins().Skill.at("Firework").Cost = 90;
  Produce(0, "Firework", 30, 5);
  Open_Factory();
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Active/Timer"), "01:00");
  EXPECT_NEAR(Fill_Of(Row(0) + "Unlock/Active/Cycle_Bar"), 1.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(Fill_Of(Row(0) + "Unlock/Storage_Bar"), 5.0f / 20.0f, 1e-4f);
  EXPECT_TRUE(Shown(Row(0) + "Unlock/Active/Collect"));
  // The collect button appears with the first stored item, the red dot only with full storage: 5
  // of 20 gives one without the other.
  EXPECT_FALSE(Shown(Row(0) + "Unlock/Active/Frame/Red_Dot"));

  // The efficiency boost: a 72 s cycle.
  Data().Is_Factory_Efficiency_Up = true;
  // The boost began before the cycle did, so it covers the whole cycle: 72 - 30 leaves 42 s. Its
  // own timer has used one minute of 24 hours, hence 23:59:00.
  Data().Factory_Efficiency_Up_Time = NOW.Add_Seconds(-60);
  Step();
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Active/Timer"), "00:42");
  EXPECT_NEAR(Fill_Of(Row(0) + "Unlock/Active/Cycle_Bar"), 30.0f / 72.0f, 1e-3f);
  EXPECT_FALSE(Shown(TAB + "Boosts/Efficiency_Btn"));
  EXPECT_EQ(Text_Of(TAB + "Boosts/Efficiency_Timer/Text"), "Time left\n23:59:00");

  // Without network time the timer says so and the bar empties.
  Game_Timer::Has_Update_Time = false;
  Step();
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Active/Timer"), "No network time");
  // The line still has its start time, but progress cannot be told without a clock, so the bar
  // reads 0 and does not keep its last value.
  EXPECT_EQ(Fill_Of(Row(0) + "Unlock/Active/Cycle_Bar"), 0.0f);
  EXPECT_EQ(Text_Of(TAB + "Boosts/Efficiency_Timer/Text"), "No network time");
  Check_Factory_Texts("boost on, no network");
}

TEST_F(Factory_Test, A_Full_Line_Shows_A_Finished_Cycle_A_Red_Dot_And_Can_Be_Collected) {
  // Ten hours would be 1200 cycles of 30 s, yet production stops at the 20 the storage holds.
  Produce(0, "Swatter", 10 * 3600.0);
  Open_Factory();
  EXPECT_EQ(Line(0).Produced_Count, 20);
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Active/Timer"), "00:00");
  EXPECT_NEAR(Fill_Of(Row(0) + "Unlock/Active/Cycle_Bar"), 1.0f, 1e-4f);
  EXPECT_TRUE(Shown(Row(0) + "Unlock/Active/Frame/Red_Dot"));
  EXPECT_TRUE(Shown(WIN + "Panel/Tab_Factory/Red_Dot"));
  const int32_t stock = Data().Skill_Storage.at("Swatter");
  // Noted just before the tap, because opening the window may have asked for saves of its own.
  const int32_t asked = Saves_Asked();
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Collect"));
  EXPECT_EQ(Data().Skill_Storage.at("Swatter"), stock + 20);
  EXPECT_EQ(Data().Achieve_Produce_Skill.at("Swatter"), 20);
  EXPECT_EQ(Saves_Asked(), asked + 1);
  // The flying item lands on the storage tab and is gone.
  EXPECT_EQ(Find(WIN + "Fly_Items")->Child_Count(), 1u);
  // 40 steps, a little over half a second, are enough for the flight to end and its node to be
  // removed.
  Step(40);
  EXPECT_EQ(Find(WIN + "Fly_Items")->Child_Count(), 0u);
  // Collected: the next pass made one at once and the grey collect button is back after taking it.
  EXPECT_EQ(Line(0).Produced_Count, 1);
  EXPECT_FALSE(Shown(Row(0) + "Unlock/Active/Frame/Red_Dot"));
}

TEST_F(Factory_Test, Any_Locked_Row_Offers_The_Next_Line_With_The_Video_Discount) {
  Data().Factory_Lv = 2;
  Data().Gold = 20'000;
  Open_Factory();
  // Row 4 lies below the visible part of the list and has to be scrolled into view before it can
  // be tapped.
  Find(TAB + "View")->Get_Component<Scroll_View>()->Set_Content_Position(Vec2(0, 212 * 4));
  Step();
  ASSERT_TRUE(Tap_Node(Row(4) + "Lock/Unlock_Btn"));
  ASSERT_TRUE(Shown(GOLD_POP));
  EXPECT_EQ(Text_Of(GOLD_POP + "Header/Title"), "New Line");
  EXPECT_EQ(Text_Of(GOLD_POP + "Discount/Full_Btn/Price"), "10000");
  // The video price is 60 percent of the full one: 10000 becomes 6000.
  EXPECT_EQ(Text_Of(GOLD_POP + "Discount/Ad_Btn/Price"), "6000");
  Check_Texts("unlock dialog", Find("Canvas/Gold_Cost_Pop"));
  const int32_t asked = Saves_Asked();
  ASSERT_TRUE(Tap_Node(GOLD_POP + "Discount/Full_Btn"));
  EXPECT_FALSE(Shown(GOLD_POP));
  EXPECT_EQ(Data().Gold, 10'000);
  EXPECT_EQ(Data().Factory_Lv, 3);
  EXPECT_EQ(Saves_Asked(), asked + 1);
  // Lines open in order. The tap was on row 4, but with two lines open the purchase brings the
  // third, row 2, and row 4 stays locked.
  EXPECT_TRUE(Shown(Row(2) + "Unlock"));
  EXPECT_TRUE(Shown(Row(4) + "Lock"));
}

TEST_F(Factory_Test, Gold_Cost_Dialog_Checks_Gold_Before_The_Video_And_Takes_It_After) {
  Open_Main_Menu();
  // 700 lies between the two prices, 600 with the video and 1000 without, so the same purse is
  // refused one and granted the other.
  Data().Gold = 700;
  Gold_Cost_Pop_Mgr& pop = *Root().gold_cost_pop_mgr;
  int32_t paid = 0;
  pop.Show("T", "D", 1000, true, [&] { ++paid; });
  Step();
  EXPECT_EQ(pop.cut_price, 600);
  ASSERT_TRUE(Tap_Node(GOLD_POP + "Discount/Full_Btn"));
  EXPECT_EQ(Text_Of(TIP), "Not enough gold");
  EXPECT_TRUE(Shown(GOLD_POP));
  // Nothing is charged up to here. Gold is taken, and the paid callback run, only when the video
  // reports that it was watched to the end.
  pop.Ad_Callback(false);  // a video closed early
  EXPECT_EQ(Data().Gold, 700);
  EXPECT_EQ(paid, 0);
  pop.Ad_Callback(true);
  // 700 - 600 leaves 100, and the counter shows that the callback ran once.
  EXPECT_EQ(Data().Gold, 100);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(Shown(GOLD_POP));
  // Without a discount only the full price is offered.
  pop.Show("T", "D", 50, false, nullptr);
  Step();
  EXPECT_TRUE(Shown(GOLD_POP + "Normal"));
  EXPECT_FALSE(Shown(GOLD_POP + "Discount"));
}

TEST_F(Factory_Test, Stopping_A_Line_Collects_First) {
  // The cycle begins at NOW, so no finished cycle is added and exactly 7 items wait to be
  // collected.
  Produce(0, "Swatter", 0, 7);
  Open_Factory();
  const int32_t stock = Data().Skill_Storage.at("Swatter");
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Stop"));
  ASSERT_TRUE(Shown("Canvas/Check_Pop"));
  Root().check_pop_mgr->Click_Yes();
  Step();
  // The 7 items must be credited while the line still names its product. Had the line been cleared
  // first, nothing would tell which item they were.
  EXPECT_EQ(Data().Skill_Storage.at("Swatter"), stock + 7);
  EXPECT_EQ(Data().Achieve_Produce_Skill.at("Swatter"), 7);
  // "NoUse" is the product name of an idle line.
  EXPECT_EQ(Line(0).Item_Index, "NoUse");
  EXPECT_TRUE(Shown(Row(0) + "Unlock/Inactive"));
}

TEST_F(Factory_Test, Storage_Boost_Highlights_The_Capacity_And_The_Top_Level_Is_Not_Sold) {
  Produce(0, "Swatter", 0);
  // Level 1 adds 5 to the basic 20, and the storage boost doubles the sum: (20 + 5) * 2 = 50. The
  // dialog below still speaks of 5 items, the gain without the boost.
  Line(0).Storage_Limit_Lv = 1;
  Data().Is_Factory_Storage_Up = true;
  Data().Factory_Storage_Up_Time = NOW.Add_Seconds(-3600);
  Data().Gold = 5'000;
  Open_Factory();
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage"), "Stored: 0/" + Define::TEXT_COLOR[4] + "50" + Define::COLOR_END);
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage_Up/Price"), "1000");
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Storage_Up"));
  EXPECT_EQ(Text_Of(GOLD_POP + "Des"), "This line's storage holds 5 more items.");
  ASSERT_TRUE(Tap_Node(GOLD_POP + "Discount/Full_Btn"));
  EXPECT_EQ(Line(0).Storage_Limit_Lv, 2);
  EXPECT_EQ(Data().Gold, 4'000);

  // Level 22 is the last price that fits 32 bits: at 23 the button shows the top and only a tip.
  Line(0).Storage_Limit_Lv = 22;
  Step();
  // The price is 1000 at level 1 and 1000 * 2^21 = 2097152000 at level 22. Another doubling would
  // be 4194304000, above the signed 32-bit limit of 2147483647.
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage_Up/Price"), "2097152000");
  Line(0).Storage_Limit_Lv = 23;
  Step();
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage_Up/Price"), "Max");
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Storage_Up"));
  EXPECT_FALSE(Shown(GOLD_POP));
  EXPECT_EQ(Text_Of(TIP), "This line's storage is as big as it gets");
  // The tap at the top gives a tip and leaves the level alone.
  EXPECT_EQ(Line(0).Storage_Limit_Lv, 23);
  Check_Factory_Texts("top storage level");
}

TEST_F(Factory_Test, Choosing_A_Product_Starts_Its_First_Cycle_Now) {
  // Despite the name, true means the item has been found and can be chosen; false keeps it out of
  // the list.
  Data().Skill_Lock.at("Firework") = true;
  Data().Skill_Lock.at("Plaster") = false;
  Open_Factory();
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Inactive/Choose"));
  const std::string pop = WIN + "Pops/Produce_Select_Pop/";
  ASSERT_TRUE(Shown(pop));
  EXPECT_TRUE(Shown(WIN + "Pop_Cover"));
  EXPECT_EQ(Find(pop + "View/Content/Hand"), nullptr);  // not an item
  EXPECT_EQ(Find(pop + "View/Content/NoUse"), nullptr);
  EXPECT_TRUE(Shown(pop + "View/Content/Firework"));
  EXPECT_FALSE(Shown(pop + "View/Content/Plaster"));  // not found yet
  EXPECT_EQ(Text_Of(pop + "View/Content/Firework/Time"), "Each takes: 1m30s");
  Check_Texts("choice", Find(WIN + "Pops"));
  const int32_t asked = Saves_Asked();
  ASSERT_TRUE(Tap_Node(pop + "View/Content/Firework"));
  EXPECT_FALSE(Shown(pop));
  EXPECT_FALSE(Shown(WIN + "Pop_Cover"));
  EXPECT_EQ(Line(0).Item_Index, "Firework");
  // Stepping frames does not move the network clock in these tests, so the start can be compared
  // with NOW exactly.
  EXPECT_EQ(Line(0).Start_Produce_Time, NOW);
  EXPECT_EQ(Saves_Asked(), asked + 1);
  Step();
  EXPECT_EQ(Line(0).Produced_Count, 0);
  // No time has passed since the choice, so the whole 90 s cycle is still to run.
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Active/Timer"), "01:30");
}

TEST_F(Factory_Test, Line_Actions_Need_Network_Time_Except_Collecting) {
  Produce(0, "Swatter", 0, 3);
  Open_Factory();
  // The clock is lost while the window is open, so the row has to check for it at the tap and not
  // only when the window opens.
  Game_Timer::Has_Update_Time = false;
  Step();
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Speed_Up"));
  EXPECT_FALSE(Shown(SPEED_POP));
  EXPECT_EQ(Text_Of(TIP), "This needs network time. Connect and try again.");
  // Collecting moves items that are already made and needs no clock, so it works where the
  // speed-up was refused.
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Collect"));
  EXPECT_EQ(Line(0).Produced_Count, 0);
}

TEST_F(Factory_Test, Gold_Speed_Up_Spins_The_Clock_And_Blocks_Line_Actions_While_It_Runs) {
  // The second line is open and idle: its row is the one asked for an action while the speed-up of
  // the first is running.
  Data().Factory_Lv = 2;
  Produce(0, "Swatter", 0);
  Data().Gold = 1'000;
  Open_Factory();
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Speed_Up"));
  ASSERT_TRUE(Shown(SPEED_POP));
  EXPECT_EQ(Text_Of(SPEED_POP + "Buttons/Gold_Btn/Price"), "600");
  Check_Texts("speed-up dialog", Find("Canvas/Speed_Up_Pop"));
  ASSERT_TRUE(Tap_Node(SPEED_POP + "Buttons/Gold_Btn"));
  EXPECT_EQ(Data().Gold, 400);
  EXPECT_TRUE(Produce_Mgr::Ins()->Is_Speeding());
  EXPECT_TRUE(Shown(WIN + "Clock"));
  EXPECT_TRUE(Shown(WIN + "Blocker"));
  // Line actions asked for meanwhile do nothing (the blocker stops taps; the rows refuse too).
  Factory_Mgr::Ins()->factory_ui->ele_list[1]->Reset_Line();
  // One frame, so that a pop-up opened by mistake would be visible to the check.
  Step();
  EXPECT_FALSE(Shown(WIN + "Pops/Produce_Select_Pop"));
  // Almost two seconds of frames, past the end of the spin. Only then are the clock and the
  // blocker put away and the rows free again.
  Step(120);
  EXPECT_FALSE(Produce_Mgr::Ins()->Is_Speeding());
  EXPECT_FALSE(Shown(WIN + "Clock"));
  EXPECT_FALSE(Shown(WIN + "Blocker"));
  // Half an hour is half a turn of the minute hand, and clockwise angles are negative.
  EXPECT_NEAR(Find(WIN + "Clock/Minute")->local_euler.z, -180.0f, 0.01f);
  EXPECT_GE(Line(0).Produced_Count, 20);  // 30 minutes of a 30 s item fill its storage
  // A second gold speed-up with too little gold is refused and the dialog stays.
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Speed_Up"));
  // The first speed-up cost 600 and left 400, so the second cannot be paid. The refusal must leave
  // both the gold and the dialog as they were.
  ASSERT_TRUE(Tap_Node(SPEED_POP + "Buttons/Gold_Btn"));
  EXPECT_EQ(Text_Of(TIP), "Not enough gold");
  EXPECT_TRUE(Shown(SPEED_POP));
  EXPECT_EQ(Data().Gold, 400);
}

TEST_F(Factory_Test, Ad_Speed_Up_Gives_Two_Hours) {
  Produce(0, "Plaster", 0);  // 600 s a piece
  Open_Factory();
  ASSERT_TRUE(Tap_Node(Row(0) + "Unlock/Active/Speed_Up"));
  // A video that was not finished starts nothing. The callback is then called again with true, and
  // that one closes the dialog.
  Root().speed_up_pop_mgr->Ad_Callback(false);
  EXPECT_EQ(Text_Of(TIP), "The video didn't play to the end: no reward.");
  EXPECT_FALSE(Produce_Mgr::Ins()->Is_Speeding());
  Root().speed_up_pop_mgr->Ad_Callback(true);
  EXPECT_FALSE(Shown(SPEED_POP));
  EXPECT_EQ(Produce_Mgr::Ins()->speed_up_factor, 2400);
  // 7200 s at a factor of 2400 take 3 s, or 192 steps, so 200 cover the run.
  Step(200);
  // 7200 / 600 = 12 pieces. That is under the limit of 20, so the exact count shows the full two
  // hours were granted.
  EXPECT_EQ(Line(0).Produced_Count, 12);
}

TEST_F(Factory_Test, Storage_Tab_Lists_Held_Items_In_Rows_Of_Four) {
  int held = 0;
  for (auto& [key, count] : Data().Skill_Storage) {
    const Rule::Skill_Data& r = Sys_Data::Ins().Skill.at(key);
    // The first nine items that qualify get stocks of 1 to 9 and the rest get none, which makes
    // the number of tiles to expect known. The assertion below guards against a rule table with
    // fewer than nine.
    count = (r.Is_Item && r.Achieve_Type >= 0 && held < 9) ? ++held : 0;
  }
  ASSERT_EQ(held, 9);
  Open_Factory(false);
  const std::string view = WIN + "Panel/Storage_Tab/View/";
  int shown = 0;
  // Tiles for items without stock stay in the list but inactive, so the active ones are counted,
  // not the children.
  for (const auto& tile : Find(view + "Content")->children()) shown += tile->active_self();
  EXPECT_EQ(shown, 9);
  const float h = Rect_Transform::Of(Find(view + "Content"))->size().y;
  // Nine tiles in rows of four need three rows: 3 * 166 - 16 = 482, as there is no gap after the
  // last. Content shorter than the view is stretched to its height.
  EXPECT_FLOAT_EQ(h, std::max(Rect_Transform::Of(Find(view))->size().y, 3 * (150.0f + 16) - 16));
  Check_Texts("storage", Find(WIN));
}

TEST_F(Factory_Test, Offline_Report_Shows_The_Whole_Time_Away_And_Leads_To_The_Factory) {
  Produce(0, "Swatter", 26 * 3600.0);
  Data().Last_Save_Time = NOW.Add_Seconds(-26 * 3600.0);
  // Set before the menu opens, which is when the report is decided on. Showing the report uses the
  // flag up.
  Start_UI_Root::Is_Login = true;
  Open_Main_Menu();
  ASSERT_TRUE(Shown(HANG_POP));
  EXPECT_FALSE(Start_UI_Root::Is_Login);
  // The hours run past 24 and do not turn into days or wrap round to 02:00:00.
  EXPECT_EQ(Text_Of(HANG_POP + "Des"),
            "You were away for " + Define::TEXT_COLOR[3] + "26:00:00" + Define::COLOR_END + ". The factory kept busy:");
  EXPECT_TRUE(Shown(HANG_POP + "Items/Item_0"));
  // 26 hours are enough for 3120 items, but the report counts what the storage could take.
  EXPECT_EQ(Text_Of(HANG_POP + "Items/Item_0/Badge/Count"), "20");
  EXPECT_FALSE(Shown(HANG_POP + "Items/Item_1"));
  Check_Texts("report", Find("Canvas/Hang_Up_Pop"));
  ASSERT_TRUE(Tap_Node(HANG_POP + "Get_Btn"));
  Step();
  EXPECT_FALSE(Shown(HANG_POP));
  EXPECT_TRUE(Shown(WIN));
}

// The network clock may come after the main menu opened (a slow first answer, or the clock's retry).
// The report comes with it and tells the whole time away; from then on the lines run, and a speed-up
// paid for runs and frees the rows.
TEST_F(Factory_Test, Network_Time_Coming_On_The_Open_Main_Menu_Brings_The_Report_And_Runs_The_Lines) {
  Sys_Data::Ins().Skill.at("Swatter").Cost = 60;
  Data().Factory_Lv = 2;
  Data().Gold = 1'000;
  Produce(0, "Swatter", 3 * 3600.0);
  Data().Last_Save_Time = NOW.Add_Seconds(-3 * 3600.0);
  Start_UI_Root::Is_Login = true;
  Open_Main_Menu(false);
  EXPECT_FALSE(Shown(HANG_POP));

  // Only the flag changes; the screen is not loaded again, so the open menu has to notice the
  // clock by itself.
  Game_Timer::Has_Update_Time = true;
  Step();
  EXPECT_TRUE(Shown(HANG_POP)) << "the report comes with the clock";
  EXPECT_NE(Text_Of(HANG_POP + "Des").find("03:00:00"), std::string::npos) << Text_Of(HANG_POP + "Des");
  EXPECT_EQ(Text_Of(HANG_POP + "Items/Item_0/Badge/Count"), "20");
  EXPECT_FALSE(Start_UI_Root::Is_Login);
  Root().hang_up_pop_mgr->Close();

  // The clock runs by frame times; a line started now makes two items in 125 s.
  auto run_clock = [this](double seconds) {
    // The cast drops a partial frame, so a run may end just short of the time asked for. The
    // second item is due at 120 s, and 125 leaves room for that.
    for (int32_t i = 0; i < static_cast<int32_t>(seconds / DT); ++i) {
      // The clock moves before the step, so each frame works with its own time.
      Game_Timer::GameTimer = Game_Timer::GameTimer.Add_Seconds(DT);
      Step();
    }
  };
  Produce(1, "Swatter", 0);
  run_clock(125);
  EXPECT_EQ(Line(1).Produced_Count, 2);

  Root().Show_Menu(Start_UI_Root::Menu_Index::Factory);
  Step(2);
  ASSERT_TRUE(Tap_Node(Row(1) + "Unlock/Active/Speed_Up"));
  ASSERT_TRUE(Tap_Node(SPEED_POP + "Buttons/Gold_Btn"));
  EXPECT_EQ(Data().Gold, 400);
  // Two seconds outlast the speed-up. Its 1800 s are worth 30 items of 60 s, and the line stops at
  // 20.
  run_clock(2);
  EXPECT_FALSE(Produce_Mgr::Ins()->Is_Speeding()) << "the speed-up ran its course";
  EXPECT_EQ(Line(1).Produced_Count, 20) << "half an hour of a 60 s item fills the line";
}

// Network time that comes while a window is open keeps the report for the main view, where it
// does not cover what the player is doing; its button then opens the factory once, so one back
// key leaves it.
TEST_F(Factory_Test, The_Report_Waits_For_The_Main_View_And_Its_Button_Opens_The_Factory_Once) {
  Produce(0, "Swatter", 3 * 3600.0);
  Data().Last_Save_Time = NOW.Add_Seconds(-3 * 3600.0);
  Start_UI_Root::Is_Login = true;
  Open_Main_Menu(false);
  Root().Show_Menu(Start_UI_Root::Menu_Index::Factory);
  Step(2);
  Game_Timer::Has_Update_Time = true;
  Step();
  EXPECT_FALSE(Shown(HANG_POP)) << "not over an open window";
  // The flag stays set while the report is held back; that is what lets it appear later.
  EXPECT_TRUE(Start_UI_Root::Is_Login);
  // A save meanwhile stamps the present time; the report still tells the time away.
  ASSERT_TRUE(Save_Load_Manager::Ins().Save_Game());

  Root().Close_Menu();
  Step();
  ASSERT_TRUE(Shown(HANG_POP)) << "back on the main view the report comes";
  // The save above has already overwritten the stored time, so three hours can only come from a
  // time kept before it.
  EXPECT_NE(Text_Of(HANG_POP + "Des").find("03:00:00"), std::string::npos) << Text_Of(HANG_POP + "Des");
  ASSERT_TRUE(Tap_Node(HANG_POP + "Get_Btn"));
  Step(2);
  // The factory was the window under the report at most once; one close leaves it.
  Root().Close_Menu();
  Step();
  // Had the report's button opened a second factory over the first, one menu would be left here
  // after a single close.
  EXPECT_TRUE(Root().active_menus.empty());
  EXPECT_TRUE(Shown("Canvas/Main"));
}

TEST_F(Factory_Test, Nothing_Made_Means_No_Report_And_No_Clock_Means_It_Waits) {
  Start_UI_Root::Is_Login = true;
  Open_Main_Menu(false);
  EXPECT_FALSE(Shown(HANG_POP));
  // Without a clock the login is not used up, so the catch-up is still owed.
  EXPECT_TRUE(Start_UI_Root::Is_Login);
  // The next visit of the main menu with the clock: nothing was made (the only line is idle), so no
  // report, and the login has had its catch-up.
  Game_Timer::Has_Update_Time = true;
  ASSERT_TRUE(Load_Screen("start"));
  Step(2);
  EXPECT_FALSE(Shown(HANG_POP));
  EXPECT_FALSE(Start_UI_Root::Is_Login);
}
}  // namespace

namespace {
TEST_F(Factory_Test, Main_Menu_Dot_Calls_For_An_Idle_Or_Full_Line_Only_With_Network_Time) {
  const std::string dot = "Canvas/Main/Row_1/Factory/Red_Dot";
  Open_Main_Menu();
  EXPECT_TRUE(Shown(dot));  // the new game's line is idle
  Produce(0, "Swatter", 0);
  // The data was changed behind the menu's back, so frames have to pass before the dot follows.
  Step(2);
  EXPECT_FALSE(Shown(dot));
  // An hour is 120 cycles of 30 s, well over the 20 the line can hold.
  Produce(0, "Swatter", 3600);
  Step(2);
  EXPECT_TRUE(Shown(dot));  // full
  Game_Timer::Has_Update_Time = false;
  Step(2);
  EXPECT_FALSE(Shown(dot));
}

TEST_F(Factory_Test, A_Watched_Video_Starts_A_Boost_Now_And_Saves_At_Once) {
  Open_Factory();
  EXPECT_TRUE(Shown(TAB + "Boosts/Storage_Btn"));
  Factory_UI& ui = *Factory_Mgr::Ins()->factory_ui;
  // An unfinished video must leave the boost off; only the second call, with true, starts it.
  ui.Storage_Up_Callback(false);
  EXPECT_FALSE(Data().Is_Factory_Storage_Up);
  EXPECT_EQ(Text_Of(TIP), "The video didn't play to the end: no reward.");
  ui.Storage_Up_Callback(true);
  EXPECT_TRUE(Data().Is_Factory_Storage_Up);
  EXPECT_EQ(Data().Factory_Storage_Up_Time, NOW);
  // Read straight after the callback, with no frame in between: the boost is already written to
  // the store, not merely asked to be saved.
  EXPECT_NE(Key_Value_Store::Ins().Get_String(Define::SAVE_NAME).find("\"Is_Factory_Storage_Up\":true"),
            std::string::npos);
  Step();
  EXPECT_FALSE(Shown(TAB + "Boosts/Storage_Btn"));
  EXPECT_EQ(Text_Of(TAB + "Boosts/Storage_Timer/Text"), "Time left\n24:00:00");
  // The boost doubles the basic 20 to 40 on a line without storage upgrades.
  EXPECT_EQ(Text_Of(Row(0) + "Unlock/Storage"), "Stored: 0/" + Define::TEXT_COLOR[4] + "40" + Define::COLOR_END);
  ui.Speed_Up_Callback(true);
  EXPECT_TRUE(Data().Is_Factory_Efficiency_Up);
  EXPECT_EQ(Data().Factory_Efficiency_Up_Time, NOW);
}
}  // namespace

namespace {
TEST_F(Factory_Test, A_Storage_Tile_Opens_The_Item_Details_Over_The_Cover) {
  Data().Skill_Storage.at("Swatter") = 12;
  // Without network time the window opens on the storage tab, so the tile can be tapped at once.
  Open_Factory(false);
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Storage_Tab/View/Content/Swatter"));
  EXPECT_TRUE(Shown(WIN + "Pops/Package_Pop"));
  EXPECT_TRUE(Shown(WIN + "Pop_Cover"));
  // The cover behind the pop-up takes the tap, closes the pop-up and goes away with it.
  ASSERT_TRUE(Tap_Node(WIN + "Pop_Cover"));
  EXPECT_FALSE(Shown(WIN + "Pops/Package_Pop"));
  EXPECT_FALSE(Shown(WIN + "Pop_Cover"));
}

TEST_F(Factory_Test, A_Storage_Tile_Shows_Its_Stock_While_Held_And_Browses_The_Tab_List) {
  Data().Skill_Storage.at("Dry_Ice") = 7;
  Open_Factory(false);
  Storage_UI& tab = *Factory_Mgr::Ins()->storage_ui;
  ASSERT_TRUE(tab.ele_list.contains("Dry_Ice"));
  Skill_Element_Package& tile = *tab.ele_list.at("Dry_Ice");
  const std::string path = WIN + "Panel/Storage_Tab/View/Content/Dry_Ice";
  EXPECT_EQ(tile.node(), Find(path));
  EXPECT_EQ(tile.st_mgr, &tab);
  EXPECT_EQ(tile.Storage_Id, "Dry_Ice");
  EXPECT_TRUE(tile.is_active);
  EXPECT_EQ(Text_Of(path + "/Badge/Count"), "7");
  EXPECT_EQ(tile.icon_img->sprite->name, "items/Dry_Ice");

  // Equipment plays no part here: the whole stock, not greyed.
  Data().Equip_List[1] = "Dry_Ice";
  // The refresh is called by hand because the data was changed directly.
  tab.Refresh_Storage();
  EXPECT_EQ(Text_Of(path + "/Badge/Count"), "7");
  EXPECT_EQ(tile.icon_img->color.r, 1.0f);
  Data().Skill_Storage.at("Dry_Ice") = 0;
  tab.Refresh_Storage();
  // The tile is only hidden at zero stock; it is kept, and the next refresh with stock shows it
  // again.
  EXPECT_FALSE(tile.is_active);
  EXPECT_FALSE(Shown(path));

  Data().Skill_Storage.at("Dry_Ice") = 3;
  tab.Refresh_Storage();
  ASSERT_TRUE(Tap_Node(path));
  Factory_Mgr& factory = *Factory_Mgr::Ins();
  ASSERT_EQ(factory.active_pop.size(), 1u);
  // The stack holds pop-ups by a common base, so the cast proves that the one on top is the item
  // details.
  const auto* pop = dynamic_cast<const Package_Pop*>(factory.active_pop.top());
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->index, "Dry_Ice");
  EXPECT_EQ(pop->menu_type_id, Package_Pop::STORAGE);
  // The sizes must match before the loop, which indexes the pop-up's list by the length of the
  // tab's. The same order in both means browsing in the pop-up follows the tab.
  ASSERT_EQ(pop->sk_list.size(), tab.list.size());
  for (size_t i = 0; i < tab.list.size(); ++i) EXPECT_EQ(pop->sk_list[i].Index, tab.list[i].Index) << i;
}
}  // namespace
