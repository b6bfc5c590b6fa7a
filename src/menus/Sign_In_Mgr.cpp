/*
 * Runs the daily rewards from the saved claim count and the time of the last claim. Refresh draws
 * the cards from these two and remembers what it drew, so that Update redraws only after a change.
 * A tap on a card's button goes to Do_Sign_In, which checks the claim again, grants it, moves the
 * record on and saves.
 */
#include "menus/Sign_In_Mgr.h"

#include <string>

#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "menus/Sign_In_Day.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/Game_Timer.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Sign_In_Mgr)

void Sign_In_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref_List("day_list", day_list);
  next_sp = reader.String("next_sp");
  later_sp = reader.String("later_sp");
  claim_sp = reader.String("claim_sp");
  wait_sp = reader.String("wait_sp");
  reader.Ref("close_btn", close_btn);
  const auto* list = reader.Raw("day_list");
  // Awake and Refresh index day_list from 0 to DAYS - 1 without a check, so another length is
  // refused here.
  if (!list || !list->is_array() || list->size() != DAYS)
    reader.Fail("field \"day_list\" needs " + std::to_string(DAYS) + " entries, one a day");
}

void Sign_In_Mgr::Awake() {
  for (int32_t k = 0; k < DAYS; ++k)
    if (Button* b = day_list[k]->claim_btn->Get_Component<Button>()) b->Add_Listener([this, k] { Do_Sign_In(k); });
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

void Sign_In_Mgr::Update() {
  if (Claimed_Today() != shown_claimed_today || Game_Timer::Has_Update_Time != shown_online) Refresh();
}

bool Sign_In_Mgr::Claimed_Today() {
  // False also while the network clock has not answered, so callers that need a real day test
  // Has_Update_Time as well.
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
  shown_online = Game_Timer::Has_Update_Time;
  // Without the network clock a claim is refused, so its button must not look open.
  const bool can_claim = shown_online && !shown_claimed_today;
  // With 3 rewards claimed and none today, card 3 gets next_sp and the others later_sp. Offline it
  // still stands out, but the button shows wait_sp.
  for (int32_t k = 0; k < DAYS; ++k)
    day_list[k]->Show(k, claimed, k == claimed && !shown_claimed_today ? next_sp : later_sp,
                      can_claim ? claim_sp : wait_sp);
}

void Sign_In_Mgr::Do_Sign_In(int32_t id) {
  Game_Data& data = Game_Data::Ins();
  // Rewards go strictly in order: an id already claimed or further ahead is ignored.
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
  // Reward, index and time change together before the save, so one write holds all three. Refresh
  // reads the new index and time and must follow them.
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
