/*
 * Asks the player to confirm a gold purchase and runs the caller's callback once it is paid. Show
 * stores the price and the callback and picks one of two layouts. The payment buttons check the
 * purse, with a video in between for the cut price, and then meet in Pay. Pay does not check the
 * gold itself, so whoever calls it must have done so.
 */
#include "meta/Gold_Cost_Pop_Mgr.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "meta/Video_Discount.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Gold_Cost_Pop_Mgr)

void Gold_Cost_Pop_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("title_txt", title_txt);
  reader.Ref("des_txt", des_txt);
  reader.Ref("full_price_txt", full_price_txt);
  reader.Ref("gold_price_txt", gold_price_txt);
  reader.Ref("cut_price_txt", cut_price_txt);
  reader.Node_Ref("discount_obj", discount_obj);
  reader.Node_Ref("normal_obj", normal_obj);
  reader.Ref("full_btn", full_btn);
  reader.Ref("gold_btn", gold_btn);
  reader.Ref("ad_btn", ad_btn);
  reader.Ref("close_btn", close_btn);
}

void Gold_Cost_Pop_Mgr::Awake() {
  full_btn->Add_Listener([this] { Fully_Purchase(); });
  // Enter pays, with whichever of the two payment buttons the case shows.
  full_btn->submit = gold_btn->submit = true;
  gold_btn->Add_Listener([this] { Fully_Purchase(); });
  ad_btn->Add_Listener([this] { Ad_Purchase(); });
  close_btn->Add_Listener([this] { Close(); });
}

void Gold_Cost_Pop_Mgr::Show(const std::string& title, const std::string& des, int32_t cost, bool has_discount,
                             Define::CallBack cb) {
  node()->Set_Active(true);
  title_txt->Set_Text(title);
  des_txt->Set_Text(des);
  full_price = cost;
  for (Text* t : {full_price_txt, gold_price_txt}) {
    t->Set_Text(std::to_string(cost));
    t->color = Meta_UI::Price_Color(cost);
  }
  // Without a discount, cut_price keeps the value of an earlier call, so it has meaning only in
  // the discount layout.
  if (has_discount) {
    cut_price = Video_Discount::Price(cost);
    cut_price_txt->Set_Text(std::to_string(cut_price));
  }
  discount_obj->Set_Active(has_discount);
  normal_obj->Set_Active(!has_discount);
  purchase_callback = std::move(cb);
}

void Gold_Cost_Pop_Mgr::Fully_Purchase() {
  if (Game_Data::Ins().Gold < full_price) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  Pay(full_price);
}

void Gold_Cost_Pop_Mgr::Ad_Purchase() {
  // The purse is checked first, so nobody watches a video for something they cannot afford.
  if (Game_Data::Ins().Gold < cut_price) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
  } else if (Ad_Manager::Ins()->Has_Ad_Ready()) {
    Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Ad_Callback(is_success); });
  } else {
    Meta_UI::Tip("UI_Warming_Not_Ad");
  }
}

void Gold_Cost_Pop_Mgr::Ad_Callback(bool is_success) {
  // An unfinished video costs nothing and leaves the dialog open with its callback, so the player
  // can try again.
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Pay(cut_price);
}

void Gold_Cost_Pop_Mgr::Pay(int32_t price) {
  Game_Data::Ins().Gold -= price;
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
  // The callback is taken out before it runs, so one Show leads to at most one run. The member is
  // cleared by hand because a moved-from object need not be empty. The gold is already gone when
  // the callback runs, and the dialog closes after it.
  Define::CallBack cb = std::move(purchase_callback);
  purchase_callback = nullptr;
  if (cb) cb();
  Close();
}

void Gold_Cost_Pop_Mgr::Close() { node()->Set_Active(false); }
