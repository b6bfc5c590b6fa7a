#pragma once
// Test base of the battle suites: the screen fixture plus the menus' choice of battle. A battle is
// either the real screen "game" or a minimal tree built by code (a manager without a HUD, whose view
// shows nothing) for rule-level tests.

#include <string>
#include <vector>

#include "battle/Skill.h"
#include "support/Screen_Fixture.h"

class Game_Manager;
class Mosquito;
class Node;
namespace Rule {
class Monster_Data;
class Stage_Data;
}  // namespace Rule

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

  // For battles whose manager's set-up never runs: items, mosquitoes and frames made by hand.

  // An item the way the manager makes one: by its record's class name, on Battle_Node(), then set up;
  // nullptr (and a failed expectation) when the class is unknown or is no T.
  template <class T = Skill>
  T* Make_Item(const std::string& key) {
    Skill* skill = Make_Skill(key);
    if (!skill) return nullptr;
    T* typed = dynamic_cast<T*>(skill);
    EXPECT_NE(typed, nullptr) << key << " is not of the class asked for";
    return typed;
  }
  // A template instantiated under Battle_Node().
  Node* Add_Template(const std::string& path);
  // A mosquito from the battle's template, placed by hand in the next slot of the manager's list;
  // landed and tough: a slap lands (no dodge outside flight) and never kills.
  Mosquito* Add_Mosquito(float x, float y, float dis = 60, const Rule::Monster_Data* kind = nullptr);
  // Moves the frame clock on by dt, as a frame of the app does.
  void Advance_Clock(float dt = DT);
  // Running frames of the items, as the battle loop steps them.
  void Frames(const std::vector<Skill*>& items, int32_t frames, float dt = DT);

  double real_time = 0;  // the clock Advance_Clock moves

 private:
  Skill* Make_Skill(const std::string& key);
};
