/*
 * Keeps the list of targets and passes failed checks to the installed handler, or aborts without
 * one.
 */
#include "fuzz/harness/Fuzz_Target.h"

#include <cstdio>
#include <cstdlib>

namespace {
Fuzz_Target::Failure_Handler& Handler() {
  static Fuzz_Target::Failure_Handler handler;
  return handler;
}
}  // namespace

std::vector<Fuzz_Target>& Fuzz_Target::All() {
  // Built on first call, so static initialisers in other files can add targets in any order.
  static std::vector<Fuzz_Target> targets;
  return targets;
}

bool Fuzz_Target::Add(const std::string& name, Run run) {
  All().push_back({name, run});
  return true;
}

void Fuzz_Target::Check(bool holds, const std::string& what) {
  if (holds) return;
  if (Handler()) {
    Handler()(what);
    // With a handler the target runs on after a failed check.
    return;
  }
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

void Fuzz_Target::Set_Failure_Handler(Failure_Handler handler) { Handler() = std::move(handler); }
