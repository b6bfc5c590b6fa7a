#pragma once
// What the two result windows share: the kill and gold texts, the video offer that doubles the gold,
// the close button, and leaving for the main menu with the progress saved.

#include <cstdint>
#include <memory>

#include "windows/Menu_Manager.h"

class Node;
class Text;

class Stage_Result : public Menu_Manager {
 public:
  // The doubled gold counts up over this long.
  static constexpr float DOUBLE_SECONDS = 2.0f;

  Text* kill_count_txt = nullptr;
  Text* kill_score_txt = nullptr;
  Text* result_gold_txt = nullptr;
  Text* double_gold_txt = nullptr;  // after a watched video, counting up
  Node* reward_up_obj = nullptr;    // the double-gold button
  Node* close_trans = nullptr;      // the close button; centred when it stands alone
  Node* gold_delete = nullptr;      // strike-through over the single result after doubling
  int32_t gold = 0;                 // credited by this window, before doubling
  int32_t ad_gold = 0;

  // The shared fields; each window reads its own after calling this.
  void Load_Fields(Layout_Reader& reader) override;
  // Binds the close and double-gold buttons.
  void Awake() override;
  // The doubled gold's counting text.
  void Update() override;
  void On_Destroy() override;

  void Close();
  void Gold_Up();
  void Gold_Up_Callback(bool is_success);

 protected:
  // Hides, stops the tweens, saves, and loads "start", which opens the stage map again when asked.
  void Leave(bool auto_enter_stage);

 private:
  // Cleared when the window dies, so a late video result finds nothing to change.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
