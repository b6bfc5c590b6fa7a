/*
 * Drives one process-wide key-value store against real files, in-memory databases and a child
 * process that is killed while writing. The fixture supplies a temporary folder and collects error
 * log lines; the tests then write, close and reopen through the same singleton and compare the
 * values read back or the raw bytes on disk. SQLite is also called directly, to make a foreign
 * database, to find the pages to damage and to check a recovered file from outside. As the store
 * is shared between tests, it is closed before and after each one.
 */
#include "engine/platform/Key_Value_Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened reads as an empty string.
std::string Read_Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller opens the same file. Older content is truncated.
void Write_Bytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Each test gets its own folder and a closed process-wide store, and sees the error lines logged. The
// default file is named as a game names its own.
class Key_Value_Store_Test : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kv_test_XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X characters in place, so folder_ may be
    // taken from the pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Default_Path is expected to end in this name, see the XDG test below.
    Key_Value_Store::Set_Default_Name("buzzoff/save.db");
    Key_Value_Store::Ins().Close();
    // The sink captures this fixture, so it must not outlive it; the previous sink is kept to be
    // put back in TearDown. Lines are copied into strings because a string_view owns nothing.
    previous_sink_ = Log::Set_Sink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    Log::Set_Sink(std::move(previous_sink_));
    // The store lets go of its file before the folder is removed from under it.
    Key_Value_Store::Ins().Close();
    fs::remove_all(folder_);
  }
  Key_Value_Store& store() { return Key_Value_Store::Ins(); }

  fs::path folder_;
  std::vector<std::string> errors_;
  Log::Sink previous_sink_;
};

std::string Key_Of(int i) { return "key_" + std::to_string(i); }
// Several pages long, so a half-written value could not pass for a whole one.
std::string Value_Of(int i) { return std::string(9000, static_cast<char>('a' + i % 26)) + "|" + std::to_string(i); }
}  // namespace

TEST_F(Key_Value_Store_Test, Keeps_Values_Exactly_Across_Reopening) {
  // The explicit length 10 keeps the NUL and the text after it; built from the literal alone, the
  // string would end at "nul". The empty "Option" value is there to be told apart from a missing
  // key.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"Save", R"({"Gold":120,"Name":"a \"quoted\" name","Last_Save_Time":"2026-01-01T08:00:00Z"})"},
      {"Option", ""},
      {"简体中文", "文字 text"},
      {"with\nnewline", std::string("nul\0inside", 10)},
      {"big", std::string(1 << 20, 'x')},
  };
  // Neither parent folder exists yet, so Open has to create both.
  const fs::path file = folder_ / "nested" / "folders" / "save.db";
  ASSERT_TRUE(store().Open(file.string())) << store().error();
  EXPECT_EQ(store().path(), file.string());
  for (const auto& [key, value] : entries) ASSERT_TRUE(store().Set_String(key, value));
  ASSERT_TRUE(store().Set_String("Save", entries[0].second));  // overwriting keeps one row

  store().Close();
  EXPECT_FALSE(store().is_open());
  ASSERT_TRUE(store().Open(file.string())) << store().error();
  for (const auto& [key, value] : entries) {
    EXPECT_TRUE(store().Has_Key(key)) << key;
    // Get returns an optional, which equals the value only if the key was found; a lost "Option"
    // would not pass for an empty one.
    EXPECT_EQ(store().Get(key), value) << key;
  }
  EXPECT_FALSE(store().Has_Key("missing"));
  EXPECT_EQ(store().Get("missing"), std::nullopt);
  EXPECT_EQ(store().Get_String("missing", "fallback"), "fallback");
  // An empty value that was stored is still a value, so the fallback is not used.
  EXPECT_EQ(store().Get_String("Option", "fallback"), "");

  ASSERT_TRUE(store().Delete_Key("Save"));
  EXPECT_FALSE(store().Has_Key("Save"));
  EXPECT_TRUE(store().Has_Key("Option"));
  ASSERT_TRUE(store().Delete_All());
  // Reopening shows that the deletion reached the file and not just the open connection.
  store().Close();
  ASSERT_TRUE(store().Open(file.string()));
  for (const auto& [key, value] : entries) EXPECT_FALSE(store().Has_Key(key)) << key;
  // Looking up a missing key is an ordinary result and logs no error.
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Key_Value_Store_Test, Refuses_A_File_That_Is_Not_A_Store_And_Leaves_It_Untouched) {
  std::string binary;
  // Each step adds 7919 % 256 = 239, giving 0, 239, 222 and so on. As 239 is odd, the sequence
  // passes through all 256 byte values, NUL and line ends included.
  for (int i = 0; i < 10000; ++i) binary += static_cast<char>((i * 7919) % 256);
  // The literal has 15 characters; length 16 takes in its closing NUL, which completes SQLite's
  // file signature. The 4080 bytes after it are no valid header, so a check of the signature alone
  // would accept this file.
  std::string bad_header("SQLite format 3", 16);
  bad_header += std::string(4096 - 16, '\x01');
  const std::vector<std::pair<std::string, std::string>> files = {
      {"text.json", "{\"Save\": \"not a database\"}\n"},
      {"one_byte", "x"},
      {"binary.bin", binary},
      {"bad_header.db", bad_header},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    errors_.clear();
    const fs::path file = folder_ / name;
    Write_Bytes(file, bytes);
    EXPECT_FALSE(store().Open(file.string()));
    EXPECT_FALSE(store().is_open());
    EXPECT_NE(store().error().find(file.string()), std::string::npos) << store().error();
    // Counted before the second Open and the refused write below, which may log lines of their
    // own; the clear at the top of the loop drops those.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
    EXPECT_EQ(Read_Bytes(file), bytes);
    EXPECT_EQ(fs::directory_entry(file).file_size(), bytes.size());
    // Still refused (and still untouched) the second time; a write without a store fails cleanly.
    EXPECT_FALSE(store().Open(file.string()));
    EXPECT_FALSE(store().Set_String("Save", "{}"));
    EXPECT_EQ(Read_Bytes(file), bytes);
  }
  // Four files were written, so a fifth entry could only come from the store.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4)
      << "no journal or side file left behind";
}

