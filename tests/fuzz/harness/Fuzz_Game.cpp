#include "fuzz/harness/Fuzz_Game.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "battle/Game_Manager.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/core/Date_Time.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/App.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "menus/Start_UI_Root.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "support/Reset_For_Tests.h"

namespace {
constexpr float DT = 1.0f / 64.0f;
// An evening in the week of a sign-in: the factory, the evening store and the chests all have a clock.
const Date_Time CLOCK = *Date_Time::Parse_Iso8601("2026-12-24T18:30:00");
}  // namespace

void Fuzz_Game::Prepare() {
  // No window, no sound card, and no time server beyond loopback: the fuzz programs run without
  // the tests' main, which sets the same.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("BUZZOFF_TIME_SERVERS", "127.0.0.1:9", 0);
  Log::Set_Sink([](Log::Level, std::string_view) {});
  Mount("");
  Localization::Ins().Clear();
  Localization::Ins().Load_Folder(std::string(BUZZOFF_SOURCE_DATA_DIR) + "/lang");
  Localization::Ins().Set_Language("English");
  App::Ins().Set_Audio_Device(std::make_unique<Null_Audio_Device>());
  Date_Time::Set_Utc_Now_Override(CLOCK);
  Date_Time::Set_Local_Offset_Override(0);
  Reset(true);
}

void Fuzz_Game::Unload() {
  Screen_Manager::Ins().Unload_All();
  Timer_Service::Ins().Cancel_All();
  Tween_Engine::Ins().Kill_All();
}

void Fuzz_Game::Reset(bool reload_rules) {
  Unload();
  if (reload_rules) Reset_For_Tests();
  Key_Value_Store::Ins().Close();
  Key_Value_Store::Ins().Open_In_Memory();
  Game_Manager::Stage_Index = "1";
  Game_Manager::Is_Tutorial = false;
  Game_Manager::Is_Endless = false;
  Game_Manager::Is_One_Blood = false;
  Game_Manager::Is_Double_Hp = false;
  Game_Manager::Is_Double_Amount = false;
  Game_Manager::Is_Blind = false;
  Game_Manager::Auto_Enter_Stage = true;
  Start_UI_Root::Is_Login = false;
  Game_Timer::Reset();
  Time::Reset();
  Random::Ins().Seed(1);
}

Fuzz_Game::Round::~Round() { Unload(); }

void Fuzz_Game::Start_Network_Clock() { Game_Timer::Set_Manual_Clock(CLOCK); }

void Fuzz_Game::Mount(const std::string& first) {
  // The build's generated art without its sounds: a root holding only a link to the art folder.
  static const std::string art_root = [] {
    const std::string root = Scratch_Dir() + "/art_root";
    std::filesystem::create_directories(root);
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::string(BUZZOFF_BUILD_DATA_DIR) + "/art", root + "/art", ec);
    return root;
  }();
  std::vector<std::string> roots;
  if (!first.empty()) roots.push_back(first);
  roots.emplace_back(BUZZOFF_SOURCE_DATA_DIR);
  roots.push_back(art_root);
  Resources::Ins().Set_Roots(roots);
}

void Fuzz_Game::Step(int frames) {
  for (int i = 0; i < frames; ++i) App::Ins().Step(DT);
}

bool Fuzz_Game::Visit_Main_Menu() {
  std::string error;
  if (!Screen_Manager::Ins().Load_Screen_Now("start", error)) return false;
  Step(2);
  Start_UI_Root* menu = Start_UI_Root::Ins();
  if (!menu) return false;
  for (size_t i = 0; i < Start_UI_Root::WINDOW_COUNT && i < menu->window_menus.size(); ++i) {
    menu->Show_Menu(static_cast<Start_UI_Root::Menu_Index>(i));
    Step(2);
    menu->Close_Menu();
    Step(1);
  }
  return true;
}

bool Fuzz_Game::Play_Battle(const std::string& stage, int frames) {
  Game_Manager::Stage_Index = stage;
  std::string error;
  if (!Screen_Manager::Ins().Load_Screen_Now("game", error)) return false;
  Step(frames);
  return true;
}

const std::string& Fuzz_Game::Scratch_Dir() {
  // Never destroyed: the exit handler that removes the folder runs after the static destructors.
  static const std::string* const dir = [] {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::error_code ec;
    // libFuzzer ends its processes without the exit handlers when an input crashes or a fork-mode job
    // is over: the folders of processes that are gone are swept here.
    const std::string prefix = "buzzoff-fuzz-";
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
      if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
    const std::filesystem::path path = temp / (prefix + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Scratch_Dir(), ec);
    });
    return new std::string(path.string());
  }();
  return *dir;
}

void Fuzz_Game::Write_File(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
