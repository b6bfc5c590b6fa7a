#include "engine/platform/Key_Value_Store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Durable_Files.h"

namespace {
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  bool Bind(int index, const std::string& text) {
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement that returns no rows.
bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Has_Database_Header(const std::string& file_path) {
  static constexpr char HEADER[16] = "SQLite format 3";  // with its closing zero byte
  char start[sizeof HEADER] = {};
  std::ifstream in(file_path, std::ios::binary);
  return in.read(start, sizeof start) && std::equal(start, start + sizeof start, HEADER);
}

std::string Home_Folder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

std::string& Default_Name() {
  static std::string name;
  return name;
}
}  // namespace

Key_Value_Store& Key_Value_Store::Ins() {
  static Key_Value_Store store;
  return store;
}

Key_Value_Store::~Key_Value_Store() { Close(); }

void Key_Value_Store::Set_Default_Name(std::string name) { Default_Name() = std::move(name); }

std::string Key_Value_Store::Default_Path() {
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const std::string base = data_home && data_home[0] == '/' ? std::string(data_home) : Home_Folder() + "/.local/share";
  return base + "/" + Default_Name();
}

bool Key_Value_Store::Open(const std::string& file_path) {
  Close();
  error_.clear();
  const auto fail = [&](const std::string& problem) {
    error_ = "store " + file_path + ": " + problem;
    Log::Error(error_);
    Close();
    return false;
  };

  const std::filesystem::path parent = std::filesystem::path(file_path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return fail("cannot create folder " + parent.string() + ": " + ec.message());
  }

  // SQLite takes a file shorter than a page for an empty database and would write over it, so the
  // file is checked by hand first: empty, or at least one page starting with the database header.
  std::error_code size_ec;
  const auto size = std::filesystem::file_size(file_path, size_ec);
  if (!size_ec && size > 0 && (size < 512 || !Has_Database_Header(file_path))) return fail("not a store file");

  if (sqlite3_open_v2(file_path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return fail(db_ ? sqlite3_errmsg(db_) : "cannot open");
  }
  path_ = file_path;
  sqlite3_busy_timeout(db_, 2000);

  // Look before writing anything: reading the schema fails on a file that is no database, and a
  // database of some other program (tables, none of them ours) is not ours to change either.
  int table_count = 0;
  bool has_ours = false;
  {
    Statement schema(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!schema.ok()) return fail(std::string("not a store file (") + sqlite3_errmsg(db_) + ")");
    int rc;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
      ++table_count;
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
      if (name && std::string(name) == "store") has_ours = true;
    }
    if (rc != SQLITE_DONE) return fail(std::string("not a store file (") + sqlite3_errmsg(db_) + ")");
  }
  if (table_count > 0 && !has_ours) return fail("a database of another program, not a store file");
  // Damaged pages leave the schema readable: writes would then report success and read back
  // otherwise, each one damaging the file further. Such a file is refused before anything is written.
  {
    Statement check(db_, "PRAGMA quick_check(1)");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW)
      return fail(std::string("a damaged store file (") + sqlite3_errmsg(db_) + ")");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok")
      return fail("a damaged store file (" + std::string(verdict ? verdict : "no verdict") + ")");
  }

  // A rollback journal keeps the store one file; FULL syncs each commit to the device, so a write
  // that returned is there after a crash or power loss, and a write cut short rolls back on open.
  if (!Execute(db_, "PRAGMA journal_mode = DELETE") || !Execute(db_, "PRAGMA synchronous = FULL")) {
    return fail(sqlite3_errmsg(db_));
  }
  if (!has_ours && !Execute(db_, CREATE_TABLE)) {
    return fail(std::string("cannot create table: ") + sqlite3_errmsg(db_));
  }
  // Our table with other columns would fail every later statement; refuse it now.
  if (!Statement(db_, "SELECT key, value FROM store LIMIT 0").ok()) {
    return fail(std::string("unexpected table layout: ") + sqlite3_errmsg(db_));
  }
  return true;
}

