// The --clock play-testing flag of the game binary.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Key_Value_Store.h"
#include "rules/Define.h"
#include "support/Run_Game.h"

namespace {
// One data directory serves three runs of the binary. The first two are refused with exit status 2
// and a message naming the reason; the third passes the same local time with --dev and leaves a
// save to read.
TEST(Factory_Clock_Test, Clock_Needs_The_Developer_Flag_And_A_Local_Time) {
  const std::string dir = Run_Game::Make_Temp_Dir("factory_clock");
  Run_Game::Result r =
      Run_Game::Run({"--headless", "--data-dir", dir, "--clock", "2026-12-24T18:30:00", "--frames", "1"});
  EXPECT_EQ(r.exit_status, 2) << r.output;
  EXPECT_NE(r.output.find("--clock goes with --dev"), std::string::npos) << r.output;
  // The trailing Z marks the time as UTC, so it is refused even though --dev is there.
  r = Run_Game::Run({"--headless", "--dev", "--data-dir", dir, "--clock", "2026-12-24T18:30:00Z", "--frames", "1"});
  EXPECT_EQ(r.exit_status, 2) << r.output;
  EXPECT_NE(r.output.find("--clock wants a local date and time"), std::string::npos) << r.output;
  r = Run_Game::Run({"--headless", "--dev", "--data-dir", dir, "--clock", "2026-12-24T18:30:00", "--frames", "5"});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  // The new game was stored on the chosen clock, which counted as network time from the first frame.
  Key_Value_Store& store = Key_Value_Store::Ins();
  // The test opens the store file that the finished run left behind. The save text is copied into
  // a string, so the checks still have it once the store is closed.
  ASSERT_TRUE(store.Open(dir + "/save.db")) << store.error();
  const std::string save = store.Get_String(Define::SAVE_NAME);
  store.Close();
  // The searched text has no closing quote, so a fraction of a second or an offset after 18:30:00
  // still matches.
  EXPECT_NE(save.find("\"Last_Save_Time\":\"2026-12-24T18:30:00"), std::string::npos) << save;
}

TEST(Factory_Clock_Test, A_Clock_Run_Past_The_Last_Day_Leaves_A_Save_The_Next_Start_Reads) {
  // The campaign's first won stage saves well after the clock has run into the calendar's end.
  const std::string dir = Run_Game::Make_Temp_Dir("factory_clock_end");
  // The clock starts ten seconds before the end of year 9999, so it reaches the end before stage 1
  // is won and saved.
  Run_Game::Result r = Run_Game::Run({"--headless", "--dev", "--clock", "9999-12-31T23:59:50", "--autoplay-campaign",
                                      "--until-stage", "1", "--seed", "1", "--data-dir", dir});
  ASSERT_EQ(r.exit_status, 0) << r.output;
  Key_Value_Store& store = Key_Value_Store::Ins();
  ASSERT_TRUE(store.Open(dir + "/save.db")) << store.error();
  const std::string save = store.Get_String(Define::SAVE_NAME);
  store.Close();
  // Seven nines are the last 100 ns step of that second: the clock stays on the last day and does
  // not roll over into a five-digit year.
  EXPECT_NE(save.find("\"Last_Save_Time\":\"9999-12-31T23:59:59.9999999"), std::string::npos) << save;

  // This start has neither --clock nor --dev, so it reads the end-of-calendar date as an ordinary
  // player's start would.
  r = Run_Game::Run({"--headless", "--data-dir", dir, "--frames", "2"});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(r.output.find("cannot be read"), std::string::npos) << r.output;
}
}  // namespace
