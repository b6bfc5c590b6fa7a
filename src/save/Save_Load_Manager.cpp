#include "save/Save_Load_Manager.h"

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
    if (!loaded) save_unreadable_ = true;
  }
  if (!loaded) {
    load_error_ = "Save: the stored progress cannot be read (" + error + ")";
    Log::Error(load_error_);
    return false;
  }
  load_error_.clear();
  save_unreadable_ = false;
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
