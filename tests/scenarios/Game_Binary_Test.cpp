#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Key_Value_Store.h"
#include "rules/Define.h"
#include "support/Read_Bytes.h"
#include "support/Run_Game.h"

namespace {
// Distinct colours in a coarse sample: a blank or single-colour frame has one or two.
size_t Colour_Variety(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  // RGBA32 fixes the byte order as R, G, B, A whatever the PNG held, which the four-byte step
  // below relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::set<uint32_t> colours;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 16)
    for (int x = 0; x < s->w; x += 16) {
      // Rows are stepped by pitch, in bytes, because SDL may pad them beyond w * 4.
      const uint8_t* p = pixels + y * s->pitch + x * 4;
      // Four bits per channel merge near-equal shades: (255, 128, 16) becomes 0xF81.
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  SDL_FreeSurface(s);
  return colours.size();
}
}  // namespace

TEST(Game_Binary_Test, Headless_Runs_With_One_Seed_Give_Identical_Screenshots) {
  // Each run starts from a fresh store: a run that finds the first one's save starts from another state.
  const std::string a = Run_Game::Make_Temp_Dir("buzzoff_shot_") + "/a.png";
  const std::string b = Run_Game::Make_Temp_Dir("buzzoff_shot_") + "/b.png";
  for (const auto& shot : {a, b}) {
    const std::string dir = shot.substr(0, shot.rfind('/'));
    const auto run =
        Run_Game::Run({"--headless", "--seed", "7", "--frames", "120", "--screenshot", shot, "--data-dir", dir});
    ASSERT_EQ(run.exit_status, 0) << run.output;
  }
  const std::string bytes = Read_Bytes(a);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, Read_Bytes(b));
  EXPECT_GT(Colour_Variety(a), 8u) << "the first screen looks blank";
}

TEST(Game_Binary_Test, Bad_Command_Lines_And_Stores_Fail_With_A_Message) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_bad_");
  // Where a run that ignored its --data-dir would find the player's own save.
  const std::string home = Run_Game::Make_Temp_Dir("buzzoff_home_");
  {
    std::ofstream junk(dir + "/save.db");
    junk << "this is not a database, and the game must not overwrite it\n";
  }
  const std::string before = Read_Bytes(dir + "/save.db");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--frames"}, 2, "--frames needs a value"},
      {{"--window", "big"}, 2, "WIDTHxHEIGHT"},
      {{"--bogus"}, 2, "unknown argument"},
      {{"--headless", "--frames", "1", "--data-dir", dir}, 1, "save.db"},
      {{"--headless", "--frames", "1", "--data-dir", ""}, 2, "--data-dir wants a path"},
      {{"--headless", "--frames", "1", "--screenshot", "", "--data-dir", home}, 2, "--screenshot wants a path"},
      {{"--headless", "--autoplay", "--frames", "1", "--summary", "", "--data-dir", home}, 2, "--summary wants a path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const auto run = Run_Game::Run(c.args, {.working_dir = {}, .environment = {"XDG_DATA_HOME=" + home}});
    EXPECT_EQ(run.exit_status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.status == 2) { EXPECT_NE(run.output.find("usage: buzzoff"), std::string::npos) << run.output; }
  }
  EXPECT_EQ(Read_Bytes(dir + "/save.db"), before);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "a refused command line opens no store";
}

TEST(Game_Binary_Test, A_Relative_Data_Folder_Is_Taken_From_The_Working_Folder) {
  const std::string work = Run_Game::Make_Temp_Dir("buzzoff_work_");
  const auto run = Run_Game::Run({"--headless", "--frames", "2", "--data-dir", "saves/../play"},
                                 {.working_dir = work, .environment = {}});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(work + "/play/save.db")) << run.output;
}

namespace {
// A data root over the game's own: files in `root` win over the committed and generated ones.
std::string Data_Roots_Over(const std::string& root) {
  return "BUZZOFF_DATA_DIRS=" + root + ":" + BUZZOFF_SOURCE_DATA_DIR + ":" + BUZZOFF_BUILD_DATA_DIR;
}
}  // namespace

