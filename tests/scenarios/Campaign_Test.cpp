#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// The purse as the summary's books leave it: the new game's gold, plus all that came in, less all
// that went out.
int64_t Purse_By_The_Books(const nlohmann::json& summary) {
  int64_t purse = NEW_GAME_GOLD;
  for (const auto& [source, gold] : summary.at("gold").at("earned").items()) purse += gold.get<int64_t>();
  for (const auto& [use, gold] : summary.at("gold").at("spent").items()) purse -= gold.get<int64_t>();
  return purse;
}

int64_t Booked(const nlohmann::json& summary, const char* side, const char* key) {
  return summary.at("gold").at(side).value(key, int64_t{0});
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
  EXPECT_EQ(Booked(summary, "earned", "battle"), battle_gold);
  EXPECT_EQ(progress.value("Gold", 0), Purse_By_The_Books(summary)) << "every battle's gold is saved\n"
                                                                    << summary.at("gold").dump();
  EXPECT_EQ(progress.value("Gold", 0), summary.value("total_gold", -1));
  // Without a clock of its own the campaign waits for network time, as a player would: none came.
  EXPECT_FALSE(summary.contains("clock_hours"));
  EXPECT_EQ(Booked(summary, "earned", "sign_in"), 0);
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
  EXPECT_EQ(Booked(summary, "earned", "battle"), battle_gold);
  EXPECT_GT(battle_gold, 0) << "a lost battle pays for its kills";
  EXPECT_EQ(progress.value("Gold", 0), Purse_By_The_Books(summary));
  EXPECT_FALSE(progress.at("Stage_Lock").at("2").at("Unlock_Normal").get<bool>());
}

TEST(Campaign_Test, The_Campaign_Flags_Go_Together) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--autoplay-campaign", "--stage", "2"},
                                                                {"--autoplay-campaign", "--endless"},
                                                                {"--autoplay-campaign", "--until-stage", "0"},
                                                                {"--autoplay-campaign", "--until-stage", "46"},
                                                                {"--autoplay-campaign", "--until-stage"},
                                                                {"--hours-per-stage", "8"},
                                                                {"--autoplay-campaign", "--hours-per-stage", "0"},
                                                                {"--autoplay-campaign", "--hours-per-stage", "a day"},
                                                                {"--snapshot-dir", "snapshots"},
                                                                {"--clock", "2026-12-01T09:00:00"}}) {
    std::vector<std::string> full = {"--headless"};
    full.insert(full.end(), args.begin(), args.end());
    const auto run = Run_Game::Run(full);
    EXPECT_EQ(run.exit_status, 2) << args.back() << "\n" << run.output;
  }
}