bool Key_Value_Store::Open_In_Memory() {
  Close();
  error_.clear();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !Execute(db_, CREATE_TABLE)) {
    error_ = std::string("in-memory store: ") + (db_ ? sqlite3_errmsg(db_) : "cannot open");
    Log::Error(error_);
    Close();
    return false;
  }
  path_ = ":memory:";
  return true;
}

void Key_Value_Store::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

bool Key_Value_Store::Copy_To(const std::string& file_path) {
  error_.clear();
  if (!db_) {
    error_ = "no store is open to copy";
    return false;
  }
  // The copy is made beside its place and moved there whole, so a reader never finds half of it.
  const std::string part = file_path + ".part";
  std::error_code ec;
  std::filesystem::remove(part, ec);
  sqlite3* copy = nullptr;
  bool ok = sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (ok) {
    // The online backup reads the pages through this connection: what the store holds as of now.
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (backup) sqlite3_backup_finish(backup);
    if (!ok) error_ = "store " + path_ + ": cannot copy to " + file_path + ": " + sqlite3_errmsg(copy);
  } else {
    error_ = "store " + path_ + ": cannot create " + part + ": " + (copy ? sqlite3_errmsg(copy) : "cannot open");
  }
  if (copy) sqlite3_close_v2(copy);
  if (ok) {
    std::filesystem::rename(part, file_path, ec);
    if (ec) {
      ok = false;
      error_ = "store " + path_ + ": cannot move the copy to " + file_path + ": " + ec.message();
    }
  }
  if (!ok) {
    std::filesystem::remove(part, ec);
    Log::Error(error_);
  }
  return ok;
}

bool Key_Value_Store::Has_Key(const std::string& key) const { return Get(key).has_value(); }

std::string Key_Value_Store::Get_String(const std::string& key, const std::string& default_value) const {
  return Get(key).value_or(default_value);
}

std::optional<std::string> Key_Value_Store::Get(const std::string& key) const {
  if (!db_) return std::nullopt;
  Statement query(db_, "SELECT value FROM store WHERE key = ?1");
  if (!query.ok() || !query.Bind(1, key)) {
    Log::Error("store " + path_ + ": cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
    return std::nullopt;
  }
  const int rc = sqlite3_step(query.get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
    const int size = sqlite3_column_bytes(query.get(), 0);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
  }
  if (rc != SQLITE_DONE) Log::Error("store " + path_ + ": cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
  return std::nullopt;
}

bool Key_Value_Store::Set_String(const std::string& key, const std::string& value) {
  if (!db_) {
    write_error_ = "no store is open";
    Log::Error("store: write of \"" + key + "\" while no store is open");
    return false;
  }
  // One statement in autocommit mode is one transaction: the old row stays until the new one is
  // durably in place.
  Statement upsert(db_,
                   "INSERT INTO store (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  if (!upsert.ok() || !upsert.Bind(1, key) || !upsert.Bind(2, value) || sqlite3_step(upsert.get()) != SQLITE_DONE) {
    write_error_ = sqlite3_errmsg(db_);
    Log::Error("store " + path_ + ": cannot write \"" + key + "\": " + write_error_);
    return false;
  }
  write_error_.clear();
  Durable_Files::Written();
  return true;
}

bool Key_Value_Store::Delete_Key(const std::string& key) {
  if (!db_) return false;
  Statement erase(db_, "DELETE FROM store WHERE key = ?1");
  if (!erase.ok() || !erase.Bind(1, key) || sqlite3_step(erase.get()) != SQLITE_DONE) {
    Log::Error("store " + path_ + ": cannot delete \"" + key + "\": " + sqlite3_errmsg(db_));
    return false;
  }
  Durable_Files::Written();
  return true;
}

bool Key_Value_Store::Delete_All() {
  if (!db_) return false;
  if (!Execute(db_, "DELETE FROM store")) {
    Log::Error("store " + path_ + ": cannot delete all keys: " + sqlite3_errmsg(db_));
    return false;
  }
  Durable_Files::Written();
  return true;
}
