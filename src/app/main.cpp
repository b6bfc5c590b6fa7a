// Buzz Off: start-up from the command line, the back end choice, the first screen.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Source_Revision.h"
#include "app/Command_Line.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/Campaign_Autoplayer.h"
#include "battle/Game_Manager.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/runtime/App.h"
#include "engine/scene/Screen_Manager.h"
#include "menus/ShowFPS.h"
#include "menus/Start_UI_Root.h"
#include "rules/Sys_Data.h"
#include "services/ads/House_Video_Client.h"
#include "services/clock/Game_Timer.h"
#include "services/config/Engine_Values.h"
#include "services/config/Game_Settings.h"
#include "services/config/Init_Game.h"
#include "startup/Service_Hooks.h"
#include "windows/Save_Alert.h"

namespace {
constexpr const char* FIRST_SCREEN = "cover";
// Where a campaign on its own clock starts without --clock: a weekday morning.
constexpr const char* CAMPAIGN_CLOCK_START = "2026-12-01T09:00:00";

// The battle reads its choice from the same static fields the stage map sets.
void Start_Stage(const Command_Line& cl) {
  Game_Manager::Stage_Index = std::to_string(*cl.stage);
  Game_Manager::Is_Tutorial = false;
  Game_Manager::Is_Endless = false;
  Game_Manager::Is_Double_Amount = cl.double_amount;
  Game_Manager::Is_Double_Hp = cl.double_hp;
  Game_Manager::Is_Blind = cl.blind;
  Game_Manager::Is_One_Blood = cl.one_blood;
  Screen_Manager::Ins().Load_Screen("game");
}
void Start_Endless() {
  Game_Manager::Stage_Index = Game_Manager::Endless_Stage_Key(1);
  Game_Manager::Is_Tutorial = false;
  Game_Manager::Is_Endless = true;
  Game_Manager::Is_Double_Amount = false;
  Game_Manager::Is_Double_Hp = false;
  Game_Manager::Is_Blind = false;
  Game_Manager::Is_One_Blood = false;
  Screen_Manager::Ins().Load_Screen("game");
}
}  // namespace

