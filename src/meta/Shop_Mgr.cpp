/*
 * Switches between the store and chest tabs and opens the purchase, chest and item detail pop-ups
 * on the inherited stack. Each opener pushes its pop-up first and shows it only if the layout has
 * it. A chest needs care on the way out: Get_Coin has to run before it closes. The red dots are
 * set again on every Update.
 */
#include "meta/Shop_Mgr.h"

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "meta/Chest_Pop.h"
#include "meta/Chest_UI.h"
#include "meta/Shop_Pop.h"
#include "meta/Store_UI.h"

REGISTER_COMPONENT(Shop_Mgr)

void Shop_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("store_ui", store_ui);
  reader.Ref("chest_ui", chest_ui);
  reader.Node_Ref_List("switch_tags", switch_tags);
  reader.Node_Ref_List("chest_red_dot", chest_red_dot);
  reader.Node_Ref("pop_cover", pop_cover);
  reader.Ref_List("pop_list", pop_list);
  reader.Ref_List("tab_btns", tab_btns);
  reader.Ref("close_btn", close_btn);
  reader.Ref("cover_btn", cover_btn);
}

void Shop_Mgr::Awake() {
  Claim_Instance();
  // Entries are picked by fixed position, so a wrong length is logged at start; Push_Pop still
  // turns down an absent entry when it is asked for.
  if (pop_list.size() != 3) Log::Error("Shop_Mgr: pop_list needs the purchase, chest and item detail pop-ups");
  if (tab_btns.size() == 2) {
    tab_btns[0]->Add_Listener([this] { Click_Store(); });
    tab_btns[1]->Add_Listener([this] { Click_Chest(); });
  }
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
  cover_btn->Add_Listener([this] { Cover_Close(); });
}

void Shop_Mgr::On_Destroy() { Release_Instance(); }

bool Shop_Mgr::Has_Free_Chest() { return Chest_UI::Gold_Is_Free() || Chest_UI::Item_Is_Free(); }

void Shop_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  Click_Store();
}

void Shop_Mgr::Do_Close() {
  // Each Close_Pop takes one entry off, so the loop ends with an empty stack and a hidden cover.
  // With the item detail over a chest, the detail goes first and the chest gets its Get_Coin call
  // on the next round.
  while (!active_pop.empty()) {
    if (auto* chest = dynamic_cast<Chest_Pop*>(active_pop.top())) chest->Get_Coin();
    Close_Pop();
  }
  Menu_Manager::Do_Close();
}

bool Shop_Mgr::Close_Top_Pop() {
  if (active_pop.empty()) return false;
  if (auto* chest = dynamic_cast<Chest_Pop*>(active_pop.top())) {
    chest->Get_Coin();
    // The chest tab does the closing here, where Do_Close uses the inherited Close_Pop.
    chest_ui->Close_Pop();
  } else {
    Close_Pop();
  }
  return true;
}

// Both tabs and their tags go off first, so each click handler only has to turn on its own.
void Shop_Mgr::close_all() {
  store_ui->Do_Hide();
  chest_ui->Do_Hide();
  for (Node* tag : switch_tags) tag->Set_Active(false);
}

void Shop_Mgr::Click_Store() {
  close_all();
  switch_tags[0]->Set_Active(true);
  store_ui->Do_Show();
}

void Shop_Mgr::Click_Chest() {
  close_all();
  switch_tags[1]->Set_Active(true);
  chest_ui->Do_Show();
}

void Shop_Mgr::Buy_Item(int32_t id) {
  if (Shop_Pop* pop = Push_Pop(BUY_ITEM_POP, true, false)) pop->Do_Show(id);
}

void Shop_Mgr::Open_Chest(bool is_ad) {
  // Only the chest's own button closes it, so its prizes are never lost to a stray tap.
  if (Shop_Pop* pop = Push_Pop(CHEST_POP, false, false)) pop->Do_Show(is_ad);
}

void Shop_Mgr::Open_Package(const std::string& id, int32_t m_type, int32_t show_count,
                            const std::vector<Rule::Skill_Data>& s_list) {
  // The only opener that hides the pop-up beneath it; closing the detail brings that one back
  // through Reshow_Top.
  if (Shop_Pop* pop = Push_Pop(PACKAGE_POP, true, true)) pop->Do_Show(id, m_type, show_count, s_list);
}

// Open_Package allowed the cover to close the detail, and that setting outlives it, so it is
// worked out again for the pop-up now on top.
void Shop_Mgr::Reshow_Top() {
  // Back on the chest, a tap beside it must again not close it before its prizes are taken.
  is_cover_close = active_pop.top() != pop_list[CHEST_POP];
  Pop_Stack_Window::Reshow_Top();
}

void Shop_Mgr::Update() {
  const bool on = Has_Free_Chest();
  for (Node* dot : chest_red_dot) dot->Set_Active(on);
}
