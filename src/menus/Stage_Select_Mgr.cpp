/*
 * Builds the column of stage entries and keeps its scroll position in the progress record. Do_Show
 * builds the tiles on the first showing and then refreshes each entry, since locks and wins may
 * have changed. Build_Tiles adds the entries, sizes the content and puts the saved position back.
 * Do_Close stops the scrolling and records where the list stands.
 */
#include "menus/Stage_Select_Mgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"
#include "menus/Stage_Element.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Stage_Select_Mgr)

void Stage_Select_Mgr::Load_Fields(Layout_Reader& reader) {
  Load_Tile_Grid(reader);
  reader.Ref("close_btn", close_btn, false);
}

void Stage_Select_Mgr::Awake() {
  Claim_Instance();
  if (close_btn) close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

void Stage_Select_Mgr::On_Destroy() { Release_Instance(); }

void Stage_Select_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  Build_Tiles_Once();
  for (Stage_Element* element : element_list) element->Refresh();
  scroll_tip->On_Value_Change();
}

void Stage_Select_Mgr::Do_Close() {
  // A fling still running would carry the list on when the window comes back.
  if (Scroll_View* view = view_rect->node()->Get_Component<Scroll_View>()) view->Stop_Movement();
  // Must come after Stop_Movement, so that the recorded position is the one at which the list
  // rests.
  Record_Stage_Pos();
  Menu_Manager::Do_Close();
}

void Stage_Select_Mgr::Add_Element(const std::string& stage_id) {
  std::unique_ptr<Node> copy = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
  if (!copy) return;
  copy->Set_Name("Stage_" + stage_id);
  Node* n = content_trans->node()->Add_Child(std::move(copy));
  Stage_Element* element = n->Get_Component<Stage_Element>();
  if (!element) {
    Log::Error("Stage_Select_Mgr: the entry template \"" + element_prefab + "\" has no Stage_Element");
    // The faulty copy is already in the tree, so it is removed. element_list then holds only
    // usable entries, which Do_Show refreshes unchecked.
    n->Destroy();
    return;
  }
  element->Init_Element(stage_id);
  element_list.push_back(element);
}

void Stage_Select_Mgr::Build_Tiles() {
  Add_Element(Stage_Element::TUTORIAL_ID);
  for (int32_t i = Define::MIN_STAGE_ID; i <= Define::MAX_STAGE_ID; ++i) Add_Element(std::to_string(i));
  // Both ends of the range count, which adds one, and the tutorial adds another: 46 stages make 47
  // entries.
  constexpr int32_t entries = Define::MAX_STAGE_ID - Define::MIN_STAGE_ID + 2;
  content_trans->Set_Height(Content_Height(entries));
  content_trans->Set_Anchored_Position(Game_Data::Ins().Stage_Pos);
  grid->Apply();
}

// Stage_Element::Click calls this too, as a tap can leave the map without Do_Close.
void Stage_Select_Mgr::Record_Stage_Pos() { Game_Data::Ins().Stage_Pos = content_trans->anchored_position(); }
