#pragma once
// The window after a won stage: credits the gold (with the challenge factor) and the unlocks, counts
// the gold up, offers a video that doubles it, and on closing saves and returns to the main menu.

#include <cstdint>

#include "battle_ui/Stage_Result.h"
#include "engine/core/Vec2.h"

class Image;
class Node;
class Text;

class Victory_Stage : public Stage_Result {
 public:
  // The panel's size with and without the block of an unlocked item.
  static constexpr Vec2 UNLOCK_SIZE{500, 680};
  static constexpr Vec2 PLAIN_SIZE{500, 480};
  Node* unlock_obj = nullptr;  // shown only when this win unlocks an item
  Image* unlock_rank = nullptr;
  Image* unlock_icon = nullptr;
  Text* unlock_info = nullptr;
  Text* raw_gold_txt = nullptr;     // before the factor
  Text* gold_factor_txt = nullptr;  // " x " and the factor in percent
  float gold_factor = 1;
  int32_t show_gold = 0;
  float calculate_time = 1;  // count-up seconds: as many as the factor

  void Load_Fields(Layout_Reader& reader) override;
  // The counting texts.
  void Update() override;

  // Computes and credits the reward, fills the panel, shows it.
  void Do_Show() override;
  // Hides, stops the tweens, saves, and loads "start".
  void Do_Close() override;
  // Opens the next stage, this stage's next challenge modes, endless mode, and raises the marker.
  void Unlock_Stage();
};
