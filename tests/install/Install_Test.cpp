// The game as a player gets it: installed into a prefix by the build tree's install rules, the tree
// moved away from where it was installed, and started from another folder with no hint of the build
// tree. It must play the same frames as the build tree's game, keep its save in the user's data
// folder, and bring a desktop entry, metadata, icons and a manual page that a desktop accepts.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/Read_Bytes.h"
#include "support/Run_Game.h"

namespace {
namespace fs = std::filesystem;

// A temporary folder that goes when the test ends, passed or failed: an install is tens of megabytes.
struct Scratch {
  const fs::path folder = Run_Game::Make_Temp_Dir("buzzoff_install_");
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// A fresh install of this build tree.
fs::path Install(const fs::path& prefix) {
  const auto run =
      Run_Game::Run_Program(BUZZOFF_CMAKE, {"--install", BUZZOFF_BUILD_DIR, "--prefix", prefix.string(), "--strip"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  return prefix;
}

// The paths of the tree's folders a program holds. A sanitizer's instrumentation records the source
// file of each of its checks, so an instrumented build may name files under src/, and nothing else.
std::vector<std::string> Tree_Paths_In(const std::string& program) {
  const std::string sources = BUZZOFF_SOURCE_DIR "/src/";
  std::vector<std::string> found;
  for (const std::string tree : {BUZZOFF_SOURCE_DIR, BUZZOFF_BUILD_DIR}) {
    for (size_t at = program.find(tree); at != std::string::npos; at = program.find(tree, at + 1)) {
      const std::string path = program.substr(at, program.find('\0', at) - at);
      if (!(BUZZOFF_INSTRUMENTED && path.starts_with(sources))) found.push_back(path);
    }
  }
  return found;
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The options a text names: "--frames" in --help, "\-\-frames" in the manual page's source.
std::set<std::string> Options_In(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  std::set<std::string> options;
  const std::regex option(R"(--[a-z][a-z-]*[a-z])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

std::string First_Match(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string("(none)");
}

TEST(Install_Test, A_Moved_Install_Plays_Alone_Like_The_Build_Tree) {
  const Scratch scratch;
  const fs::path installed = Install(scratch.folder / "prefix");
  ASSERT_FALSE(HasFailure());
  // Moved after the install: nothing may hang on the prefix it was installed under.
  const fs::path moved = scratch.folder / "elsewhere/buzzoff";
  fs::create_directories(moved.parent_path());
  fs::rename(installed, moved);
  const fs::path game = moved / "games/buzzoff";
  ASSERT_TRUE(fs::is_regular_file(game));
  const std::vector<std::string> paths = Tree_Paths_In(Read_Bytes(game.string()));
  EXPECT_TRUE(paths.empty()) << "the installed game names " << paths.size() << " paths of the tree, such as "
                             << paths.front();

  const struct {
    const char* what;
    std::vector<std::string> args;
  } runs[] = {
      {"the title", {"--headless", "--seed", "7", "--frames", "120"}},
      {"a battle, mosquitoes biting", {"--headless", "--seed", "3", "--stage", "7", "--frames", "400"}},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.what);
    const std::string built_dir = Run_Game::Make_Temp_Dir("buzzoff_built_");
    const auto built = Run_Game::Run(With(r.args, {"--screenshot", built_dir + "/shot.png", "--data-dir", built_dir}));
    ASSERT_EQ(built.exit_status, 0) << built.output;

    // A folder of its own to start in, and a user data folder of its own for the save.
    const std::string folder = Run_Game::Make_Temp_Dir("buzzoff_player_");
    const auto played = Run_Game::Run_Program(
        game.string(), With(r.args, {"--screenshot", "shot.png"}),
        {.working_dir = folder, .environment = {"BUZZOFF_DATA_DIRS=", "XDG_DATA_HOME=" + folder + "/data"}});
    ASSERT_EQ(played.exit_status, 0) << played.output;
    const std::string shot = Read_Bytes(folder + "/shot.png");
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(shot == Read_Bytes(built_dir + "/shot.png")) << "the installed game drew another frame";
    EXPECT_TRUE(fs::is_regular_file(folder + "/data/buzzoff/save.db"));
  }
}

TEST(Install_Test, The_Desktop_Finds_A_Valid_Entry_Metadata_Icons_And_A_Manual_Page) {
  const Scratch scratch;
  const fs::path prefix = Install(scratch.folder / "usr");
  ASSERT_FALSE(HasFailure());
  const fs::path share = prefix / "share";
  const fs::path entry = share / "applications" / (BUZZOFF_APP_ID ".desktop");
  const fs::path metainfo = share / "metainfo" / (BUZZOFF_APP_ID ".metainfo.xml");
  const struct {
    const char* validator;
    std::vector<std::string> args;
  } checks[] = {
      {BUZZOFF_DESKTOP_FILE_VALIDATE, {entry.string()}},
      {BUZZOFF_APPSTREAMCLI, {"validate", "--no-net", metainfo.string()}},
  };
  for (const auto& c : checks) {
    const auto run = Run_Game::Run_Program(c.validator, c.args);
    EXPECT_EQ(run.exit_status, 0) << c.validator << ":\n" << run.output;
  }
  // The entry starts the installed game by its path: a prefix's games folder need not be on the PATH.
  EXPECT_EQ(First_Match(Read_Bytes(entry.string()), "\nExec=([^\n]*)"), (prefix / "games/buzzoff").string());

  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const fs::path png = share / "icons/hicolor" / (side + "x" + side) / "apps/buzzoff.png";
    SDL_Surface* icon = IMG_Load(png.c_str());
    ASSERT_NE(icon, nullptr) << png;
    EXPECT_EQ(icon->w, size) << png;
    EXPECT_EQ(icon->h, size) << png;
    SDL_FreeSurface(icon);
  }
  EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/scalable/apps/buzzoff.svg"));
  EXPECT_TRUE(fs::is_regular_file(share / "man/man6/buzzoff.6.gz"));
  EXPECT_TRUE(fs::is_regular_file(share / "doc/buzzoff/copyright"));
}

TEST(Install_Test, The_Manual_Page_Names_The_Options_Of_Help_And_Its_Release) {
  const auto help = Run_Game::Run({"--help"});
  ASSERT_EQ(help.exit_status, 0) << help.output;
  const std::string page = Read_Bytes(BUZZOFF_SOURCE_DIR "/packaging/buzzoff.6");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(Options_In(page), Options_In(help.output));

  // Every place that names the release names the one --version gives.
  const auto version = Run_Game::Run({"--version"});
  ASSERT_EQ(version.exit_status, 0) << version.output;
  const std::string release = First_Match(version.output, R"(^buzzoff ([0-9.]+) \(source revision [^)\s]+\)\n$)");
  ASSERT_NE(release, "(none)") << version.output;
  const struct {
    const char* file;
    const char* first_release;
  } places[] = {
      {"/packaging/buzzoff.6", R"(\.TH BUZZOFF 6 \S+ "Buzz Off ([0-9.]+)\")"},
      {"/packaging/changelog", R"(^buzzoff \(([0-9.]+)\))"},
      {"/packaging/buzzoff.metainfo.xml.in", R"(<release version="([0-9.]+)\")"},
      {"/CHANGELOG.md", R"(\n## ([0-9.]+))"},
  };
  for (const auto& p : places)
    EXPECT_EQ(First_Match(Read_Bytes(BUZZOFF_SOURCE_DIR + std::string(p.file)), p.first_release), release) << p.file;
}
}  // namespace
