#pragma once
// Base of the item lists laid out as a scrolling grid of tiles made from one template (the factory's
// storage and upgrade tabs, the package page): their common fields, and showing them builds the tiles
// once, then refreshes them.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "rules/Skill_Data.h"

class Grid_Layout;
class Rect_Transform;
class Scroll_Tip;

class Item_Grid_Tab : public Component {
 public:
  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;
  std::vector<Rule::Skill_Data> list;  // the listed items in display order
  bool has_init = false;

  void Do_Show();
  void Do_Hide();
  virtual void Init() = 0;
  virtual void Refresh_Storage() = 0;

  void Load_Fields(Layout_Reader& reader) override;
};
