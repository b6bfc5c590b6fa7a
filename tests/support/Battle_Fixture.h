#pragma once
// Test base of the battle suites: a fresh process state, an in-memory store holding a new game, the
// committed rules and terms, a null sound device, a seeded random source and frame stepping. A battle
// is either the real screen "game" or a minimal tree built by code (a manager without a HUD, whose
// calls into the HUD are skipped) for rule-level tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Game_Manager;
class Node;
class Null_Audio_Device;

// The menus' choice of battle.
struct Battle_Options {
  std::string stage = "1";
  bool tutorial = false;
  bool endless = false;
  bool one_blood = false;
  bool double_hp = false;
  bool double_amount = false;
  bool blind = false;
};

class Battle_Fixture : public ::testing::Test {
 public:
  // A power of two, so frame times add up to whole seconds without float residue.
  static constexpr float DT = 1.0f / 64.0f;
  static constexpr uint64_t SEED = 1;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the choice into Game_Manager's static fields, the way the menus do before loading "game".
  static void Choose_Battle(const Battle_Options& options);
  // Loads the battle screen at once; its set-up runs on the first Step.
  ::testing::AssertionResult Load_Battle_Screen(const Battle_Options& options = {});
  // A screen "game" of one node "Battle" holding a Game_Manager; add components to Battle_Node()
  // before the first Step, which runs the manager's set-up.
  Game_Manager* Make_Minimal_Battle(const Battle_Options& options = {});
  Node* Battle_Node() const;

  void Step(int32_t frames = 1, float dt = DT);
  // Steps until `done` holds or `max_seconds` of frame time have passed; true when it held.
  bool Run_Until(const std::function<bool()>& done, float max_seconds, float dt = DT);

  // A sound manager under Battle_Node() that knows only these clips (the full set takes seconds to read).
  ::testing::AssertionResult Add_Audio(const std::vector<std::string>& clips);
  // The clips of the sound effects played so far, in order.
  static std::vector<std::string> Sounds();

  Null_Audio_Device* audio = nullptr;  // positions and plays of every sound
  std::vector<std::string> errors;     // the log's error lines during the test
};
