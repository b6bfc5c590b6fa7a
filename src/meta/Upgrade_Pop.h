#pragma once
// The upgrade pop-up of the factory window: an item's numbers at its level and the next, paid with
// gold or with 60 % of it after a watched video; a short animation plays after each upgrade.

#include <string>

#include "engine/core/Vec2.h"
#include "meta/Shop_Pop.h"

class Animator;
class Button;
class Image;
class Node;
class Text;

class Upgrade_Pop : public Shop_Pop {
 public:
  Text* des_txt = nullptr;
  Text* name_txt = nullptr;
  Text* lv_txt = nullptr;
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* lv_before_txt = nullptr;
  Text* lv_after_txt = nullptr;
  Text* title_txt = nullptr;
  Text* before_txt = nullptr;
  Text* after_txt = nullptr;
  Text* cost_txt = nullptr;
  Text* cut_off_txt = nullptr;
  std::string index;
  bool is_init = false;
  Node* data_trans = nullptr;
  Vec2 data_pos;
  Node* cost_trans = nullptr;
  Vec2 cost_pos;
  Node* effect_obj = nullptr;
  Animator* effect_ani = nullptr;
  bool is_upgrading = false;

  using Shop_Pop::Do_Show;
  void Do_Show(const std::string& id) override;
  void Init();
  void Refresh();
  void Gold_Upgrade();
  void Ad_Upgrade();
  void Ad_Callback(bool is_success);
  void Do_Upgrade();
  void Effect_End();
  void Return();

  // Gold for the level after the item's current one.
  int32_t Gold_Price() const;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* gold_btn = nullptr;
  Button* ad_btn = nullptr;
  Button* return_btn = nullptr;
};
