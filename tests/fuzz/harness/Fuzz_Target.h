#pragma once
// One fuzz target: a name and the function that takes one input. Each file under tests/fuzz/targets
// declares its target with FUZZ_TARGET. Built with BUZZOFF_LIBFUZZER the file becomes a libFuzzer
// program of its own (the fuzz tree); otherwise the target joins a list that the g++ trees replay
// over the committed corpus.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Fuzz_Target {
  using Run = void (*)(const uint8_t* data, size_t size);
  std::string name;  // also the folder of its corpus: tests/fuzz/corpus/<name>
  Run run = nullptr;

  static std::vector<Fuzz_Target>& All();
  // Adds a target to All(); returns true so it can initialise a static.
  static bool Add(const std::string& name, Run run);

  // A property of the input does not hold: the default reports `what` and aborts, so libFuzzer keeps
  // the input as a crash; the g++ replay turns it into a test failure instead.
  static void Check(bool holds, const std::string& what);
  using Failure_Handler = std::function<void(const std::string& what)>;
  static void Set_Failure_Handler(Failure_Handler handler);
};

#ifdef BUZZOFF_LIBFUZZER
#define FUZZ_TARGET(name, run)                                              \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    run(data, size);                                                        \
    return 0;                                                               \
  }
#else
#define FUZZ_TARGET(name, run) [[maybe_unused]] static const bool fuzz_target_added_ = Fuzz_Target::Add(name, run);
#endif
