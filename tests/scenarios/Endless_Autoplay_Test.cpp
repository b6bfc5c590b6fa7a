#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "support/Run_Game.h"

namespace {
// Endless mode has no victory: a player that can no longer lose would play on for ever. The cap ends
// such a run without a summary (about half an hour of battle; the runs below need a quarter of it).
constexpr const char* FRAME_CAP = "120000";

std::string Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The save tool lies beside the game binary; Run_Game starts whatever BUZZOFF_BINARY names.
Run_Game::Result Run_Strong_Save(const std::vector<std::string>& args) {
  const std::string game = Run_Game::Binary_Path();
  const std::string tool = (std::filesystem::path(game).parent_path() / "strong_save").string();
  setenv("BUZZOFF_BINARY", tool.c_str(), 1);
  Run_Game::Result result = Run_Game::Run(args);
  setenv("BUZZOFF_BINARY", game.c_str(), 1);
  return result;
}

nlohmann::json Play_Endless(const std::string& dir) {
  const std::string summary = dir + "/summary.json";
  const auto run = Run_Game::Run({"--headless", "--data-dir", dir, "--autoplay", "--endless", "--summary", summary,
                                  "--seed", "1", "--frames", FRAME_CAP});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::string text = Read_Bytes(summary);
  EXPECT_FALSE(text.empty()) << "no summary: the battle did not end within the frame cap\n" << run.output;
  return nlohmann::json::parse(text, nullptr, false);
}
}  // namespace

TEST(Endless_Autoplay_Test, The_Strong_Save_Carries_The_Autoplayer_Past_Endless_Stage_Ten_The_Same_Way_Twice) {
  const std::string first = Run_Game::Make_Temp_Dir("buzzoff_strong_");
  const std::string second = Run_Game::Make_Temp_Dir("buzzoff_strong_");
  const auto made = Run_Strong_Save({"--data-dir", first});
  ASSERT_EQ(made.exit_status, 0) << made.output;
  // A folder that already holds a progress is left as it is unless replacing it is asked for.
  const std::string stored = Read_Bytes(first + "/save.db");
  const auto again = Run_Strong_Save({"--data-dir", first});
  EXPECT_EQ(again.exit_status, 1) << again.output;
  EXPECT_EQ(Read_Bytes(first + "/save.db"), stored);
  std::filesystem::copy_file(first + "/save.db", second + "/save.db");

  const nlohmann::json a = Play_Endless(first);
  ASSERT_TRUE(a.is_object());
  EXPECT_EQ(a.value("won", true), false) << "endless mode ends only in failure";
  EXPECT_GE(a.value("endless_stage", 0), 10) << a.dump();
  EXPECT_GT(a.value("kills", 0), 200) << a.dump();
  // The same seed and the same save play the same battle.
  const nlohmann::json b = Play_Endless(second);
  EXPECT_EQ(a, b);
}
