// A late endless wave on the real battle screen: stage 12 reached through the manager's own waves,
// the field kept at its crowd limit of the stage's kinds, the equipped items used as they come ready
// (their full-screen visuals included) and slaps' effects and numbers on top. The cost of one frame's
// updates without drawing, and of one drawn frame on the offscreen software renderer. And a frame
// after one, ten and thirty minutes of an endless run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bench_Battle.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "engine/render/Render_System.h"
#include "engine/runtime/App.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"

namespace {
using Bench_Battle::FRAME;
constexpr int32_t LATE_STAGE = 12;
constexpr int SLAP_EFFECTS = 20;
constexpr int BUSY_EFFECTS = 60;
// Items whose visuals cover much of the field (gas, cold wind, a blast) and the racket's strikes; no
// healing, which would set the bench's endless blood back to its cap.
const std::vector<std::string> ITEMS = {"Hand", "Gas_Tank", "Dry_Ice", "Electric_Racket", "Firework"};

void Equip_Strong_Items() {
  Game_Data& d = Game_Data::Ins();
  for (const std::string& key : ITEMS) {
    d.Skill_Lv[key] = 4;
    d.Skill_Storage[key] = 1000;
    d.Skill_Lock[key] = true;
  }
  d.Equip_List = ITEMS;
}

// Every mosquito that can be struck down dies.
void Strike_Down(Game_Manager& gm) {
  for (Mosquito* m : gm.Live_Mosquitoes())
    if (m->hp > 0 && m->summon_timer <= 0) m->Lose_Hp(m->hp + 1, "Hand", false);
}

// Endless mode from its first wave, every mosquito struck down the frame it can be, until the wave
// LATE_STAGE begins; from then on nothing spawns by itself and the sleeper cannot lose.
Game_Manager* Late_Endless_Battle(std::string& error) {
  Game_Manager* gm = Bench_Battle::Start(Game_Manager::Endless_Stage_Key(1), true, Equip_Strong_Items, error);
  if (!gm) return nullptr;
  for (int frame = 0; gm->endless_stage_count < LATE_STAGE; ++frame) {
    if (frame > 60 * 60 * 20 || !gm->is_game_start) {
      error = "endless mode stalled before wave " + std::to_string(LATE_STAGE);
      return nullptr;
    }
    Strike_Down(*gm);
    App::Ins().Step(FRAME);
  }
  gm->create_timer = 1e9f;
  gm->blood = gm->blood_limit = 1 << 30;
  return gm;
}

int32_t Item_Uses(const Game_Manager& gm) {
  int32_t n = 0;
  for (const Skill* s : gm.skill_list)
    if (s) n += s->Get_Refill_Count();
  return n;
}

// As crowded as the wave allows, and every item used the moment it is ready.
void Keep_Fighting(Game_Manager& gm) {
  const Rule::Stage_Data& stage = Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index);
  while (gm.total_alive < Define::MAX_BATTLE_COUNT) gm.Add_Mosquito(stage);
  for (int32_t slot = 1; slot < Define::EQUIP_COUNT; ++slot)
    if (Skill* s = gm.skill_list[slot]; s && s->Can_Use()) gm.Do_Skill(slot);
  Bench_Battle::Keep_Busy(gm, SLAP_EFFECTS);
}

void BM_Endless_Late_Wave_Frame(benchmark::State& state) {
  std::string error;
  Game_Manager* gm = Late_Endless_Battle(error);
  if (!gm) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    Keep_Fighting(*gm);
    App::Ins().Step(FRAME);
  }
  state.counters["mosquitoes"] = static_cast<double>(gm->total_alive);
  state.counters["endless_stage"] = static_cast<double>(gm->endless_stage_count);
  state.counters["item_uses"] = static_cast<double>(Item_Uses(*gm));
  Screen_Manager::Ins().Unload_All();
  Game_Manager::Is_Endless = false;
}
BENCHMARK(BM_Endless_Late_Wave_Frame)->Unit(benchmark::kMicrosecond);

// At the window sizes given as the arguments (width, height).
void BM_Endless_Late_Wave_Drawn_Frame_Software(benchmark::State& state) {
  std::string error;
  Render_Config config;
  config.backend = Render_Config::Backend::Offscreen;
  config.window_width = static_cast<int32_t>(state.range(0));
  config.window_height = static_cast<int32_t>(state.range(1));
  Game_Manager* gm = Render_System::Ins().Init(config, error) ? Late_Endless_Battle(error) : nullptr;
  if (!gm) {
    state.SkipWithError(error.c_str());
    Render_System::Ins().Shutdown();
    return;
  }
  // A second into the items' visuals, the field full.
  for (int i = 0; i < 60; ++i) {
    Keep_Fighting(*gm);
    App::Ins().Step(FRAME);
  }
  for (auto _ : state) Render_System::Ins().Render_Frame(Screen_Manager::Ins().Roots());
  state.counters["mosquitoes"] = static_cast<double>(gm->total_alive);
  state.counters["item_uses"] = static_cast<double>(Item_Uses(*gm));
  Screen_Manager::Ins().Unload_All();
  Render_System::Ins().Shutdown();
  Game_Manager::Is_Endless = false;
}
BENCHMARK(BM_Endless_Late_Wave_Drawn_Frame_Software)
    ->Args({640, 1136})
    ->Args({1920, 1080})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

// Endless mode with the bare hand (no item, so no reinforcement stop), every mosquito struck down the
// frame it can be and 60 effects kept busy, for a number of minutes; then the cost of one more such
// frame. A long run leaves tens of thousands of empty pool slots behind: the frame should not notice.
void BM_Endless_Frame_After_Minutes(benchmark::State& state) {
  std::string error;
  Game_Manager* gm = Bench_Battle::Start(
      Game_Manager::Endless_Stage_Key(1), true,
      [] {
        Game_Data::Ins().Equip_List = {"Hand", "NoUse", "NoUse", "NoUse", "NoUse"};
      },
      error);
  if (!gm) {
    state.SkipWithError(error.c_str());
    return;
  }
  gm->blood = gm->blood_limit = 1 << 30;
  const auto frame = [gm] {
    Strike_Down(*gm);
    Bench_Battle::Keep_Busy(*gm, BUSY_EFFECTS);
    App::Ins().Step(FRAME);
  };
  const int64_t frames = state.range(0) * 60 * 60;
  for (int64_t i = 0; i < frames && gm->is_game_start; ++i) frame();
  if (!gm->is_game_start) {
    state.SkipWithError("the endless run stopped");
    return;
  }
  for (auto _ : state) frame();
  state.counters["effect_slots"] = static_cast<double>(gm->effect_list.size());
  state.counters["mosquito_slots"] = static_cast<double>(gm->mosquito_list.size());
  state.counters["endless_stage"] = static_cast<double>(gm->endless_stage_count);
  Screen_Manager::Ins().Unload_All();
  Game_Manager::Is_Endless = false;
}
BENCHMARK(BM_Endless_Frame_After_Minutes)->Arg(1)->Arg(10)->Arg(30)->Iterations(600)->Unit(benchmark::kMicrosecond);
}  // namespace
