/*
 * Hands Init_Game callbacks that reach two singletons and report saves; installing them calls none
 * of them.
 */
#include "startup/Service_Hooks.h"

#include "services/ads/Ad_Manager.h"
#include "services/assets/Prefab_Manager.h"
#include "services/config/Init_Game.h"
#include "windows/Save_Alert.h"

void Install_Service_Hooks() {
  Init_Game::Service_Hooks hooks;
  hooks.Create_Template_Registry = [] { Prefab_Manager::Ins(); };
  hooks.Create_Ad_Facade = [] { Ad_Manager::Ins(); };
  Init_Game::Set_Service_Hooks(std::move(hooks));
  // The second flag chooses whether a failure is reported as settings or progress.
  Init_Game::Set_Save_Reporter([](bool saved, bool settings) {
    Save_Alert::Report(saved, settings ? Save_Alert::What::Settings : Save_Alert::What::Progress);
  });
}