// A store whose pages were damaged (a bad disk, a copy cut short) still has a readable schema, so it
// would open; writes into it can then report success and read back otherwise, and each one damages
// it further. It is refused like any file that is not a store, and left as it is.
TEST_F(Key_Value_Store_Test, Refuses_A_Damaged_Store_And_Leaves_It_Untouched) {
  struct Damage {
    const char* name;
    const char* page_of;  // the table or index whose root page is damaged
    int offset;           // into that page
    std::string bytes;
  };
  // In a SQLite leaf page the cell pointers start at byte 8, two bytes each, so offset 12 is the
  // third row's pointer. It becomes 0xfff0 = 65520, far past a 4096 byte page. Byte 0 of a page is
  // its type, and 1 is not one of the types.
  const std::vector<Damage> damages = {
      {"a cell of the table points past its page", "store", 12, std::string("\xff\xf0", 2)},
      {"the index page has no page type", "sqlite_autoindex_store_1", 0, std::string(1, '\x01')},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    const fs::path file = folder_ / "damaged.db";
    // Both cases use the same name, so the file damaged by the first must go before the second
    // builds a sound one.
    fs::remove(file);
    ASSERT_TRUE(store().Open(file.string()));
    // Three short rows fit on one page, so the table's root page is itself the leaf that holds the
    // cell pointers.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store().Set_String(Key_Of(i), "value " + std::to_string(i)));
    store().Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    const std::string sql = std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + damage.page_of + "'";
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const int page = sqlite3_column_int(query, 0);
    // A statement still alive would make sqlite3_close fail with SQLITE_BUSY and leave the
    // connection open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::string bytes = Read_Bytes(file);
    const size_t page_size = 4096;
    ASSERT_GE(bytes.size(), page * page_size);
    // SQLite counts pages from 1: offset 12 on page 2 is byte 4096 + 12 = 4108. The replacement
    // has the same length, so nothing after it moves.
    bytes.replace((page - 1) * page_size + damage.offset, damage.bytes.size(), damage.bytes);
    Write_Bytes(file, bytes);

    errors_.clear();
    EXPECT_FALSE(store().Open(file.string()));
    EXPECT_FALSE(store().is_open());
    EXPECT_NE(store().error().find(file.string()), std::string::npos) << store().error();
    EXPECT_EQ(Read_Bytes(file), bytes);
    store().Close();
  }
}

TEST_F(Key_Value_Store_Test, Refuses_Another_Programs_Database) {
  const fs::path file = folder_ / "other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  // A sound database with a table of its own: the refusal has to come from its schema, not from a
  // broken file.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = Read_Bytes(file);

  EXPECT_FALSE(store().Open(file.string()));
  EXPECT_NE(store().error().find(file.string()), std::string::npos);
  EXPECT_EQ(Read_Bytes(file), before);
}

