#pragma once
// The factory's storage tab: a four-column grid of the items the player holds; a tile opens the item's
// details with the listed items for browsing.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "rules/Ordered_Map.h"
#include "rules/Skill_Data.h"

class Grid_Layout;
class Rect_Transform;
class Scroll_Tip;
class Skill_Element_Package;

class Storage_UI : public Component {
 public:
  static constexpr int32_t COLUMNS = 4;

  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;
  Ordered_Map<Skill_Element_Package*> ele_list;  // item key -> tile
  std::vector<Rule::Skill_Data> list;
  bool has_init = false;

  void Do_Show();
  void Do_Hide();
  void Init();
  void Refresh_Storage();

  void Load_Fields(Layout_Reader& reader) override;
};
