#pragma once
// The pre-battle video offer, window 0 of the battle screen: three bonuses for one watched video
// (no item use spent, double damage, double cool-down speed), or decline and play.

#include "menus/Menu_Manager.h"

class Button;

class Ad_On_Start : public Menu_Manager {
 public:
  void Load_Fields(Layout_Reader& reader) override;
  // Binds the four buttons.
  void Awake() override;

  // Opens only while a video is ready.
  bool Can_Show() override;
  // The decline button: close the offer and start the battle.
  void Close();
  void Skill_Save_Up();
  void Damage_Up();
  void CD_Speed_Up();

 private:
  // The wiring of the panel's buttons to the four operations above.
  Button* close_btn = nullptr;
  Button* skill_save_btn = nullptr;
  Button* damage_btn = nullptr;
  Button* cd_speed_btn = nullptr;
};
