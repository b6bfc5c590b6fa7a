#pragma once
// Test base of the battle suites: the screen fixture plus the menus' choice of battle. A battle is
// either the real screen "game" or a minimal tree built by code (a manager without a HUD, whose calls
// into the HUD are skipped) for rule-level tests.

#include <string>
#include <vector>

#include "support/Screen_Fixture.h"

class Game_Manager;
class Node;
namespace Rule {
struct Stage_Data;
}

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

class Battle_Fixture : public Screen_Fixture {
 protected:
  void TearDown() override;

  // Writes the choice into Game_Manager's static fields, the way the menus do before loading "game".
  static void Choose_Battle(const Battle_Options& options);
  // Loads the battle screen at once; its set-up runs on the first Step.
  ::testing::AssertionResult Load_Battle_Screen(const Battle_Options& options = {});
  // A screen "game" of one node "Battle" holding a Game_Manager; add components to Battle_Node()
  // before the first Step, which runs the manager's set-up.
  Game_Manager* Make_Minimal_Battle(const Battle_Options& options = {});
  Node* Battle_Node() const;

  // The play areas of the reference canvas, as the battle screen's root sizes them; for battles built
  // without that root.
  static void Use_Reference_Areas();
  // Stage "Quiet": stage 1 with no regular mosquitoes and no boss, so the field holds only what a
  // test puts there. The returned record may be changed before the battle's set-up.
  static Rule::Stage_Data& Add_Quiet_Stage();

  // A sound manager under Battle_Node() that knows only these clips (the full set takes seconds to read).
  ::testing::AssertionResult Add_Audio(const std::vector<std::string>& clips);
};
