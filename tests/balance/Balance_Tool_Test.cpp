#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Read_Bytes.h"
#include "support/Run_Game.h"

namespace fs = std::filesystem;

namespace {
// The tools lie beside the game binary of the build tree.
std::string Beside_Game(const char* name) { return (fs::path(Run_Game::Binary_Path()).parent_path() / name).string(); }

// The lines of the report from a heading that starts with `heading` up to the next heading of its level.
std::vector<std::string> Section(const std::string& report, const std::string& heading) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inside = line.rfind(heading, 0) == 0;
    if (inside) lines.push_back(line);
  }
  return lines;
}

std::string Row(const std::vector<std::string>& section, const std::string& first_cell) {
  for (const std::string& line : section)
    if (line.rfind("| " + first_cell + " |", 0) == 0) return line;
  return "";
}

// A stage row of one profile: win rate, blood left, battle time, kills, gold.
const std::regex PLAYED_STAGE(R"(\| \d+( boss)? \| \d+ % \| \d+\.\d \| \d+:\d\d \| \d+ \| \d+ \|)");

void Expect_Rows(const std::string& report) {
  for (const char* state : {"## New save", "## Strong save"}) {
    const auto section = Section(report, state);
    for (const char* stage : {"1", "2"})
      EXPECT_TRUE(std::regex_match(Row(section, stage), PLAYED_STAGE)) << state << ", stage " << stage << ":\n"
                                                                       << Row(section, stage);
  }
  const auto campaign = Section(report, "## Campaign progress");
  EXPECT_EQ(Row(campaign, "1"), "| 1 | not reached | | | | |");
  EXPECT_TRUE(std::regex_match(Row(campaign, "2"), PLAYED_STAGE)) << Row(campaign, "2");
  // The stand-in snapshot is the strong save: the same save and seed play the same battle.
  EXPECT_EQ(Row(campaign, "2"), Row(Section(report, "## Strong save"), "2"));
  EXPECT_TRUE(
      std::regex_match(Row(Section(report, "## Endless"), "casual"),
                       std::regex(R"(\| casual \| 1 \| \d+\.\d \| \d+ – \d+ \| \d+:\d\d \| \d+:\d\d \| \d+ \|)")))
      << report;
  const auto glance = Section(report, "## At a glance");
  EXPECT_TRUE(std::regex_search(Row(glance, "campaign"), std::regex(R"(\| 1 \|$)"))) << "one stage not reached";
  EXPECT_NE(report.find("Every run ended as it should."), std::string::npos);
}

void Expect_Machine_Time(const std::string& report) {
  const auto machine = Section(report, "## Machine time");
  EXPECT_TRUE(std::regex_match(Row(machine, "Wall time"), std::regex(R"(\| Wall time \| \d+:\d\d \(\d+ s\) \|)")));
  EXPECT_EQ(Row(machine, "Games at once"), "| Games at once | 2 |");
  EXPECT_NE(report.find("--stages 1-2 --seeds 1 --profiles casual --jobs 2"), std::string::npos);
}

void Expect_Charts(const std::string& dir, const std::string& report) {
  struct Chart {
    const char* name;
    size_t dots;
  };
  for (const Chart& c :
       {Chart{"win_rate_new", 2}, Chart{"battle_time_new", 2}, Chart{"win_rate_strong", 2},
        Chart{"battle_time_strong", 2}, Chart{"win_rate_campaign", 1}, Chart{"battle_time_campaign", 1}}) {
    const std::string path = dir + "/docs/balance_" + c.name + ".svg";
    const std::string svg = Read_Bytes(path);
    ASSERT_FALSE(svg.empty()) << path;
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << c.name;
    EXPECT_NE(report.find("(balance_" + std::string(c.name) + ".svg)"), std::string::npos) << c.name;
    size_t dots = 0;
    for (size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++dots;
    EXPECT_EQ(dots, c.dots) << c.name;
    EXPECT_NE(svg.find(">casual</text>"), std::string::npos) << c.name << ": the legend names the profile";
    // The art's own rasteriser reads it only when it is well-formed XML and valid SVG.
    const std::string png = dir + "/" + c.name + ".png";
    const std::string command = "rsvg-convert -o '" + png + "' '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << c.name;
    EXPECT_GT(Read_Bytes(png).size(), 1000u) << c.name;
  }
}
}  // namespace

