#pragma once
// The built-in player: it looks at the mosquitoes a person could see, reacts after a moment and taps
// them through ordinary pointer events with a little aim error, uses items when it has a reason, and
// closes the windows. With a summary file it writes how the battle went and ends the run.

#include <map>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "services/Game_Settings.h"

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
  void Play(Game_Manager& gm, Game_UI_Root& ui);
  void Answer_Window(Game_Manager& gm, Game_UI_Root& ui);
  Mosquito* Choose_Target(Game_Manager& gm);
  bool Wants_To_Use(const Skill& skill, const Game_Manager& gm) const;
  void Tap(const Vec2& canvas_point);
  void Tap_Node(Node* node);
  bool Write_Summary(const Game_Manager& gm, const Game_UI_Root& ui, bool won) const;

  std::map<const Mosquito*, double> first_seen_;  // battle time a mosquito came into view
  double battle_time_ = 0;
  double next_tap_ = 0;
  double next_item_check_ = 0;
  double window_open_since_ = -1;
  bool summary_written_ = false;
};
