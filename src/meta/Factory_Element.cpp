/*
 * Draws one production line of the factory and handles the taps on it. Refresh picks one of three
 * looks from the saved data: locked, empty or producing. Taps that cost something or stop the line
 * first open a pop-up and leave the change to a callback, while collecting happens at once. Init
 * has to come before Refresh, because it sets the index by which the record is found. The
 * callbacks redraw nothing themselves, so a new state shows at the next Refresh.
 */
#include "meta/Factory_Element.h"

#include <string>

#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Mgr.h"
#include "meta/Gold_Cost_Pop_Mgr.h"
#include "meta/Main_Menu_Host.h"
#include "meta/Meta_UI.h"
#include "meta/Produce_Mgr.h"
#include "meta/Speed_Up_Pop_Mgr.h"
#include "rules/Define.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Texture_Manager.h"
#include "services/clock/Game_Timer.h"
#include "windows/Check_Pop_Mgr.h"

REGISTER_COMPONENT(Factory_Element)

namespace {
void Raise_Save() { ++Save_Load_Manager::Ins().Need_Save_Count; }
// Asked first by the taps that open a pop-up or the product choice. Get_Item does not ask, so
// finished goods can be collected during a speed-up.
bool Speeding() { return Produce_Mgr::Ins()->Is_Speeding(); }
}  // namespace

void Factory_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("bg_img", bg_img);
  reader.Node_Ref("lock_obj", lock_obj);
  reader.Node_Ref("unlock_obj", unlock_obj);
  reader.Node_Ref("active_obj", active_obj);
  reader.Node_Ref("inactive_obj", inactive_obj);
  reader.Node_Ref("get_btn", get_btn);
  reader.Node_Ref("fake_btn", fake_btn);
  reader.Ref("title_txt", title_txt);
  reader.Ref("storage_txt", storage_txt);
  reader.Ref("storage_img", storage_img);
  reader.Ref("timer_txt", timer_txt);
  reader.Ref("timer_img", timer_img);
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Node_Ref("red_dot", red_dot);
  reader.Ref("storage_up_txt", storage_up_txt);
  reader.Ref("unlock_btn", unlock_btn);
  reader.Ref("reset_btn", reset_btn);
  reader.Ref("speed_up_btn", speed_up_btn);
  reader.Ref("storage_up_btn", storage_up_btn);
  reader.Ref("change_btn", change_btn);
}

void Factory_Element::Awake() {
  unlock_btn->Add_Listener([this] { Unlock_Line(); });
  reset_btn->Add_Listener([this] { Reset_Line(); });
  speed_up_btn->Add_Listener([this] { Speed_Up(); });
  if (Button* b = get_btn->Get_Component<Button>()) b->Add_Listener([this] { Get_Item(); });
  storage_up_btn->Add_Listener([this] { Storage_Up(); });
  change_btn->Add_Listener([this] { Change_Produce(); });
}

// `line` points into Factory_Lines, so it holds only as long as that list is not replaced or
// resized.
void Factory_Element::Init(int32_t line_id) {
  line_index = line_id;
  line = &Game_Data::Ins().Factory_Lines.at(line_id);
}

void Factory_Element::Refresh() {
  // The record may have been replaced (a load) since the row was built.
  line = &Game_Data::Ins().Factory_Lines.at(line_index);
  // Factory_Lv is the number of open lines: at 2, rows 0 and 1 are open and row 2 is locked. The
  // lock is tested first, so whatever product a locked record holds is not looked at.
  if (line_index >= Game_Data::Ins().Factory_Lv) {
    Show_Lock();
  } else if (Produce_Mgr::Has_Product(*line)) {
    Show_Normal();
  } else {
    Show_Empty();
  }
}

void Factory_Element::Show_Lock() {
  if (const Texture_Manager* tm = Texture_Manager::Ins()) bg_img->Set_Sprite(tm->Stage_BG_lock);
  lock_obj->Set_Active(true);
  unlock_obj->Set_Active(false);
}

