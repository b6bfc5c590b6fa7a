/*
 * Puts process-wide state back to its starting point by dropping singleton instances and
 * overwriting static fields, so one test cannot see what another left. Each piece is named by
 * hand, so new static state in these classes needs its own line here.
 */
#include "support/Reset_For_Tests.h"

#include "rules/Csv_Data.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/clock/Game_Timer.h"
#include "services/clock/NetworkTime.h"
#include "services/config/Game_Settings.h"
#include "services/config/Init_Game.h"

void Reset_For_Tests() {
  Define::SAVE_AREA = Rect();
  Define::CREATE_AREA = Rect();
  Rule::Csv_Data::value_index.clear();
  Sys_Data::instance.reset();
  // The error text is a static of its own, so dropping the instance does not clear it.
  Sys_Data::error_.clear();
  Game_Data::instance.reset();
  Game_Data::store_draw = nullptr;
  Configure_Data::instance.reset();
  Save_Load_Manager::instance.reset();
  Game_Timer::Reset();
  NetworkTime::instance.reset();
  Game_Settings::instance.reset();
  House_Video_Client::Override_Fill(std::nullopt);
  Init_Game::DDgo = nullptr;
  Init_Game::hooks = {};
  Init_Game::has_run = false;
  Init_Game::start_error.clear();
}
