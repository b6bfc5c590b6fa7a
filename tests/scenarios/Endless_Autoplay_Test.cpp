#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Read_Bytes.h"
#include "support/Run_Game.h"

namespace {
// Endless mode has no victory: a player that can no longer lose would play on for ever. The cap ends
// such a run without a summary (about half an hour of battle; the run below needs two thirds of it).
constexpr const char* FRAME_CAP = "120000";
// Fifty seconds into the battle: taps, items and a spent use or two.
constexpr const char* SHORT_RUN = "3000";

// The save tool lies beside the game binary; Run_Game starts whatever BUZZOFF_BINARY names.
Run_Game::Result Run_Strong_Save(const std::vector<std::string>& args) {
  const std::string game = Run_Game::Binary_Path();
  const std::string tool = (std::filesystem::path(game).parent_path() / "strong_save").string();
  setenv("BUZZOFF_BINARY", tool.c_str(), 1);
  Run_Game::Result result = Run_Game::Run(args);
  setenv("BUZZOFF_BINARY", game.c_str(), 1);
  return result;
}

std::vector<std::string> Endless_Args(const std::string& dir) {
  return {"--headless", "--data-dir", dir, "--autoplay", "--endless", "--seed", "1"};
}

nlohmann::json Play_Endless(const std::string& dir) {
  const std::string summary = dir + "/summary.json";
  std::vector<std::string> args = Endless_Args(dir);
  args.insert(args.end(), {"--summary", summary, "--frames", FRAME_CAP});
  const auto run = Run_Game::Run(args);
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::string text = Read_Bytes(summary);
  EXPECT_FALSE(text.empty()) << "no summary: the battle did not end within the frame cap\n" << run.output;
  return nlohmann::json::parse(text, nullptr, false);
}

// The picture after the short run, from a fresh copy of the save.
std::string Shot_Of_Short_Run(const std::string& save) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_strong_");
  std::filesystem::copy_file(save, dir + "/save.db");
  std::vector<std::string> args = Endless_Args(dir);
  args.insert(args.end(), {"--frames", SHORT_RUN, "--screenshot", dir + "/shot.png"});
  const auto run = Run_Game::Run(args);
  EXPECT_EQ(run.exit_status, 0) << run.output;
  return Read_Bytes(dir + "/shot.png");
}
}  // namespace

TEST(Endless_Autoplay_Test, The_Strong_Save_Carries_The_Autoplayer_Past_Endless_Stage_Ten_The_Same_Way_Each_Time) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_strong_");
  const auto made = Run_Strong_Save({"--data-dir", dir});
  ASSERT_EQ(made.exit_status, 0) << made.output;
  // A folder that already holds a progress is left as it is unless replacing it is asked for.
  const std::string stored = Read_Bytes(dir + "/save.db");
  const auto again = Run_Strong_Save({"--data-dir", dir});
  EXPECT_EQ(again.exit_status, 1) << again.output;
  EXPECT_EQ(Read_Bytes(dir + "/save.db"), stored);

  // The same seed and the same save play the same battle, tap for tap.
  const std::string first = Shot_Of_Short_Run(dir + "/save.db");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, Shot_Of_Short_Run(dir + "/save.db"));

  const nlohmann::json summary = Play_Endless(dir);
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary.value("won", true), false) << "endless mode ends only in failure";
  EXPECT_GE(summary.value("endless_stage", 0), 10) << summary.dump();
  EXPECT_GT(summary.value("kills", 0), 200) << summary.dump();
}
