// Start-up of the game binary to its first frame, headless, as a player's machine would run it; and a
// whole headless run of story stage 1 with the built-in player, start-up included, against the
// battle's own clock.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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

double Children_Cpu_Seconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The counters: how many times faster than real time the process plays the stage (the battle's
// seconds from the summary over the wall-clock time of the whole process, start-up included), and
// the wall-clock and processor milliseconds of one run. Each run starts from a fresh save folder, as
// a first start does (made outside the timing). The argument is the seed.
void BM_Headless_Stage_1_Autoplay(benchmark::State& state) {
  const std::string dir = "/tmp/buzzoff_bench_stage_1";
  const std::string summary = dir + "/summary.json";
  const std::string command = std::string("exec ") + BUZZOFF_BINARY + " --headless --autoplay --stage 1 --seed " +
                              std::to_string(state.range(0)) + " --data-dir " + dir + " --summary " + summary +
                              " >/dev/null 2>&1";
  double battle_seconds = 0, wall_seconds = 0, cpu_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const double cpu_start = Children_Cpu_Seconds();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu_seconds += Children_Cpu_Seconds() - cpu_start;
    std::ifstream in(summary);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (status != 0 || !json.is_object() || !json.contains("seconds")) {
      state.SkipWithError("the stage did not play to its end");
      break;
    }
    battle_seconds += json.at("seconds").get<double>();
  }
  if (wall_seconds <= 0) return;
  const double runs = static_cast<double>(state.iterations());
  state.counters["times_real_time"] = battle_seconds / wall_seconds;
  state.counters["wall_ms"] = wall_seconds * 1000 / runs;
  state.counters["cpu_ms"] = cpu_seconds * 1000 / runs;
}
BENCHMARK(BM_Headless_Stage_1_Autoplay)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
}  // namespace
