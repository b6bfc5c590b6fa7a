/*
 * Checks how factory lines turn elapsed clock time into stored items. Most tests give a line a
 * product and a start time relative to NOW, move the game clock, call Do_Produce and compare the
 * items it reports with the line's count and new start. Others run whole frames, where a speed-up
 * or the login report also plays a part. The state lives in the shared game data, rules table and
 * static clock, which SetUp puts to known values: one item a minute and room for 20 on a new line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/Start_UI_Root.h"
#include "meta/Produce_Mgr.h"
#include "meta/Video_Discount.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "support/Screen_Fixture.h"

namespace {
// A new game with a trusted clock at a fixed local time and Swatter made in 60 s.
class Produce_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Timer::GameTimer = NOW;
    Game_Timer::Has_Update_Time = true;
    // Overrides the cost in the shared rules table, so the expected counts don't depend on the
    // game's own balance.
    Sys_Data::Ins().Skill.at("Swatter").Cost = 60;
  }

  static inline const Date_Time NOW = *Date_Time::From_Parts(2026, 12, 24, 18, 30, 0, 0, Date_Time::Kind::Local);

  static Game_Data& Data() { return Game_Data::Ins(); }
  static Factory_Line& Line(int32_t i) { return Data().Factory_Lines[i]; }
  static Produce_Mgr& Mgr() { return *Produce_Mgr::Ins(); }
  // Line 0 makes `item`, its cycle begun `seconds_ago`.
  static void Produce(const std::string& item, double seconds_ago, int32_t line = 0) {
    // The fields are written directly, with no production pass in between, so the line holds
    // nothing until the test runs one.
    Line(line).Item_Index = item;
    Line(line).Produced_Count = 0;
    // Counted from the fixed NOW, not from the current clock: after Advance_Clock the cycle is
    // older than seconds_ago by the time advanced.
    Line(line).Start_Produce_Time = NOW.Add_Seconds(-seconds_ago);
  }
  // Moves the clock without running a frame, so nothing is made until the next pass.
  static void Advance_Clock(double seconds) { Game_Timer::GameTimer = Game_Timer::GameTimer.Add_Seconds(seconds); }
  // Frames of the running game: the clock moves with the frame time, then the frame runs.
  void Frames(int32_t count, float dt) {
    for (int32_t i = 0; i < count; ++i) {
      // The clock has to move first, so that the frame's production pass already sees the new
      // time.
      Advance_Clock(dt);
      Step(1, dt);
    }
  }
};

TEST_F(Produce_Test, New_Game_Has_One_Idle_Line_And_Five_Locked) {
  EXPECT_EQ(Data().Factory_Lv, 1);
  ASSERT_EQ(Data().Factory_Lines.size(), 6u);
  // Do_Produce also refreshes is_idle and is_full, so the flags are read only after a pass.
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  EXPECT_TRUE(Mgr().is_idle);
  EXPECT_FALSE(Mgr().is_full);
  // The locked idle lines do not count: with the open one busy nothing is idle.
  Produce("Swatter", 0);
  Mgr().Do_Produce();
  EXPECT_FALSE(Mgr().is_idle);
}

TEST_F(Produce_Test, Ten_Minutes_Make_Ten_Items_And_Move_The_Start_By_Whole_Cycles) {
  Produce("Swatter", 600);
  const Date_Time before = Line(0).Start_Produce_Time;
  const std::vector<Store_Item> made = Mgr().Do_Produce();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0], (Store_Item{"Swatter", 10}));
  EXPECT_EQ(Line(0).Produced_Count, 10);
  // Ten cycles of 60 s move the start by 600 s, here exactly up to the clock, with no progress
  // left over.
  EXPECT_EQ(Line(0).Start_Produce_Time.Seconds_Since(before), 600.0);
  EXPECT_FALSE(Mgr().is_full);
}

TEST_F(Produce_Test, Remainder_Of_A_Cycle_Stays_As_Progress) {
  Produce("Swatter", 150.5);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 2}}));
  // 150.5 s hold two whole cycles. The start moves by 120 s and the other 30.5 s count towards the
  // third item.
  EXPECT_DOUBLE_EQ(NOW.Seconds_Since(Line(0).Start_Produce_Time), 30.5);
  // Within the cycle nothing happens.
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  EXPECT_EQ(Line(0).Produced_Count, 2);
}

TEST_F(Produce_Test, Long_Absence_Fills_The_Line_Pins_It_And_Collecting_Restarts_It) {
  Produce("Swatter", 10 * 3600.0);
  // Ten hours would be 600 cycles, but the line stops at its room for 20.
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 20}}));
  EXPECT_EQ(Line(0).Produced_Count, 20);
  // A full line keeps its start exactly one cycle behind the clock, so the time spent full is not
  // saved up.
  EXPECT_EQ(Line(0).Start_Produce_Time, NOW.Add_Seconds(-60));
  EXPECT_TRUE(Mgr().is_full);

  Advance_Clock(3600);
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  EXPECT_TRUE(Mgr().is_full);
  EXPECT_EQ(Line(0).Produced_Count, 20);
  // A pass over a full line adds nothing but still moves the start along with the clock.
  EXPECT_EQ(Line(0).Start_Produce_Time, Game_Timer::GameTimer.Add_Seconds(-60));

  Line(0).Produced_Count = 0;  // collected
  // The pinned start is worth one finished cycle: the emptied line gives 1 item at once, not the
  // 60 of the past hour, and its start then catches up with the clock.
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 1}}));
  EXPECT_FALSE(Mgr().is_full);
  EXPECT_EQ(Line(0).Start_Produce_Time, Game_Timer::GameTimer);
}

TEST_F(Produce_Test, Lines_Report_In_Line_Order_Each_With_Its_Own_Count) {
  Data().Factory_Lv = 3;
  Produce("Firework", 900, 2);  // Cost 90: 10
  Produce("Swatter", 125, 0);   // 2
  const std::vector<Store_Item> made = Mgr().Do_Produce();
  EXPECT_EQ(made, (std::vector<Store_Item>{{"Swatter", 2}, {"Firework", 10}}));
  EXPECT_TRUE(Mgr().is_idle);  // line 1 is open and has no product
}

TEST_F(Produce_Test, Efficiency_Boost_Shortens_The_Cycle_By_A_Fifth) {
  Sys_Data::Ins().Skill.at("Swatter").Cost = 30;
  Data().Is_Factory_Efficiency_Up = true;
  Data().Factory_Efficiency_Up_Time = NOW.Add_Seconds(-3600);
  // A fifth off 30 s leaves 24 s, so the 240 s below make 10 items instead of 8.
  EXPECT_FLOAT_EQ(Produce_Mgr::Cycle_Length("Swatter"), 24.0f);
  Produce("Swatter", 240);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 10}}));
}

TEST_F(Produce_Test, Storage_Boost_Doubles_And_Its_End_Keeps_What_Is_Stored) {
  Line(0).Storage_Limit_Lv = 2;
  EXPECT_EQ(Produce_Mgr::Capacity(Line(0)), 30);
  Data().Is_Factory_Storage_Up = true;
  // Leaves the boost 60 s of its 24 hours. Level 2 holds 30, doubled 60, so the 45 items below fit
  // only because of the boost.
  Data().Factory_Storage_Up_Time = NOW.Add_Seconds(-(24 * 3600.0 - 60));
  EXPECT_EQ(Produce_Mgr::Capacity(Line(0)), 60);
  Produce("Swatter", 45 * 60);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 45}}));

  // Two minutes later the boost has ended: that pass still counts it, and then turns it off.
  Advance_Clock(120);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 2}}));
  EXPECT_FALSE(Data().Is_Factory_Storage_Up);
  Advance_Clock(3600);
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  // 47 items lie above the normal room for 30. They are kept, and the line counts as full until it
  // is collected.
  EXPECT_EQ(Line(0).Produced_Count, 47);
  EXPECT_TRUE(Mgr().is_full);
  Line(0).Produced_Count = 0;
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 1}}));
}

TEST_F(Produce_Test, Boost_Expiry) {
  struct Case {
    const char* name;
    double granted_seconds_ago;
    bool on_after_pass;
  };
  // A boost stays on only while its age is above zero and below 24 hours. Both ends are tried, and
  // a grant time ahead of the clock turns it off as well.
  for (const Case& c : {Case{"23 h 59 min", 23 * 3600.0 + 59 * 60, true}, Case{"24 h", 24 * 3600.0, false},
                        Case{"1 s", 1, true}, Case{"in the future", -60, false}, Case{"this instant", 0, false}}) {
    Data().Is_Factory_Efficiency_Up = true;
    Data().Factory_Efficiency_Up_Time = NOW.Add_Seconds(-c.granted_seconds_ago);
    Data().Is_Factory_Storage_Up = true;
    Data().Factory_Storage_Up_Time = NOW.Add_Seconds(-c.granted_seconds_ago);
    Mgr().Do_Produce();
    EXPECT_EQ(Data().Is_Factory_Efficiency_Up, c.on_after_pass) << c.name;
    EXPECT_EQ(Data().Is_Factory_Storage_Up, c.on_after_pass) << c.name;
  }
}

TEST_F(Produce_Test, A_Boost_Granted_Since_The_Last_Pass_Counts_At_Once) {
  Produce("Swatter", 48);
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  Data().Is_Factory_Efficiency_Up = true;
  Data().Factory_Efficiency_Up_Time = NOW;
  // The boost cuts 60 s to 48 s, and the 48 s already run count under the new length. The pass
  // applies a boost before it checks its age.
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 1}}));  // 48 s is one 48 s cycle
}

TEST_F(Produce_Test, Clock_Going_Backwards_Makes_Nothing_And_Starts_The_Cycle_Again_On_It) {
  Produce("Swatter", 0);
  Line(0).Produced_Count = 3;
  Game_Timer::GameTimer = NOW.Add_Seconds(-3600);
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  // The start stood after the clock: the cycle begins again now, and the line keeps what it holds.
  EXPECT_EQ(Line(0).Start_Produce_Time, NOW.Add_Seconds(-3600));
  EXPECT_EQ(Line(0).Produced_Count, 3);
  // The new cycle is measured from the set-back clock: 59 s after it nothing is ready, at 60 s the
  // fourth item is.
  Game_Timer::GameTimer = NOW.Add_Seconds(-3600 + 59);
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  Game_Timer::GameTimer = NOW.Add_Seconds(-3600 + 60);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 1}}));
  EXPECT_EQ(Line(0).Produced_Count, 4);
}

TEST_F(Produce_Test, A_Start_Left_In_The_Future_By_A_Lying_Clock_Is_Rebased_And_Keeps_What_Was_Made) {
  // One answer of 2036 filled the line and pinned its start there; then the honest time came back.
  Produce("Swatter", 30);
  Game_Timer::GameTimer = *Date_Time::From_Parts(2036, 2, 7, 6, 28, 16, 0, Date_Time::Kind::Utc);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 20}}));
  Game_Timer::GameTimer = NOW.Add_Seconds(3600);
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  EXPECT_EQ(Line(0).Produced_Count, 20);
  EXPECT_TRUE(Mgr().is_full);
  EXPECT_LE(Line(0).Start_Produce_Time, Game_Timer::GameTimer);
  // Collected, the line makes on at once instead of standing still for ten years.
  Line(0).Produced_Count = 0;
  // The clock hasn't moved since the last pass. The item comes from the full line's start, which
  // was set one cycle behind the honest time.
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 1}}));
  Advance_Clock(120);
  EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", 2}}));
}

TEST_F(Produce_Test, Ages_Of_Cycles_And_Huge_Storages_Saturate_And_Leave_A_Readable_Start) {
  const struct {
    const char* name;
    int32_t cost;
    int32_t storage_lv;
    bool storage_up;
    int32_t had;
    int32_t made;  // the line ends full
  } cases[] = {
      {"ten-second cycles since year 1", 10, 0, false, 0, 20},
      {"one-second cycles since year 1", 1, 0, false, 0, 20},
      {"a storage level past 32 bits", 10, 1'000'000'000, false, 0, INT32_MAX},
      {"doubled past 32 bits, nearly full", 10, 500'000'000, true, INT32_MAX - 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sys_Data::Ins().Skill.at("Swatter").Cost = c.cost;
    Line(0).Item_Index = "Swatter";
    Line(0).Storage_Limit_Lv = c.storage_lv;
    Data().Is_Factory_Storage_Up = c.storage_up;
    // With the boost on, a grant 60 s ago keeps it in force for the pass.
    Data().Factory_Storage_Up_Time = c.storage_up ? NOW.Add_Seconds(-60) : Date_Time::Min_Value();
    Line(0).Produced_Count = c.had;
    Line(0).Start_Produce_Time = Date_Time::Min_Value();
    EXPECT_EQ(Mgr().Do_Produce(), (std::vector<Store_Item>{{"Swatter", c.made}}));
    EXPECT_EQ(Line(0).Produced_Count, c.had + c.made);
    EXPECT_EQ(Line(0).Start_Produce_Time, NOW.Add_Seconds(-c.cost));
    // The start must survive being written as text and read back, even after a cycle count this
    // large.
    const auto back = Date_Time::Parse_Iso8601(Line(0).Start_Produce_Time.To_Iso8601());
    ASSERT_TRUE(back.has_value()) << Line(0).Start_Produce_Time.To_Iso8601();
    EXPECT_EQ(*back, Line(0).Start_Produce_Time);
  }
}

TEST_F(Produce_Test, Gold_Speed_Up_At_60_Fps_Makes_30_Or_31_Items_In_Its_Second_And_A_Half) {
  Line(0).Storage_Limit_Lv = 4;  // room for 40
  Produce("Swatter", 0);
  Mgr().Gold_Speed_Up_Line(0);
  EXPECT_TRUE(Mgr().Is_Speeding());
  constexpr float FPS60 = 1.0f / 60.0f;
  int32_t frames = 0;
  std::vector<int32_t> counts;
  // The frame limit ends the loop if the speed-up never stops.
  while (Mgr().Is_Speeding() && frames < 200) {
    Frames(1, FPS60);
    ++frames;
    counts.push_back(Line(0).Produced_Count);
  }
  // 1.5 s at 60 frames a second is 90 frames; rounding in the float timer may add one more.
  EXPECT_GE(frames, 90);
  EXPECT_LE(frames, 91);
  EXPECT_GE(Line(0).Produced_Count, 30);
  EXPECT_LE(Line(0).Produced_Count, 31);
  // The items appear one after another, not in one lump at the end.
  EXPECT_EQ(counts[2], 1);
  // Each frame is worth 20 s of production, so the 45th frame reaches 900 s, or 15 items. The
  // third frame, at 60 s, brings the first.
  EXPECT_EQ(counts[44], 15);
  // Afterwards the line runs at its own pace again.
  const int32_t after = Line(0).Produced_Count;
  Frames(60, FPS60);
  // 60 frames are one second of normal time, too little to finish another 60 s cycle.
  EXPECT_EQ(Line(0).Produced_Count, after);
}

TEST_F(Produce_Test, Ad_Speed_Up_Gives_Two_Hours_And_Stops_At_The_Capacity) {
  Produce("Swatter", 0);
  Line(0).Storage_Limit_Lv = 36;  // room for 200
  Mgr().Ad_Speed_Up_Line(0);
  Frames(200, 1.0f / 60.0f);
  EXPECT_FALSE(Mgr().Is_Speeding());
  // Two hours are 7200 s, or 120 cycles, and the spare frames after the 3 s speed-up add only a
  // few seconds.
  EXPECT_GE(Line(0).Produced_Count, 120);
  EXPECT_LE(Line(0).Produced_Count, 121);

  Produce("Swatter", 0, 0);
  Line(0).Storage_Limit_Lv = 0;  // room for 20
  Mgr().Ad_Speed_Up_Line(0);
  Frames(200, 1.0f / 60.0f);
  EXPECT_EQ(Line(0).Produced_Count, 20);
  EXPECT_TRUE(Mgr().is_full);
}

TEST_F(Produce_Test, A_New_Speed_Up_Replaces_The_Running_One) {
  Data().Factory_Lv = 2;
  Produce("Swatter", 0, 0);
  Produce("Swatter", 0, 1);
  Mgr().Gold_Speed_Up_Line(0);
  Frames(30, 1.0f / 60.0f);
  Mgr().Ad_Speed_Up_Line(1);
  EXPECT_EQ(Mgr().speed_up_lines, std::vector<int32_t>{1});
  // 2400 times normal speed for 3 s gives the 7200 s of two hours.
  EXPECT_EQ(Mgr().speed_up_factor, 2400);
  EXPECT_FLOAT_EQ(Mgr().speed_up_timer, 3.0f);
  const int32_t line0 = Line(0).Produced_Count;
  // Half a second of the gold speed-up is 30 frames of 20 s, so 600 s or 10 items. The rest of it
  // is dropped, not resumed later.
  EXPECT_EQ(line0, 10);
  Frames(200, 1.0f / 60.0f);
  EXPECT_EQ(Line(0).Produced_Count, line0);
  EXPECT_EQ(Line(1).Produced_Count, 20);
}

TEST_F(Produce_Test, Speed_Up_Of_A_Line_Without_Product_Only_Runs_Its_Timer) {
  Mgr().Gold_Speed_Up_Line(0);
  Frames(100, 1.0f / 60.0f);
  EXPECT_FALSE(Mgr().Is_Speeding());
  // Max_Value is the start of a line without a product, and the speed-up must leave it unchanged.
  EXPECT_EQ(Line(0).Start_Produce_Time, Date_Time::Max_Value());
  EXPECT_EQ(Line(0).Produced_Count, 0);
}

TEST_F(Produce_Test, Without_Network_Time_Nothing_Moves_And_The_First_Trusted_Pass_Catches_Up) {
  Produce("Swatter", 0);
  Line(0).Storage_Limit_Lv = 20;  // room for 120
  Game_Timer::Has_Update_Time = false;
  Mgr().Gold_Speed_Up_Line(0);
  Frames(60 * 64, DT);  // a minute of play
  Advance_Clock(3600);  // and an hour closed
  EXPECT_EQ(Line(0).Produced_Count, 0);
  EXPECT_EQ(Line(0).Start_Produce_Time, NOW);
  EXPECT_TRUE(Mgr().Is_Speeding());  // the speed-up waits too

  Game_Timer::Has_Update_Time = true;
  // Drops the waiting speed-up, so the next frame counts clock time alone: 60 s of play and 3600 s
  // closed make 61 items.
  Mgr().speed_up_lines.clear();
  Frames(1, DT);
  EXPECT_EQ(Line(0).Produced_Count, 61);
}

TEST_F(Produce_Test, Before_The_Login_Report_The_Frames_Run_The_Lines_And_The_Report_Counts_What_They_Made) {
  Produce("Swatter", 600);
  Produce("Swatter", 90, 2);
  Data().Factory_Lv = 3;
  Start_UI_Root::Is_Login = true;
  Mgr();
  Frames(64, DT);
  EXPECT_EQ(Line(0).Produced_Count, 10) << "the lines run with the network clock";
  EXPECT_EQ(Line(2).Produced_Count, 1);
  Advance_Clock(60);
  EXPECT_EQ(Mgr().Take_Login_Report().made, (std::vector<Store_Item>{{"Swatter", 11}, {"Swatter", 2}}));
  EXPECT_TRUE(Mgr().Take_Login_Report().made.empty()) << "handed over once";
  // The flag is static and outlasts the test. The checks above don't end the test when they fail,
  // so this line is still reached.
  Start_UI_Root::Is_Login = false;
}

TEST_F(Produce_Test, Stored_Items_Above_The_Capacity_Are_Kept) {
  Produce("Swatter", 3600);
  Line(0).Produced_Count = 35;
  EXPECT_TRUE(Mgr().Do_Produce().empty());
  EXPECT_EQ(Line(0).Produced_Count, 35);
  EXPECT_TRUE(Mgr().is_full);
}

TEST_F(Produce_Test, Prices) {
  const int32_t unlock[] = {1'000, 10'000, 100'000, 1'000'000, 10'000'000};
  const int32_t unlock_ad[] = {600, 6'000, 60'000, 600'000, 6'000'000};
  for (int32_t lv = 1; lv <= 5; ++lv) {
    // Each further line costs ten times the one before, and the video price is 60 percent of the
    // full one.
    EXPECT_EQ(Produce_Mgr::Unlock_Price(lv), unlock[lv - 1]) << lv;
    EXPECT_EQ(Video_Discount::Price(Produce_Mgr::Unlock_Price(lv)), unlock_ad[lv - 1]) << lv;
  }
  const int32_t storage[] = {500, 1'000, 2'000};
  const int32_t storage_ad[] = {300, 600, 1'200};
  for (int32_t lv = 0; lv <= 2; ++lv) {
    EXPECT_EQ(Produce_Mgr::Storage_Price(lv), storage[lv]) << lv;
    EXPECT_EQ(Video_Discount::Price(Produce_Mgr::Storage_Price(lv)), storage_ad[lv]) << lv;
  }
  EXPECT_EQ(Produce_Mgr::Storage_Price(22), 2'097'152'000);
  // The price doubles with each level from 500. Level 22 still fits an int32_t, while level 23
  // would be 4,194,304,000, so the result is 0 from there on.
  EXPECT_EQ(Produce_Mgr::Storage_Price(23), 0);
  EXPECT_EQ(Produce_Mgr::Storage_Price(40), 0);
  EXPECT_EQ(Video_Discount::Price(125), 75);
  // 60 percent of 99 is 59.4, which becomes the whole price 59.
  EXPECT_EQ(Video_Discount::Price(99), 59);
}
}  // namespace
