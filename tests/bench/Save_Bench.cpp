// A save point and a start's load of a late-game progress on an in-memory store.

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/Key_Value_Store.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "support/Reset_For_Tests.h"

namespace {
// Every item at its last level with a full storage, every achievement claimed, all six lines busy.
bool Late_Game(benchmark::State& state) {
  Reset_For_Tests();
  Log::Set_Quiet(true);
  if (Sys_Data::Ins().Skill.empty() || !Key_Value_Store::Ins().Open_In_Memory()) {
    state.SkipWithError("no rules or no store");
    return false;
  }
  Game_Data::New_Data();
  Game_Data& d = Game_Data::Ins();
  d.Gold = 123456789;
  for (auto& [item, level] : d.Skill_Lv) level = 9;
  for (auto& [item, count] : d.Skill_Storage) count = 100000;
  for (auto& [item, claimed] : d.Achieve_Produce_Get) claimed = 5;
  for (auto& [stage, best] : d.Achieve_Stage) best = 4;
  d.Factory_Lv = 6;
  for (Factory_Line& line : d.Factory_Lines) line = Factory_Line{"Swatter", Date_Time::Min_Value(), 30, 10};
  return true;
}

void BM_Save_Game(benchmark::State& state) {
  if (!Late_Game(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(Save_Load_Manager::Ins().Save_Game());
  Key_Value_Store::Ins().Close();
}
BENCHMARK(BM_Save_Game)->Unit(benchmark::kMicrosecond);

void BM_Load_Game(benchmark::State& state) {
  if (!Late_Game(state) || !Save_Load_Manager::Ins().Save_Game()) return;
  for (auto _ : state) benchmark::DoNotOptimize(Save_Load_Manager::Ins().Load_Game());
  Key_Value_Store::Ins().Close();
}
BENCHMARK(BM_Load_Game)->Unit(benchmark::kMicrosecond);
}  // namespace
