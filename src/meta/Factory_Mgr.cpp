/*
 * Runs the factory window: it switches between three tabs, opens pop-ups on a stack, and plays the
 * clock and flying-item effects. A tab click first hides all the tabs through close_all, then
 * lights one tag and shows one tab. The code picks the entries of tab_btns and switch_tags by
 * index, so both lists must keep the order factory, upgrade, storage. The Open_ methods go through
 * Push_Pop, and closing the window empties that stack again. Update sets the red dots each frame
 * from the flags of Produce_Mgr.
 */
#include "meta/Factory_Mgr.h"

#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "meta/Factory_UI.h"
#include "meta/Item_UI.h"
#include "meta/Produce_Mgr.h"
#include "meta/Shop_Pop.h"
#include "meta/Storage_UI.h"
#include "meta/Upgrade_UI.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Prefab_Manager.h"
#include "services/clock/Game_Timer.h"

REGISTER_COMPONENT(Factory_Mgr)

void Factory_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("factory_ui", factory_ui);
  reader.Ref("upgrade_ui", upgrade_ui);
  reader.Ref("storage_ui", storage_ui);
  reader.Node_Ref_List("switch_tags", switch_tags);
  reader.Node_Ref("pop_cover", pop_cover);
  // The stack's pop-ups by their place in pop_list; entry 0 is not used, and the item details
  // pop-up may be missing from a layout.
  pop_list.assign(PRODUCE_SELECT_POP + 1, nullptr);
  // These calls fill the list by index, so it must have its full length before them.
  // PRODUCE_SELECT_POP is the highest index, which gives 3 + 1 = 4 entries; a new pop-up with a
  // higher index has to raise that length.
  reader.Ref("package_pop", pop_list[PACKAGE_POP], false);
  reader.Ref("upgrade_pop", pop_list[UPGRADE_POP]);
  reader.Ref("produce_select_pop", pop_list[PRODUCE_SELECT_POP]);
  reader.Node_Ref("package_trans", package_trans);
  reader.Node_Ref("point_blocker", point_blocker);
  item_prefab = reader.String("item_prefab");
  if (item_prefab.empty()) reader.Fail("field \"item_prefab\" is required");
  reader.Node_Ref("item_container", item_container);
  reader.Node_Ref("clock_obj", clock_obj);
  reader.Node_Ref("hour_pointer", hour_pointer);
  reader.Node_Ref("minute_pointer", minute_pointer);
  reader.Node_Ref_List("red_dot_list", red_dot_list);
  reader.Ref_List("tab_btns", tab_btns);
  reader.Ref("close_btn", close_btn);
  reader.Ref("cover_btn", cover_btn);
}

void Factory_Mgr::Awake() {
  // Pairs with Release_Instance in On_Destroy.
  Claim_Instance();
  // The engine must run before this window's first frame reads its flags.
  Produce_Mgr::Ins();
  if (tab_btns.size() == 3) {
    tab_btns[0]->Add_Listener([this] { Click_Factory(); });
    tab_btns[1]->Add_Listener([this] { Click_Upgrade(); });
    tab_btns[2]->Add_Listener([this] { Click_Storage(); });
  }
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
  cover_btn->Add_Listener([this] { Cover_Close(); });
}

void Factory_Mgr::On_Destroy() { Release_Instance(); }

void Factory_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  // The production tab opens first only when the game time is known; otherwise the window starts
  // on the item stock.
  if (Game_Timer::Has_Update_Time) {
    Click_Factory();
  } else {
    Click_Storage();
  }
}

void Factory_Mgr::Do_Close() {
  while (!active_pop.empty()) Close_Pop();
  Menu_Manager::Do_Close();
}

void Factory_Mgr::close_all() {
  factory_ui->Do_Hide();
  upgrade_ui->Do_Hide();
  storage_ui->Do_Hide();
  for (Node* tag : switch_tags) tag->Set_Active(false);
}

void Factory_Mgr::Click_Factory() {
  close_all();
  switch_tags[0]->Set_Active(true);
  factory_ui->Do_Show();
}

