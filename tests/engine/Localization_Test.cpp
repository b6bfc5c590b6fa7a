/*
 * Checks how CSV term files become one table of texts by key and language. Tests feed the
 * process-wide table from a temporary folder or straight from a string, then ask it for keys,
 * languages and texts. The fixture clears the table around each test and records the log, since
 * much of what is checked is which line is written, and how often. The first language loaded
 * becomes the current one until Set_Language picks another.
 */
#include "engine/platform/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;

// These must match the column headers in the CSV texts below, as a language is known by its header
// cell.
const std::string ZH = "简体中文";
const std::string EN = "English";

// A clean term table per test, with every log line it wrote.
class Localization_Test : public testing::Test {
 protected:
  void SetUp() override {
    table().Clear();
    // Lines of every level are kept, so an empty lines_ means that not even a warning was written.
    previous_sink_ = Log::Set_Sink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    Log::Set_Sink(std::move(previous_sink_));
    table().Clear();
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  Localization& table() { return Localization::Ins(); }
  // The folder is made on first use, so tests that load from strings create none. EXPECT is used
  // because ASSERT needs a function that returns void.
  const fs::path& Folder() {
    if (folder_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "lang_test_XXXXXX").string();
      EXPECT_NE(mkdtemp(pattern.data()), nullptr);
      folder_ = pattern;
    }
    return folder_;
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Folder() / name, std::ios::binary) << bytes;
  }
  // A lookup without a text gives "<missing>", which keeps it apart from a text that was found.
  std::string Text(const std::string& key, const std::string& language) {
    std::string out;
    return table().Try_Get(key, language, out) ? out : "<missing>";
  }

  std::vector<std::string> lines_;
  Log::Sink previous_sink_;
  fs::path folder_;
};
}  // namespace

TEST_F(Localization_Test, Merges_The_Term_Files_Of_A_Folder) {
  // A byte order mark and LF line ends in one file; CR LF and the other column order in the next.
  Write("menu.csv", "\xEF\xBB\xBFKey,简体中文,English\nUI_Start,开始,Start\nUI_Shop,商店,Shop\n");
  Write("battle.csv", "Key,English,简体中文\r\nUI_Pause,Pause,暂停\r\n\r\nUI_Win,Victory,胜利\r\n");
  // This file repeats a key of menu.csv; if it were read, the load would fail on the duplicate.
  Write("notes.txt", "Key,English\nUI_Start,ignored\n");
  // A folder whose name ends in .csv must be passed over, not opened as a file.
  fs::create_directory(Folder() / "old.csv");

  ASSERT_TRUE(table().Load_Folder(Folder().string()));
  EXPECT_EQ(table().Keys(), (std::vector<std::string>{"UI_Pause", "UI_Shop", "UI_Start", "UI_Win"}));
  // Languages in the order first seen, the files taken by name (battle.csv first).
  EXPECT_EQ(table().Languages(), (std::vector<std::string>{EN, ZH}));
  // battle.csv is read first and has English as its first language column, so English becomes the
  // current language.
  EXPECT_EQ(table().language(), EN);
  ASSERT_TRUE(table().Set_Language(ZH));
  EXPECT_EQ(table().Get("UI_Start"), "开始");
  EXPECT_EQ(table().Get("UI_Pause"), "暂停");
  EXPECT_EQ(Text("UI_Win", EN), "Victory");
  EXPECT_EQ(Text("UI_Shop", EN), "Shop");
  EXPECT_TRUE(lines_.empty()) << lines_.front();

  // Refusing an unknown language leaves the current one as it was.
  EXPECT_FALSE(table().Set_Language("Deutsch"));
  EXPECT_EQ(table().language(), ZH);
}

