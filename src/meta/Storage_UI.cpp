/*
 * Fills the storage tab with one tile per listed item and fits the scroll area to the tiles in
 * stock. Build_Tiles also fills list, which a tapped tile reads back through the pointer given to
 * Set_Skill. Refresh_Storage lets the tiles show or hide themselves first, because the row count
 * depends on the result.
 */
#include "meta/Storage_UI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Produce_Select_Pop.h"
#include "meta/Skill_Element_Package.h"
#include "rules/Sys_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Storage_UI)

void Storage_UI::Build_Tiles() {
  for (const std::string& key : Produce_Select_Pop::Listed_Items()) {
    list.push_back(Sys_Data::Ins().Skill.at(key));
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!made) return;
    Node* tile = content_trans->node()->Add_Child(std::move(made));
    tile->Set_Name(key);
    Skill_Element_Package* ele = tile->Get_Component<Skill_Element_Package>();
    if (!ele) {
      Log::Error("Storage_UI: the tile template \"" + element_prefab + "\" has no Skill_Element_Package");
      tile->Destroy();
      return;
    }
    ele->Set_Skill(key, this);
    ele_list.insert_or_assign(key, ele);
  }
}

void Storage_UI::Refresh_Storage() {
  int32_t shown = 0;
  for (auto& [key, tile] : ele_list) {
    tile->Refresh();
    shown += tile->is_active;
  }
  // Rounds up to whole rows of four: 9 tiles give (9 + 3) / 4 = 3 rows, 8 give 2, and none give 0.
  const int32_t rows = (shown + COLUMNS - 1) / COLUMNS;
  content_trans->Set_Height(Content_Height(static_cast<float>(rows)));
  grid->Apply();
  scroll_tip->On_Value_Change();
}
