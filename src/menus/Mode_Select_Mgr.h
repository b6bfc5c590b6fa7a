#pragma once
// The challenge mode window: toggles for the four modes open on the current stage, how many are
// chosen and the gold factor they give; confirming hands the choice to the battle's static flags.

#include "windows/Menu_Manager.h"

class Button;
class Image;
class Text;

class Mode_Select_Mgr : public Menu_Manager {
 public:
  Image* Amount_img = nullptr;
  Image* Hp_img = nullptr;
  Image* Blind_img = nullptr;
  Image* Blood_img = nullptr;
  Text* Amount_Des_txt = nullptr;
  Text* Hp_Des_txt = nullptr;
  Text* Blind_Des_txt = nullptr;
  Text* Blood_Des_txt = nullptr;
  bool enable_amount = false;
  bool enable_hp = false;
  bool enable_blind = false;
  bool enable_blood = false;
  Text* Mode_Count_txt = nullptr;
  Text* Victory_Reward_Factor_txt = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void Do_Show() override;
  void Change_Amount_Mode();
  void Change_Hp_Mode();
  void Change_Blind_Mode();
  void Change_Blood_Mode();
  void Apply_Mode_Select();
  void Refresh_Mode_Select();

  // Whether each mode is open on the current stage: its own flag, and for the later modes the story
  // gate (stage 5, 10, 15 open).
  static bool Amount_Open();
  static bool Hp_Open();
  static bool Blind_Open();
  static bool Blood_Open();

 private:
  Button* amount_btn = nullptr;
  Button* hp_btn = nullptr;
  Button* blind_btn = nullptr;
  Button* blood_btn = nullptr;
  Button* confirm_btn = nullptr;
  Button* close_btn = nullptr;
};
