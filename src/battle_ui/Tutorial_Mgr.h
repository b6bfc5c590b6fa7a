#pragma once
// The tutorial overlay of the battle HUD: one instruction panel per step of Game_Manager::tutorial_step,
// pausing and resuming the battle, handing the player the Firework and unlocking stage 1 at the end.
// Esc or its leave control goes back to the menus at any step, leaving the save as it was.

#include <cstdint>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "save/Game_Data.h"

class Button;
class Node;

class Tutorial_Mgr : public Component {
 public:
  // The item the tutorial hands over in its Get_Item step, into battle slot 1.
  static constexpr const char* GIFT_ITEM = "Firework";
  static constexpr int32_t GIFT_SLOT = 1;
  // The stage the tutorial's end opens.
  static constexpr const char* FIRST_STAGE = "1";
  // Seconds: the pause before the swarm's and the goal's panels, the swarm's grace before the cover.
  static constexpr float PANEL_DELAY = 1.0f;
  static constexpr float COVER_DELAY = 3.0f;

  Node* blocker_obj = nullptr;       // full-screen touch blocker of the overlay
  std::vector<Node*> tutorial_list;  // one panel per step, 0..8
  Node* item_obj = nullptr;          // picture of the item handed over
  Node* skill_trans = nullptr;       // the item button that receives it
  Node* item_cover = nullptr;        // hint cover over the item button
  Node* tap_pointer = nullptr;       // on the tap step's panel: kept over the mosquito to slap
  Button* leave_btn = nullptr;       // leaves the tutorial, like Esc

  void Load_Fields(Layout_Reader& reader) override;
  // Hides everything, binds the continue, cover and leave controls, and keeps the save's state to
  // put back when the player leaves.
  void Awake() override;
  // Esc leaves; the tap step's pointer follows its mosquito; the item step ends at the item's first use.
  void Update() override;

  // Shows what the current step needs; values past the end do nothing.
  void Do_Step();
  // The continue control of the panels that wait for the player.
  void Go_Next();
  void Close_All();
  void Get_Item();
  void Get_Item_End();
  void Item_Kill();
  void Item_Kill_Cover();
  void Tutorial_End();
  // Back to the menus with the save as the tutorial found it: the stage map when the tutorial was
  // replayed from it, the main view for the first one (whose story button starts it again).
  void Leave();

 private:
  // The cover's controls: anywhere resumes; the ring over the item button also uses the item.
  void Close_Cover(bool use_item);
  void Show_Panel(int32_t index);
  // After PANEL_DELAY, if the step is still `index`: the HUD's point blocker and panel `index`.
  void Show_Panel_Later(int32_t index);

  std::vector<Button*> next_btn_list;  // continue controls, on whichever panels wait
  Button* cover_btn = nullptr;
  Button* cover_item_btn = nullptr;
  // Over the mosquito the tap step waits for, in the canvas units the pointer lives in.
  void Place_Tap_Pointer();

  Vec3 item_start;  // where item_obj sits before it flies
  Game_Data data_at_start;
  bool left = false;
};
