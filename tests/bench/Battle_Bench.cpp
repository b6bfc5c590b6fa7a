// A crowded battle on the real battle screen: the cost of one frame's updates without drawing (with
// 25 and with 500 mosquitoes, 60 effects and floating numbers), and of one drawn frame offscreen. The
// aim of an area item over crowds of 25 to 2000, and the worst frame of whole stages that use every item.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Bench_Battle.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Area.h"
#include "engine/render/Render_System.h"
#include "engine/runtime/App.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"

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

// At the window sizes given as the arguments (width, height): the phone's own and two desktop monitors.
void BM_Battle_Drawn_Frame_Software(benchmark::State& state) {
  std::string error;
  Render_Config config;
  config.backend = Render_Config::Backend::Offscreen;
  config.window_width = static_cast<int32_t>(state.range(0));
  config.window_height = static_cast<int32_t>(state.range(1));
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
BENCHMARK(BM_Battle_Drawn_Frame_Software)
    ->Args({640, 1136})
    ->Args({1920, 1080})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

// The hand and these four items in the equipment, at level 5 with plenty in storage.
std::vector<std::string> equipment;
void Equip() {
  Game_Data& d = Game_Data::Ins();
  d.Equip_List = {"Hand"};
  for (const std::string& key : equipment) {
    d.Skill_Lv[key] = 4;
    d.Skill_Storage[key] = 1000;
    d.Skill_Lock[key] = true;
    d.Equip_List.push_back(key);
  }
}

// One aim of the Firework over a crowd spread across the spawn area, as the stage's waves place it.
void BM_Area_Aim(benchmark::State& state) {
  std::string error;
  equipment = {"Firework", "NoUse", "NoUse", "NoUse"};
  Game_Manager* gm = Bench_Battle::Start("20", false, Equip, error);
  auto* item = gm ? dynamic_cast<Skill_Area*>(gm->skill_list[1]) : nullptr;
  if (!item) {
    state.SkipWithError(gm ? "no area item in slot 1" : error.c_str());
    return;
  }
  gm->create_timer = 1e9f;
  const Rule::Stage_Data& stage = Sys_Data::Ins().Stage.at("20");
  while (gm->total_alive < state.range(0)) gm->Add_Mosquito(stage, "Normal_1");
  for (auto _ : state) item->Aim();
  state.counters["mosquitoes"] = static_cast<double>(gm->total_alive);
  Screen_Manager::Ins().Unload_All();
}
BENCHMARK(BM_Area_Aim)->Arg(25)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Story stage 20 played to its end once with each group of items, every item used the moment it is
// ready and a mosquito struck down about five times a second. The counter is the slowest frame's update
// (not drawn): the first use of an item or a kind must not stall the battle. Run it on its own, as the
// first battle of the process, to see that first use.
void BM_Stage_Worst_Frame_Every_Item(benchmark::State& state) {
  const std::vector<std::vector<std::string>> groups = {{"Swatter", "Firework", "Plaster", "Chili_Oil"},
                                                        {"Scent_Bag", "Coffee", "Nunchucks", "Closestool"},
                                                        {"Electric_Racket", "Dry_Ice", "Vacuum_Cleaner", "Gas_Tank"},
                                                        {"Mosquito_Net", "NoUse", "NoUse", "NoUse"}};
  double worst_ms = 0;
  int64_t frames = 0, kills = 0;
  for (auto _ : state) {
    for (const std::vector<std::string>& group : groups) {
      std::string error;
      equipment = group;
      Game_Manager* gm = Bench_Battle::Start("20", false, Equip, error);
      if (!gm) {
        state.SkipWithError(error.c_str());
        return;
      }
      gm->blood = gm->blood_limit = 1 << 30;
      for (int frame = 0; !gm->is_game_end && frame < 60 * 60 * 10; ++frame) {
        for (int32_t slot = 1; slot < Define::EQUIP_COUNT; ++slot)
          if (Skill* s = gm->skill_list[slot]; s && s->Can_Use()) gm->Do_Skill(slot);
        if (frame % 12 == 0) {
          for (Mosquito* m : gm->Live_Mosquitoes()) {
            if (m->hp <= 0 || m->summon_timer > 0) continue;
            m->Lose_Hp(m->hp + 1, "Hand", false);
            break;
          }
        }
        const auto start = std::chrono::steady_clock::now();
        App::Ins().Step(FRAME);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst_ms = std::max(worst_ms, took.count());
        ++frames;
      }
      kills += gm->kills_count;
      if (!gm->is_game_end) state.SkipWithError("the stage did not end");
      Screen_Manager::Ins().Unload_All();
    }
  }
  state.counters["worst_frame_ms"] = worst_ms;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["kills"] = static_cast<double>(kills);
}
BENCHMARK(BM_Stage_Worst_Frame_Every_Item)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
