/*
 * Claims the daily rewards through the sign-in window while the test moves the network clock, and
 * checks the result in the window, in Game_Data and in the stored game. Sign_In_Index counts the
 * rewards taken, so the next one is always day index + 1, and Sign_In_Time holds the moment of the
 * last claim. The clock is either set directly or fed by a local time server through Game_Timer.
 * It can change while the window is open, and a frame then lets the buttons follow.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "battle/Game_Manager.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "menus/Sign_In_Mgr.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "services/clock/NetworkTime.h"
#include "support/Ntp_Fake_Server.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"

namespace {
const std::string WINDOW = "Canvas/Windows/Sign_In";
const std::string SIGN_IN_BTN = "Canvas/Main/Row_2/Sign_In";

// Seconds and milliseconds are zero and the time is UTC, so a claim's stored time can be compared
// exactly. The parts must form a real date, as value() has nothing to return otherwise.
Date_Time At(int year, int month, int day, int hour, int minute) {
  return Date_Time::From_Parts(year, month, day, hour, minute, 0, 0, Date_Time::Kind::Utc).value();
}

class Sign_In_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Manager::Auto_Enter_Stage = false;  // as from the title screen
    // The sign-in button appears once the tutorial is behind the player.
    Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal = true;
  }

  ::testing::AssertionResult Open() {
    // Loads a new main menu on each call, so progress set beforehand is what the menu and the
    // window start from.
    if (auto loaded = Load_Screen("start"); !loaded) return loaded;
    Step();
    if (auto tapped = Tap_Node(SIGN_IN_BTN); !tapped) return tapped;
    if (!Shown(WINDOW)) return ::testing::AssertionFailure() << "the sign-in window did not open";
    return ::testing::AssertionSuccess();
  }
  // An empty part gives the card itself: Day(2, "") ends in Day_2, and Day(2, "Claim") in
  // Day_2/Claim.
  static std::string Day(int day, const std::string& part) {
    return WINDOW + "/Frame/Days/Day_" + std::to_string(day) + (part.empty() ? "" : "/" + part);
  }
  ::testing::AssertionResult Claim(int day) { return Tap_Node(Day(day, "Claim")); }
  // What a restart would find: the progress as stored.
  static std::string Tip() { return Text_Of("Canvas/Float_Tip/Text"); }
  // Gives an empty name when the node, its Image or the sprite is missing, so a missing part fails
  // the comparison instead of crashing the test.
  static std::string Sprite_Of(const std::string& path) {
    Node* n = Find(path);
    const Image* image = n ? n->Get_Component<Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
  }
  static std::string Term(const std::string& key) { return Localization::Ins().Get(key); }
};

TEST_F(Sign_In_Test, One_Claim_Per_Network_Day_And_A_Second_Claim_On_The_Same_Day_Is_Refused) {
  Game_Data& data = Game_Data::Ins();
  const int32_t vacuums = data.Skill_Storage.at("Vacuum_Cleaner");
  const int32_t gold = data.Gold;
  // One minute before midnight: the next claim, two minutes later, then shows that the calendar
  // day counts and not a span of 24 hours.
  Network_Clock(At(2026, 12, 23, 23, 59));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Text_Of(Day(1, "Title")), "Day 1");
  EXPECT_EQ(Text_Of(Day(1, "Des")), Term("UI_Sign_In_Reward_1"));
  EXPECT_TRUE(Shown(Day(1, "Claim")));
  EXPECT_FALSE(Shown(Day(2, "Claim"))) << "later rewards have no button yet";

  ASSERT_TRUE(Claim(1));
  EXPECT_EQ(data.Skill_Storage.at("Vacuum_Cleaner"), vacuums + 20);
  EXPECT_EQ(data.Sign_In_Index, 1);
  EXPECT_EQ(data.Sign_In_Time, At(2026, 12, 23, 23, 59));
  EXPECT_EQ(Stored().Sign_In_Index, 1) << "a claim is saved at once";
  EXPECT_EQ(Stored().Skill_Storage.at("Vacuum_Cleaner"), vacuums + 20);
  EXPECT_TRUE(Shown(Day(1, "Got")));
  EXPECT_FALSE(Shown(Day(1, "Claim")));
  EXPECT_TRUE(Shown(Day(2, "Claim")));
  EXPECT_EQ(Sprite_Of(Day(2, "Claim")), "ui/Btn_Small_Grey_0") << "tomorrow's claim waits, greyed";
  EXPECT_EQ(Sprite_Of(Day(2, "")), "ui/SignIn_Future");

  // The same calendar day, twice more: refused each time, nothing granted or saved.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // 23:59:00 plus 30 seconds is still the 23rd, so time has moved on but the day has not.
    Game_Timer::GameTimer = At(2026, 12, 23, 23, 59).Add_Seconds(30);
    // A true result means only that the tap landed. The grey button still takes taps; the refusal
    // shows in the tip and in the unchanged index and gold.
    ASSERT_TRUE(Claim(2));
    EXPECT_EQ(Tip(), Term("Ui_Sign_In_Today")) << attempt;
    EXPECT_EQ(data.Sign_In_Index, 1) << attempt;
    EXPECT_EQ(data.Gold, gold) << attempt;
  }
  // A card further on is not tappable at all.
  Tap(Centre_Of(Find(Day(4, ""))));
  EXPECT_EQ(data.Sign_In_Index, 1);

  // Two minutes later it is the next day by the network clock; the open window follows.
  Network_Clock(At(2026, 12, 24, 0, 1));
  Step();
  EXPECT_EQ(Sprite_Of(Day(2, "Claim")), "ui/Btn_Small_Green_0");
  EXPECT_EQ(Sprite_Of(Day(2, "")), "ui/SignIn_Today");
  ASSERT_TRUE(Claim(2));
  EXPECT_EQ(data.Gold, gold + 5000);
  EXPECT_EQ(data.Sign_In_Index, 2);
  EXPECT_EQ(Stored().Gold, gold + 5000);
  EXPECT_EQ(Stored().Sign_In_Time, At(2026, 12, 24, 0, 1));
}

TEST_F(Sign_In_Test, A_Clock_Gone_Back_Before_The_Last_Claim_Claims_Nothing) {
  Game_Data& data = Game_Data::Ins();
  data.Sign_In_Index = 1;
  data.Sign_In_Time = At(2026, 12, 24, 9, 0);
  // One day earlier, then a date one year back whose month and day, 25 December, come after the
  // claim's 24th, then the first day of year 1. The second would pass if the year were left out of
  // the comparison.
  for (const Date_Time& now : {At(2026, 12, 23, 9, 0), At(2025, 12, 25, 9, 0), At(1, 1, 1, 0, 0)}) {
    SCOPED_TRACE(now.To_Iso8601());
    Network_Clock(now);
    // Only the first round opens the window; in the later ones the clock jumps while it is open.
    if (!Shown(WINDOW)) { ASSERT_TRUE(Open()); }
    Step();
    ASSERT_TRUE(Claim(2));
    EXPECT_EQ(Tip(), Term("Ui_Sign_In_Today"));
    EXPECT_EQ(data.Sign_In_Index, 1);
    EXPECT_EQ(Sprite_Of(Day(2, "Claim")), "ui/Btn_Small_Grey_0");
  }
}

// What a player meets with one time server that alternates between two dates: each focus gain asks
// it again, and the next day's reward is tapped every time.
TEST_F(Sign_In_Test, A_Server_Alternating_Two_Dates_Grants_One_Day) {
  // The device clock is held at one moment with no offset from UTC, so the machine's own time and
  // zone cannot sway the result.
  Date_Time::Set_Local_Offset_Override(0);
  Date_Time::Set_Utc_Now_Override(At(2026, 12, 23, 14, 0));
  // Requests one, three and five are answered with the 23rd, and two, four and six with the 24th.
  Ntp_Fake_Server server(Ntp_Fake_Server::Cycling(
      {Ntp_Fake_Server::Reply_At(At(2026, 12, 23, 14, 0)), Ntp_Fake_Server::Reply_At(At(2026, 12, 24, 14, 0))}));
  NetworkTime::GetInstance().TIME_SERVER_URL = {server.address()};
  NetworkTime::GetInstance().Set_Timeout_Ms(300);
  Game_Timer timer;
  ASSERT_TRUE(Open());
  for (int answer = 0; answer < 6; ++answer) {
    // The order matters: the focus gain starts the query, the wait lets the answer arrive, Update
    // takes it in, and Step brings the window up to date before the tap.
    timer.On_Application_Focus(true);
    Game_Timer::Wait_For_Query();
    timer.Update();
    Step();
    ASSERT_TRUE(Claim(Game_Data::Ins().Sign_In_Index + 1));
  }
  // One request for each focus gain, which shows that each round really asked the server and did
  // not reuse an old answer.
  EXPECT_EQ(server.requests(), 6);
  // The first answer grants day 1. The five after it grant nothing, although three of them carry
  // the next day's date.
  EXPECT_EQ(Game_Data::Ins().Sign_In_Index, 1);
  EXPECT_EQ(Stored().Sign_In_Index, 1);
  Date_Time::Set_Utc_Now_Override(std::nullopt);
  Date_Time::Set_Local_Offset_Override(std::nullopt);
}

TEST_F(Sign_In_Test, Without_Network_Time_Nothing_Is_Claimed) {
  // Marks the time as not confirmed by the network. GameTimer still holds a plausible date, so the
  // refusal has to come from this flag.
  Game_Timer::Has_Update_Time = false;
  Game_Timer::GameTimer = At(2026, 12, 23, 12, 0);  // the device clock, which does not count
  ASSERT_TRUE(Open());
  const int32_t vacuums = Game_Data::Ins().Skill_Storage.at("Vacuum_Cleaner");
  ASSERT_TRUE(Claim(1));
  EXPECT_EQ(Tip(), Term("UI_Internet_Error_Try_Again"));
  EXPECT_EQ(Game_Data::Ins().Sign_In_Index, 0);
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Vacuum_Cleaner"), vacuums);
  // Checking that the key is absent works because this test never saves a game before the claim.
  EXPECT_FALSE(Key_Value_Store::Ins().Has_Key(Define::SAVE_NAME)) << "a refused claim writes nothing";
  EXPECT_TRUE(Shown(Day(1, "Claim"))) << "the claim stays open for when the clock is back";
  EXPECT_EQ(Sprite_Of(Day(1, "Claim")), "ui/Btn_Small_Grey_0") << "it looks closed while it cannot be claimed";
  Network_Clock(At(2026, 12, 23, 12, 0));
  Step();
  EXPECT_EQ(Sprite_Of(Day(1, "Claim")), "ui/Btn_Small_Green_0") << "and opens when the clock is back";
}

// The whole week in order, with a long gap in the middle that loses nothing; after the seventh
// reward the main menu no longer offers the sign-in.
TEST_F(Sign_In_Test, The_Seven_Rewards_In_Order_Then_The_Button_Is_Gone) {
  struct Reward {
    int32_t gold;
    const char* unlocks;  // item unlocked, or ""
    int32_t vacuums;      // vacuum cleaners added to the storage
  };
  // Entry k belongs to day k + 1. Day 1 puts 20 vacuum cleaners into the storage, while day 7
  // unlocks the item itself, so the two columns are checked apart.
  const Reward rewards[Sign_In_Mgr::DAYS] = {
      {0, "", 20},         {5000, "", 0},  {0, "Nunchucks", 0},     {10000, "", 0},
      {0, "Chili_Oil", 0}, {30000, "", 0}, {0, "Vacuum_Cleaner", 0}};
  Game_Data& data = Game_Data::Ins();
  // In Skill_Lock true means unlocked, so these three start closed and each can be seen to open on
  // its own day.
  for (const char* item : {"Nunchucks", "Chili_Oil", "Vacuum_Cleaner"}) data.Skill_Lock.at(item) = false;
  Network_Clock(At(2026, 3, 1, 9, 0));
  ASSERT_TRUE(Open());
  // Days 1 to 3 fall on 1, 2 and 3 March. From k = 3 on, seven days are added, so day 4 falls on
  // 11 March and day 7 on 14 March.
  for (int k = 0; k < Sign_In_Mgr::DAYS; ++k) {
    // Day 4 comes a week after day 3.
    Network_Clock(At(2026, 3, 1, 9, 0).Add_Days(k < 3 ? k : k + 7));
    // Read anew in each round, so the differences below are what this one claim gave.
    const int32_t gold = data.Gold;
    const int32_t vacuums = data.Skill_Storage.at("Vacuum_Cleaner");
    ASSERT_TRUE(Claim(k + 1)) << "day " << k + 1;
    EXPECT_EQ(data.Sign_In_Index, k + 1);
    EXPECT_EQ(data.Gold - gold, rewards[k].gold) << "day " << k + 1;
    EXPECT_EQ(data.Skill_Storage.at("Vacuum_Cleaner") - vacuums, rewards[k].vacuums) << "day " << k + 1;
    for (const char* item : {"Nunchucks", "Chili_Oil", "Vacuum_Cleaner"}) {
      // Works out from the table what should be open by now, which catches an item unlocked too
      // early as well as one missed. After day 5 that is Nunchucks and Chili_Oil, but not yet
      // Vacuum_Cleaner.
      const bool unlocked_by_now = [&] {
        for (int j = 0; j <= k; ++j)
          if (std::string(rewards[j].unlocks) == item) return true;
        return false;
      }();
      EXPECT_EQ(data.Skill_Lock.at(item), unlocked_by_now) << item << " after day " << k + 1;
    }
  }
  for (int day = 1; day <= Sign_In_Mgr::DAYS; ++day) {
    EXPECT_TRUE(Shown(Day(day, "Got"))) << day;
    EXPECT_FALSE(Shown(Day(day, "Claim"))) << day;
  }
  EXPECT_EQ(Stored().Sign_In_Index, 7);
  ASSERT_TRUE(Tap_Node(WINDOW + "/Frame/Close"));
  EXPECT_FALSE(Shown(WINDOW));
  EXPECT_FALSE(Shown(SIGN_IN_BTN)) << "all seven claimed: the sign-in button is gone";
}

TEST_F(Sign_In_Test, Rewards_Into_A_Full_Purse_And_A_Full_Storage_Leave_Them_Full) {
  // The largest int32_t, 2147483647. Adding 20 or 5000 to it would overflow, so the amounts must
  // stop there while the claims still count.
  constexpr int32_t FULL = std::numeric_limits<int32_t>::max();
  Game_Data& data = Game_Data::Ins();
  data.Gold = FULL;
  data.Skill_Storage.at("Vacuum_Cleaner") = FULL;
  Network_Clock(At(2026, 3, 1, 9, 0));
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Claim(1));  // 20 vacuum cleaners
  Network_Clock(At(2026, 3, 2, 9, 0));
  ASSERT_TRUE(Claim(2));  // 5000 gold
  EXPECT_EQ(data.Sign_In_Index, 2);
  EXPECT_EQ(data.Skill_Storage.at("Vacuum_Cleaner"), FULL);
  EXPECT_EQ(data.Gold, FULL);
  EXPECT_EQ(Stored().Gold, FULL);
}

// The window as a player sees it, in both languages (BUZZOFF_SHOT_DIR keeps the pictures).
TEST_F(Sign_In_Test, Reads_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  // Two rewards taken puts every kind of card in the picture: days 1 and 2 received, day 3 to
  // claim, the rest still ahead.
  Game_Data::Ins().Sign_In_Index = 2;
  Network_Clock(At(2026, 12, 23, 12, 0));
  ASSERT_TRUE(Open());
  for (const char* language : {"English", "简体中文"}) {
    Localization::Ins().Set_Language(language);
    // The composed day titles come back with the window.
    ASSERT_TRUE(Tap_Node(WINDOW + "/Frame/Close"));
    ASSERT_TRUE(Tap_Node(SIGN_IN_BTN));
    Step(2);
    // The first byte is enough to tell the two names apart, since the Chinese one does not start
    // with an E.
    const std::string frame = std::string("sign_in_") + (language[0] == 'E' ? "en" : "zh");
    const Screen_Shot shot = Screen_Shot::Take(frame);
    Check_Texts(frame);
    EXPECT_EQ(Text_Of(WINDOW + "/Frame/Header/Title"), Term("UI_Sign_In_Title")) << frame;
    EXPECT_EQ(Text_Of(Day(3, "Des")), Term("UI_Sign_In_Reward_3")) << frame;
    EXPECT_TRUE(Shown(Day(3, "Claim")) && Shown(Day(2, "Got")) && !Shown(Day(3, "Got"))) << frame;
  }
}
}  // namespace
