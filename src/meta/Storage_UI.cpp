#include "meta/Storage_UI.h"

#include <algorithm>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "menus/Scroll_Tip.h"
#include "meta/Factory_Mgr.h"
#include "meta/Item_UI.h"
#include "meta/Produce_Select_Pop.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/Prefab_Manager.h"

REGISTER_COMPONENT(Storage_UI)

void Storage_UI::Load_Fields(Layout_Reader& reader) {
  reader.Ref("view_rect", view_rect);
  reader.Ref("content_trans", content_trans);
  reader.Ref("grid", grid);
  reader.Ref("scroll_tip", scroll_tip);
  element_prefab = reader.String("element_prefab");
  if (element_prefab.empty()) reader.Fail("field \"element_prefab\" is required");
}

void Storage_UI::Do_Show() {
  node()->Set_Active(true);
  if (!has_init) Init();
  Refresh_Storage();
}

void Storage_UI::Do_Hide() { node()->Set_Active(false); }

void Storage_UI::Init() {
  has_init = true;
  for (const std::string& key : Produce_Select_Pop::Listed_Items()) {
    list.push_back(Sys_Data::Ins().Skill.at(key));
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!made) return;
    Node* tile = content_trans->node()->Add_Child(std::move(made));
    tile->Set_Name(key);
    if (Button* b = tile->Get_Component<Button>()) {
      b->Add_Listener([this, key] {
        if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Open_Package(key, 0, -1, list);
      });
    }
    ele_list.insert_or_assign(key, tile->Get_Component<Item_UI>());
  }
}

void Storage_UI::Refresh_Storage() {
  int32_t shown = 0;
  for (auto& [key, tile] : ele_list) {
    const int32_t count = Game_Data::Ins().Skill_Storage.at(key);
    tile->node()->Set_Active(count > 0);
    if (count <= 0) continue;
    tile->Init(key, count);
    ++shown;
  }
  const int32_t rows = (shown + COLUMNS - 1) / COLUMNS;
  content_trans->Set_Height(std::max(view_rect->size().y,
                                     (grid->cell_size.y + grid->spacing.y) * static_cast<float>(rows) - grid->spacing.y));
  grid->Apply();
  scroll_tip->On_Value_Change();
}
