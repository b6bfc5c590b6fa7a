#pragma once
// The factory tab: the six line rows in a scrolling list and the two day-long video boosts (faster
// production, doubled storage) with their countdowns.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "windows/Tile_Grid.h"

class Button;
class Factory_Element;
class Node;
class Text;

class Factory_UI : public Component, public Tile_Grid {
 public:
  Node* efficiency_up_btn = nullptr;
  Node* efficiency_up_timer = nullptr;
  Text* efficiency_up_timer_txt = nullptr;
  Node* storage_up_btn = nullptr;
  Node* storage_up_timer = nullptr;
  Text* storage_up_timer_txt = nullptr;
  std::vector<Factory_Element*> ele_list;

  void Do_Show();
  void Do_Hide();
  void Refresh();
  void Ad_Speed_Up();
  void Speed_Up_Callback(bool is_success);
  void Ad_Storage_Up();
  void Storage_Up_Callback(bool is_success);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;

 private:
  void Build_Tiles() override;
};
