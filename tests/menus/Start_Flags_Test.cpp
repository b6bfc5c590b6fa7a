// The developer flags of the game binary: they parse, they are listed, and a run with them is clean.

#include <gtest/gtest.h>

#include "support/Run_Game.h"

TEST(Start_Flags_Test, Dev_And_Fps_Are_Listed_And_A_Run_With_Them_Ends_Cleanly) {
  const auto help = Run_Game::Run({"--help"});
  ASSERT_EQ(help.exit_status, 0) << help.output;
  EXPECT_NE(help.output.find("--dev"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--fps"), std::string::npos) << help.output;

  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_flags_");
  const auto run = Run_Game::Run({"--headless", "--frames", "30", "--dev", "--fps", "--data-dir", dir});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
}
