#pragma once
// The window after a lost or abandoned battle: credits the gold (no factor), the endless kill record,
// offers a video that doubles the gold in endless mode, and on closing saves and returns to the
// main menu. A score under 10 skips the window.

#include <cstdint>
#include <memory>

#include "engine/core/Vec2.h"
#include "menus/Menu_Manager.h"

class Node;
class Text;

class Failure_Stage : public Menu_Manager {
 public:
  // The panel's size without the record block (with it, the layout's size stays).
  static constexpr Vec2 PLAIN_SIZE{500, 570};
  // The doubled gold counts up over this long.
  static constexpr float DOUBLE_SECONDS = 2.0f;

  Text* kill_count_txt = nullptr;
  Text* kill_score_txt = nullptr;
  Node* record_obj = nullptr;  // a new endless kill record
  Text* result_gold_txt = nullptr;
  Text* double_gold_txt = nullptr;
  Node* gold_delete = nullptr;
  Node* reward_up_obj = nullptr;
  Node* close_trans = nullptr;
  int32_t gold = 0;
  int32_t ad_gold = 0;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void On_Destroy() override;

  void Do_Show() override;
  void Do_Close() override;
  void Close();
  void Gold_Up();
  void Gold_Up_Callback(bool is_success);

 private:
  // Cleared when the window dies, so a late video result finds nothing to change.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
