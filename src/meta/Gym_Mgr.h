#pragma once
// The gym window: buys the next strength level (tap damage) or constitution level (blood cap) for
// gold, or for 60 % of the gold after a watched video.

#include "engine/scene/Instance_Slot.h"
#include "windows/Menu_Manager.h"

class Animator;
class Button;
class Text;

class Gym_Mgr : public Menu_Manager, public Instance_Slot<Gym_Mgr> {
 public:
  Text* body_value_txt = nullptr;
  Text* strength_txt = nullptr;
  Text* constitution_txt = nullptr;
  Text* str_cost_txt = nullptr;
  Text* str_cut_cost_txt = nullptr;
  Text* con_cost_txt = nullptr;
  Text* con_cut_cost_txt = nullptr;
  Animator* ani = nullptr;

  void Do_Show() override;
  void Refresh();
  void Strength_Up();
  void Constitution_Up();
  void Strength_Up_Ad();
  void Constitution_Up_Ad();
  void Str_Callback(bool is_success);
  void Con_Callback(bool is_success);
  void Do_Upgrade();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void On_Destroy() override;

 private:
  Button* str_btn = nullptr;
  Button* str_ad_btn = nullptr;
  Button* con_btn = nullptr;
  Button* con_ad_btn = nullptr;
  Button* close_btn = nullptr;
};
