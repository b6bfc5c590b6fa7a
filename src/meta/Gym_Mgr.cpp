/*
 * Sells strength and constitution levels for gold, either at full price or at a cut price after a
 * video. Each purchase first refuses at the top level, then compares the purse with the price. The
 * direct way then charges at once, while the video way charges in Str_Callback or Con_Callback.
 * Both ways end in Do_Upgrade, which redraws the window and counts a pending save. Levels and gold
 * live in Game_Data, so the window keeps no copy that could go stale.
 */
#include "meta/Gym_Mgr.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "meta/Video_Discount.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Gym_Mgr)

namespace {
// At the gym's last level nothing more is sold: the next price would not fit a purse.
bool Refuse_At_Top(int32_t level, int32_t top) {
  // The top level itself is refused: with a top of 50, level 49 may still buy and level 50 may
  // not.
  if (level < top) return false;
  Meta_UI::Tip("UI_Warming_Fully_Upgrade");
  return true;
}

// One level up, never past the last.
void Level_Up(int32_t& level, int32_t top) { level = std::min(Saturating::Add(level, 1), top); }

void Show_Prices(Text* cost_txt, Text* cut_cost_txt, int32_t price) {
  const std::string label = Localization::Ins().Get("UI_Upgrade_Cost_Short");
  cost_txt->Set_Text(label + std::to_string(price));
  // Gold equal to the price counts as enough and gives colour 0; colour 1 marks a price that is
  // too high. Only the full price is coloured.
  cost_txt->color = Define::BUTTON_COLOR[Game_Data::Ins().Gold >= price ? 0 : 1];
  cut_cost_txt->Set_Text(label + std::to_string(Video_Discount::Price(price)));
}

// The video's result reaches the gym only while its window still exists.
void Ask_Video(void (Gym_Mgr::*callback)(bool)) {
  // The member pointer says which stat the video pays for. The window is looked up again when the
  // result arrives, not captured, so a result that comes after its destruction is dropped.
  Ad_Manager* ads = Ad_Manager::Ins();
  if (!ads || !ads->Has_Ad_Ready()) {
    Meta_UI::Tip("UI_Warming_Not_Ad");
    return;
  }
  ads->Show_Ad([callback](bool is_success) {
    if (Gym_Mgr* gym = Gym_Mgr::Ins()) (gym->*callback)(is_success);
  });
}
}  // namespace

void Gym_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("body_value_txt", body_value_txt);
  reader.Ref("strength_txt", strength_txt);
  reader.Ref("constitution_txt", constitution_txt);
  reader.Ref("str_cost_txt", str_cost_txt);
  reader.Ref("str_cut_cost_txt", str_cut_cost_txt);
  reader.Ref("con_cost_txt", con_cost_txt);
  reader.Ref("con_cut_cost_txt", con_cut_cost_txt);
  reader.Ref("ani", ani);
  reader.Ref("str_btn", str_btn);
  reader.Ref("str_ad_btn", str_ad_btn);
  reader.Ref("con_btn", con_btn);
  reader.Ref("con_ad_btn", con_ad_btn);
  reader.Ref("close_btn", close_btn);
}

void Gym_Mgr::Awake() {
  // Ask_Video finds the window through this slot, so without the claim no video result would reach
  // it. On_Destroy gives the slot back.
  Claim_Instance();
  str_btn->Add_Listener([this] { Strength_Up(); });
  str_ad_btn->Add_Listener([this] { Strength_Up_Ad(); });
  con_btn->Add_Listener([this] { Constitution_Up(); });
  con_ad_btn->Add_Listener([this] { Constitution_Up_Ad(); });
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

void Gym_Mgr::On_Destroy() { Release_Instance(); }

void Gym_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  Refresh();
}

