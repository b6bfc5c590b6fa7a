#pragma once
// The window after a won stage: credits the gold (with the challenge factor) and the unlocks, counts
// the gold up, offers a video that doubles it, and on closing saves and returns to the main menu.

#include <cstdint>
#include <memory>

#include "engine/core/Vec2.h"
#include "menus/Menu_Manager.h"

class Image;
class Node;
class Text;

class Victory_Stage : public Menu_Manager {
 public:
  // The panel's size with and without the block of an unlocked item.
  static constexpr Vec2 UNLOCK_SIZE{500, 680};
  static constexpr Vec2 PLAIN_SIZE{500, 480};
  // The doubled gold counts up over this long.
  static constexpr float DOUBLE_SECONDS = 2.0f;

  Node* unlock_obj = nullptr;  // shown only when this win unlocks an item
  Image* unlock_rank = nullptr;
  Image* unlock_icon = nullptr;
  Text* unlock_info = nullptr;
  Text* kill_count_txt = nullptr;
  Text* kill_score_txt = nullptr;
  Text* raw_gold_txt = nullptr;     // before the factor
  Text* gold_factor_txt = nullptr;  // " x " and the factor in percent
  Text* result_gold_txt = nullptr;  // after the factor, counting up
  Text* double_gold_txt = nullptr;  // after a watched video, counting up
  Node* reward_up_obj = nullptr;    // the double-gold button
  Node* close_trans = nullptr;      // the close button; centred when it stands alone
  Node* gold_delete = nullptr;      // strike-through over the single result after doubling
  int32_t gold = 0;  // credited for this win, before doubling
  float gold_factor = 1;
  int32_t show_gold = 0;
  float calculate_time = 1;  // count-up seconds: as many as the factor
  int32_t ad_gold = 0;

  void Load_Fields(Layout_Reader& reader) override;
  // Binds the close and double-gold buttons.
  void Awake() override;
  // The counting texts.
  void Update() override;
  void On_Destroy() override;

  // Computes and credits the reward, fills the panel, shows it.
  void Do_Show() override;
  // Hides, stops the tweens, saves, and loads "start".
  void Do_Close() override;
  void Close();
  void Gold_Up();
  void Gold_Up_Callback(bool is_success);
  // Opens the next stage, this stage's next challenge modes, endless mode, and raises the marker.
  void Unlock_Stage();

 private:
  // Cleared when the window dies, so a late video result finds nothing to change.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
