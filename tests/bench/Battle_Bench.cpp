// A crowded battle on the real battle screen: the cost of one frame's updates without drawing (with
// 25 and with 500 mosquitoes, 60 effects and floating numbers), and of one drawn frame offscreen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/render/Render_System.h"
#include "engine/scene/App.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Sys_Data.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Reset_For_Tests.h"
#include "services/House_Video_Client.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;
constexpr int EFFECTS = 60;

// Sets up a stage-20 battle with `mosquitoes` on the field that never run out and never end it.
bool Crowded_Battle(int mosquitoes, std::string& error) {
  Screen_Manager::Ins().Unload_All();
  Reset_For_Tests();
  Log::Set_Sink([](Log::Level, std::string_view) {});  // the empty video slot complains every retry
  Key_Value_Store::Ins().Close();
  Key_Value_Store::Ins().Open_In_Memory();
  Localization::Ins().Clear();
  for (const std::string& root : Resources::Ins().roots()) Localization::Ins().Load_Folder(root + "/lang");
  Localization::Ins().Set_Language("English");
  App::Ins().Set_Audio_Device(std::make_unique<Null_Audio_Device>());
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Never);  // no pre-battle offer
  Configure_Data::Ins().new_data();
  Game_Data::New_Data();
  Random::Ins().Seed(1);
  Game_Manager::Stage_Index = "20";
  if (!Screen_Manager::Ins().Load_Screen_Now("game", error)) return false;
  Game_Manager* gm = Game_Manager::Ins();
  for (int i = 0; i < 10 && !gm->is_game_start; ++i) App::Ins().Step(FRAME);
  if (!gm->is_game_start) {
    error = "the battle did not start";
    return false;
  }
  const Rule::Stage_Data& stage = Sys_Data::Ins().Stage.at("20");
  gm->create_timer = 1e9f;  // no regular waves: the field stays as built
  for (int i = 0; i < mosquitoes; ++i) gm->Add_Mosquito(stage, i % 2 ? "Africa_1" : "India_2");
  gm->blood = gm->blood_limit = 1 << 30;
  return true;
}

int Active_Effects(const Game_Manager& gm) {
  int n = 0;
  for (const Effect* e : gm.effect_list)
    if (e && e->node()->active_self()) ++n;
  return n;
}

// Keeps the screen as busy as a real fight: effects and floating numbers replaced as they finish.
void Keep_Busy(Game_Manager& gm) {
  for (int n = Active_Effects(gm); n < EFFECTS; ++n) {
    const Vec3 at(Random::Ins().Range(-250.0f, 250.0f), Random::Ins().Range(-300.0f, 400.0f), 0);
    gm.Add_Effect(false, at, Vec3(), Vec3(60, 60, 1), n % 2 ? "hand_attack" : "normal_dead", nullptr, nullptr, {});
    if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->Show_Normal_Damage_Text(at.xy(), 12, 1.0f);
  }
}

void Battle_Frame(benchmark::State& state, int mosquitoes) {
  std::string error;
  if (!Crowded_Battle(mosquitoes, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Game_Manager& gm = *Game_Manager::Ins();
  for (auto _ : state) {
    Keep_Busy(gm);
    App::Ins().Step(FRAME);
  }
  state.counters["mosquitoes"] = static_cast<double>(gm.total_alive);
  Screen_Manager::Ins().Unload_All();
}
BENCHMARK_CAPTURE(Battle_Frame, 25_mosquitoes, 25)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Battle_Frame, 500_mosquitoes, 500)->Unit(benchmark::kMicrosecond);

void BM_Battle_Drawn_Frame_Software(benchmark::State& state) {
  std::string error;
  Render_Config config;
  config.backend = Render_Config::Backend::Offscreen;
  if (!Render_System::Ins().Init(config, error) || !Crowded_Battle(25, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Game_Manager& gm = *Game_Manager::Ins();
  Keep_Busy(gm);
  App::Ins().Step(FRAME);
  for (auto _ : state) Render_System::Ins().Render_Frame(Screen_Manager::Ins().Roots());
  Screen_Manager::Ins().Unload_All();
  Render_System::Ins().Shutdown();
}
BENCHMARK(BM_Battle_Drawn_Frame_Software)->Unit(benchmark::kMillisecond);
}  // namespace
