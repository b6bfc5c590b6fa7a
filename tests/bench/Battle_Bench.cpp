// A crowded battle on the real battle screen: the cost of one frame's updates without drawing (with
// 25 and with 500 mosquitoes, 60 effects and floating numbers), and of one drawn frame offscreen.

#include <benchmark/benchmark.h>

#include <string>

#include "Bench_Battle.h"
#include "battle/Game_Manager.h"
#include "engine/render/Render_System.h"
#include "engine/scene/App.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Sys_Data.h"

namespace {
using Bench_Battle::FRAME;
constexpr int EFFECTS = 60;

// Sets up a stage-20 battle with `mosquitoes` on the field that never run out and never end it.
bool Crowded_Battle(int mosquitoes, std::string& error) {
  Game_Manager* gm = Bench_Battle::Start("20", false, nullptr, error);
  if (!gm) return false;
  const Rule::Stage_Data& stage = Sys_Data::Ins().Stage.at("20");
  gm->create_timer = 1e9f;  // no regular waves: the field stays as built
  for (int i = 0; i < mosquitoes; ++i) gm->Add_Mosquito(stage, i % 2 ? "Africa_1" : "India_2");
  gm->blood = gm->blood_limit = 1 << 30;
  return true;
}

void Keep_Busy(Game_Manager& gm) { Bench_Battle::Keep_Busy(gm, EFFECTS); }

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
