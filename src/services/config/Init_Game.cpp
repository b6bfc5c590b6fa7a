#include "services/config/Init_Game.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Sys_Data.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "save/Utils.h"

REGISTER_COMPONENT(Init_Game)

void Init_Game::Set_Service_Hooks(Service_Hooks new_hooks) { hooks = std::move(new_hooks); }

void Init_Game::Awake() {
  if (DDgo == nullptr) {
    DDgo = node();
    // A screen's root is owned by its screen and cannot move; the layouts hold the start-up
    // object as a child.
    if (DDgo->parent()) DDgo->Set_Parent(Screen_Manager::Ins().Persistent_Root(), true);
    else Log::Warning("start-up object \"" + DDgo->name() + "\" is a screen root and ends with its screen");
    if (!has_run) {
      has_run = true;
      init_data();
    }
  } else if (DDgo != node()) {
    node()->Destroy();
  }
}

void Init_Game::On_Destroy() {
  if (DDgo == node()) DDgo = nullptr;
}

void Init_Game::init_data() {
  const auto started = std::chrono::steady_clock::now();
  if (hooks.Create_Template_Registry) hooks.Create_Template_Registry();
  if (hooks.Create_Ad_Facade) hooks.Create_Ad_Facade();
  if (!Localization::Ins().Set_Language("简体中文")) Log::Warning("start-up: the term table has no 简体中文 column");

  start_error.clear();
  Sys_Data::Ins();
  if (!Sys_Data::load_error().empty()) start_error = Sys_Data::load_error();

  // A new game, and a save that lost its store, get their assortment from the shop's draw.
  Game_Data::Set_Store_Draw(Utils::Refresh_Store);
  Save_Load_Manager& saves = Save_Load_Manager::Ins();
  // The first run writes its first settings; settings that are there but unreadable are logged and
  // kept, and this run plays with the first ones.
  const bool first_settings = !Key_Value_Store::Ins().Has_Key(Define::CONFIGURE_NAME);
  const bool settings_read = saves.Load_Configure();
  if (first_settings && save_reporter) save_reporter(settings_read, true);
  // A language the player chose in the settings wins over the start-up default; other stored names
  // (older settings kept a placeholder there) leave the default.
  const std::vector<std::string> languages = Localization::Ins().Languages();
  if (std::find(languages.begin(), languages.end(), Configure_Data::Ins().Language) != languages.end())
    Localization::Ins().Set_Language(Configure_Data::Ins().Language);
  if (Key_Value_Store::Ins().Has_Key(Define::SAVE_NAME)) {
    // An unreadable progress is reported and kept; making a new game here would write over it.
    if (!saves.Load_Game() && start_error.empty()) start_error = saves.load_error();
  } else if (start_error.empty()) {
    Game_Data::New_Data();
    // The new game plays on in memory when the store takes no write; the next save point tries again.
    const bool saved = saves.Save_Game();
    if (save_reporter) save_reporter(saved, false);
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Log::Info("start-up took " + std::to_string(seconds) + " s");
}
