#pragma once
// A page of the items the player holds in a three-column grid of item tiles, sized to the tiles in
// stock. Not opened by any window yet: a layout can place it as a further item list.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "rules/Ordered_Map.h"
#include "rules/Skill_Data.h"

class Grid_Layout;
class Rect_Transform;
class Scroll_Tip;
class Skill_Element;

class Package_UI : public Component {
 public:
  static constexpr int32_t COLUMNS = 3;

  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;
  Ordered_Map<Skill_Element*> storage_list;  // item key -> tile
  std::vector<Rule::Skill_Data> list;        // in display order
  bool has_init = false;

  void Do_Show();
  void Do_Hide();
  void Init();
  void Refresh_Storage();

  void Load_Fields(Layout_Reader& reader) override;
};