// A child process writes pairs and reports each finished index through a pipe; the parent kills it
// in mid-work and then looks for everything that was reported.
TEST_F(Key_Value_Store_Test, Every_Acknowledged_Write_Survives_Sigkill) {
  const std::string file = (folder_ / "save.db").string();
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  // A SQLite connection must not be carried across fork. SetUp left the store closed, and the
  // child opens its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer: each pair of writes is acknowledged only after both Set calls returned.
    close(acks[0]);
    Key_Value_Store& writer = Key_Value_Store::Ins();
    // _exit ends the child without running the parent's exit handlers or returning into the test
    // runner. The differing codes tell from the status which step failed.
    if (!writer.Open(file)) _exit(2);
    for (int i = 0; i < 100000; ++i) {
      // The numbered key is written before "latest", so "latest" can never be ahead of the
      // numbered keys.
      if (!writer.Set_String(Key_Of(i), Value_Of(i)) || !writer.Set_String("latest", Value_Of(i))) _exit(3);
      if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(5);
  }
  // While the parent holds a write end itself, its reads would never see the end of the pipe after
  // the child is dead.
  close(acks[1]);
  constexpr int KILL_AFTER = 60;
  int acknowledged = -1;
  int got = 0;
  // Ends once index 60 has arrived, which is 61 pairs, or at the end of the pipe if the child
  // stopped early.
  while (acknowledged < KILL_AFTER && read(acks[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) {
    acknowledged = got;
  }
  kill(child, SIGKILL);
  int status = 0;
  // Once the child is reaped nothing more can enter the pipe, so the loop below drains it and
  // ends.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Acknowledgements already in the pipe count too.
  while (read(acks[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) acknowledged = got;
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
  ASSERT_GE(acknowledged, KILL_AFTER);

  ASSERT_TRUE(store().Open(file)) << store().error();
  {
    // Opening rolled back the cut-off write; the file must be a sound database again.
    sqlite3* db = nullptr;
    // A separate read-only connection checks the file, so the check itself changes nothing.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }
  for (int i = 0; i <= acknowledged; ++i) {
    const auto value = store().Get(Key_Of(i));
    ASSERT_TRUE(value.has_value()) << Key_Of(i) << " lost";
    ASSERT_EQ(*value, Value_Of(i)) << Key_Of(i) << " torn";
  }
  // The write in flight at the kill is there whole or not at all; nothing after it.
  const auto in_flight = store().Get(Key_Of(acknowledged + 1));
  if (in_flight) { EXPECT_EQ(*in_flight, Value_Of(acknowledged + 1)); }
  // The child starts on this key only after reporting the one before it, and that report would
  // have been drained above.
  EXPECT_FALSE(store().Has_Key(Key_Of(acknowledged + 2)));
  const std::string latest = store().Get_String("latest");
  // With 60 acknowledged, "latest" holds value 60, or value 61 if the kill fell after both writes
  // of pair 61 but before its report. Value 61 without key_61 would mean that writes were kept out
  // of order.
  EXPECT_TRUE(latest == Value_Of(acknowledged) || (in_flight && latest == Value_Of(acknowledged + 1)))
      << "latest holds " << latest.size() << " bytes ending in "
      << latest.substr(latest.size() - std::min<size_t>(8, latest.size()));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Key_Value_Store_Test, Default_Path_Follows_The_Xdg_Data_Folder) {
  // The text is copied because a later setenv may invalidate the pointer from getenv. An unset
  // variable becomes nullopt, so that it is unset again afterwards and not left empty.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  const auto old_data_home = saved("XDG_DATA_HOME");
  const auto old_home = saved("HOME");

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/player", 1);
  EXPECT_EQ(Key_Value_Store::Default_Path(), "/data/player/buzzoff/save.db");
  // A relative XDG_DATA_HOME counts as unset, and the path falls back to HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Key_Value_Store::Default_Path(), "/home/player/.local/share/buzzoff/save.db");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Key_Value_Store::Default_Path(), "/home/player/.local/share/buzzoff/save.db");

  // The checks above are EXPECT, which go on after a failure, so the environment is put back in
  // either case.
  restore("XDG_DATA_HOME", old_data_home);
  restore("HOME", old_home);
}

TEST_F(Key_Value_Store_Test, In_Memory_Store_Works_And_A_Closed_Store_Refuses_Writes) {
  EXPECT_FALSE(store().Set_String("Save", "{}"));
  // The refused write logs one line. The read below just falls back.
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(store().Get_String("Save", "none"), "none");

  ASSERT_TRUE(store().Open_In_Memory());
  ASSERT_TRUE(store().Set_String("Save", "{}"));
  EXPECT_EQ(store().Get("Save"), "{}");
  store().Close();
  ASSERT_TRUE(store().Open_In_Memory());
  EXPECT_FALSE(store().Has_Key("Save")) << "a new in-memory store starts empty";
}

// A copy taken while the store is open is a store of its own with what was written so far; it
// replaces an older file in its place, and a copy that cannot be made leaves nothing behind.
TEST_F(Key_Value_Store_Test, A_Copy_Holds_What_Was_Written_And_Opens_As_A_Store) {
  ASSERT_TRUE(store().Open((folder_ / "save.db").string()));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(store().Set_String(Key_Of(i), Value_Of(i)));
  const fs::path copy = folder_ / "stage_3.db";
  // The older file is no database, so the copy can succeed only by replacing it whole.
  Write_Bytes(copy, "an older snapshot");
  ASSERT_TRUE(store().Copy_To(copy.string())) << store().error();
  ASSERT_TRUE(store().Set_String("after", "not in the copy")) << "the store goes on after its copy";

  // Open creates missing parent folders, but Copy_To fails on them and sets error().
  EXPECT_FALSE(store().Copy_To((folder_ / "missing" / "copy.db").string()));
  EXPECT_FALSE(store().error().empty());
  EXPECT_FALSE(fs::exists(folder_ / "missing")) << "no folder is made for a copy";

  // There is one store per process, so the original is closed before the copy is opened in its
  // place.
  store().Close();
  ASSERT_TRUE(store().Open(copy.string())) << store().error();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store().Get(Key_Of(i)), Value_Of(i)) << i;
  EXPECT_FALSE(store().Has_Key("after"));
  EXPECT_FALSE(fs::exists(folder_ / "stage_3.db.part"));
}
