/*
 * The first Do_Show builds one card per listed kind, and later ones only redraw the cards. The
 * position in list is the number that ties the parts together: a card carries it as its id, a tap
 * hands it to Show_Detail, which keeps it in show_id, and the pop-up's arrows walk on from there
 * through Turn. The pop-up and its cover are switched on and off together.
 */
#include "meta/Handbook_Mgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Handbook_Element.h"
#include "meta/Handbook_Pop.h"
#include "rules/Sys_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Handbook_Mgr)

void Handbook_Mgr::Load_Fields(Layout_Reader& reader) {
  Load_Tile_Grid(reader, false);
  reader.Node_Ref("pop_cover", pop_cover);
  reader.Ref("pop_mgr", pop_mgr);
  reader.Ref("close_btn", close_btn);
  reader.Ref("cover_btn", cover_btn, false);
}

void Handbook_Mgr::Awake() {
  Claim_Instance();
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
  if (cover_btn) cover_btn->Add_Listener([this] { Close_Pop(); });
}

void Handbook_Mgr::On_Destroy() { Release_Instance(); }

void Handbook_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  // A card built just now has drawn itself in Set_Mosquito, so only cards from an earlier show
  // need the refresh.
  if (!Build_Tiles_Once()) Refresh();
}

void Handbook_Mgr::Do_Close() {
  Close_Pop();
  Menu_Manager::Do_Close();
}

void Handbook_Mgr::Build_Tiles() {
  ele_list.clear();
  list.clear();
  // Kinds with a negative Achieve_Type and the entry keyed NoUse get no card. The list holds
  // pointers to the rules' entries, not copies.
  for (const auto& [key, md] : Sys_Data::Ins().Monster)
    if (md.Achieve_Type >= 0 && key != "NoUse") list.push_back(&md);
  // Kinds of equal Priority keep the order they have in the rules.
  std::stable_sort(list.begin(), list.end(),
                   [](const Rule::Monster_Data* a, const Rule::Monster_Data* b) { return a->Priority < b->Priority; });
  for (size_t i = 0; i < list.size(); ++i) {
    std::unique_ptr<Node> card = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!card) return;
    Handbook_Element* element = card->Get_Component<Handbook_Element>();
    if (!element) {
      Log::Error("Handbook_Mgr: \"" + element_prefab + "\" has no Handbook_Element");
      return;
    }
    card->Set_Name("Card_" + list[i]->Index);
    // The content node owns the card from here on; element was fetched before the move and still
    // points at the same component.
    content_trans->node()->Add_Child(std::move(card));
    element->Set_Mosquito(list[i]->Index, static_cast<int32_t>(i));
    ele_list[list[i]->Index] = element;
  }
  // Rounds up to full rows of three: 7 kinds give (7 + 2) / 3 = 3 rows, 6 give 2.
  const int32_t rows = (static_cast<int32_t>(list.size()) + 2) / 3;
  content_trans->Set_Height(Content_Height(static_cast<float>(rows)));
  grid->Apply();
  if (scroll_tip) scroll_tip->On_Value_Change();
}

void Handbook_Mgr::Refresh() {
  for (auto& [key, element] : ele_list) element->Refresh();
}

void Handbook_Mgr::Show_Detail(const Rule::Monster_Data& md, int32_t id) {
  show_id = id;
  pop_cover->Set_Active(true);
  pop_mgr->node()->Set_Active(true);
  pop_mgr->Do_Show(md);
}

void Handbook_Mgr::Close_Pop() {
  pop_cover->Set_Active(false);
  pop_mgr->node()->Set_Active(false);
}

bool Handbook_Mgr::Close_Top_Pop() {
  if (!pop_mgr->node()->active_self()) return false;
  Close_Pop();
  return true;
}

void Handbook_Mgr::Turn(int32_t step) {
  const int32_t count = static_cast<int32_t>(list.size());
  // The pop-up opens only on a known kind, so the walk ends at the latest where it began; the bound
  // guards a kind that was forgotten since (a reset of the progress).
  for (int32_t tries = 0; tries < count; ++tries) {
    // Adding count keeps a step to the left from going negative: of 5 kinds, position 0 and step
    // -1 give (0 - 1 + 5) % 5 = 4.
    show_id = (show_id + step + count) % count;
    if (Handbook_Element::Is_Known(*list[show_id])) {
      pop_mgr->Do_Show(*list[show_id]);
      return;
    }
  }
}

void Handbook_Mgr::Turn_Left() { Turn(-1); }
void Handbook_Mgr::Turn_Right() { Turn(1); }
