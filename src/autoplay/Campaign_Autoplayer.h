#pragma once
// Plays the story from the title like a person would, through taps on the real controls: the title,
// the tutorial's panels, then each next stage from the stage map with the best items it holds,
// closing the results, until a given stage is won or one stage is lost three times. Between battles it
// makes its round of the main menu's windows (Menu_Errands, by the Spending_Policy); the battles
// themselves are the battle autoplayer's. It can run the game clock on by so many hours a battle and
// keep a copy of the progress before each stage's first battle. At the end it writes a summary and
// ends the run.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/Campaign_Ledger.h"
#include "autoplay/Menu_Errands.h"
#include "autoplay/Menu_Finger.h"
#include "autoplay/Spending_Policy.h"
#include "engine/core/Date_Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Autoplayer;
class Game_Manager;
class Game_UI_Root;
class Node;
class Prepair_Game_Mgr;
class Stage_Select_Mgr;
class Start_UI_Root;

class Campaign_Autoplayer : public Component, public Instance_Slot<Campaign_Autoplayer> {
 public:
  static constexpr int32_t LOSSES_ALLOWED = 3;
  // A screen (or a battle without a kill) that stays the same this long, in frame time, means the
  // campaign cannot go on.
  static constexpr double STUCK_TIME = 120.0;

  struct Options {
    int32_t until_stage = 1;
    std::string summary_path;  // "" : no summary, the run still ends
    // > 0: the game clock (a manual one, started by the caller) moves on this much after each battle.
    double hours_per_stage = 0;
    std::string snapshot_dir;  // "" : no snapshots
  };

  // Puts the player (and the battle autoplayer it relies on) on the persistent root.
  static Campaign_Autoplayer* Enable(const Options& options);

  Options options;

  void Update() override;
  void On_Destroy() override;

  // One battle as the summary reports it.
  struct Battle {
    std::string stage;
    bool won = false;
    int32_t kills = 0;
    int32_t score = 0;
    int32_t gold = 0;
    int32_t blood_left = 0;
    double seconds = 0;
  };

 private:
  void On_Title();
  void On_Main_Menu(Start_UI_Root& root);
  void On_Battle();
  void Play_Tutorial(Game_Manager& gm, Game_UI_Root& ui);
  void Choose_Stage(Stage_Select_Mgr& map);
  void Prepare(Start_UI_Root& root, Prepair_Game_Mgr& prep);
  // Closes whatever pop-up lies over the main view; true when there was one.
  bool Close_Pop_Up(Start_UI_Root& root);
  // Writes DIR/stage_N.db and DIR/stage_N.json for the stage about to be played the first time;
  // false (and the campaign ends) when they could not be written.
  bool Take_Snapshot(Start_UI_Root& root, int32_t stage);

  // The story stage to play next: the highest one open, up to until_stage.
  std::string Next_Stage() const;
  bool Stage_Won(int32_t stage) const;

  void Record_Battle();
  void Finish(bool reached, const std::string& problem);
  bool Write_Summary(bool reached, const std::string& problem) const;

  Autoplayer* battle_player_ = nullptr;  // on the persistent root too; lives as long as this one
  Menu_Finger finger_;
  Spending_Policy policy_;
  Menu_Errands errands_{finger_, policy_};
  Campaign_Ledger ledger_;
  std::vector<Battle> battles_;
  std::vector<nlohmann::ordered_json> stretches_;  // the ledger's figures, one per battle
  std::map<std::string, int32_t> losses_;
  std::set<int32_t> snapshots_;   // stages whose progress was kept
  Battle current_;                // the battle on screen, as last seen
  bool battle_recorded_ = false;  // its result window was seen
  bool in_battle_ = false;
  bool was_tutorial_ = false;
  const Node* last_root_ = nullptr;  // the screen seen last frame
  Date_Time clock_start_;            // the game clock when the campaign began, if it was trusted
  bool clock_trusted_ = false;
  std::string last_state_;
  double state_since_ = 0;
  bool finished_ = false;
};
