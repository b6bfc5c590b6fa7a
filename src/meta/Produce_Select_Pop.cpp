/*
 * Lists the items a factory line can be set to and tells each row which line it is choosing for.
 * Do_Show stores the line, has the rows built and then refreshes them, so the same rows serve
 * whichever line the pop-up is opened for. The line itself is changed by the tapped row, not here.
 */
#include "meta/Produce_Select_Pop.h"

#include <algorithm>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Factory_Mgr.h"
#include "meta/Produce_Select_Element.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Produce_Select_Pop)

void Produce_Select_Pop::Load_Fields(Layout_Reader& reader) {
  Load_Tile_Grid(reader);
  reader.Ref("close_btn", close_btn);
}

void Produce_Select_Pop::Awake() {
  close_btn->Add_Listener([] {
    if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Close_Pop();
  });
}

std::vector<std::string> Produce_Select_Pop::Listed_Items() {
  std::vector<const Rule::Skill_Data*> records;
  for (const auto& [key, count] : Game_Data::Ins().Skill_Storage) {
    const Rule::Skill_Data& r = Sys_Data::Ins().Skill.at(key);
    if (r.Achieve_Type >= 0 && r.Is_Item) records.push_back(&r);
  }
  // Stable, so items of equal priority keep the order in which Skill_Storage lists them.
  std::stable_sort(records.begin(), records.end(),
                   [](const Rule::Skill_Data* a, const Rule::Skill_Data* b) { return a->Priority < b->Priority; });
  std::vector<std::string> keys;
  for (const Rule::Skill_Data* r : records) keys.push_back(r->Index);
  return keys;
}

void Produce_Select_Pop::Do_Show(int32_t id) {
  node()->Set_Active(true);
  // Must be set before Refresh, which hands it to the rows; otherwise a tap would change the line
  // of the previous opening.
  line_id = id;
  Build_Tiles_Once();
  Refresh();
}

void Produce_Select_Pop::Do_Hide() { node()->Set_Active(false); }

void Produce_Select_Pop::Build_Tiles() {
  // Listed_Items does not look at Skill_Lock, so items not yet available get a row too and can
  // appear at a later Refresh without a rebuild.
  for (const std::string& key : Listed_Items()) {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!made) return;
    Node* row = content_trans->node()->Add_Child(std::move(made));
    row->Set_Name(key);
    Produce_Select_Element* ele = row->Get_Component<Produce_Select_Element>();
    ele->Init(key);
    ele_list.push_back(ele);
  }
}

void Produce_Select_Pop::Refresh() {
  int32_t active = 0;
  for (Produce_Select_Element* ele : ele_list) {
    ele->Refresh(line_id);
    // Read after the row's own Refresh has set it; hidden rows add nothing to the content height.
    if (ele->is_active) ++active;
  }
  content_trans->Set_Height(Content_Height(static_cast<float>(active)));
  grid->Apply();
  scroll_tip->On_Value_Change();
}
