// The --clock play-testing flag of the game binary.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Key_Value_Store.h"
#include "rules/Define.h"
#include "support/Run_Game.h"

namespace {
TEST(Factory_Clock_Test, Clock_Needs_The_Developer_Flag_And_A_Local_Time) {
  const std::string dir = Run_Game::Make_Temp_Dir("factory_clock");
  Run_Game::Result r = Run_Game::Run({"--headless", "--data-dir", dir, "--clock", "2026-12-24T18:30:00", "--frames", "1"});
  EXPECT_EQ(r.exit_status, 2) << r.output;
  EXPECT_NE(r.output.find("--clock goes with --dev"), std::string::npos) << r.output;
  r = Run_Game::Run({"--headless", "--dev", "--data-dir", dir, "--clock", "2026-12-24T18:30:00Z", "--frames", "1"});
  EXPECT_EQ(r.exit_status, 2) << r.output;
  EXPECT_NE(r.output.find("--clock wants a local date and time"), std::string::npos) << r.output;
  r = Run_Game::Run({"--headless", "--dev", "--data-dir", dir, "--clock", "2026-12-24T18:30:00", "--frames", "5"});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  // The new game was stored on the chosen clock, which counted as network time from the first frame.
  Key_Value_Store& store = Key_Value_Store::Ins();
  ASSERT_TRUE(store.Open(dir + "/save.db")) << store.error();
  const std::string save = store.Get_String(Define::SAVE_NAME);
  store.Close();
  EXPECT_NE(save.find("\"Last_Save_Time\":\"2026-12-24T18:30:00"), std::string::npos) << save;
}
}  // namespace
