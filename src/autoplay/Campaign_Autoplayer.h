#pragma once
// Plays the story from the title like a person would, through taps on the real controls: the title,
// the tutorial's panels, then each next stage from the stage map with the best items it holds,
// closing the results, until a given stage is won or one stage is lost three times. The battles
// themselves are the battle autoplayer's. At the end it writes a summary and ends the run.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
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
  // Seconds a person looks at a screen or a window before tapping.
  static constexpr double READ_TIME = 0.8;
  // A screen (or a battle without a kill) that stays the same this long, in frame time, means the
  // campaign cannot go on.
  static constexpr double STUCK_TIME = 120.0;

  // Puts the player (and the battle autoplayer it relies on) on the persistent root.
  static Campaign_Autoplayer* Enable(int32_t until_stage, const std::string& summary_path);

  int32_t until_stage = 1;
  std::string summary_path;  // "" : no summary, the run still ends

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
  void Prepare(Prepair_Game_Mgr& prep);
  // Closes whatever pop-up lies over the main view; true when there was one.
  bool Close_Pop_Up(Start_UI_Root& root);

  // The story stage to play next: the highest one open, up to until_stage.
  std::string Next_Stage() const;
  bool Stage_Won(int32_t stage) const;
  // The items to take along: the most valuable ones in storage, at most one per slot.
  static std::vector<std::string> Best_Items(size_t slots);

  // A tap on a shown node; when it lies outside the viewport of its scroll view, a drag brings it
  // closer first. False when nothing was done.
  bool Tap_Into_View(Node* node);
  void Tap_Node(Node* node);
  void Tap(const Vec2& canvas_point);
  // Presses at `from`, moves to `to` over a few frames and holds still before letting go, so the
  // list stops where it was put.
  void Drag(const Vec2& from, const Vec2& to);
  void Send_Queued_Pointer();
  bool Waiting();
  void Wait(double seconds);

  void Record_Battle();
  void Finish(bool reached, const std::string& problem);
  bool Write_Summary(bool reached, const std::string& problem) const;

  Autoplayer* battle_player_ = nullptr;  // on the persistent root too; lives as long as this one
  std::vector<Battle> battles_;
  std::map<std::string, int32_t> losses_;
  Battle current_;                // the battle on screen, as last seen
  bool battle_recorded_ = false;  // its result window was seen
  bool in_battle_ = false;
  bool was_tutorial_ = false;
  const Node* last_root_ = nullptr;  // the screen seen last frame
  double wait_until_ = 0;
  std::string last_state_;
  double state_since_ = 0;
  bool finished_ = false;
  struct Queued_Pointer {
    int type;  // Pointer_Event::Type
    Vec2 at;
  };
  std::vector<Queued_Pointer> pointer_queue_;  // one event per frame, like a moving finger
};
