// Start-up of the game binary to its first frame, headless, as a player's machine would run it; and a
// whole headless run of story stage 1 with the built-in player, start-up included, against the
// battle's own clock.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {
void BM_Startup_To_First_Frame(benchmark::State& state) {
  const std::string dir = "/tmp/buzzoff_bench_startup";
  const std::string command = std::string("mkdir -p ") + dir + " && " + BUZZOFF_BINARY +
                              " --headless --frames 1 --data-dir " + dir + " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the game did not start");
      break;
    }
  }
}
BENCHMARK(BM_Startup_To_First_Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The counter is how many times faster than real time the process plays the stage: the battle's
// seconds from the summary over the wall-clock time of the whole process.
void BM_Headless_Stage_1_Autoplay(benchmark::State& state) {
  const std::string dir = "/tmp/buzzoff_bench_stage_1";
  const std::string summary = dir + "/summary.json";
  const std::string command = "rm -rf " + dir + " && mkdir -p " + dir + " && " + BUZZOFF_BINARY +
                              " --headless --autoplay --stage 1 --seed 1 --data-dir " + dir + " --summary " +
                              summary + " >/dev/null 2>&1";
  double battle_seconds = 0, wall_seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(summary);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (status != 0 || !json.is_object() || !json.contains("seconds")) {
      state.SkipWithError("the stage did not play to its end");
      break;
    }
    battle_seconds += json.at("seconds").get<double>();
  }
  if (wall_seconds > 0) state.counters["times_real_time"] = battle_seconds / wall_seconds;
}
BENCHMARK(BM_Headless_Stage_1_Autoplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
}  // namespace
