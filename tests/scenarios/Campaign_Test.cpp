#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "rules/Define.h"
#include "support/Read_Bytes.h"
#include "support/Run_Game.h"

namespace {
// Far more than the tutorial and five short stages take (about three minutes of play); a run that
// gets stuck ends here instead of hanging the suite.
constexpr const char* FRAME_CAP = "60000";
constexpr int32_t NEW_GAME_GOLD = 300;

// The progress the run left in its store, as the next start would read it.
nlohmann::json Stored_Progress(const std::string& dir) {
  Key_Value_Store& store = Key_Value_Store::Ins();
  if (!store.Open(dir + "/save.db")) return {};
  const std::string text = store.Get_String(Define::SAVE_NAME);
  store.Close();
  return nlohmann::json::parse(text, nullptr, false);
}
}  // namespace

// A new player from the title: the tutorial through its panels, then stages 1 to 5 picked on the
// stage map and prepared with the items in storage, every result closed, and the gold of each
// battle in the save.
TEST(Campaign_Test, From_A_New_Game_The_Campaign_Reaches_Stage_5_And_Its_Gold_Is_Saved) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_campaign_");
  const std::string summary_path = dir + "/summary.json";
  const auto run = Run_Game::Run({"--headless", "--data-dir", dir, "--autoplay-campaign", "--until-stage", "5",
                                  "--summary", summary_path, "--seed", "1", "--frames", FRAME_CAP});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(Read_Bytes(summary_path), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << "no summary\n" << run.output;

  EXPECT_TRUE(summary.value("reached", false)) << summary.dump(2);
  EXPECT_EQ(summary.value("highest_stage_won", 0), 5);
  // The last battle, in the shape of a single battle's summary.
  EXPECT_EQ(summary.value("stage", ""), "5");
  EXPECT_TRUE(summary.value("won", false));
  for (const char* key : {"kills", "score", "gold", "blood_left", "seconds"}) EXPECT_TRUE(summary.contains(key)) << key;

  // Each stage once, in order, each won: the tutorial opens stage 1 and each win the next.
  const nlohmann::json& stages = summary.at("stages");
  ASSERT_EQ(stages.size(), 6u) << summary.dump(2);
  int32_t battle_gold = 0;
  for (size_t i = 0; i < stages.size(); ++i) {
    EXPECT_EQ(stages[i].value("stage", ""), i == 0 ? "Tutorial" : std::to_string(i)) << stages.dump(2);
    EXPECT_TRUE(stages[i].value("won", false)) << stages[i].dump();
    EXPECT_GT(stages[i].value("kills", 0), 0) << stages[i].dump();
    battle_gold += stages[i].value("gold", 0);
  }
  EXPECT_GT(battle_gold, 0);

  const nlohmann::json progress = Stored_Progress(dir);
  ASSERT_TRUE(progress.is_object()) << "no readable progress in the store";
  EXPECT_EQ(progress.value("Gold", 0), NEW_GAME_GOLD + battle_gold) << "every battle's gold is saved";
  EXPECT_EQ(progress.value("Gold", 0), summary.value("total_gold", -1));
  EXPECT_TRUE(progress.at("Stage_Lock").at("6").at("Unlock_Normal").get<bool>()) << "stage 5 won, stage 6 open";
}

// A player too slow for stage 1 gets through the tutorial (it cannot be lost) and then loses stage 1
// three times: the campaign stops there, says so, and the gold of the lost battles is saved.
TEST(Campaign_Test, A_Stage_Lost_Three_Times_Ends_The_Campaign) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_campaign_");
  // A data root over the game's own that makes the battle autoplayer slow, blind and off target.
  const std::string root = Run_Game::Make_Temp_Dir("buzzoff_slow_player_");
  std::ofstream(root + "/settings.json")
      << R"({"time_servers": ["127.0.0.1:9"], "autoplay": {"profile": "asleep", "profiles": {"asleep": {"reaction_time": 5, "taps_per_second": 0.1, "aim_error": 200}}}})";
  std::string roots = root;
  for (const std::string& r : Resources::Default_Roots()) roots += ":" + r;
  setenv("BUZZOFF_DATA_DIRS", roots.c_str(), 1);
  const std::string summary_path = dir + "/summary.json";
  const auto run = Run_Game::Run({"--headless", "--data-dir", dir, "--autoplay-campaign", "--until-stage", "5",
                                  "--summary", summary_path, "--seed", "1", "--frames", FRAME_CAP});
  unsetenv("BUZZOFF_DATA_DIRS");
  EXPECT_EQ(run.exit_status, 1) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(Read_Bytes(summary_path), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << "no summary\n" << run.output;
  EXPECT_FALSE(summary.value("reached", true));
  EXPECT_EQ(summary.value("highest_stage_won", -1), 0);
  EXPECT_NE(summary.value("problem", "").find("stage 1"), std::string::npos) << summary.dump(2);

  const nlohmann::json& stages = summary.at("stages");
  ASSERT_EQ(stages.size(), 4u) << summary.dump(2);
  EXPECT_EQ(stages[0].value("stage", ""), "Tutorial");
  EXPECT_TRUE(stages[0].value("won", false));
  int32_t battle_gold = 0;
  for (size_t i = 1; i < stages.size(); ++i) {
    EXPECT_EQ(stages[i].value("stage", ""), "1");
    EXPECT_FALSE(stages[i].value("won", true));
    battle_gold += stages[i].value("gold", 0);
  }
  const nlohmann::json progress = Stored_Progress(dir);
  ASSERT_TRUE(progress.is_object());
  EXPECT_EQ(progress.value("Gold", 0), NEW_GAME_GOLD + battle_gold) << "a lost battle pays for its kills";
  EXPECT_FALSE(progress.at("Stage_Lock").at("2").at("Unlock_Normal").get<bool>());
}

TEST(Campaign_Test, The_Campaign_Flags_Go_Together) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--autoplay-campaign", "--stage", "2"},
                                                                {"--autoplay-campaign", "--endless"},
                                                                {"--autoplay-campaign", "--until-stage", "0"},
                                                                {"--autoplay-campaign", "--until-stage", "46"},
                                                                {"--autoplay-campaign", "--until-stage"}}) {
    std::vector<std::string> full = {"--headless"};
    full.insert(full.end(), args.begin(), args.end());
    const auto run = Run_Game::Run(full);
    EXPECT_EQ(run.exit_status, 2) << args.back() << "\n" << run.output;
  }
}
