// Start-up of the game binary to its first frame, headless, as a player's machine would run it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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
}  // namespace
