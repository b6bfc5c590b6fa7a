/*
 * Shows the factory tab: a scrolling list of line rows and two boosts that are earned by watching
 * a video. Do_Show activates the node, has the rows built once and refreshes; after that Update
 * refreshes everything on each frame. The boosts live in Game_Data as a flag plus the time of
 * granting, and the countdown is worked out from these each time. The video callbacks therefore
 * only write that state and save, and the next refresh brings the display up to date.
 */
#include "meta/Factory_UI.h"

#include <algorithm>
#include <string>

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Element.h"
#include "meta/Meta_UI.h"
#include "meta/Produce_Mgr.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Prefab_Manager.h"
#include "services/clock/Game_Timer.h"
#include "windows/Save_Alert.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Factory_UI)

void Factory_UI::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("efficiency_up_btn", efficiency_up_btn);
  reader.Node_Ref("efficiency_up_timer", efficiency_up_timer);
  reader.Ref("efficiency_up_timer_txt", efficiency_up_timer_txt);
  reader.Node_Ref("storage_up_btn", storage_up_btn);
  reader.Node_Ref("storage_up_timer", storage_up_timer);
  reader.Ref("storage_up_timer_txt", storage_up_timer_txt);
  Load_Tile_Grid(reader);
}

void Factory_UI::Awake() {
  if (Button* b = efficiency_up_btn->Get_Component<Button>()) b->Add_Listener([this] { Ad_Speed_Up(); });
  if (Button* b = storage_up_btn->Get_Component<Button>()) b->Add_Listener([this] { Ad_Storage_Up(); });
}

void Factory_UI::Do_Show() {
  node()->Set_Active(true);
  // Comes before Refresh, which walks ele_list; that list is empty until the rows are built.
  Build_Tiles_Once();
  Refresh();
}

void Factory_UI::Do_Hide() { node()->Set_Active(false); }

// Makes one row per production line, with the loop index as its line id, so the position in
// ele_list equals the line index. The content height depends on the number of rows, so it is set
// after the loop, followed by the grid and the scroll hint.
void Factory_UI::Build_Tiles() {
  for (int32_t i = 0; i < Define::FACTORY_LINE_LIMIT; ++i) {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    if (!made) return;
    Node* row = content_trans->node()->Add_Child(std::move(made));
    row->Set_Name("Line_" + std::to_string(i));
    Factory_Element* ele = row->Get_Component<Factory_Element>();
    ele->Init(i);
    ele_list.push_back(ele);
  }
  const float rows = static_cast<float>(ele_list.size());
  content_trans->Set_Height(Content_Height(rows));
  grid->Apply();
  scroll_tip->On_Value_Change();
}

namespace {
// A boost's ad button while it is off, its countdown while it runs.
void Show_Boost(bool on, const Date_Time& granted, Node* btn, Node* timer, Text* timer_txt) {
  // The button and the countdown are opposites, so a running boost cannot be asked for again from
  // here.
  btn->Set_Active(!on);
  timer->Set_Active(on);
  if (!on) return;
  if (Game_Timer::Has_Update_Time) {
    // Time left is the granting time plus the boost's length, minus now. If BOOST_HOURS were 24, a
    // boost granted 5 hours ago would have 86400 - 18000 = 68400 seconds left, which is 19 hours.
    // Reaching zero does not clear the flag here.
    const double left = granted.Add_Seconds(Produce_Mgr::BOOST_HOURS * 3600).Seconds_Since(Game_Timer::GameTimer);
    timer_txt->Set_Text(Localization::Ins().Get("UI_Factory_Storage_Timer") + "\n" + Meta_UI::Hours_Text(left));
  } else {
    // Without a known game time no remainder can be worked out, so the boost still shows as on,
    // but with the connection message.
    timer_txt->Set_Text(Localization::Ins().Get("UI_Internet_Error"));
  }
}
}  // namespace

void Factory_UI::Refresh() {
  const Game_Data& data = Game_Data::Ins();
  Show_Boost(data.Is_Factory_Storage_Up, data.Factory_Storage_Up_Time, storage_up_btn, storage_up_timer,
             storage_up_timer_txt);
  Show_Boost(data.Is_Factory_Efficiency_Up, data.Factory_Efficiency_Up_Time, efficiency_up_btn, efficiency_up_timer,
             efficiency_up_timer_txt);
  for (Factory_Element* ele : ele_list) ele->Refresh();
}

void Factory_UI::Update() {
  // Holds the refresh back until the rows exist.
  if (Tiles_Built()) Refresh();
}

void Factory_UI::Ad_Speed_Up() {
  if (!Ad_Manager::Ins()->Has_Ad_Ready()) {
    Meta_UI::Tip("UI_Warming_Not_Ad");
    return;
  }
  // Nothing is granted yet; the boost depends on the result that the callback receives.
  Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Speed_Up_Callback(is_success); });
}

void Factory_UI::Speed_Up_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Game_Data::Ins().Is_Factory_Efficiency_Up = true;
  // The countdown starts at the end of the video. The time is overwritten, not extended, so boosts
  // do not add up.
  Game_Data::Ins().Factory_Efficiency_Up_Time = Game_Timer::GameTimer;
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
}

void Factory_UI::Ad_Storage_Up() {
  if (!Ad_Manager::Ins()->Has_Ad_Ready()) {
    Meta_UI::Tip("UI_Warming_Not_Ad");
    return;
  }
  Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Storage_Up_Callback(is_success); });
}

void Factory_UI::Storage_Up_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  // Same pattern as the efficiency boost, with its own flag and time, so both boosts can run side
  // by side.
  Game_Data::Ins().Is_Factory_Storage_Up = true;
  Game_Data::Ins().Factory_Storage_Up_Time = Game_Timer::GameTimer;
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
}
