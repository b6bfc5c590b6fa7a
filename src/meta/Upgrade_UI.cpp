/*
 * Builds the item cards and keeps them in two shared forms: the rule records in item order and the
 * cards by key. Building fills both, and a storage refresh updates each card before sorting, so
 * the sort reads is_show afterwards.
 */
#include "meta/Upgrade_UI.h"

#include <algorithm>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Produce_Select_Pop.h"
#include "meta/Upgrade_Element.h"
#include "rules/Sys_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Upgrade_UI)

void Upgrade_UI::Build_Tiles() {
  ele_list.clear();
  list.clear();
  for (const std::string& key : Produce_Select_Pop::Listed_Items()) {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!made) return;
    list.push_back(Sys_Data::Ins().Skill.at(key));
    Node* made_node = content_trans->node()->Add_Child(std::move(made));
    made_node->Set_Name(key);
    Upgrade_Element* card = made_node->Get_Component<Upgrade_Element>();
    card->Set_Skill(key, this);
    ele_list.insert_or_assign(key, card);
  }
  int32_t columns = 1;
  int32_t rows = 1;
  grid->Grid_Shape(static_cast<int32_t>(list.size()), columns, rows);
  // The row count comes back from Grid_Shape through its reference, so the height can only be set
  // after that call.
  content_trans->Set_Height(Content_Height(static_cast<float>(rows)));
  grid->Apply();
  scroll_tip->On_Value_Change();
}

void Upgrade_UI::Refresh_Storage() {
  for (auto& [key, card] : ele_list) card->Refresh();
  Re_Sort();
}

void Upgrade_UI::Re_Sort() {
  for (const Rule::Skill_Data& r : list) {
    // The lookup needs each record's Index to equal the key its card was stored under.
    Upgrade_Element* card = ele_list.at(r.Index);
    if (!card->is_show) card->node()->Set_As_Last_Sibling();
  }
  grid->Apply();
}
