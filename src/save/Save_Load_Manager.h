#pragma once
// Stores the progress ("Save") and settings ("Option") as JSON in the key-value store and reads them
// back. A stored progress that cannot be read is reported and left alone, written over only once a
// checked copy of it is kept under a backup key.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Date_Time.h"
#include "engine/platform/Key_Value_Store.h"
#include "rules/JsonHelper.h"
#include "rules/Ordered_Map.h"

class Game_Data;

class Save_Load_Manager {
 public:
  static Save_Load_Manager& Ins();

  // Progress changes made in the main menu since the last batched write.
  int32_t Need_Save_Count = 0;

  // What a save is stamped with: the game clock while it is from the network, nullopt otherwise (the
  // stamp then stays as it was). The clock lives above the save and hands itself in as the program starts.
  using Clock = std::optional<Date_Time> (*)();
  static void Set_Clock(Clock clock) { clock_ = clock; }

  // Stamps Last_Save_Time with the clock when it has a time, then writes "Save". Refused
  // (false) while the stored progress is one that could not be read, and when the text made of the
  // record would not read back as the same record: then the stored text stays and an error is logged.
  bool Save_Game();
  // Reads "Save" into the record in use, completes it for the current rules and repairs what the
  // rules and the windows cannot handle (Save_Repair). On failure the record in use is unchanged,
  // the stored text untouched, and load_error() says why.
  bool Load_Game();
  bool Save_Configure();
  // Reads "Option"; on the first run gives the settings their first values and writes them.
  bool Load_Configure();
  // Deletes every key of the store: the next start makes a new game and first settings.
  bool Clean_All();

  static constexpr const char* BACKUP_PREFIX = "Save_Backup_";
  struct Backup_Result {
    std::string backup_key;  // where the old text is kept; "" when no good copy could be made
    bool new_game_stored = false;
  };
  // Sets an unreadable progress aside: copies its text under a free key "Save_Backup_<local time>"
  // and reads the copy back; only a faithful copy lets a new game be made and stored in its place,
  // which ends the refusal to save. When the copy fails nothing else is written.
  Backup_Result Back_Up_And_Start_New();

  const std::string& load_error() const { return load_error_; }
  // The stored progress could not be read; saving the progress is refused until Clean_All or
  // Back_Up_And_Start_New.
  bool is_save_unreadable() const { return save_unreadable_; }

  template <class T>
  bool saveObject(const std::string& key, const T& obj) {
    return Key_Value_Store::Ins().Set_String(key, JsonHelper::SerializeObject(obj));
  }
  template <class T>
  std::optional<T> GetObject(const std::string& key, std::string* error = nullptr) const {
    return JsonHelper::DeserializeJsonToObject<T>(Key_Value_Store::Ins().Get_String(key), error);
  }
  template <class T>
  std::optional<std::vector<T>> GetList(const std::string& key, std::string* error = nullptr) const {
    return JsonHelper::DeserializeJsonToList<T>(Key_Value_Store::Ins().Get_String(key), error);
  }
  template <class T>
  std::optional<Ordered_Map<T>> GetDictionary(const std::string& key, std::string* error = nullptr) const {
    return JsonHelper::DeserializeJsonToDictionary<T>(Key_Value_Store::Ins().Get_String(key), error);
  }

 private:
  friend void Reset_For_Tests();
  static std::string Free_Backup_Key();
  // "" when `text` reads back as `data`; else what went wrong.
  static std::string Read_Back_Mismatch(const std::string& text, const Game_Data& data);
  static inline std::unique_ptr<Save_Load_Manager> instance;
  static inline Clock clock_ = nullptr;

  std::string load_error_;
  bool save_unreadable_ = false;
};
