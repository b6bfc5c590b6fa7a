#pragma once
// The factory's upgrade tab: a scrolling grid of item cards, known items first, each opening the
// upgrade pop-up or the item's details.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "rules/Ordered_Map.h"
#include "rules/Skill_Data.h"

class Grid_Layout;
class Rect_Transform;
class Scroll_Tip;
class Upgrade_Element;

class Upgrade_UI : public Component {
 public:
  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;
  Ordered_Map<Upgrade_Element*> ele_list;
  std::vector<Rule::Skill_Data> list;
  bool has_init = false;

  void Do_Show();
  void Do_Hide();
  void Init();
  void Refresh_Storage();
  // Cards of unknown items move behind the known ones, each group in item order.
  void Re_Sort();

  void Load_Fields(Layout_Reader& reader) override;
};