// A small slice: two stages, one seed, one profile, every state (the campaign's from a stand-in
// snapshot at stage 2 only) and endless mode. One run serves every check, the slice being the cost.
TEST(Balance_Tool_Test, A_Small_Slice_Writes_Every_Row_The_Machine_Time_And_Charts_That_Draw) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_balance_");
  const std::string strong = dir + "/strong";
  const auto made = Run_Game::Run_Program(Beside_Game("strong_save"), {"--data-dir", strong});
  ASSERT_EQ(made.exit_status, 0) << made.output;
  fs::create_directories(dir + "/snapshots/casual");
  fs::copy_file(strong + "/save.db", dir + "/snapshots/casual/stage_2.db");
  const auto run = Run_Game::Run_Program(
      Beside_Game("balance"), {"--out", dir + "/docs/balance.md", "--stages", "1-2", "--seeds", "1", "--profiles",
                               "casual", "--jobs", "2", "--snapshots", dir + "/snapshots", "--work", dir + "/work"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const std::string report = Read_Bytes(dir + "/docs/balance.md");
  ASSERT_FALSE(report.empty());
  Expect_Rows(report);
  Expect_Machine_Time(report);
  Expect_Charts(dir, report);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(Balance_Tool_Arguments_Test, A_Plan_That_Cannot_Be_Made_Is_Refused_Before_Any_Game) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--stages", "0-3"}, "--stages wants story stages from 1 to 45"},
      {{"--stages", "46"}, "--stages wants story stages from 1 to 45"},
      {{"--stages", "5-3"}, "--stages wants story stages from 1 to 45"},
      {{"--stages", "3,0"}, "--stages wants story stages from 1 to 45"},
      {{"--seeds", "1-99999999999"}, "--seeds wants numbers"},
      {{"--profiles", "casual,pro"}, "no player profile \"pro\""},
      {{"--seeds", "1,,2"}, "--seeds wants numbers"},
      {{"--states", "new,old"}, "--states wants new, campaign or strong"},
      {{"--jobs", "0"}, "--jobs wants a count"},
      {{"--timeout", "-1"}, "--timeout wants seconds above 0"},
      {{"--out"}, "--out needs a value"},
      {{"--stage", "3"}, "unknown argument \"--stage\""},
  };
  for (const Case& c : cases) {
    const auto run = Run_Game::Run_Program(Beside_Game("balance"), c.args);
    EXPECT_EQ(run.exit_status, 2) << c.args[0];
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

// A game that fails is named with its reason, its row says so, and the tool's own status fails: a
// game binary that no longer plays, and a campaign snapshot the game cannot read (which shows that the
// battles of that state start from the snapshot).
TEST(Balance_Tool_Failure_Test, A_Game_That_Fails_Is_Named_In_The_Report_And_Fails_The_Run) {
  struct Case {
    std::vector<std::string> args;
    const char* section;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {{"--game", "/bin/false", "--states", "new"},
       "## New save",
       "- stage 3, new save, casual, seed 4: exit status 1"},
      {{"--states", "campaign", "--snapshots", "SNAPSHOTS"},
       "## Campaign progress",
       "- stage 3, campaign save, casual, seed 4: exit status 1: error: cannot open the save store"},
  };
  for (const Case& c : cases) {
    const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_balance_");
    fs::create_directories(dir + "/snapshots/casual");
    std::ofstream(dir + "/snapshots/casual/stage_3.db") << std::string(4096, 'x');
    std::vector<std::string> args = {
        "--out",  dir + "/balance.md", "--stages", "3",          "--seeds", "4", "--profiles",
        "casual", "--no-endless",      "--work",   dir + "/work"};
    for (const std::string& a : c.args) args.push_back(a == "SNAPSHOTS" ? dir + "/snapshots" : a);
    const auto run = Run_Game::Run_Program(Beside_Game("balance"), args);
    EXPECT_EQ(run.exit_status, 1) << run.output;
    const std::string report = Read_Bytes(dir + "/balance.md");
    EXPECT_EQ(Row(Section(report, c.section), "3"), "| 3 | did not end | | | | |") << c.section;
    EXPECT_NE(report.find(c.problem), std::string::npos) << report;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

// A fight that outlasts the cap is a finding, not a fault: it is stopped, counted as not won and as
// lasting the cap, and the run still succeeds.
TEST(Balance_Tool_Cap_Test, A_Battle_Past_The_Cap_Counts_As_Not_Won_And_As_Lasting_The_Cap) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_balance_");
  // Three seconds of battle; the first stage takes several.
  const auto run = Run_Game::Run_Program(
      Beside_Game("balance"), {"--out", dir + "/balance.md", "--stages", "1", "--seeds", "1", "--profiles", "casual",
                               "--states", "new", "--no-endless", "--battle-cap", "0.05", "--work", dir + "/work"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::string report = Read_Bytes(dir + "/balance.md");
  EXPECT_EQ(Row(Section(report, "## New save"), "1"), "| 1 | 0 % ‡ | — | ≥ 0:03 | — | — |") << report;
  EXPECT_NE(report.find("Every run ended as it should."), std::string::npos) << report;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