// On a clock of its own that moves eight hours a battle, the campaign does what a player does between
// stages: it claims the sign-in and the achievements, opens a factory line and collects what the lines
// make, spends on the gym and, once stage 10 is won and it has saved up, on item upgrades. Its books add up to the
// purse in the save, the clock moved by eight hours a battle, and the progress kept before each stage's first battle is
// a save that plays.
TEST(Campaign_Test, On_Its_Own_Clock_The_Campaign_Collects_Spends_And_Keeps_Each_Stage) {
  constexpr int32_t UNTIL = 15;
  constexpr double HOURS = 8;
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_campaign_");
  const std::string kept = dir + "/kept";
  const std::string summary_path = dir + "/summary.json";
  const auto run = Run_Game::Run({"--headless", "--data-dir", dir, "--autoplay-campaign", "--until-stage",
                                  std::to_string(UNTIL), "--hours-per-stage", "8", "--snapshot-dir", kept, "--summary",
                                  summary_path, "--seed", "1", "--frames", "300000"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(Read_Bytes(summary_path), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << "no summary\n" << run.output;
  ASSERT_TRUE(summary.value("reached", false)) << summary.dump(2);

  for (const char* use : {"upgrades", "gym", "factory"}) EXPECT_GT(Booked(summary, "spent", use), 0) << use;
  for (const char* source : {"battle", "sign_in", "achievements"})
    EXPECT_GT(Booked(summary, "earned", source), 0) << source;
  const nlohmann::json progress = Stored_Progress(dir);
  ASSERT_TRUE(progress.is_object());
  EXPECT_EQ(progress.value("Gold", 0), Purse_By_The_Books(summary)) << summary.at("gold").dump();
  // Visits at 17:00, 01:00 and 09:00 from the first day to the sixth: one claim a calendar day.
  EXPECT_EQ(progress.value("Sign_In_Index", 0), 6);

  // The stages' own books make the run's.
  const nlohmann::json& stages = summary.at("stages");
  nlohmann::json sums = {{"earned", nlohmann::json::object()}, {"spent", nlohmann::json::object()}};
  int32_t made = 0, most_lines = 0;
  for (const nlohmann::json& stage : stages) {
    for (const char* side : {"earned", "spent"})
      for (const auto& [key, gold] : stage.at(std::string("gold_") + side).items())
        sums[side][key] = sums[side].value(key, 0) + gold.get<int64_t>();
    for (const auto& [item, n] : stage.at("items_made").items()) made += n.get<int32_t>();
    most_lines = std::max(most_lines, stage.at("levels").value("factory_lines", 0));
  }
  EXPECT_EQ(sums, summary.at("gold"));
  EXPECT_GT(made, 0) << "the lines' output was collected";
  EXPECT_GT(most_lines, 1) << "a second line was opened";
  EXPECT_EQ(stages.back().at("levels").value("factory_lines", 0), progress.value("Factory_Lv", 0));

  // Eight hours after each battle, and a few minutes of battles and windows besides.
  const double battles = static_cast<double>(stages.size());
  EXPECT_EQ(summary.value("clock_start", "").substr(0, 19), "2026-12-01T09:00:00");
  EXPECT_GE(summary.value("clock_hours", 0.0), HOURS * battles);
  EXPECT_LT(summary.value("clock_hours", 0.0), HOURS * battles + 1);
  EXPECT_NEAR(summary.value("clock_days", 0.0), summary.value("clock_hours", 0.0) / 24, 0.001);
  EXPECT_NEAR(summary.value("battle_seconds", 0.0), summary.value("battle_hours", 0.0) * 3600, 2);

  // Each stage's progress, as it stood before its first battle.
  for (int32_t n = 1; n <= UNTIL; ++n) {
    const std::string name = kept + "/stage_" + std::to_string(n);
    EXPECT_TRUE(std::filesystem::exists(name + ".db")) << name;
    const nlohmann::json figures = nlohmann::json::parse(Read_Bytes(name + ".json"), nullptr, false);
    ASSERT_TRUE(figures.is_object()) << name;
    EXPECT_EQ(figures.value("stage", 0), n);
    for (const char* key : {"gold", "item_levels", "strength", "constitution", "stored_items", "factory_lines"})
      EXPECT_TRUE(figures.contains(key)) << name << " " << key;
  }
  const std::string last = kept + "/stage_" + std::to_string(UNTIL);
  const nlohmann::json figures = nlohmann::json::parse(Read_Bytes(last + ".json"), nullptr, false);
  const std::string play = Run_Game::Make_Temp_Dir("buzzoff_kept_");
  std::filesystem::copy_file(last + ".db", play + "/save.db");
  const nlohmann::json kept_progress = Stored_Progress(play);
  ASSERT_TRUE(kept_progress.is_object()) << "the kept progress reads as a save";
  EXPECT_EQ(kept_progress.value("Gold", -1), figures.value("gold", -2));
  EXPECT_EQ(kept_progress.value("Strength_Lv", -1), figures.value("strength", -2));
  EXPECT_EQ(kept_progress.at("Skill_Lv").value("Swatter", -1) + 1, figures.at("item_levels").value("Swatter", -2));
  const auto replay = Run_Game::Run({"--headless", "--data-dir", play, "--autoplay", "--stage", std::to_string(UNTIL),
                                     "--summary", play + "/summary.json", "--seed", "1", "--frames", "60000"});
  ASSERT_EQ(replay.exit_status, 0) << replay.output;
  const nlohmann::json replayed = nlohmann::json::parse(Read_Bytes(play + "/summary.json"), nullptr, false);
  ASSERT_TRUE(replayed.is_object());
  EXPECT_EQ(replayed.value("stage", ""), std::to_string(UNTIL));
}