void Factory_Mgr::Click_Upgrade() {
  close_all();
  switch_tags[1]->Set_Active(true);
  upgrade_ui->Do_Show();
}

void Factory_Mgr::Click_Storage() {
  close_all();
  switch_tags[2]->Set_Active(true);
  storage_ui->Do_Show();
}

void Factory_Mgr::Open_Package(const std::string& id, int32_t m_type, int32_t show_count,
                               const std::vector<Rule::Skill_Data>& s_list) {
  // When Push_Pop yields no pop-up the request is dropped without a message; the two methods below
  // do the same.
  if (Shop_Pop* pop = Push_Pop(PACKAGE_POP, true, true)) pop->Do_Show(id, m_type, show_count, s_list);
}

void Factory_Mgr::Open_Upgrade(const std::string& id) {
  if (Shop_Pop* pop = Push_Pop(UPGRADE_POP, true, true)) pop->Do_Show(id);
}

void Factory_Mgr::Open_Produce_Select(int32_t id) {
  if (Shop_Pop* pop = Push_Pop(PRODUCE_SELECT_POP, true, true)) pop->Do_Show(id);
}

void Factory_Mgr::Close_Upgrade_Pop() {
  Close_Pop();
  // The storage display is redrawn only while the upgrade tab is on screen behind the pop-up.
  if (upgrade_ui->node()->Active_In_Hierarchy()) upgrade_ui->Refresh_Storage();
}

// Angles are in degrees, and the hour hand turns a twelfth as far as the minute hand. Half an hour
// is 0.5 * 30 = 15 and 0.5 * 360 = 180; two hours are 60 and 720, two full turns of the minute
// hand.
void Factory_Mgr::Spin_Clock(float hour_to, float minute_to, float seconds) {
  point_blocker->Set_Active(true);
  clock_obj->Set_Active(true);
  // The last run left the hands at their end angles. Without this reset, a second run with the
  // same angles would start where it ends.
  hour_pointer->local_euler = Vec3();
  minute_pointer->local_euler = Vec3();
  Tween::Rotate(hour_pointer, Vec3(0, 0, hour_to), seconds).Set_Ease(Ease::Linear);
  Tween::Rotate(minute_pointer, Vec3(0, 0, minute_to), seconds).Set_Ease(Ease::Linear);
  // The timer has the same length as both turns, so the blocker and the clock go away as the hands
  // stop.
  Timer_Service::Ins().Call_After(
      seconds,
      [this] {
        point_blocker->Set_Active(false);
        clock_obj->Set_Active(false);
      },
      node());
}

// Half an hour goes round on the dial.
void Factory_Mgr::Speed_Up_Line() { Spin_Clock(-15, -180, GOLD_CLOCK_SECONDS); }

// Two hours.
void Factory_Mgr::Speed_Up_Factory() { Spin_Clock(-60, -720, AD_CLOCK_SECONDS); }

// Plays the flight only; the item stock is not changed here. The node stays in item_container
// until the end of the move destroys it.
void Factory_Mgr::Get_Item(const std::string& item_key, Node* from_trans, int32_t count) {
  std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(item_prefab);
  if (!made) return;
  Node* fly = item_container->Add_Child(std::move(made));
  if (Item_UI* item = fly->Get_Component<Item_UI>()) item->Init(item_key, count);
  // Placed after Add_Child, so that the world position is set with the final parent in place.
  fly->Set_World_Position(from_trans->World_Position());
  Tween::Move(fly, package_trans->World_Position(), FLY_SECONDS).On_Complete([fly] {
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Item_Drop");
    fly->Destroy();
  });
}

void Factory_Mgr::Update() {
  Produce_Mgr* produce = Produce_Mgr::instance;
  // The pointer is tested before its flags are read. Without a known game time the dots stay off,
  // even if a line is full or idle.
  const bool on = Game_Timer::Has_Update_Time && produce && (produce->is_full || produce->is_idle);
  for (Node* dot : red_dot_list) dot->Set_Active(on);
}
