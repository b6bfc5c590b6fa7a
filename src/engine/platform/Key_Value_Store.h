#pragma once
// A durable store of string keys and string values in one SQLite file. Every Set is its own
// transaction: a write either lands whole or not at all, also when the process dies mid-write.

#include <memory>
#include <optional>
#include <string>

struct sqlite3;

class Key_Value_Store {
 public:
  // The process-wide store. Open() must have succeeded before it is used by the game.
  static Key_Value_Store& Ins();

  // Opens (creating if absent) the store file. A file that is not a store is refused and left
  // untouched: returns false and sets error().
  bool Open(const std::string& file_path);
  // An in-memory store, for tests.
  bool Open_In_Memory();
  void Close();
  bool is_open() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }
  // Why the last Set_String failed, as SQLite puts it; "" after one that landed.
  const std::string& write_error() const { return write_error_; }
  const std::string& path() const { return path_; }

  bool Has_Key(const std::string& key) const;
  std::string Get_String(const std::string& key, const std::string& default_value = "") const;
  std::optional<std::string> Get(const std::string& key) const;
  // Returns false (and logs) when the write failed; the old value is then kept.
  bool Set_String(const std::string& key, const std::string& value);
  bool Delete_Key(const std::string& key);
  bool Delete_All();
  // Writes a consistent copy of the open store to `file_path` (a store file of its own, replacing what
  // is there); false with error() set when it could not.
  bool Copy_To(const std::string& file_path);

  // The default file: $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, with the name the game
  // gives (its own folder and file, as "game/save.db").
  static void Set_Default_Name(std::string name);
  static std::string Default_Path();

  ~Key_Value_Store();

 private:
  Key_Value_Store() = default;
  sqlite3* db_ = nullptr;
  std::string error_;
  std::string write_error_;
  std::string path_;
};
