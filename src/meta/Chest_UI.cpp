/*
 * Decides for each of the two chests whether a tap opens it for free or after a video, and shows
 * the button that fits. The free rule is worked out from the clock and the saved date of the last
 * free opening; Update compares it with the state last drawn and calls Refresh when they differ. A
 * tap that succeeds ends in Shop_Mgr's Open_Chest, and the chest pop-up comes back through
 * Get_Reward once its prizes are granted.
 */
#include "meta/Chest_UI.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "meta/Meta_UI.h"
#include "meta/Shop_Mgr.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "services/clock/Game_Timer.h"

REGISTER_COMPONENT(Chest_UI)

void Chest_UI::Load_Fields(Layout_Reader& reader) {
  reader.Ref("gift_item_btn", gift_item_btn);
  reader.Ref("ad_item_btn", ad_item_btn);
  reader.Ref("gift_gold_btn", gift_gold_btn);
  reader.Ref("ad_gold_btn", ad_gold_btn);
}

void Chest_UI::Awake() {
  gift_item_btn->Add_Listener([this] { Open_Item_Chest(); });
  ad_item_btn->Add_Listener([this] { Open_Item_Chest(); });
  gift_gold_btn->Add_Listener([this] { Open_Gold_Chest(); });
  ad_gold_btn->Add_Listener([this] { Open_Gold_Chest(); });
}

bool Chest_UI::Gold_Is_Free() {
  // Only the date of the last free opening counts: one a calendar day.
  return Game_Timer::GameTimer.Hour() < NOON && Game_Timer::New_Day_Since(Game_Data::Ins().Gold_Chest_Get_Time);
}

// Opened for free at 12:30, the chest costs a video for the rest of that day and the next morning,
// and is free again at noon.
bool Chest_UI::Item_Is_Free() {
  return Game_Timer::GameTimer.Hour() >= NOON && Game_Timer::New_Day_Since(Game_Data::Ins().Item_Chest_Get_Time);
}

void Chest_UI::Do_Show() {
  node()->Set_Active(true);
  Refresh();
}

void Chest_UI::Do_Hide() { node()->Set_Active(false); }

void Chest_UI::Update() {
  if (Item_Is_Free() != shown_item_free || Gold_Is_Free() != shown_gold_free) Refresh();
}

void Chest_UI::Refresh() {
  shown_item_free = Item_Is_Free();
  shown_gold_free = Gold_Is_Free();
  gift_item_btn->node()->Set_Active(shown_item_free);
  ad_item_btn->node()->Set_Active(!shown_item_free);
  gift_gold_btn->node()->Set_Active(shown_gold_free);
  ad_gold_btn->node()->Set_Active(!shown_gold_free);
}

void Chest_UI::Open_Item_Chest() {
  // The rule is asked again at the tap, as both buttons lead here and noon or midnight may have
  // passed since the last Refresh.
  if (Item_Is_Free()) {
    // The date goes in before the chest opens, so another tap takes the video branch.
    Game_Data::Ins().Item_Chest_Get_Time = Game_Timer::GameTimer;
    if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Open_Chest(true);
  } else if (Ad_Manager::Ins()->Has_Ad_Ready()) {
    Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Item_Callback(is_success); });
  } else {
    Meta_UI::Tip("UI_Warming_Not_Ad");
  }
}

void Chest_UI::Open_Gold_Chest() {
  if (Gold_Is_Free()) {
    Game_Data::Ins().Gold_Chest_Get_Time = Game_Timer::GameTimer;
    if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Open_Chest(false);
  } else if (Ad_Manager::Ins()->Has_Ad_Ready()) {
    Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Gold_Callback(is_success); });
  } else {
    Meta_UI::Tip("UI_Warming_Not_Ad");
  }
}

void Chest_UI::Item_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  // No date is written here, so a chest opened by video leaves the day's free one untouched.
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Open_Chest(true);
}

void Chest_UI::Gold_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Open_Chest(false);
}

// Grants nothing itself: Chest_Pop's confirm button has called Get_Coin just before this.
void Chest_UI::Get_Reward() {
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Get_Gold");
  Close_Pop();
}

void Chest_UI::Close_Pop() {
  Refresh();
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Close_Pop();
}