// Whatever is wrong at start-up, a run that nobody watches says so and ends at once, failed; the cap
// only keeps a run that would go on from hanging the suite.
TEST(Game_Binary_Test, A_Start_Up_Fault_Ends_A_Scripted_Run_At_Once_Naming_The_Fault) {
  const std::string unreadable = Run_Game::Make_Temp_Dir("buzzoff_unreadable_");
  {
    Key_Value_Store& store = Key_Value_Store::Ins();
    ASSERT_TRUE(store.Open(unreadable + "/save.db"));
    ASSERT_TRUE(store.Set_String(Define::SAVE_NAME, R"({"Gold": "plenty"})"));
    store.Close();
  }
  // The game's own rules without stage 4, which the main menu looks up for the shop's lock.
  const std::string no_stage_4 = Run_Game::Make_Temp_Dir("buzzoff_rules_");
  {
    nlohmann::ordered_json rules =
        nlohmann::ordered_json::parse(Read_Bytes(std::string(BUZZOFF_SOURCE_DATA_DIR) + "/rules.json"));
    rules.at("Stage").erase("4");
    std::ofstream(no_stage_4 + "/rules.json") << rules.dump();
  }
  const std::string fixtures = std::string(BUZZOFF_SOURCE_DATA_DIR) + "/../tests/rules/fixtures/broken";
  // Every folder but lang/: the screens would show bare term keys.
  const std::string no_terms = Run_Game::Make_Temp_Dir("buzzoff_noterms_");
  for (const auto& entry : std::filesystem::directory_iterator(BUZZOFF_SOURCE_DATA_DIR))
    if (entry.path().filename() != "lang")
      std::filesystem::create_symlink(entry.path(), std::filesystem::path(no_terms) / entry.path().filename());
  // A title screen nested far deeper than any real one.
  const std::string deep = Run_Game::Make_Temp_Dir("buzzoff_deep_");
  {
    std::filesystem::create_directory(deep + "/screens");
    std::ofstream cover(deep + "/screens/cover.json");
    for (int i = 0; i < 20000; ++i) cover << R"({"children": [)";
    cover << "{}";
    for (int i = 0; i < 20000; ++i) cover << "]}";
  }
  const struct {
    const char* name;
    std::vector<std::string> environment;
    std::string data_dir;
    const char* says;
    const char* also;
  } faults[] = {
      {"unreadable save", {}, unreadable, "cannot start: Save: the stored progress cannot be read", "Gold"},
      {"no stage 4", {Data_Roots_Over(no_stage_4)}, "", "Stage has no \"4\"", "rules.json"},
      {"no stages",
       {Data_Roots_Over(fixtures + "/no_stages")},
       "",
       "Stage has no \"Tutorial\"",
       "no_stages/rules.json"},
      {"unknown kind",
       {Data_Roots_Over(fixtures + "/unknown_kind")},
       "",
       "Stage \"1\" names the mosquito kind \"Ghost\", which Monster lacks",
       "unknown_kind/rules.json"},
      {"no terms", {"BUZZOFF_DATA_DIRS=" + no_terms + ":" + BUZZOFF_BUILD_DATA_DIR}, "", "no term files", "lang"},
      {"deep layout", {Data_Roots_Over(deep)}, "", "screens/cover: nodes nest deeper than 256 levels", "cover"},
  };
  const std::vector<std::string> scripts[] = {{"--autoplay", "--stage", "3"},
                                              {"--autoplay", "--summary", "SUMMARY"},
                                              {"--autoplay-campaign", "--until-stage", "2", "--summary", "SUMMARY"}};
  for (const auto& fault : faults) {
    for (const auto& script : scripts) {
      SCOPED_TRACE(std::string(fault.name) + " with " + script.front());
      const std::string scratch = Run_Game::Make_Temp_Dir("buzzoff_scripted_");
      std::vector<std::string> args = {"--headless",
                                       "--seed",
                                       "3",
                                       "--frames",
                                       "100000",
                                       "--data-dir",
                                       fault.data_dir.empty() ? scratch : fault.data_dir};
      for (const std::string& a : script) args.push_back(a == "SUMMARY" ? scratch + "/summary.json" : a);
      const auto run = Run_Game::Run(args, {.working_dir = {}, .environment = fault.environment});
      EXPECT_EQ(run.exit_status, 1) << run.output;
      EXPECT_NE(run.output.find(fault.says), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(fault.also), std::string::npos) << run.output;
      EXPECT_FALSE(std::filesystem::exists(scratch + "/summary.json")) << "no battle was played";
    }
  }
  // Asked for a picture of the title, a run shows the fault's panel for its frames, and still fails.
  const std::string shot = Run_Game::Make_Temp_Dir("buzzoff_fault_shot_") + "/title.png";
  const auto pictured = Run_Game::Run({"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", unreadable});
  EXPECT_EQ(pictured.exit_status, 1) << pictured.output;
  EXPECT_GT(Colour_Variety(shot), 8u) << pictured.output;
}

