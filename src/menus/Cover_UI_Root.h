#pragma once
// Root of the title screen: the decorative mosquito, the rotating tips, and the tap that swats the
// mosquito and, once the splash has played, enters the main menu. A start-up fault keeps the player
// here with its explanation instead.

#include <cstdint>
#include <string>
#include <vector>

#include "windows/UI_Root.h"

class Animator;
class Cover_Effect;
class Cover_Mosquito;
class Event_Trigger;
class Node;
class Sprite_Renderer;
class Start_Error_Mgr;
class Text;

class Cover_UI_Root : public UI_Root {
 public:
  Cover_Mosquito* mosquito = nullptr;
  Cover_Effect* pia_effect = nullptr;
  Cover_Effect* blood_effect = nullptr;
  Text* tips_txt = nullptr;
  Node* tap_obj = nullptr;
  Animator* ani = nullptr;  // the title animation
  bool has_mosquito = false;
  bool has_start = false;              // taps are accepted
  bool has_pia = false;                // the swat happened
  std::vector<std::string> tips_list;  // tip term keys in shuffled order
  int32_t show_id = 0;
  float tips_timer = 0;

  // Layout wiring beyond the fields above.
  Event_Trigger* tap_field = nullptr;  // the screen-wide tap control
  Sprite_Renderer* logo_sp = nullptr;  // the lettering, in the language in force
  Start_Error_Mgr* start_error_mgr = nullptr;

  static constexpr float TIPS_TIME = 3;

  void Load_Fields(Layout_Reader& reader) override;
  void Start() override;
  void Update() override;

  void enter_game();
  void Pia_End();
  void Do_Enter();
  void Reset_Tips();
  // Erases the saved progress and makes a new game; for a developer's control, no game path calls it.
  void Clean_Data();
};
