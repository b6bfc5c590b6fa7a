/*
 * Fills a grid with one tile for each stock entry that is a listed item, in rising priority, and
 * later sizes the scroll content to the tiles with stock left. Items at zero get a tile too, so
 * Refresh_Storage only updates and counts what Build_Tiles made.
 */
#include "meta/Package_UI.h"

#include <algorithm>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Skill_Element.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Package_UI)

void Package_UI::Build_Tiles() {
  for (const auto& [key, count] : Game_Data::Ins().Skill_Storage) {
    const Rule::Skill_Data& sd = Sys_Data::Ins().Skill.at(key);
    if (sd.Is_Item && sd.Achieve_Type >= 0) list.push_back(sd);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const Rule::Skill_Data& a, const Rule::Skill_Data& b) { return a.Priority < b.Priority; });
  for (const Rule::Skill_Data& sd : list) {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!made) return;
    Node* tile = content_trans->node()->Add_Child(std::move(made));
    tile->Set_Name(sd.Index);
    Skill_Element* element = tile->Get_Component<Skill_Element>();
    if (element) element->Set_Skill(sd.Index);
    // Stored even when the prefab lacks the component; Refresh_Storage therefore checks for null.
    storage_list.insert_or_assign(sd.Index, element);
  }
}

void Package_UI::Refresh_Storage() {
  int32_t in_stock = 0;
  for (auto& [key, tile] : storage_list) {
    if (tile) tile->Refresh();
    if (Game_Data::Ins().Skill_Storage.at(key) > 0) ++in_stock;
  }
  // Rounds up to whole rows: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give 0.
  const int32_t rows = (in_stock + COLUMNS - 1) / COLUMNS;
  content_trans->Set_Height(Content_Height(static_cast<float>(rows)));
  grid->Apply();
  scroll_tip->On_Value_Change();
}
