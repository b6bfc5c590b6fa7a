/*
 * Writes small files into two temporary data roots and checks which of them a resource path finds,
 * through aliases, root order and extension order. Log lines are captured in the fixture, so tests
 * can tell a quiet miss from a reported one. Because folders are listed once and remembered, a
 * test that writes into a folder after looking something up there must call Remount before it
 * expects to see the new file. SetUp changes shared state in the resource and log singletons, and
 * TearDown puts back the sink and the default roots and clears the aliases.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;

// Two data roots in a temporary folder, mounted in place of the real ones for each test. The default
// roots, their environment variable and the folder aliases are the ones the game gives.
class Resources_Test : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "res_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so it needs a writable
    // buffer, and the real name is read from `pattern` afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    first_ = folder_ / "source";
    second_ = folder_ / "build";
    Resources::Set_Default_Roots("BUZZOFF_DATA_DIRS", {BUZZOFF_SOURCE_DATA_DIR, BUZZOFF_BUILD_DATA_DIR});
    Resources::Ins().Set_Aliases({{"Data/data", "rules"}, {"Csv/", "csv/"}, {"Prefabs/", "templates/"}});
    // Order matters: the first root wins when both hold a file. Neither folder exists yet; Write
    // creates them as needed.
    Resources::Ins().Set_Roots({first_.string(), second_.string()});
    previous_sink_ = Log::Set_Sink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it goes first, before later steps could log into an
    // object about to be destroyed.
    Log::Set_Sink(std::move(previous_sink_));
    Resources::Ins().Set_Aliases({});
    // Default_Roots reads the environment again, so a test that changes the variable must restore
    // it before it ends.
    Resources::Ins().Set_Roots(Resources::Default_Roots());
    fs::remove_all(folder_);
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next lookup. An existing file is overwritten.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  const Resources& resources() const { return Resources::Ins(); }
  // Folders are listed once; files written after a lookup are seen once the roots are mounted again.
  void Remount() const { Resources::Ins().Set_Roots({first_.string(), second_.string()}); }

  fs::path folder_, first_, second_;
  std::vector<std::string> lines_;
  Log::Sink previous_sink_;
};
}  // namespace

TEST_F(Resources_Test, Maps_The_Game_Paths_Onto_The_Data_Folder) {
  struct Case {
    const char* path;
    const char* file;  // relative to a root
  };
  // Aliases ending in a slash replace the start of a path, while "Data/data" matches only as a
  // whole. The extension is then found by trial, and a path that already carries its own, such as
  // the .anim one, is opened as it stands.
  const Case cases[] = {
      {"Data/data", "rules.json"},
      {"Csv/Monster", "csv/Monster.csv"},
      {"Prefabs/Mosquito", "templates/Mosquito.json"},
      {"Prefabs/Collection/SE_Collection", "templates/Collection/SE_Collection.json"},
      {"screens/start", "screens/start.json"},
      {"lang/terms", "lang/terms.csv"},
      {"notes/readme", "notes/readme.txt"},
      {"anim/Mosquito.anim", "anim/Mosquito.anim"},
      {"Data/other", "Data/other.json"},  // only "Data/data" is the rules text
  };
  // All files are written before the first lookup, because a folder listed too early would hide
  // the later ones.
  for (const Case& c : cases) Write(first_ / c.file, std::string("bytes of ") + c.file + "\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(resources().Load_Text(c.path), std::string("bytes of ") + c.file + "\r\n");
  }
  EXPECT_EQ(resources().Find("Prefabs/Mosquito", {".png", ".json"}), (first_ / "templates/Mosquito.json").string());
  // Only the extensions passed in are tried, so the existing .json is not found. Such a miss in
  // Find is not logged, as the check below shows.
  EXPECT_EQ(resources().Find("Prefabs/Mosquito", {".png"}), std::nullopt);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(Resources_Test, Searches_Roots_In_Order_And_Extensions_In_Order) {
  // Only the second root has the file at first, so the lookup falls through to it; once the first
  // root has one too, that copy hides it.
  Write(second_ / "rules.json", "generated");
  EXPECT_EQ(resources().Load_Text("Data/data"), "generated");
  Write(first_ / "rules.json", "committed");
  Remount();
  EXPECT_EQ(resources().Load_Text("Data/data"), "committed");

  // Files are added from the lowest priority upwards, so each new one must take over: no
  // extension, then .txt, .csv and .json.
  Write(first_ / "table.txt", "txt");
  Write(first_ / "table", "bare");
  Remount();
  EXPECT_EQ(resources().Load_Text("table"), "txt");
  Write(first_ / "table.csv", "csv");
  Remount();
  EXPECT_EQ(resources().Load_Text("table"), "csv");
  Write(first_ / "table.json", "json");
  Remount();
  EXPECT_EQ(resources().Load_Text("table"), "json");
  // A folder of the same name is not a resource.
  fs::create_directories(first_ / "shelf.json");
  Write(second_ / "shelf.json", "file");
  Remount();
  EXPECT_EQ(resources().Load_Text("shelf"), "file");
  EXPECT_TRUE(lines_.empty()) << lines_.front();

  EXPECT_EQ(resources().Load_Text("Prefabs/Nothing"), std::nullopt);
  // Load_Text logs a miss, unlike Find, and names the path as the caller wrote it rather than as
  // the alias mapped it.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("\"Prefabs/Nothing\""), std::string::npos) << lines_[0];
}

TEST_F(Resources_Test, Refuses_Paths_That_Leave_The_Roots) {
  // Lies beside the two roots, so a path that climbed out of either one by a single step would
  // reach it.
  Write(folder_ / "secret.json", "outside");
  Write(first_ / "inside.json", "inside");
  Write(first_ / "a..b.json", "dots in a name are fine");
  // Any `..` segment is refused, even in "a/..", which would stay within the root. Some entries
  // hide it behind an alias prefix, so the check has to hold for aliased paths too. Absolute paths
  // and the empty path are refused as well.
  const std::vector<std::string> refused = {
      "../secret",
      "source/../../secret",
      "Prefabs/../../secret",
      "Csv/../../secret",
      "..",
      "a/..",
      "/etc/passwd",
      (folder_ / "secret").string(),
      "",
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    lines_.clear();
    EXPECT_EQ(resources().Load_Text(path), std::nullopt);
    EXPECT_EQ(resources().Find(path, {".json"}), std::nullopt);
    // One line from Load_Text and one from Find: unlike an ordinary miss, a refusal is logged by
    // both.
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_NE(lines_[0].find("refused"), std::string::npos) << lines_[0];
  }
  EXPECT_EQ(resources().Load_Text("inside"), "inside");
  EXPECT_EQ(resources().Load_Text("a..b"), "dots in a name are fine");
}

TEST_F(Resources_Test, Roots_Come_From_The_Environment_When_Set) {
  const char* old = std::getenv("BUZZOFF_DATA_DIRS");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv or
  // unsetenv.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;

  setenv("BUZZOFF_DATA_DIRS", "/opt/buzzoff/data::/tmp/extra", 1);
  // The empty entry between the two colons is dropped and does not become a root.
  EXPECT_EQ(Resources::Default_Roots(), (std::vector<std::string>{"/opt/buzzoff/data", "/tmp/extra"}));
  unsetenv("BUZZOFF_DATA_DIRS");
  EXPECT_EQ(Resources::Default_Roots(), (std::vector<std::string>{BUZZOFF_SOURCE_DATA_DIR, BUZZOFF_BUILD_DATA_DIR}));

  // If the variable was not set at the start, it simply stays unset.
  if (saved) setenv("BUZZOFF_DATA_DIRS", saved->c_str(), 1);
}

TEST_F(Resources_Test, Read_File_Returns_Bytes_As_They_Are) {
  // The explicit length carries the string past its embedded zero byte, where a plain C string
  // would end.
  const std::string bytes = std::string("\xEF\xBB\xBFKey\0,\r\n", 9);
  Write(first_ / "raw.bin", bytes);
  EXPECT_EQ(Resources::Read_File((first_ / "raw.bin").string()), bytes);
  EXPECT_EQ(Resources::Read_File((first_ / "absent.bin").string()), std::nullopt);
  // A folder can be opened on some systems but holds no bytes to read; it must count as a failure,
  // not as an empty file.
  EXPECT_EQ(Resources::Read_File(first_.string()), std::nullopt);
  EXPECT_EQ(lines_.size(), 2u);
}

// Each folder is listed once and lookups answer from that list: a file that appears afterwards stays
// unseen until the roots are mounted again. A stage start asks for hundreds of pictures, and probing
// every root and extension on disk for each cost more than the stage's frames.
TEST_F(Resources_Test, Lists_A_Folder_Once_Until_The_Roots_Are_Mounted_Again) {
  Write(second_ / "art/fx/spark.png", "spark");
  // This lookup lists art/fx in both roots, and so also remembers that the first root has no such
  // folder.
  EXPECT_EQ(resources().Find("art/fx/spark", {".json", ".png"}), (second_ / "art/fx/spark.png").string());
  Write(first_ / "art/fx/spark.png", "newer spark");
  Write(second_ / "art/fx/flash.png", "flash");
  // The newer file in the first root would win by order, but the remembered listing still gives
  // the second root's copy.
  EXPECT_EQ(resources().Find("art/fx/spark", {".png"}), (second_ / "art/fx/spark.png").string());
  EXPECT_EQ(resources().Find("art/fx/flash", {".png"}), std::nullopt);
  // Another folder is listed when it is first searched.
  Write(first_ / "art/ui/button.png", "button");
  EXPECT_EQ(resources().Find("art/ui/button", {".png"}), (first_ / "art/ui/button.png").string());

  // Mounting the same roots again drops the listings, so both files written in the meantime appear
  // and the first root takes precedence again.
  Remount();
  EXPECT_EQ(resources().Find("art/fx/spark", {".png"}), (first_ / "art/fx/spark.png").string());
  EXPECT_EQ(resources().Find("art/fx/flash", {".png"}), (second_ / "art/fx/flash.png").string());
  EXPECT_TRUE(lines_.empty()) << lines_.front();
}
