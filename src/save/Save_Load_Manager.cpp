/*
 * Moves the progress and the settings between memory and the key-value store as JSON text. The
 * progress calls share one flag, save_unreadable_: a load that cannot parse the stored text raises
 * it, and Save_Game then writes nothing until a successful load, Clean_All or
 * Back_Up_And_Start_New lowers it. Save_Game also parses its own text before storing it. The
 * settings go through the same templates without that flag.
 */
#include "save/Save_Load_Manager.h"

#include <cstdio>

#include "engine/core/Date_Time.h"
#include "engine/core/Log.h"
#include "rules/Define.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Repair.h"

namespace {
// Walks a record's fields beside the JSON of its read-back copy and keeps the first name whose
// value changed on the way, for the log.
struct First_Difference {
  // Both sides are compared as JSON, so one operator serves fields of different types.
  const JsonHelper::Json read_back;
  std::string differs;
  template <class F>
  void operator()(const char* name, const F& field) {
    if (differs.empty() && read_back.at(name) != JsonHelper::To_Json(field)) differs = name;
  }
};
}  // namespace

Save_Load_Manager& Save_Load_Manager::Ins() {
  if (!instance) instance = std::make_unique<Save_Load_Manager>();
  return *instance;
}

bool Save_Load_Manager::Save_Game() {
  if (save_unreadable_) {
    Log::Error("Save: not written, the stored progress could not be read and is kept as it is");
    return false;
  }
  // The stamp goes in before the text is made, so the stored text carries it.
  Game_Data& data = Game_Data::Ins();
  if (clock_) {
    if (const std::optional<Date_Time> now = clock_()) data.Last_Save_Time = *now;
  }
  // This same string is both checked and written, so the check holds for what reaches the store.
  const std::string text = JsonHelper::SerializeObject(data);
  // A text that would not load back as this record must not replace one that does.
  const std::string mismatch = Read_Back_Mismatch(text, data);
  if (!mismatch.empty()) {
    Log::Error("Save: not written, the progress text does not read back (" + mismatch +
               "); the stored progress is kept");
    return false;
  }
  return Key_Value_Store::Ins().Set_String(Define::SAVE_NAME, text);
}

std::string Save_Load_Manager::Read_Back_Mismatch(const std::string& text, const Game_Data& data) {
  std::string error;
  const std::optional<Game_Data> back = JsonHelper::DeserializeJsonToObject<Game_Data>(text, &error);
  if (!back) return error;
  // Record equality decides the outcome; the field walk below merely finds a name for the log. "a
  // value" covers records that differ although no visited field shows it in JSON.
  if (*back == data) return "";
  First_Difference compare{JsonHelper::To_Json(*back), {}};
  Game_Data::Visit_Fields(data, compare);
  return (compare.differs.empty() ? std::string("a value") : compare.differs) + " reads back different";
}

bool Save_Load_Manager::Load_Game() {
  std::string error;
  std::optional<Game_Data> loaded;
  // A missing key is a failed load too, but it leaves save_unreadable_ alone: there is no old text
  // to protect, so a new game may be saved.
  if (!Key_Value_Store::Ins().Has_Key(Define::SAVE_NAME)) {
    error = "there is no stored progress";
  } else {
    loaded = GetObject<Game_Data>(Define::SAVE_NAME, &error);
    if (!loaded) save_unreadable_ = true;
  }
  if (!loaded) {
    load_error_ = "Save: the stored progress cannot be read (" + error + ")";
    Log::Error(load_error_);
    return false;
  }
  load_error_.clear();
  save_unreadable_ = false;
  // The record in use is replaced after parsing has succeeded, which is why a failed load leaves
  // it unchanged. Repair comes last because it expects a record already completed from the rules.
  Game_Data::Override_Data(std::move(*loaded));
  Game_Data::Ins().Complete_From_Rules();
  Save_Repair::Repair(Game_Data::Ins());
  return true;
}

bool Save_Load_Manager::Save_Configure() { return saveObject(Define::CONFIGURE_NAME, Configure_Data::Ins()); }

bool Save_Load_Manager::Load_Configure() {
  if (!Key_Value_Store::Ins().Has_Key(Define::CONFIGURE_NAME)) {
    Configure_Data::Ins().new_data();
    return Save_Configure();
  }
  std::string error;
  std::optional<Configure_Data> loaded = GetObject<Configure_Data>(Define::CONFIGURE_NAME, &error);
  if (!loaded) {
    // The stored text stays; this run plays with the first-run volumes.
    Log::Error("Option: the stored settings cannot be read (" + error + ")");
    Configure_Data::Ins().new_data();
    return false;
  }
  Configure_Data::override_data(std::move(*loaded));
  return true;
}

// Backups made by Back_Up_And_Start_New live in the same store, so they are deleted as well.
bool Save_Load_Manager::Clean_All() {
  save_unreadable_ = false;
  load_error_.clear();
  return Key_Value_Store::Ins().Delete_All();
}

std::string Save_Load_Manager::Free_Backup_Key() {
  const Date_Time now = Date_Time::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string base = BACKUP_PREFIX + std::string(stamp);
  std::string key = base;
  // At 14:07:09 on 5 March 2024 the key is Save_Backup_20240305T140709; if that is taken, _2 is
  // tried, then _3, so an earlier backup is not overwritten.
  for (int n = 2; Key_Value_Store::Ins().Has_Key(key); ++n) key = base + "_" + std::to_string(n);
  return key;
}

Save_Load_Manager::Backup_Result Save_Load_Manager::Back_Up_And_Start_New() {
  Backup_Result result;
  // Without this guard a call at the wrong moment would replace a readable progress with a new
  // game.
  if (!save_unreadable_) {
    Log::Error("Save: no unreadable progress to set aside; nothing was changed");
    return result;
  }
  Key_Value_Store& store = Key_Value_Store::Ins();
  const std::optional<std::string> old_text = store.Get(Define::SAVE_NAME);
  const std::string key = Free_Backup_Key();
  if (!old_text || !store.Set_String(key, *old_text)) {
    Log::Error("Save: the unreadable progress could not be copied to " + key + "; nothing was changed");
    return result;
  }
  // Both sides are optionals, so a copy that is missing altogether also counts as different.
  if (store.Get(key) != old_text) {
    // The key was free, so what is there is only the bad copy.
    store.Delete_Key(key);
    Log::Error("Save: the copy of the unreadable progress under " + key + " reads back wrong; nothing was changed");
    return result;
  }
  // Set as soon as the copy is proven, so the caller learns the key even if storing the new game
  // fails below.
  result.backup_key = key;
  Log::Info("Save: the unreadable progress was kept under " + key + "; a new game starts");

  // With the old text safe under its backup key, the new game may go in its place; reading it back
  // proves the stored progress is readable again.
  Game_Data::New_Data();
  // The flag must drop first, or Save_Game would refuse; a failed write raises it again.
  save_unreadable_ = false;
  if (!Save_Game()) {
    save_unreadable_ = true;
    Log::Error("Save: the new game could not be stored; the old progress stays under " + key);
    return result;
  }
  result.new_game_stored = Load_Game();
  if (!result.new_game_stored) Log::Error("Save: the new game does not read back; the old progress stays under " + key);
  return result;
}
