/*
 * Plays through the two chests of the shop: gold, free before noon, and items, free from noon on.
 * A test sets the network clock, opens the chest tab and taps either the free button or the video
 * button. The pop-up then runs its wheel or its opening effect and finally shows Confirm, where
 * the prize is paid. The day of a free opening is saved at the tap, well before the payment, so
 * the tests check the two moments separately. Clock, save and prize weights are shared state that
 * the tests write directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "meta/Chest_Pop.h"
#include "meta/Chest_UI.h"
#include "meta/Shop_Fixture.h"
#include "meta/Shop_Mgr.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/NetworkTime.h"
#include "support/Ntp_Fake_Server.h"

namespace {
// Helpers to reach the chest tab and read its state. Free and Ad look at the two buttons
// separately, so a chest that shows both or neither is noticed.
class Chest_Test : public Shop_Fixture {
 protected:
  static Game_Data& Data() { return Game_Data::Ins(); }
  ::testing::AssertionResult Open_Chests() {
    // Returning the result instead of asserting here lets a test wrap the call in ASSERT_TRUE and
    // stop at once, with the message of the step that failed.
    if (auto opened = Open_Shop(); !opened) return opened;
    return Tap_Node(SHOP + "Panel/Tab_Chest");
  }
  static bool Free(const std::string& chest) { return Shown(CHESTS + chest + "/Free"); }
  static bool Ad(const std::string& chest) { return Shown(CHESTS + chest + "/Ad"); }
  static Chest_Pop* Pop() { return Find(CHEST_POP)->Get_Component<Chest_Pop>(); }
  // The sector label nearest the pointer.
  static std::string Under_Pointer() {
    // World positions include the turn of the board, so this tells where the labels really ended
    // up, independently of the sector the code believes it chose.
    const Vec3 pointer = Find(CHEST_POP + "Wheel/Pointer")->World_Position();
    std::string best;
    float best_d = 1e9f;
    for (int k = 0; k < Chest_Pop::SECTORS; ++k) {
      Node* label = Find(CHEST_POP + "Wheel/Board/Sector_" + std::to_string(k));
      const Vec3 p = label->World_Position();
      const float d = std::hypot(p.x - pointer.x, p.y - pointer.y);
      // Both assignments belong to the if, joined by the comma operator. The strict comparison
      // keeps the earlier sector on a tie.
      if (d < best_d) best_d = d, best = label->Get_Component<Text>()->text();
    }
    return best;
  }
};

TEST_F(Chest_Test, Wheel_Table_Has_Its_Big_Prizes_Where_They_Belong_And_Averages_Four_Thousand) {
  const auto& table = Chest_Pop::GOLD_REWARDS;
  EXPECT_EQ(table[6], 10000);
  EXPECT_EQ(table[10], 15000);
  // The division is in integers, so a sum slightly above 4000 per sector would still pass, while
  // one below would not.
  EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0) / Chest_Pop::SECTORS, 4000);
}

TEST_F(Chest_Test, Each_Half_Of_The_Day_Offers_Its_Own_Free_Chest) {
  struct Case {
    const char* what;
    Date_Time now;
    bool gold_free, item_free;
  };
  // Both chests were last opened on the 22nd, so on the 23rd neither is used up and only the half
  // of the day decides which one is free.
  Data().Item_Chest_Get_Time = At(22, 13, 0);
  Data().Gold_Chest_Get_Time = At(22, 9, 0);
  const Case cases[] = {
      {"11:59, gold not taken today", At(23, 11, 59), true, false},
      {"12:00, item not taken today", At(23, 12, 0), false, true},
      {"00:00 of the next day", At(24, 0, 0), true, false},
      {"23:59", At(23, 23, 59), false, true},
  };
  ASSERT_TRUE(Open_Chests());
  for (const Case& c : cases) {
    Network_Clock(c.now);
    // The tab stays open for all four cases, and the explicit refresh makes it read the clock that
    // was just set.
    Find(CHESTS)->Get_Component<Chest_UI>()->Refresh();
    Step();
    EXPECT_EQ(Free("Gold_Chest"), c.gold_free) << c.what;
    EXPECT_EQ(Ad("Gold_Chest"), !c.gold_free) << c.what;
    EXPECT_EQ(Free("Item_Chest"), c.item_free) << c.what;
    EXPECT_EQ(Ad("Item_Chest"), !c.item_free) << c.what;
    // The dot is expected in all four cases because one of the two chests is free in each.
    EXPECT_TRUE(Shown(SHOP + "Panel/Tab_Chest/Red_Dot")) << c.what;
  }
  // Without the network clock only videos open chests, and no dot calls.
  Game_Timer::Has_Update_Time = false;
  Find(CHESTS)->Get_Component<Chest_UI>()->Refresh();
  Step();
  EXPECT_TRUE(Ad("Gold_Chest") && Ad("Item_Chest"));
  EXPECT_FALSE(Shown(SHOP + "Panel/Tab_Chest/Red_Dot"));
}

TEST_F(Chest_Test, A_Clock_Gone_Back_Before_The_Last_Openings_Offers_No_Free_Chest) {
  Data().Item_Chest_Get_Time = At(22, 13, 0);
  Data().Gold_Chest_Get_Time = At(22, 9, 0);
  ASSERT_TRUE(Open_Chests());
  // The saved openings on the 22nd now lie in the future. A test for "a different day" alone would
  // offer a chest again; the hours 9 and 13 try this in both halves of the day.
  for (const Date_Time& now : {At(21, 9, 0), At(21, 13, 0), At(1, 9, 0), At(1, 13, 0)}) {
    Network_Clock(now);
    Find(CHESTS)->Get_Component<Chest_UI>()->Refresh();
    Step();
    EXPECT_TRUE(Ad("Gold_Chest") && Ad("Item_Chest")) << now.To_Iso8601();
  }
}

// What a player meets with one time server that alternates between today and tomorrow while the
// chest tab stays open: each focus gain asks it again, and a free chest is tapped whenever offered.
TEST_F(Chest_Test, A_Server_Alternating_Two_Dates_Opens_The_Free_Item_Chest_Once) {
  // With an offset of zero, local time equals UTC, so the server's 14:00 falls in the afternoon,
  // the half that belongs to the item chest.
  Date_Time::Set_Local_Offset_Override(0);
  Date_Time::Set_Utc_Now_Override(At(23, 14, 0));
  Ntp_Fake_Server server(
      Ntp_Fake_Server::Cycling({Ntp_Fake_Server::Reply_At(At(23, 14, 0)), Ntp_Fake_Server::Reply_At(At(24, 14, 0))}));
  // Replaces the whole server list, so no real time server is asked and the answers come in a
  // known order.
  NetworkTime::GetInstance().TIME_SERVER_URL = {server.address()};
  NetworkTime::GetInstance().Set_Timeout_Ms(300);
  Game_Timer timer;
  ASSERT_TRUE(Open_Chests());
  int opened = 0;
  // The six answers run 23, 24, 23, 24, 23, 24. Comparing days alone would offer another chest on
  // the 24th, yet only one opening is expected in total.
  for (int answer = 0; answer < 6; ++answer) {
    timer.On_Application_Focus(true);
    // The query started by the focus gain has to finish before Update, so that this round works
    // with its own answer and not with the previous one.
    Game_Timer::Wait_For_Query();
    timer.Update();
    Step();
    if (!Free("Item_Chest")) continue;
    ++opened;
    ASSERT_TRUE(Tap_Node(CHESTS + "Item_Chest/Free"));
    ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 3));
    ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
  }
  // Shows that each round really asked the server; without this, a timer that stopped asking could
  // also end with one opening.
  EXPECT_EQ(server.requests(), 6);
  EXPECT_EQ(opened, 1);
  // The overrides are static and would otherwise carry over into the tests that follow.
  Date_Time::Set_Utc_Now_Override(std::nullopt);
  Date_Time::Set_Local_Offset_Override(std::nullopt);
}

// The open tab follows the clock: the network time coming after the tab opened, and noon, turn the
// video buttons into the free openings they now are.
TEST_F(Chest_Test, The_Open_Tab_Offers_A_Free_Chest_As_Soon_As_The_Clock_Allows_It) {
  Game_Timer::Has_Update_Time = false;
  // The time already lies in the gold chest's half, but with the flag off it must not count, so
  // both chests ask for a video.
  Game_Timer::GameTimer = At(23, 11, 59);
  ASSERT_TRUE(Open_Chests());
  EXPECT_TRUE(Ad("Gold_Chest") && Ad("Item_Chest"));
  Network_Clock(At(23, 11, 59));
  // Unlike the tests above, nothing calls Refresh here: the open tab has to notice the change by
  // itself within a frame.
  Step();
  EXPECT_TRUE(Free("Gold_Chest"));
  EXPECT_TRUE(Ad("Item_Chest"));
  Network_Clock(At(23, 12, 0));
  Step();
  EXPECT_TRUE(Ad("Gold_Chest"));
  EXPECT_TRUE(Free("Item_Chest"));
}

TEST_F(Chest_Test, Free_Item_Chest_Late_At_Night_Leaves_Only_The_Gold_Chest_Free_After_Midnight) {
  Network_Clock(At(23, 23, 50));
  ASSERT_TRUE(Open_Chests());
  ASSERT_TRUE(Free("Item_Chest"));
  const int32_t saves = Save_Load_Manager::Ins().Need_Save_Count;
  ASSERT_TRUE(Tap_Node(CHESTS + "Item_Chest/Free"));
  // Already recorded at the tap, before the prizes appear or are confirmed, so leaving in between
  // does not give the free opening back.
  EXPECT_EQ(Data().Item_Chest_Get_Time.Date(), At(23, 0, 0).Date());
  EXPECT_EQ(Save_Load_Manager::Ins().Need_Save_Count, saves + 1);
  ASSERT_TRUE(Shown(CHEST_POP));
  EXPECT_TRUE(Shown(CHEST_POP + "Effect"));
  EXPECT_FALSE(Shown(CHEST_POP + "Wheel"));
  ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 3));
  ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
  EXPECT_FALSE(Shown(CHEST_POP));
  EXPECT_TRUE(Ad("Item_Chest")) << "taken today";
  EXPECT_FALSE(Shown(SHOP + "Panel/Tab_Chest/Red_Dot"));

  Start_UI_Root::Ins()->Close_Menu();
  // Only twenty minutes later, but on a new day: the item chest now has to wait for noon, while
  // the gold chest, not opened at all so far, becomes free.
  Network_Clock(At(24, 0, 10));
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Shop"));
  ASSERT_TRUE(Tap_Node(SHOP + "Panel/Tab_Chest"));
  EXPECT_TRUE(Ad("Item_Chest")) << "before noon the item chest is only for a video";
  EXPECT_TRUE(Free("Gold_Chest"));
  EXPECT_TRUE(Shown(SHOP + "Panel/Tab_Chest/Red_Dot"));
}

TEST_F(Chest_Test, Item_Chest_Grants_Each_Of_Its_Ten_Prizes_Once_Its_Pack_Size_Times) {
  Network_Clock(At(23, 14, 0));
  // Only chili oil, three to a prize: every slot shows "×3" and ten prizes give thirty.
  Ordered_Map<float>& weights = Sys_Data::Ins().AD_Chest_Weight;
  // With all other weights at zero the random draw can only give chili oil, which makes the result
  // exact: 10 prizes × 3 = 30.
  for (auto& [key, weight] : weights) weight = key == "Chili_Oil" ? 1.0f : 0.0f;
  // Guards the number that the "×3" texts and the total of 30 rest on; if the pack size changes in
  // the data, the test stops here with a clear cause.
  ASSERT_EQ(Sys_Data::Ins().Skill.at("Chili_Oil").Chest_Package, 3);
  const int32_t stock = Data().Skill_Storage.at("Chili_Oil");
  ASSERT_TRUE(Open_Chests());
  ASSERT_TRUE(Tap_Node(CHESTS + "Item_Chest/Free"));
  EXPECT_EQ(Sounds().back(), "Open_Chest");
  EXPECT_FALSE(Shown(CHEST_POP + "Prizes/Prize_0")) << "the prizes wait for the chest to open";
  ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 3));
  for (int i = 0; i < Define::CHEST_TYPE_COUNT; ++i) {
    EXPECT_TRUE(Shown(CHEST_POP + "Prizes/Prize_" + std::to_string(i)));
    EXPECT_EQ(Text_Of(CHEST_POP + "Prizes/Prize_" + std::to_string(i) + "/Badge/Amount"), "×3");
  }
  EXPECT_EQ(Sounds().back(), "Item_Drop");

  // A tap beside the chest does not close it: its prizes are not lost.
  Tap({0, 540});
  EXPECT_TRUE(Shown(CHEST_POP));

  // A prize's details, and back to the chest; the cover still leaves the chest alone.
  ASSERT_TRUE(Tap_Node(CHEST_POP + "Prizes/Prize_4"));
  ASSERT_TRUE(Shown(PACKAGE));
  EXPECT_FALSE(Shown(CHEST_POP));
  EXPECT_EQ(Text_Of(PACKAGE + "Count"), Term("UI_Chest_Count") + "3");
  EXPECT_FALSE(Shown(PACKAGE + "Left"));
  EXPECT_FALSE(Shown(PACKAGE + "Right"));
  EXPECT_FALSE(Shown(PACKAGE + "Upgrade"));
  // The same tap beside the pop-up closes a prize's details but, just above and again below,
  // leaves the chest open.
  Tap({0, 540});
  EXPECT_FALSE(Shown(PACKAGE));
  ASSERT_TRUE(Shown(CHEST_POP));
  Tap({0, 540});
  ASSERT_TRUE(Shown(CHEST_POP));
  EXPECT_EQ(Data().Skill_Storage.at("Chili_Oil"), stock) << "nothing granted before the confirmation";

  ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
  EXPECT_EQ(Data().Skill_Storage.at("Chili_Oil"), stock + 30);
  EXPECT_EQ(Sounds().back(), "Get_Gold");
  EXPECT_FALSE(Shown(CHEST_POP));
  EXPECT_FALSE(Shown(SHOP + "Pop_Cover"));
}

TEST_F(Chest_Test, Prizes_Into_A_Full_Purse_Or_A_Full_Storage_Leave_Them_Full) {
  constexpr int32_t FULL = std::numeric_limits<int32_t>::max();
  // Each is free in its own half of the day.
  const struct {
    // Points into the live save, so the test fills and reads the very number that the chest pays
    // into.
    const char* chest;
    int32_t* counter;
    int hour;
  } cases[] = {
      {"Gold_Chest", &Data().Gold, 8},
      {"Item_Chest", &Data().Skill_Storage.at("Chili_Oil"), 14},
  };
  // The item chest has to pay into the storage under test, so chili oil is made its only possible
  // prize.
  for (auto& [key, weight] : Sys_Data::Ins().AD_Chest_Weight) weight = key == "Chili_Oil" ? 1.0f : 0.0f;
  Network_Clock(At(23, 8, 0));
  ASSERT_TRUE(Open_Chests());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chest);
    // Moves the clock while the tab is open; the step after it lets the free button change over
    // from the gold chest to the item chest.
    Network_Clock(At(23, c.hour, 0));
    Step();
    *c.counter = FULL;
    ASSERT_TRUE(Tap_Node(CHESTS + c.chest + "/Free"));
    // Ten seconds instead of the three used for the item chest alone, because the gold wheel has
    // to spin and pause before Confirm appears.
    ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 10));
    ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
    EXPECT_EQ(*c.counter, FULL);
  }
}

TEST_F(Chest_Test, Gold_Wheel_Stops_With_The_Won_Sector_Under_The_Pointer_And_Pays_It) {
  Network_Clock(At(23, 8, 0));
  ASSERT_TRUE(Open_Chests());
  // The first spin uses the free opening and the other two need a video, so several results are
  // checked against the pointer.
  for (int opening = 0; opening < 3; ++opening) {
    const int32_t gold = Data().Gold;
    if (opening == 0) {
      ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Free"));
      EXPECT_EQ(Data().Gold_Chest_Get_Time.Date(), At(23, 0, 0).Date());
    } else {
      // Later spins by video; the free one stays used.
      Wait_For_Video();
      ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Ad"));
      End_Video(true);
    }
    ASSERT_TRUE(Shown(CHEST_POP + "Wheel"));
    EXPECT_EQ(Sounds().back(), "Roll");
    EXPECT_FALSE(Shown(CHEST_POP + "Coins")) << "the prize shows once the wheel stops";
    // The winner is already fixed when the spin starts. Reading it now allows the later check that
    // the wheel stops where the prize was decided.
    const int32_t id = Pop()->gold_id;
    // The cast cuts off the fraction of a frame, so one extra step makes sure the roll has reached
    // its end.
    Step(static_cast<int32_t>(Chest_Pop::ROLL_SECONDS / DT) + 1);
    // Compares the amounts on the labels, so two sectors with the same prize would not be told
    // apart.
    EXPECT_EQ(Under_Pointer(), std::to_string(Chest_Pop::GOLD_REWARDS[id])) << "sector " << id;
    EXPECT_TRUE(Shown(CHEST_POP + "Wheel")) << "a pause on the result";
    // The coins must follow within the pause; the extra 0.1 seconds leaves room for whole frames.
    ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Coins"); }, Chest_Pop::ROLL_PAUSE_SECONDS + 0.1f));
    EXPECT_EQ(Sounds().back(), "Gold_Drop");
    EXPECT_EQ(Text_Of(CHEST_POP + "Coins/Amount_Bg/Amount"), std::to_string(Chest_Pop::GOLD_REWARDS[id]));
    ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 2));
    ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
    EXPECT_EQ(Data().Gold, gold + Chest_Pop::GOLD_REWARDS[id]);
    EXPECT_EQ(Data().Gold_Chest_Get_Time.Date(), At(23, 0, 0).Date());
  }
}

TEST_F(Chest_Test, Video_Chests_Leave_The_Free_Chest_Free_And_A_Skipped_Video_Opens_Nothing) {
  Network_Clock(At(23, 15, 0));
  ASSERT_TRUE(Open_Chests());
  ASSERT_TRUE(Free("Item_Chest"));
  ASSERT_TRUE(Ad("Gold_Chest"));

  ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Ad"));
  EXPECT_EQ(Tip(), Term("UI_Warming_Not_Ad")) << "no video loaded yet";
  EXPECT_FALSE(Shown(CHEST_POP));

  Wait_For_Video();
  ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Ad"));
  // A video that was not watched to the end: the player gets a tip and no pop-up.
  End_Video(false);
  EXPECT_EQ(Tip(), Term("UI_Warming_Ad_Not_Complete"));
  EXPECT_FALSE(Shown(CHEST_POP));

  Wait_For_Video();
  ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Ad"));
  End_Video(true);
  ASSERT_TRUE(Shown(CHEST_POP));
  ASSERT_TRUE(Run_Until([] { return Shown(CHEST_POP + "Confirm"); }, 12));
  ASSERT_TRUE(Tap_Node(CHEST_POP + "Confirm"));
  EXPECT_TRUE(Free("Item_Chest"));
  // Min_Value stands for a chest that was never opened for free. Neither time may move, or a video
  // would use up the free opening.
  EXPECT_EQ(Data().Item_Chest_Get_Time, Date_Time::Min_Value());
  EXPECT_EQ(Data().Gold_Chest_Get_Time, Date_Time::Min_Value());
}
TEST_F(Chest_Test, The_Back_Key_Mid_Spin_Pays_The_Won_Gold_And_Closes_Only_The_Chest) {
  Network_Clock(At(23, 8, 0));
  ASSERT_TRUE(Open_Chests());
  const int32_t gold = Data().Gold;
  ASSERT_TRUE(Tap_Node(CHESTS + "Gold_Chest/Free"));
  // Two seconds in, the wheel is still turning, and the prize is already known from gold_id.
  Step(static_cast<int32_t>(2.0f / DT));
  const int32_t id = Pop()->gold_id;
  // Esc, as the frame loop reads it.
  auto press_back = [this] {
    Input::Ins().Begin_Frame();
    Input::Ins().Press(Key::Escape);
    Start_UI_Root::Ins()->Update();
    Input::Ins().Begin_Frame();
    Step();
  };
  press_back();
  EXPECT_TRUE(Shown("Canvas/Windows/Shop")) << "the back key closes the pop-up first";
  EXPECT_FALSE(Shown(CHEST_POP));
  EXPECT_FALSE(Shown(SHOP + "Pop_Cover"));
  // The back key pays at once, without Confirm, and the later check against the same sum shows
  // that nothing is added afterwards.
  EXPECT_EQ(Data().Gold, gold + Chest_Pop::GOLD_REWARDS[id]) << "the chest was opened: its gold is the player's";

  // The stopped wheel does not come back on its own; the next press leaves, and the next visit
  // starts clean.
  Step(static_cast<int32_t>(10.0f / DT));
  EXPECT_FALSE(Shown(CHEST_POP));
  press_back();
  EXPECT_FALSE(Shown("Canvas/Windows/Shop"));
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Shop"));
  EXPECT_FALSE(Shown(SHOP + "Pop_Cover"));
  EXPECT_FALSE(Shown(CHEST_POP));
  EXPECT_TRUE(Shown(STORE));
  // Besides the hidden nodes, the shop's own list of open pop-ups has to be empty, or the next
  // back key would try to close a pop-up that is gone.
  EXPECT_TRUE(Shop_Mgr::Ins()->active_pop.empty());
  EXPECT_EQ(Data().Gold, gold + Chest_Pop::GOLD_REWARDS[id]) << "paid once";
}
}  // namespace
