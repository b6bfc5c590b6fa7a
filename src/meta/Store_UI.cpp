#include "meta/Store_UI.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Main_Menu_Host.h"
#include "meta/Meta_UI.h"
#include "meta/Store_Element.h"
#include "rules/Define.h"
#include "rules/Insert_Value_Utils.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "save/Utils.h"
#include "services/clock/Game_Timer.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Store_UI)

void Store_UI::Load_Fields(Layout_Reader& reader) {
  reader.Ref("active_title_txt", active_title_txt);
  reader.Ref("timer_txt", timer_txt);
  reader.Node_Ref("active_obj", active_obj);
  reader.Ref("inactive_title_txt", inactive_title_txt);
  reader.Node_Ref("inactive_obj", inactive_obj);
  reader.Ref("ad_btn", ad_btn);
  reader.Ref_List("store_element_list", store_element_list);
}

void Store_UI::Awake() {
  // A wrong slot count is only logged: the loop in Update goes by the slots it finds, and a slot
  // without an offer is hidden by Set_Skill.
  if (store_element_list.size() != static_cast<size_t>(Define::STORE_TYPE_COUNT))
    Log::Error("Store_UI: the store needs " + std::to_string(Define::STORE_TYPE_COUNT) + " slots");
  ad_btn->Add_Listener([this] { Ad_For_Open(); });
}

void Store_UI::Do_Show() { node()->Set_Active(true); }
void Store_UI::Do_Hide() { node()->Set_Active(false); }

void Store_UI::Open_Store() {
  Game_Data::Ins().Store_List = Utils::Refresh_Store();
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
}

void Store_UI::Ad_For_Open() {
  Main_Menu_Host* root = Main_Menu_Host::Ins();
  if (!root) return;
  const Localization& lang = Localization::Ins();
  root->Show_Ad_Pop(lang.Get("UI_Open_Shop_Ad_Title"), lang.Get("UI_Open_Shop_Ad_Info"),
                    lang.Get("UI_Open_Shop_Ad_Btn"), lang.Get("UI_Open_Shop_Ad_Tip"),
                    [this](bool is_success) { AD_CallBack(is_success); });
}

void Store_UI::AD_CallBack(bool is_success) {
  if (Main_Menu_Host* root = Main_Menu_Host::Ins()) root->Close_Ad_Pop();
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Game_Data::Ins().Store_Open_Time = Game_Timer::GameTimer;
  Open_Store();
}

void Store_UI::Show_Closed(const char* title_term, bool with_ad) {
  active_obj->Set_Active(false);
  inactive_obj->Set_Active(true);
  inactive_title_txt->Set_Text(Localization::Ins().Get(title_term));
  inactive_title_txt->color = Define::BUTTON_COLOR[1];
  ad_btn->node()->Set_Active(with_ad);
}

void Store_UI::Update() {
  if (!Game_Timer::Has_Update_Time) {
    Show_Closed("UI_Shop_Internet_Error", false);
    return;
  }
  const Date_Time now = Game_Timer::GameTimer;
  Game_Data& gd = Game_Data::Ins();
  // The evening opening draws once per day, at the first look during its two hours; an earlier
  // video opening that runs into it is replaced. Only an opening from before this evening's start
  // gives way: a clock that went back to an earlier evening finds a later opening and draws nothing.
  const Date_Time evening = now.Date().Add_Seconds(DAILY_HOUR * 3600.0);
  if ((now.Hour() == DAILY_HOUR || now.Hour() == DAILY_HOUR + 1) && gd.Store_Open_Time < evening) {
    // The opening time first, so the save of the new assortment holds it too.
    gd.Store_Open_Time = evening;
    Open_Store();
  }
  // Before its opening the store is as closed as after it: going back in time reopens nothing.
  const double elapsed = now.Seconds_Since(gd.Store_Open_Time);
  if (elapsed < 0 || elapsed / 60.0 >= OPEN_MINUTES) {
    Show_Closed("UI_Shop_Scedule", true);
    return;
  }
  inactive_obj->Set_Active(false);
  active_obj->Set_Active(true);
  active_title_txt->Set_Text(Localization::Ins().Get("UI_Shop_Openning"));
  active_title_txt->color = Define::BUTTON_COLOR[0];
  timer_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Shop_Timer",
                                                                 {Meta_UI::Hours_Text(OPEN_MINUTES * 60.0 - elapsed)}));
  for (size_t i = 0; i < store_element_list.size(); ++i) store_element_list[i]->Set_Skill(static_cast<int32_t>(i));
}