TEST(Game_Binary_Test, A_Scripted_Battle_Writes_Its_Summary_And_Exits_However_It_Ends) {
  // Stage 45 with a new save, on a seed where it is lost with a handful of points, too few for the
  // failure window; the game would go home and on into the tutorial. The seed picks one such run among
  // others that score a kill or two (the title's draws come first, so they move it). The cap only keeps a
  // broken run from hanging the suite.
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_scripted_");
  const std::string summary = dir + "/s.json";
  const auto run = Run_Game::Run({"--headless", "--autoplay", "--stage", "45", "--seed", "11", "--summary", summary,
                                  "--data-dir", dir, "--frames", "36000"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const nlohmann::json s = nlohmann::json::parse(Read_Bytes(summary), nullptr, false);
  ASSERT_TRUE(s.is_object()) << "no summary\n" << run.output;
  EXPECT_EQ(s.at("stage"), "45");
  EXPECT_FALSE(s.at("won").get<bool>());
  EXPECT_LT(s.at("score").get<int32_t>(), 10);
  EXPECT_EQ(s.at("gold"), 0);
  EXPECT_EQ(s.at("blood_left"), 0);
}

namespace {
// Makes a store file refuse every write for the life of this object. The file is made immutable,
// which even root cannot write, so SQLite opens it read-only as it would for a player without the
// right to write it; where the file system keeps no such flag a trigger refuses the writes instead.
class Unwritable_Store {
 public:
  explicit Unwritable_Store(std::string file) : file_(std::move(file)) {
    immutable_ = Set_Immutable(true);
    if (immutable_) return;
    sqlite3* db = nullptr;
    sqlite3_open(file_.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TRIGGER no_writes BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'attempt to write a "
                 "readonly database'); END",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~Unwritable_Store() {
    if (immutable_) Set_Immutable(false);
  }
  Unwritable_Store(const Unwritable_Store&) = delete;
  Unwritable_Store& operator=(const Unwritable_Store&) = delete;

 private:
  bool Set_Immutable(bool on) {
    const int fd = open(file_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }
  std::string file_;
  bool immutable_ = false;
};
}  // namespace

// The campaign wins a stage over a store that takes no write: the run goes on with what was won,
// says at each save point that the progress was not saved and why, leaves the file as it was, and
// ends as a failure.
TEST(Game_Binary_Test, Progress_That_Cannot_Be_Saved_Is_Reported_And_Fails_The_Run) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_readonly_");
  const std::string summary = dir + "/summary.json";
  const std::vector<std::string> campaign = {
      "--headless",          "--seed",    "1",     "--frames",     "60000", "--data-dir", dir,
      "--autoplay-campaign", "--summary", summary, "--until-stage"};
  {
    std::vector<std::string> args = campaign;
    args.push_back("1");
    const auto first = Run_Game::Run(args);
    ASSERT_EQ(first.exit_status, 0) << "a writable store: tutorial and stage 1 are saved\n" << first.output;
  }
  const std::string before = Read_Bytes(dir + "/save.db");
  std::vector<std::string> args = campaign;
  args.push_back("2");
  Run_Game::Result run;
  {
    const Unwritable_Store refusing(dir + "/save.db");
    run = Run_Game::Run(args);
  }
  EXPECT_EQ(run.exit_status, 1) << run.output;
  EXPECT_NE(run.output.find("Save: not saved (attempt to write a readonly database)"), std::string::npos) << run.output;
  EXPECT_EQ(Read_Bytes(dir + "/save.db"), before) << "the store file is unchanged";
  const nlohmann::json s = nlohmann::json::parse(Read_Bytes(summary), nullptr, false);
  ASSERT_TRUE(s.is_object()) << "no summary\n" << run.output;
  EXPECT_TRUE(s.value("reached", false)) << "the game kept stage 1's win and went on: " << s.dump(2);
  EXPECT_EQ(s.value("highest_stage_won", 0), 2);
}

TEST(Game_Binary_Test, A_Scripted_Run_Cut_Short_By_Its_Frame_Budget_Fails) {
  const std::vector<std::string> scripts[] = {{"--autoplay", "--stage", "1", "--summary", "SUMMARY"},
                                              {"--autoplay-campaign", "--until-stage", "3", "--summary", "SUMMARY"}};
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.front());
    const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_short_");
    std::vector<std::string> args = {"--headless", "--seed", "1", "--frames", "300", "--data-dir", dir};
    for (const std::string& a : script) args.push_back(a == "SUMMARY" ? dir + "/summary.json" : a);
    const auto run = Run_Game::Run(args);
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_NE(run.output.find("frame budget of 300 frames ran out"), std::string::npos) << run.output;
  }
}

TEST(Game_Binary_Test, A_First_Start_Over_A_Store_That_Takes_No_Write_Says_So_And_Fails) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_first_readonly_");
  {
    // A store with nothing in it yet: the first start writes the first settings and the new game.
    Key_Value_Store& store = Key_Value_Store::Ins();
    ASSERT_TRUE(store.Open(dir + "/save.db"));
    store.Close();
  }
  const std::string before = Read_Bytes(dir + "/save.db");
  Run_Game::Result run;
  {
    const Unwritable_Store refusing(dir + "/save.db");
    run = Run_Game::Run({"--headless", "--frames", "5", "--data-dir", dir});
  }
  EXPECT_EQ(run.exit_status, 1) << run.output;
  for (const char* says : {"Option: not saved", "Save: not saved"})
    EXPECT_NE(run.output.find(says), std::string::npos) << says << "\n" << run.output;
  EXPECT_EQ(Read_Bytes(dir + "/save.db"), before);
}