TEST_F(Localization_Test, Reads_Quoted_Cells) {
  // Inside quotes a doubled quote stands for one, so the cell of four quotes is a single quote
  // character, and CR LF becomes LF. Spaces are kept with or without quotes. An empty cell, quoted
  // or not, counts as untranslated.
  const std::string csv =
      "Key,简体中文,English\r\n"
      "Comma,\"一，二\",\"one, two\"\r\n"
      "Quotes,\"他说\"\"好\"\"\",\"He said \"\"yes\"\"\"\r\n"
      "Lines,\"第一行\r\n第二行\",\"line one\r\nline two\n\"\r\n"
      "Untranslated,只有中文,\r\n"
      "Empty_Quoted,\"\",\"\"\"\"\r\n"
      "Spaces, 前后 ,\"  padded  \"\r\n"
      "Last,最后,no line end";
  ASSERT_TRUE(table().Load_Text(csv, "quoting.csv"));
  struct Case {
    const char* key;
    std::string zh, en;
  };
  const Case cases[] = {
      {"Comma", "一，二", "one, two"},
      {"Quotes", "他说\"好\"", "He said \"yes\""},
      {"Lines", "第一行\n第二行", "line one\nline two\n"},
      {"Untranslated", "只有中文", "<missing>"},
      {"Empty_Quoted", "<missing>", "\""},
      {"Spaces", " 前后 ", "  padded  "},
      {"Last", "最后", "no line end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.key, ZH), c.zh) << c.key;
    EXPECT_EQ(Text(c.key, EN), c.en) << c.key;
  }
  EXPECT_EQ(table().Keys().size(), std::size(cases));
}

TEST_F(Localization_Test, Refuses_A_Malformed_File_Whole_And_Names_Its_Line) {
  // This earlier file must survive each refusal below, and its UI_OK is the key that one case
  // defines again from a second file.
  ASSERT_TRUE(table().Load_Text("Key,简体中文,English\nUI_OK,好,OK\n", "lang/base.csv"));
  struct Case {
    const char* csv;
    const char* problem;
  };
  const Case cases[] = {
      {"Key,简体中文,English\nA,一,one\nB,二\n", "lang/bad.csv: line 3: 2 cells, the header has 3"},
      {"Key,简体中文,English\nA,一,one,extra\n", "lang/bad.csv: line 2: 4 cells"},
      {"Key,简体中文,English\nA,一,one\n,二,two\n", "lang/bad.csv: line 3: empty key"},
      {"Key,简体中文,English\nA,一,one\nA,又一,again\n",
       "line 3: key \"A\" is defined twice (first at lang/bad.csv:2)"},
      {"Key,简体中文,English\nUI_OK,好的,Okay\n", "line 2: key \"UI_OK\" is defined twice (first at lang/base.csv:2)"},
      // The row after a cell spanning two lines starts on line 4.
      {"Key,简体中文,English\nA,\"一\n二\",one\nB,二\n", "lang/bad.csv: line 4: 2 cells"},
      {"Key,简体中文,English\nA,\"一,one\nB,二,two\n", "lang/bad.csv: line 2: quoted cell not closed"},
      {"Key,简体中文,English\nA,\"一\"x,one\n", "lang/bad.csv: line 2: text after a closing quote"},
      {"Name,简体中文,English\nA,一,one\n", "lang/bad.csv: line 1: header must be \"Key\""},
      {"Key\nA\n", "lang/bad.csv: line 1: header must be \"Key\""},
      {"Key,English,English\nA,one,two\n", "language \"English\" twice"},
      {"", "lang/bad.csv: empty file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    lines_.clear();
    EXPECT_FALSE(table().Load_Text(c.csv, "lang/bad.csv"));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(c.problem), std::string::npos) << lines_[0];
    // In several cases row A is sound and stands before the bad line; it must not stay behind in
    // the table.
    EXPECT_EQ(table().Keys(), std::vector<std::string>{"UI_OK"}) << "nothing of a refused file is kept";
  }
}

TEST_F(Localization_Test, A_Key_In_Two_Files_Fails_The_Later_File_By_Name_Order) {
  // The files are written out of order on purpose: the names decide, so a_menu.csv defines UI_OK
  // first.
  Write("b_shop.csv", "Key,简体中文,English\nUI_Buy,买,Buy\nUI_OK,好,OK\n");
  Write("a_menu.csv", "Key,简体中文,English\nUI_OK,确定,OK\n");
  Write("c_tips.csv", "Key,简体中文,English\nUI_Tip,提示,Tip\n");
  EXPECT_FALSE(table().Load_Folder(Folder().string()));
  ASSERT_EQ(lines_.size(), 1u);
  const std::string expected = (Folder() / "b_shop.csv").string() +
                               ": line 3: key \"UI_OK\" is defined twice (first at " +
                               (Folder() / "a_menu.csv").string() + ":2)";
  EXPECT_NE(lines_[0].find(expected), std::string::npos) << lines_[0];
  // b_shop.csv is dropped whole, its sound UI_Buy included, while c_tips.csv after it is still
  // loaded although the call returns false.
  EXPECT_EQ(table().Keys(), (std::vector<std::string>{"UI_OK", "UI_Tip"}));
  EXPECT_EQ(Text("UI_OK", ZH), "确定");
}

TEST_F(Localization_Test, A_Missing_Term_Shows_Its_Key_And_Is_Logged_Once) {
  ASSERT_TRUE(table().Load_Text("Key,简体中文,English\nUI_OK,好,OK\nUI_New,新,\n", "terms.csv"));
  ASSERT_TRUE(table().Set_Language(EN));
  // Three rounds ask for two missing texts, yet the log must end with two lines and not six.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table().Get("UI_Gone"), "UI_Gone");
    EXPECT_EQ(table().Get("UI_New"), "UI_New");  // known, but not translated into English
    EXPECT_EQ(table().Get("UI_OK"), "OK");
  }
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[0].find("\"UI_Gone\""), std::string::npos) << lines_[0];
  EXPECT_NE(lines_[1].find("\"UI_New\""), std::string::npos) << lines_[1];
  // Has_Term asks whether the key is in the table, not whether it has a text in the current
  // language.
  EXPECT_TRUE(table().Has_Term("UI_New"));
  EXPECT_FALSE(table().Has_Term("UI_Gone"));
}

TEST_F(Localization_Test, A_Root_Without_Terms_Adds_Nothing_And_Is_No_Error) {
  Write("terms.csv", "Key,简体中文,English\nUI_OK,好,OK\n");
  ASSERT_TRUE(table().Load_Folder(Folder().string()));
  // A folder that does not exist counts as a success, like an empty one, and what was loaded
  // before stays.
  EXPECT_TRUE(table().Load_Folder((Folder() / "absent").string()));
  fs::create_directory(Folder() / "empty");
  EXPECT_TRUE(table().Load_Folder((Folder() / "empty").string()));
  EXPECT_EQ(table().Keys(), std::vector<std::string>{"UI_OK"});
  EXPECT_EQ(table().language(), ZH);
}
