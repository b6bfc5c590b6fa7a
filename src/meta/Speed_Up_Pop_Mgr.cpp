/*
 * Runs a dialog that sells one action for gold or for a watched video, without knowing what the
 * action is. Show stores one callback per way of paying and opens the dialog; a successful payment
 * runs the matching callback once and closes it. A refusal, a missing video or an unfinished one
 * gives a tip and leaves dialog and callbacks in place, so the player can try the other way.
 */
#include "meta/Speed_Up_Pop_Mgr.h"

#include <string>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Speed_Up_Pop_Mgr)

void Speed_Up_Pop_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("gold_txt", gold_txt);
  reader.Ref("gold_btn", gold_btn);
  reader.Ref("ad_btn", ad_btn);
  reader.Ref("close_btn", close_btn);
}

void Speed_Up_Pop_Mgr::Awake() {
  gold_btn->Add_Listener([this] { Gold_Speed_Up(); });
  gold_btn->submit = true;
  ad_btn->Add_Listener([this] { Ad_Speed_Up(); });
  close_btn->Add_Listener([this] { Close(); });
}

void Speed_Up_Pop_Mgr::Show(Define::CallBack gold_cb, Define::CallBack ad_cb) {
  gold_callback = std::move(gold_cb);
  ad_callback = std::move(ad_cb);
  gold_txt->Set_Text(std::to_string(Define::LINE_SPEED_UP_COST));
  gold_txt->color = Meta_UI::Price_Color(Define::LINE_SPEED_UP_COST);
  node()->Set_Active(true);
}

void Speed_Up_Pop_Mgr::Gold_Speed_Up() {
  Game_Data& data = Game_Data::Ins();
  // Gold equal to the cost is enough and leaves 0.
  if (data.Gold < Define::LINE_SPEED_UP_COST) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  data.Gold -= Define::LINE_SPEED_UP_COST;
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
  // Taken into a local and cleared before the call, so the callback runs at most once per Show and
  // may set a new one without replacing the function being run.
  Define::CallBack cb = std::move(gold_callback);
  gold_callback = nullptr;
  if (cb) cb();
  Close();
}

void Speed_Up_Pop_Mgr::Ad_Speed_Up() {
  if (!Ad_Manager::Ins()->Has_Ad_Ready()) {
    Meta_UI::Tip("UI_Warming_Not_Ad");
    return;
  }
  Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Ad_Callback(is_success); });
}

void Speed_Up_Pop_Mgr::Ad_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Define::CallBack cb = std::move(ad_callback);
  ad_callback = nullptr;
  if (cb) cb();
  Close();
}

void Speed_Up_Pop_Mgr::Close() { node()->Set_Active(false); }
