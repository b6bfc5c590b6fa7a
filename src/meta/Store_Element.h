#pragma once
// One offer of the store: the item and its name, packs of how many, packs left and the price of one
// pack; its button opens the purchase pop-up while packs are left.

#include <cstdint>

#include "engine/scene/Component.h"

class Button;
class Image;
class Text;

class Store_Element : public Component {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* name_txt = nullptr;
  Text* package_txt = nullptr;
  Text* amount_txt = nullptr;
  Text* price_txt = nullptr;
  Button* buy_btn = nullptr;
  int32_t index = 0;  // slot number

  // Fills the slot from Store_List[id].
  void Set_Skill(int32_t id);
  void Do_Click();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
};
