/*
 * Fills the achievements window from one pool of rows that its three tabs share. Do_Show builds
 * the pool and picks a tab; the tab's method then fills rows from the front and hands the number
 * used to Hide_Element, which hides the rest, sorts, sizes the content and scrolls to the top.
 * Achieve_Element calls Re_Sort after a claim, and Update keeps the red dots in step with
 * Achieve_Tip_Mgr.
 */
#include "meta/Achievement_Mgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Achieve_Element.h"
#include "meta/Achieve_Tip_Mgr.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Achievement_Mgr)

namespace {
// Keys of a rule table that take part in achievements, by ascending priority.
template <class Record, class Keep>
std::vector<std::string> Listed(const Ordered_Map<Record>& table, Keep keep) {
  std::vector<const Record*> records;
  for (const auto& [key, record] : table)
    if (record.Achieve_Type >= 0 && key != "NoUse" && keep(record)) records.push_back(&record);
  // The stable sort keeps records of equal Priority in table order, so the list comes out the same
  // on each visit.
  std::stable_sort(records.begin(), records.end(),
                   [](const Record* a, const Record* b) { return a->Priority < b->Priority; });
  std::vector<std::string> keys;
  for (const Record* r : records) keys.push_back(r->Index);
  return keys;
}

void Show_All(const std::vector<Node*>& dots, bool on) {
  for (Node* dot : dots) dot->Set_Active(on);
}
}  // namespace

void Achievement_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref_List("switch_tags", switch_tags);
  reader.Node_Ref_List("stage_red_dot", stage_red_dot);
  reader.Node_Ref_List("kill_red_dot", kill_red_dot);
  reader.Node_Ref_List("item_red_dot", item_red_dot);
  Load_Tile_Grid(reader, false);
  reader.Ref_List("tab_btns", tab_btns);
  reader.Ref("close_btn", close_btn);
}

void Achievement_Mgr::Awake() {
  Claim_Instance();
  // With any other number of buttons no tab is wired, but the close button below still works.
  if (tab_btns.size() == 3) {
    tab_btns[0]->Add_Listener([this] { Show_Stage(); });
    tab_btns[1]->Add_Listener([this] { Show_Kill(); });
    tab_btns[2]->Add_Listener([this] { Show_Item(); });
  } else {
    Log::Error("Achievement_Mgr: tab_btns needs three buttons, has " + std::to_string(tab_btns.size()));
  }
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

void Achievement_Mgr::On_Destroy() { Release_Instance(); }

void Achievement_Mgr::Build_Tiles() {
  for (int32_t i = 0; i < ROW_COUNT; ++i) {
    std::unique_ptr<Node> row = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    // Building stops at the first failure. The tab methods check element_list.size(), so a shorter
    // pool shows fewer rows.
    if (!row) return;
    row->Set_Name("Row_" + std::to_string(i));
    Achieve_Element* element = row->Get_Component<Achieve_Element>();
    if (!element) {
      Log::Error("Achievement_Mgr: \"" + element_prefab + "\" has no Achieve_Element");
      return;
    }
    // The parent takes ownership of the row here; element_list keeps plain pointers that rely on
    // it staying there.
    content_trans->node()->Add_Child(std::move(row));
    element_list.push_back(element);
  }
}

void Achievement_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  Build_Tiles_Once();
  const Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins();
  // Opens on the first tab with something to claim, in the order stage, kill, item. With counts 0,
  // 0 and 2 it is the item tab; with no claims or no counter it is the stage tab.
  if (tips && tips->stage_active_count <= 0 && tips->kill_active_count > 0) {
    Show_Kill();
  } else if (tips && tips->stage_active_count <= 0 && tips->item_active_count > 0) {
    Show_Item();
  } else {
    Show_Stage();
  }
  if (scroll_tip) scroll_tip->On_Value_Change();
}

void Achievement_Mgr::Select_Tab(int32_t tab) {
  for (size_t i = 0; i < switch_tags.size(); ++i) switch_tags[i]->Set_Active(static_cast<int32_t>(i) == tab);
}

void Achievement_Mgr::Show_Stage() {
  Select_Tab(0);
  int32_t n = 0;
  const int32_t rows = static_cast<int32_t>(element_list.size());
  for (int32_t stage = Define::MIN_STAGE_ID; stage <= Define::MAX_STAGE_ID && n < rows; ++stage, ++n) {
    // An earlier tab with fewer rows may have hidden this one.
    element_list[n]->node()->Set_Active(true);
    element_list[n]->Init(Define::Achieve_Type::Stage, std::to_string(stage));
  }
  Hide_Element(n);
}

void Achievement_Mgr::Show_Kill() {
  Select_Tab(1);
  const std::vector<std::string> kinds = Listed(Sys_Data::Ins().Monster, [](const auto&) { return true; });
  int32_t n = 0;
  for (; n < static_cast<int32_t>(kinds.size()) && n < static_cast<int32_t>(element_list.size()); ++n) {
    element_list[n]->node()->Set_Active(true);
    element_list[n]->Init(Define::Achieve_Type::Kill_Type, kinds[n]);
  }
  Hide_Element(n);
}

void Achievement_Mgr::Show_Item() {
  Select_Tab(2);
  const std::vector<std::string> items =
      Listed(Sys_Data::Ins().Skill, [](const Rule::Skill_Data& sd) { return sd.Is_Item; });
  int32_t n = 0;
  for (const std::string& item : items) {
    // An item takes two rows, production then upgrade, and is left out if both don't fit: seven
    // rows hold three items, and the seventh is hidden.
    if (n + 2 > static_cast<int32_t>(element_list.size())) break;
    for (Define::Achieve_Type t : {Define::Achieve_Type::Produce, Define::Achieve_Type::Upgrade_Skill}) {
      element_list[n]->node()->Set_Active(true);
      element_list[n]->Init(t, item);
      ++n;
    }
  }
  Hide_Element(n);
}

void Achievement_Mgr::Hide_Element(int32_t id) {
  // `id` is the number of rows in use and so the index of the first spare one. The lower bound
  // keeps a negative value from turning into a huge unsigned index.
  for (size_t i = std::max(id, 0); i < element_list.size(); ++i) {
    // Cleared so that Re_Sort doesn't move a hidden row, still flagged from another tab, in among
    // the claimable ones at the top.
    element_list[i]->Has_Reward = false;
    element_list[i]->node()->Set_Active(false);
  }
  Re_Sort();
  content_trans->Set_Height(Content_Height(static_cast<float>(id)));
  const Vec2 at = content_trans->anchored_position();
  content_trans->Set_Anchored_Position({at.x, 0.0f});
  grid->Apply();
  if (scroll_tip) scroll_tip->On_Value_Change();
}

// Two passes put claimable rows first and keep the list order within each group: of A, B, C and D
// with B and D claimable, the result is B, D, A, C. Only the sibling order changes; element_list
// stays as built, so the tab methods can go on filling it by index.
void Achievement_Mgr::Re_Sort() {
  int32_t slot = 0;
  for (Achieve_Element* e : element_list)
    if (e->Has_Reward) e->node()->Set_Sibling_Index(slot++);
  for (Achieve_Element* e : element_list)
    if (!e->Has_Reward) e->node()->Set_Sibling_Index(slot++);
}

void Achievement_Mgr::Update() {
  const Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins();
  // Without a counter all the dots go off.
  Show_All(stage_red_dot, tips && tips->stage_active_count > 0);
  Show_All(kill_red_dot, tips && tips->kill_active_count > 0);
  Show_All(item_red_dot, tips && tips->item_active_count > 0);
}
