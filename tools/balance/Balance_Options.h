#pragma once
// What the balance tool is asked to play and where it writes: read from its command line, with the
// full report (every profile, three seeds, every story stage, every state) as the default.

#include <cstdint>
#include <string>
#include <vector>

#include "Balance_Run.h"

class Balance_Options {
 public:
  std::string out = "docs/balance.md";
  std::vector<std::string> profiles;  // empty: every profile of the settings
  std::vector<uint64_t> seeds = {1, 2, 3};
  std::vector<int32_t> stages;  // empty: every story stage
  std::vector<Balance_Run::State> states = {Balance_Run::State::New_Save, Balance_Run::State::Campaign,
                                            Balance_Run::State::Strong_Save};
  bool endless = true;
  int32_t jobs = 0;  // 0: one per core
  std::string game;  // "": the game binary beside the tool
  std::string strong_save;
  std::string snapshots;  // "": the tool plays the campaign itself
  double hours_per_stage = 8;
  // Minutes of battle after which a game is stopped: a fight that long is a finding, not a wait.
  double battle_cap = 60;
  double timeout = 900;  // seconds of wall time one game may take: past it, it hangs
  std::string work;      // "": a temporary folder, removed when every run went well

  // False with the reason for arguments that do not make a plan.
  static bool Parse(const std::vector<std::string>& args, Balance_Options& out, std::string& error);
  static std::string Usage();
  // "1-3,7" -> 1 2 3 7; false for anything else, a range that runs backwards or one past `max`.
  static bool Parse_Numbers(const std::string& text, uint64_t max, std::vector<uint64_t>& out);
};