void Factory_Element::Show_Title_And_Storage(int32_t count) {
  if (const Texture_Manager* tm = Texture_Manager::Ins()) bg_img->Set_Sprite(tm->Stage_BG_normal);
  lock_obj->Set_Active(false);
  unlock_obj->Set_Active(true);
  title_txt->Set_Text(
      Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Factory_Line_Title", {std::to_string(line_index + 1)}));
  const int32_t capacity = Produce_Mgr::Capacity(*line);
  std::string cap = std::to_string(capacity);
  if (Game_Data::Ins().Is_Factory_Storage_Up) cap = Define::TEXT_COLOR[4] + cap + Define::COLOR_END;
  storage_txt->Set_Text(Localization::Ins().Get("UI_Factory_Storage") + std::to_string(count) + "/" + cap);
  // A count of 30 with room for 120 fills a quarter of the bar. The capacity has to be above zero
  // for the division.
  storage_img->Set_Fill_Amount(static_cast<float>(count) / static_cast<float>(capacity));
  // Zero or less means that there is no further upgrade to sell, here and in Storage_Up.
  const int32_t price = Produce_Mgr::Storage_Price(line->Storage_Limit_Lv);
  storage_up_txt->Set_Text(price > 0 ? std::to_string(price) : Localization::Ins().Get("UI_Factory_Storage_Max"));
  storage_up_txt->color = price > 0 ? Meta_UI::Price_Color(price) : Define::BUTTON_COLOR[0];
}

void Factory_Element::Show_Empty() {
  Show_Title_And_Storage(0);
  inactive_obj->Set_Active(true);
  active_obj->Set_Active(false);
}

void Factory_Element::Show_Normal() {
  Show_Title_And_Storage(line->Produced_Count);
  inactive_obj->Set_Active(false);
  active_obj->Set_Active(true);
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(Sys_Data::Ins().Skill.at(line->Item_Index).UI_Key));
  }
  // The dot marks a full store, not merely something to collect.
  red_dot->Set_Active(line->Produced_Count >= Produce_Mgr::Capacity(*line));
  if (Game_Timer::Has_Update_Time) {
    const float cycle = Produce_Mgr::Cycle_Length(line->Item_Index);
    // Start minus now is negative for a running cycle: with a cycle of 600 seconds started 150
    // seconds ago, -150 + 600 leaves 450, and the bar shows 1 - 450 / 600 = 0.25. Both need the
    // network time, so without it the text is an error and the bar is empty.
    const double remaining = line->Start_Produce_Time.Seconds_Since(Game_Timer::GameTimer) + static_cast<double>(cycle);
    timer_txt->Set_Text(Meta_UI::Minutes_Text(remaining));
    timer_img->Set_Fill_Amount(1.0f - static_cast<float>(remaining) / cycle);
  } else {
    timer_txt->Set_Text(Localization::Ins().Get("UI_Internet_Error"));
    timer_img->Set_Fill_Amount(0);
  }
  get_btn->Set_Active(line->Produced_Count > 0);
  fake_btn->Set_Active(line->Produced_Count <= 0);
}

void Factory_Element::Unlock_Line() {
  if (Speeding()) return;
  Main_Menu_Host* root = Main_Menu_Host::Ins();
  if (!root || !root->gold_cost_pop_mgr) return;
  // Priced by the number of open lines and not by this row, to match Unlock_Callback, which opens
  // the next line in order. The price goes to the pop-up; the callback itself takes no gold.
  const int32_t price = Produce_Mgr::Unlock_Price(Game_Data::Ins().Factory_Lv);
  root->gold_cost_pop_mgr->Show(Localization::Ins().Get("UI_New_Line_Title"),
                                Localization::Ins().Get("UI_New_Line_Des"), price, true, [this] { Unlock_Callback(); });
}

void Factory_Element::Unlock_Callback() {
  Raise_Save();
  // Always the next line in order, whichever locked row was tapped.
  Game_Data& data = Game_Data::Ins();
  if (data.Factory_Lv < Define::FACTORY_LINE_LIMIT) ++data.Factory_Lv;
}

