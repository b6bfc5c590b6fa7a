#pragma once
// The report the main menu shows once after login: how long the player was away and what the lines
// made meanwhile; its button leads to the factory.

#include <vector>

#include "engine/scene/Component.h"
#include "save/Store_Item.h"

class Button;
class Item_UI;
class Text;

class Hang_Up_Pop_Mgr : public Component {
 public:
  Text* des_txt = nullptr;
  std::vector<Item_UI*> item_list;  // six slots

  // An empty list shows nothing.
  void Show_Pop(const std::vector<Store_Item>& produce_list, double away_seconds);
  void Get_Item();
  void Close();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* get_btn = nullptr;
  Button* close_btn = nullptr;
};