int main(int argc, char** argv) {
  Command_Line cl;
  std::string error;
  if (!Command_Line::Parse(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
    std::fprintf(stderr, "buzzoff: %s\n%s", error.c_str(), Command_Line::Usage().c_str());
    return 2;
  }
  if (cl.show_help) {
    std::printf("%s", Command_Line::Usage().c_str());
    return 0;
  }
  if (cl.show_version) {
    std::printf("buzzoff %s (source revision %s)\n", BUZZOFF_VERSION, BUZZOFF_SOURCE_REVISION);
    return 0;
  }
  Log::Set_Quiet(cl.headless);
  if (cl.seed) Random::Ins().Seed(*cl.seed);
  if (cl.ad_fill) House_Video_Client::Override_Fill(*cl.ad_fill);
  if (!cl.profile.empty() && !Game_Settings::Ins().Choose_Autoplay_Profile(cl.profile, error)) {
    Log::Error(error);
    return 2;
  }

  const std::string store_path = cl.data_dir.empty() ? Key_Value_Store::Default_Path() : cl.data_dir + "/save.db";
  if (!Key_Value_Store::Ins().Open(store_path)) {
    Log::Error("cannot open the save store: " + Key_Value_Store::Ins().error());
    return 1;
  }
  if (!Localization::Ins().Load_Roots(Resources::Ins().roots())) return 1;
  if (!cl.language.empty()) {
    const auto languages = Localization::Ins().Languages();
    if (std::find(languages.begin(), languages.end(), cl.language) == languages.end()) {
      Log::Error("unknown language \"" + cl.language + "\"");
      return 2;
    }
  }

  App_Config config;
  config.headless = cl.headless;
  config.frames = cl.frames;
  if (cl.fixed_dt) {
    config.fixed_dt = *cl.fixed_dt;
    config.use_fixed_dt = true;
  }
  config.screenshot = cl.screenshot;
  config.window_width = cl.window_width;
  config.window_height = cl.window_height;
  // The command line forces the full screen; otherwise the player's last choice of F11 holds.
  config.fullscreen = cl.fullscreen || Game_Settings::Stored_Fullscreen();
  config.title = Engine_Values::TITLE;
  App& app = App::Ins();
  if (!app.Init(config, error)) {
    Log::Error(error);
    return 1;
  }
  // Clips name their sprites; a clip that names a missing picture fails start-up, not a battle.
  // Only the file's presence is checked: decoding every picture here would double the start-up time.
  Animator::sprite_exists = [](const std::string& name) {
    return Sprite_Registry::Ins().Has(name) || Resources::Ins().Find("art/" + name, {".png"}).has_value();
  };
  if (!Animation_Library::Ins().Load_All()) {
    app.Shutdown();
    return 1;
  }
  Game_Settings::Keep_Fullscreen_Choice();
  Install_Service_Hooks();
  app.Add_Quit_Service(&Start_UI_Root::On_App_Quit);
  Start_UI_Root::Show_Dev_Tools = cl.dev;
  if (cl.show_fps) ShowFPS::Attach_Overlay();
  if (cl.autoplay_campaign && cl.hours_per_stage && !cl.clock)
    cl.clock = Date_Time::Parse_Iso8601(CAMPAIGN_CLOCK_START)->With_Kind(Date_Time::Kind::Local);
  if (cl.clock) Game_Timer::Set_Manual_Clock(*cl.clock);
  // Rules that parse but lack what the screens look up are refused here, before any screen can trip
  // over the gap; the title then explains them as it does unreadable rules.
  Sys_Data::Require_Game_Keys();
  int status = 1;
  if (Screen_Manager::Ins().Load_Screen_Now(FIRST_SCREEN, error)) {
    // Start-up picks its default language; the player's choice on the command line wins.
    if (!cl.language.empty()) Localization::Ins().Set_Language(cl.language);
    // A start-up fault (unreadable rules or progress) keeps the player on the title, which explains it
    // and offers what can be done; no battle starts over it. A headless run has nobody to read the
    // title, so it says what went wrong and ends, unless it was asked for a picture of that title.
    const bool picture_of_title = !cl.screenshot.empty() && cl.frames >= 0 && !cl.autoplay && !cl.autoplay_campaign;
    const bool fault = !Init_Game::Start_Error().empty();
    if (fault && cl.headless && !picture_of_title) {
      std::fprintf(stderr, "buzzoff: cannot start: %s\n", Init_Game::Start_Error().c_str());
    } else {
      if (!fault) {
        if (cl.autoplay_campaign)
          Campaign_Autoplayer::Enable({cl.until_stage, cl.summary, cl.hours_per_stage.value_or(0), cl.snapshot_dir});
        else if (cl.autoplay) Autoplayer::Enable(cl.summary);
        if (cl.stage) Start_Stage(cl);
        if (cl.endless) Start_Endless();
      }
      status = app.Run();
      // A script that promised an end (a summary, a campaign's goal) and ran out of frames first did
      // not do its job, whatever its summary says.
      const bool owes_an_end = cl.autoplay_campaign || !cl.summary.empty();
      if (status == 0 && owes_an_end && !app.quitting() && !fault) {
        std::fprintf(stderr, "buzzoff: the frame budget of %lld frames ran out before the scripted run ended\n",
                     static_cast<long long>(cl.frames));
        status = 1;
      }
      // Without rules there was no game to play, whatever the player did on the title; a headless run
      // that only pictured a fault still failed.
      if (!Sys_Data::load_error().empty() || (cl.headless && fault)) status = 1;
      // Progress the player was told could not be saved is not a clean end either.
      if (status == 0 && Save_Alert::Any_Failed()) status = 1;
    }
  }
  app.Shutdown();
  Key_Value_Store::Ins().Close();
  return status;
}