void Gym_Mgr::Refresh() {
  const Game_Data& d = Game_Data::Ins();
  // Damage is the base plus a fixed amount per strength level: a base of 10 with 2 per level would
  // give 20 at level 5. Health gains exactly one point per constitution level. The saturating sums
  // stop at the limit of the type where plain ones would overflow.
  body_value_txt->Set_Text(
      std::to_string(Saturating::Add(Define::BASIC_STRENGTH_DAMAGE,
                                     Saturating::Mul(Define::STRENGTH_DAMAGE_PER_LV, d.Strength_Lv))) +
      "\n" + std::to_string(Saturating::Add(Define::PLAYER_BASIC_HP, d.Constitution_Lv)));
  strength_txt->Set_Text(Localization::Ins().Get("UI_Gym_Strength") + " Lv." + std::to_string(d.Strength_Lv));
  constitution_txt->Set_Text(Localization::Ins().Get("UI_Gym_Constitution") + " Lv." +
                             std::to_string(d.Constitution_Lv));
  Show_Prices(str_cost_txt, str_cut_cost_txt, Math_Utils::Get_Gym_Str_Cost());
  Show_Prices(con_cost_txt, con_cut_cost_txt, Math_Utils::Get_Gym_Con_Cost());
}

void Gym_Mgr::Strength_Up() {
  Game_Data& d = Game_Data::Ins();
  // This test comes before the price is used, because the price beyond the last level is not meant
  // to be paid.
  if (Refuse_At_Top(d.Strength_Lv, Math_Utils::GYM_MAX_STR_LV)) return;
  // Read once and kept, so the sum checked against the purse is the sum taken. It must be read
  // before Level_Up, since the price follows the level.
  const int32_t price = Math_Utils::Get_Gym_Str_Cost();
  if (d.Gold < price) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  d.Gold -= price;
  Level_Up(d.Strength_Lv, Math_Utils::GYM_MAX_STR_LV);
  Do_Upgrade();
}

// Mirrors Strength_Up with the constitution level, its own price and its own top; a change to the
// rules of one belongs in both.
void Gym_Mgr::Constitution_Up() {
  Game_Data& d = Game_Data::Ins();
  if (Refuse_At_Top(d.Constitution_Lv, Math_Utils::GYM_MAX_CON_LV)) return;
  const int32_t price = Math_Utils::Get_Gym_Con_Cost();
  if (d.Gold < price) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  d.Gold -= price;
  Level_Up(d.Constitution_Lv, Math_Utils::GYM_MAX_CON_LV);
  Do_Upgrade();
}

void Gym_Mgr::Strength_Up_Ad() {
  if (Refuse_At_Top(Game_Data::Ins().Strength_Lv, Math_Utils::GYM_MAX_STR_LV)) return;
  // Only a check made ahead of the video, against the cut price; no gold is taken until the
  // callback reports success.
  if (Game_Data::Ins().Gold < Video_Discount::Price(Math_Utils::Get_Gym_Str_Cost())) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  Ask_Video(&Gym_Mgr::Str_Callback);
}

void Gym_Mgr::Constitution_Up_Ad() {
  if (Refuse_At_Top(Game_Data::Ins().Constitution_Lv, Math_Utils::GYM_MAX_CON_LV)) return;
  if (Game_Data::Ins().Gold < Video_Discount::Price(Math_Utils::Get_Gym_Con_Cost())) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  Ask_Video(&Gym_Mgr::Con_Callback);
}

void Gym_Mgr::Str_Callback(bool is_success) {
  // A video that was not finished changes neither gold nor level.
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Game_Data& d = Game_Data::Ins();
  // The price of this moment: the level may have changed while the video ran.
  d.Gold -= Video_Discount::Price(Math_Utils::Get_Gym_Str_Cost());
  // Runs after the charge above, because raising the level first would charge the price of the
  // following level.
  Level_Up(d.Strength_Lv, Math_Utils::GYM_MAX_STR_LV);
  Do_Upgrade();
}

void Gym_Mgr::Con_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Game_Data& d = Game_Data::Ins();
  // As in Str_Callback, the price is worked out now and before the level rises.
  d.Gold -= Video_Discount::Price(Math_Utils::Get_Gym_Con_Cost());
  Level_Up(d.Constitution_Lv, Math_Utils::GYM_MAX_CON_LV);
  Do_Upgrade();
}

// Expects gold and level to be changed already, since Refresh reads both to show the new values
// and prices.
void Gym_Mgr::Do_Upgrade() {
  ani->Play("Gym_Upgrade");
  Refresh();
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Gym_Upgrade");
  // Does not save here, but adds one to the count of changes that wait for a save.
  Save_Load_Manager::Ins().Need_Save_Count += 1;
}
