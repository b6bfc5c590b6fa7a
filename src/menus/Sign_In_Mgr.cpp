#include "menus/Sign_In_Mgr.h"

#include <string>

#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/Start_UI_Root.h"
#include "rules/Insert_Value_Utils.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/Game_Timer.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Sign_In_Mgr)

void Sign_In_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref_List("title_list", title_list);
  reader.Ref_List("des_list", des_list);
  reader.Node_Ref_List("btn_list", btn_list);
  reader.Node_Ref_List("get_list", get_list);
  reader.Ref_List("card_list", card_list);
  next_sp = reader.String("next_sp");
  later_sp = reader.String("later_sp");
  claim_sp = reader.String("claim_sp");
  wait_sp = reader.String("wait_sp");
  reader.Ref("close_btn", close_btn);
  for (const char* key : {"title_list", "des_list", "btn_list", "get_list", "card_list"}) {
    const auto* list = reader.Raw(key);
    if (!list || !list->is_array() || list->size() != DAYS)
      reader.Fail(std::string("field \"") + key + "\" needs " + std::to_string(DAYS) + " entries, one a day");
  }
}

void Sign_In_Mgr::Awake() {
  for (int32_t k = 0; k < DAYS; ++k)
    if (Button* b = btn_list[k]->Get_Component<Button>()) b->Add_Listener([this, k] { Do_Sign_In(k); });
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

void Sign_In_Mgr::Update() {
  if (Claimed_Today() != shown_claimed_today) Refresh();
}

bool Sign_In_Mgr::Claimed_Today() {
  return Game_Timer::Has_Update_Time && !Game_Timer::New_Day_Since(Game_Data::Ins().Sign_In_Time);
}

void Sign_In_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  Refresh();
}

void Sign_In_Mgr::Do_Close() { Menu_Manager::Do_Close(); }

void Sign_In_Mgr::Refresh() {
  const int32_t claimed = Game_Data::Ins().Sign_In_Index;
  shown_claimed_today = Claimed_Today();
  for (int32_t k = 0; k < DAYS; ++k) {
    title_list[k]->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Sign_In_Day", {std::to_string(k + 1)}));
    des_list[k]->Set_Text(Localization::Ins().Get("UI_Sign_In_Reward_" + std::to_string(k + 1)));
    get_list[k]->Set_Active(k < claimed);
    btn_list[k]->Set_Active(k == claimed);
    card_list[k]->Set_Sprite_By_Name(k == claimed && !shown_claimed_today ? next_sp : later_sp);
    if (Image* button = btn_list[k]->Get_Component<Image>())
      button->Set_Sprite_By_Name(shown_claimed_today ? wait_sp : claim_sp);
  }
}

void Sign_In_Mgr::Do_Sign_In(int32_t id) {
  Game_Data& data = Game_Data::Ins();
  if (id != data.Sign_In_Index) return;
  Start_UI_Root* root = Start_UI_Root::Ins();
  if (!Game_Timer::Has_Update_Time) {
    if (root) root->Show_Float_Tip(Localization::Ins().Get("UI_Internet_Error_Try_Again"));
    return;
  }
  if (Claimed_Today()) {
    if (root) root->Show_Float_Tip(Localization::Ins().Get("Ui_Sign_In_Today"));
    return;
  }
  Grant_Reward(id);
  data.Sign_In_Index += 1;
  data.Sign_In_Time = Game_Timer::GameTimer;
  Refresh();
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
}

void Sign_In_Mgr::Grant_Reward(int32_t k) {
  Game_Data& data = Game_Data::Ins();
  switch (k) {
    case 0: Saturating::Add_To(data.Skill_Storage.at("Vacuum_Cleaner"), 20); break;
    case 1: Saturating::Add_To(data.Gold, 5000); break;
    case 2: data.Skill_Lock.at("Nunchucks") = true; break;
    case 3: Saturating::Add_To(data.Gold, 10000); break;
    case 4: data.Skill_Lock.at("Chili_Oil") = true; break;
    case 5: Saturating::Add_To(data.Gold, 30000); break;
    case 6: data.Skill_Lock.at("Vacuum_Cleaner") = true; break;
    default: break;
  }
}
