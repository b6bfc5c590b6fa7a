#pragma once
// One run of the balance tool's plan: a battle of a story stage, an endless game, a campaign that
// makes the progress snapshots, or the strong save being written. Each runs in a folder of its own,
// which holds its save, its summary and what it printed.

#include <cstdint>
#include <optional>
#include <string>

struct Balance_Run {
  enum class Kind { Battle, Endless, Campaign, Strong_Save };
  // The progress a battle starts from.
  enum class State { New_Save, Campaign, Strong_Save };

  Kind kind = Kind::Battle;
  State state = State::New_Save;
  std::string profile;
  int32_t stage = 0;  // story stage of a battle
  uint64_t seed = 0;
  std::string dir;

  std::string Summary_Path() const { return dir + "/summary.json"; }
  std::string Output_Path() const { return dir + "/output.txt"; }
  // "new", "campaign", "strong": the names the command line takes.
  static const char* State_Name(State state);
  static std::optional<State> Parse_State(const std::string& name);
  // How a designer reads it in the report.
  static const char* State_Title(State state);
};
