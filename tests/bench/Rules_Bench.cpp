// Loading the rules: the text the game reads at start-up, and the developers' conversion from the tables.

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "rules/Sys_Data.h"
#include "support/Reset_For_Tests.h"

namespace {
void BM_Load_Rules_Text(benchmark::State& state) {
  for (auto _ : state) {
    Reset_For_Tests();
    if (!Sys_Data::load_data_from_jason()) {
      state.SkipWithError(Sys_Data::load_error().c_str());
      break;
    }
    benchmark::DoNotOptimize(Sys_Data::Ins().Stage.size());
  }
}
BENCHMARK(BM_Load_Rules_Text)->Unit(benchmark::kMillisecond);

void BM_Convert_Tables(benchmark::State& state) {
  for (auto _ : state) {
    Sys_Data tables;
    std::string error;
    if (!tables.load_res_data(&error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(tables.To_Json_Text().size());
  }
}
BENCHMARK(BM_Convert_Tables)->Unit(benchmark::kMillisecond);
}  // namespace
