#pragma once
// One production line row of the factory tab: locked, idle (choose a product) or producing with its
// storage bar, cycle timer, collect, speed-up, storage upgrade and stop buttons.

#include <cstdint>

#include "engine/scene/Component.h"

class Button;
class Factory_Line;
class Image;
class Node;
class Text;

class Factory_Element : public Component {
 public:
  Image* bg_img = nullptr;
  Node* lock_obj = nullptr;
  Node* unlock_obj = nullptr;
  Node* active_obj = nullptr;
  Node* inactive_obj = nullptr;
  Node* get_btn = nullptr;
  Node* fake_btn = nullptr;
  Text* title_txt = nullptr;
  Text* storage_txt = nullptr;
  Image* storage_img = nullptr;
  Text* timer_txt = nullptr;
  Image* timer_img = nullptr;
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Node* red_dot = nullptr;
  Text* storage_up_txt = nullptr;  // the storage upgrade button's caption: its price, or the top level
  int32_t line_index = 0;
  Factory_Line* line = nullptr;

  void Init(int32_t line_id);
  void Refresh();
  void Show_Lock();
  void Show_Empty();
  void Show_Normal();

  void Unlock_Line();
  void Reset_Line();
  void Speed_Up();
  void Get_Item();
  void Storage_Up();
  void Change_Produce();
  void Unlock_Callback();
  void Storage_Up_Callback();
  void Gold_Speed_Up();
  void Ad_Speed_Up();
  void Stop_Line();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  void Show_Title_And_Storage(int32_t count);

  Button* unlock_btn = nullptr;
  Button* reset_btn = nullptr;
  Button* speed_up_btn = nullptr;
  Button* collect_btn = nullptr;
  Button* storage_up_btn = nullptr;
  Button* change_btn = nullptr;
};