void Factory_Element::Reset_Line() {
  if (Speeding()) return;
  // Progress is counted against the network time, so the choice of a product is not opened without
  // it.
  if (!Game_Timer::Has_Update_Time) {
    Meta_UI::Tip("UI_Internet_Error_Try_Again");
    return;
  }
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Open_Produce_Select(line_index);
}

void Factory_Element::Speed_Up() {
  if (Speeding()) return;
  if (!Game_Timer::Has_Update_Time) {
    Meta_UI::Tip("UI_Internet_Error_Try_Again");
    return;
  }
  Main_Menu_Host* root = Main_Menu_Host::Ins();
  if (!root || !root->speed_up_pop_mgr) return;
  root->speed_up_pop_mgr->Show([this] { Gold_Speed_Up(); }, [this] { Ad_Speed_Up(); });
}

// Factory_Mgr is told first, then Produce_Mgr gets this row's index. Ad_Speed_Up keeps the same
// order with its own pair of calls.
void Factory_Element::Gold_Speed_Up() {
  Raise_Save();
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Speed_Up_Line();
  Produce_Mgr::Ins()->Gold_Speed_Up_Line(line_index);
}

void Factory_Element::Ad_Speed_Up() {
  Raise_Save();
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Speed_Up_Factory();
  Produce_Mgr::Ins()->Ad_Speed_Up_Line(line_index);
}

void Factory_Element::Storage_Up() {
  if (Speeding()) return;
  const int32_t price = Produce_Mgr::Storage_Price(line->Storage_Limit_Lv);
  // Past the last price that fits the purse the storage stays as it is.
  if (price <= 0) {
    Meta_UI::Tip("UI_Factory_Storage_Max_Tip");
    return;
  }
  Main_Menu_Host* root = Main_Menu_Host::Ins();
  if (!root || !root->gold_cost_pop_mgr) return;
  root->gold_cost_pop_mgr->Show(Localization::Ins().Get("UI_Line_Upgrade_Title"),
                                Insert_Value_Utils::Do_Insert_Value_By_Key(
                                    "UI_Line_Upgrade_Des", {std::to_string(Define::FACTORY_STORAGE_UPGRADE)}),
                                price, true, [this] { Storage_Up_Callback(); });
}

void Factory_Element::Storage_Up_Callback() {
  Raise_Save();
  // Taken from the save data by index and not through `line`: the player may confirm much later,
  // and `line` is only as fresh as the last Refresh.
  ++Game_Data::Ins().Factory_Lines.at(line_index).Storage_Limit_Lv;
}

void Factory_Element::Change_Produce() {
  if (Speeding()) return;
  Main_Menu_Host* root = Main_Menu_Host::Ins();
  if (!root || !root->check_pop_mgr) return;
  root->check_pop_mgr->Show(
      Localization::Ins().Get("UI_Line_Stop_Title"), Localization::Ins().Get("UI_Line_Stop_Des"),
      [this] { Stop_Line(); }, nullptr);
}

void Factory_Element::Stop_Line() {
  Factory_Line& l = Game_Data::Ins().Factory_Lines.at(line_index);
  // Collecting comes first, since Get_Item credits the goods under Item_Index; once that reads
  // NoUse, the product they belong to is no longer known.
  if (l.Produced_Count > 0) Get_Item();
  l.Item_Index = "NoUse";
  Raise_Save();
}

void Factory_Element::Get_Item() {
  Factory_Line& l = Game_Data::Ins().Factory_Lines.at(line_index);
  if (l.Produced_Count <= 0) return;
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Get_Item(l.Item_Index, icon_img->node(), l.Produced_Count);
  Game_Data& data = Game_Data::Ins();
  Saturating::Add_To(data.Skill_Storage.at(l.Item_Index), l.Produced_Count);
  Saturating::Add_To(data.Achieve_Produce_Skill.at(l.Item_Index), l.Produced_Count);
  // Twelve finished items add 12 to the storage and 12 to the achievement count, and the line goes
  // back to zero. The count is cleared last because the three calls above read it; a second tap
  // then stops at the test at the top.
  l.Produced_Count = 0;
  Raise_Save();
}
