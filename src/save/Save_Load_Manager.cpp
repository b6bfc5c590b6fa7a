/*
 * Moves the progress and settings records between memory and the key-value store, and guards
 * progress that fails to parse. A failed read of existing progress sets save_unreadable_, which
 * makes Save_Game refuse until the store is wiped, a later load succeeds, or the old text has been
 * copied aside. Settings have no such guard and fall back to first-run values.
 */
#include "save/Save_Load_Manager.h"

#include <cstdio>

#include "engine/core/Date_Time.h"
#include "engine/core/Log.h"
#include "rules/Define.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "services/Game_Timer.h"

Save_Load_Manager& Save_Load_Manager::Ins() {
  if (!instance) instance = std::make_unique<Save_Load_Manager>();
  return *instance;
}

bool Save_Load_Manager::Save_Game() {
  if (save_unreadable_) {
    Log::Error("Save: not written, the stored progress could not be read and is kept as it is");
    return false;
  }
  // Stamped before serializing so the written text carries it; without an update time the previous
  // stamp stays.
  if (Game_Timer::Has_Update_Time) Game_Data::Ins().Last_Save_Time = Game_Timer::GameTimer;
  return saveObject(Define::SAVE_NAME, Game_Data::Ins());
}

bool Save_Load_Manager::Load_Game() {
  std::string error;
  std::optional<Game_Data> loaded;
  if (!Key_Value_Store::Ins().Has_Key(Define::SAVE_NAME)) {
    error = "there is no stored progress";
  } else {
    loaded = GetObject<Game_Data>(Define::SAVE_NAME, &error);
    // Only text that exists but fails to parse blocks saving; a missing key also returns false,
    // yet leaves the first save possible.
    if (!loaded) save_unreadable_ = true;
  }
  if (!loaded) {
    load_error_ = "Save: the stored progress cannot be read (" + error + ")";
    Log::Error(load_error_);
    return false;
  }
  load_error_.clear();
  save_unreadable_ = false;
  // Parsing went into a separate object, so the record in use is replaced only after full success.
  // Completion must follow, as it works on the record now in use.
  Game_Data::Override_Data(std::move(*loaded));
  Game_Data::Ins().Complete_From_Rules();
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
  // If the base key is taken, tries base_2, then base_3 and so on, so two backups within one
  // second do not overwrite each other.
  for (int n = 2; Key_Value_Store::Ins().Has_Key(key); ++n) key = base + "_" + std::to_string(n);
  return key;
}

Save_Load_Manager::Backup_Result Save_Load_Manager::Back_Up_And_Start_New() {
  Backup_Result result;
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
  // Compares optionals, so a copy that is missing altogether also counts as wrong.
  if (store.Get(key) != old_text) {
    // The key was free, so what is there is only the bad copy.
    store.Delete_Key(key);
    Log::Error("Save: the copy of the unreadable progress under " + key + " reads back wrong; nothing was changed");
    return result;
  }
  // Set before the new game is stored, so callers learn where the old text is even if a later step
  // fails.
  result.backup_key = key;
  Log::Info("Save: the unreadable progress was kept under " + key + "; a new game starts");

  // With the old text safe under its backup key, the new game may go in its place; reading it back
  // proves the stored progress is readable again.
  Game_Data::New_Data();
  // Save_Game refuses while this flag is set, so it has to be cleared first; a failed write sets
  // it again to keep the refusal in force.
  save_unreadable_ = false;
  if (!Save_Game()) {
    save_unreadable_ = true;
    Log::Error("Save: the new game could not be stored; the old progress stays under " + key);
    return result;
  }
  // Load_Game sets the flag again itself if the text just written does not parse.
  result.new_game_stored = Load_Game();
  if (!result.new_game_stored) Log::Error("Save: the new game does not read back; the old progress stays under " + key);
  return result;
}
