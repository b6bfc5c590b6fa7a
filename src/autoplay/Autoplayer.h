#pragma once
// The built-in player: it looks at the mosquitoes a person could see (in the dark only what the light
// reaches), reacts after a moment and taps them through ordinary pointer events with a little aim
// error, uses each kind of item when it has a reason, answers the endless reinforcement and closes the
// windows. With a summary file it writes how the battle went and ends the run.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Pool_Life.h"
#include "services/config/Game_Settings.h"

class Game_Manager;
class Game_UI_Root;
class Mosquito;
class Node;
class Skill;

class Autoplayer : public Component {
 public:
  // Puts the player on the persistent root, so it plays every battle of the run.
  static Autoplayer* Enable(const std::string& summary_path);

  std::string summary_path;  // "" : play on and close the result windows like a person
  Game_Settings::Autoplay settings;

  void Update() override;

 private:
  // What a person could make out of a mosquito at a glance: there, alive, and not lost in the dark.
  static bool Can_See(const Mosquito& m);
  // The largest number of `seen` mosquitoes that one blast of this radius around one of them reaches.
  static int32_t Densest_Group(const std::vector<Mosquito*>& seen, float radius);
  void Play(Game_Manager& gm, Game_UI_Root& ui);
  void Answer_Window(Game_Manager& gm, Game_UI_Root& ui);
  void Answer_Reinforcement(Game_UI_Root& ui);
  void Answer_Pause(Game_UI_Root& ui);
  // The mosquitoes seen long enough to react to; remembers when each came into view.
  std::vector<Mosquito*> Look(Game_Manager& gm);
  static Mosquito* Choose_Target(const Game_UI_Root& ui, const std::vector<Mosquito*>& seen);
  bool Wants_To_Use(const Skill& skill, const Game_Manager& gm, const std::vector<Mosquito*>& seen) const;
  // In the dark with nothing in sight a person sweeps the light over the bed with taps.
  void Search_In_The_Dark(Game_UI_Root& ui);
  static Vec2 To_Canvas(const Game_UI_Root& ui, const Vec2& world);
  // True when a tap at this point would land on the field and not on a button over it.
  static bool Reaches_Field(const Game_UI_Root& ui, const Vec2& canvas_point);
  void Tap(const Vec2& canvas_point);
  void Tap_Node(Node* node);
  bool Write_Summary(const Game_Manager& gm, const Game_UI_Root& ui, bool won) const;

  const Game_Manager* battle_ = nullptr;  // the battle being played; compared, never read
  // Battle time a mosquito in view came into it, by body and life: the next mosquito in a pooled
  // body is another one, to be noticed anew.
  using Sighting = std::pair<const Mosquito*, Pool_Life::Stamp>;
  std::map<Sighting, double> first_seen_;
  double battle_time_ = 0;
  double next_tap_ = 0;
  double next_item_check_ = 0;
  double window_open_since_ = -1;
  double dark_since_ = -1;  // battle time since which nothing has been in sight
  int32_t search_step_ = 0;
  bool summary_written_ = false;
};
