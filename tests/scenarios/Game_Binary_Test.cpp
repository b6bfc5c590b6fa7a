#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "support/Run_Game.h"

namespace {
std::string Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Distinct colours in a coarse sample: a blank or single-colour frame has one or two.
size_t Colour_Variety(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::set<uint32_t> colours;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 16)
    for (int x = 0; x < s->w; x += 16) {
      const uint8_t* p = pixels + y * s->pitch + x * 4;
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
    const auto run = Run_Game::Run({"--headless", "--seed", "7", "--frames", "120", "--screenshot", shot,
                                    "--data-dir", dir});
    ASSERT_EQ(run.exit_status, 0) << run.output;
  }
  const std::string bytes = Read_Bytes(a);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, Read_Bytes(b));
  EXPECT_GT(Colour_Variety(a), 8u) << "the first screen looks blank";
}

TEST(Game_Binary_Test, Bad_Command_Lines_And_Stores_Fail_With_A_Message) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_bad_");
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
  };
  for (const auto& c : cases) {
    const auto run = Run_Game::Run(c.args);
    EXPECT_EQ(run.exit_status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_EQ(Read_Bytes(dir + "/save.db"), before);
}

TEST(Game_Binary_Test, A_Scripted_Battle_Writes_Its_Summary_And_Exits_However_It_Ends) {
  // Stage 45 with a new save is lost with a handful of points, too few for the failure window; the
  // game would go home and on into the tutorial. The cap only keeps a broken run from hanging the suite.
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_scripted_");
  const std::string summary = dir + "/s.json";
  const auto run = Run_Game::Run({"--headless", "--autoplay", "--stage", "45", "--seed", "2", "--summary", summary,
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
