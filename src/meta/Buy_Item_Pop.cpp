/*
 * Shows one store offer, lets the slider choose how many packs to buy and sells them for gold.
 * Do_Show copies the offer, its skill record and the store's opening time, so it has to run before
 * the other steps. Slider changes set buy_amount and redraw the prices. Both ways of paying meet
 * in Deliver, which compares the copies with the live store before it takes gold, adds the items
 * and lowers the stock.
 */
#include "meta/Buy_Item_Pop.h"

#include <cmath>

#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "meta/Shop_Mgr.h"
#include "meta/Video_Discount.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Buy_Item_Pop)

void Buy_Item_Pop::Load_Fields(Layout_Reader& reader) {
  reader.Ref("name_txt", name_txt);
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("package_txt", package_txt);
  reader.Ref("lv_txt", lv_txt);
  reader.Ref("count_txt", count_txt);
  reader.Ref("function_txt", function_txt);
  reader.Ref("count_title_txt", count_title_txt);
  reader.Ref("count_value_txt", count_value_txt);
  reader.Ref("price_txt", price_txt);
  reader.Ref("cut_off_price_txt", cut_off_price_txt);
  reader.Ref("slider", slider);
  reader.Node_Ref("store_trans", store_trans);
  reader.Ref("minus_btn", minus_btn);
  reader.Ref("plus_btn", plus_btn);
  reader.Ref("pay_btn", pay_btn);
  reader.Ref("ad_pay_btn", ad_pay_btn);
  reader.Ref("close_btn", close_btn);
}

void Buy_Item_Pop::Awake() {
  slider->Add_Listener([this](float) { On_Value_Change(); });
  minus_btn->Add_Listener([this] { Remove(); });
  plus_btn->Add_Listener([this] { Add(); });
  pay_btn->Add_Listener([this] { Do_Pay(); });
  pay_btn->submit = true;
  ad_pay_btn->Add_Listener([this] { Do_Ad_Pay(); });
  close_btn->Add_Listener([] {
    if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Close_Pop();
  });
}

void Buy_Item_Pop::Do_Show(int32_t id) {
  node()->Set_Active(true);
  // Measured on the first show only: later shows find the frame already stretched by a
  // description, and measuring again would count that height twice.
  if (!is_init) {
    is_init = true;
    frame_height = Rect_Transform::Of(node())->size().y;
    // Kept from the top edge, which moves as the frame grows with the description.
    store_pos = Vec2(store_trans->local_position.x, store_trans->local_position.y - Top());
  }
  // These copies are what the player sees and pays for; Offer_Is_Current compares them with the
  // live store. A slot number outside Store_List throws at `at`.
  index = id;
  item = Game_Data::Ins().Store_List.at(id);
  opening = Game_Data::Ins().Store_Open_Time;
  sd = Sys_Data::Ins().Skill.at(item.Item_Index);
  buy_amount = 1;
  // The value first, so narrowing the range cannot report a change that plays the counter's sound.
  slider->Set_Value_Without_Notify(1);
  slider->Set_Range(1, static_cast<float>(item.Package_Count));
  slider->Set_Value_Without_Notify(1);

  const Localization& lang = Localization::Ins();
  name_txt->Set_Text(lang.Get(sd.Name_Key));
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(sd.UI_Key));
  }
  package_txt->Set_Text("×" + std::to_string(sd.Package_Amount));
  // Levels count from zero: 0 shows as Lv.1 and 8 as Lv.9, while 9 and above show as Lv.Max.
  const int32_t level = Game_Data::Ins().Skill_Lv.at(item.Item_Index);
  lv_txt->Set_Text(level > 8 ? "Lv.Max" : "Lv." + std::to_string(level + 1));
  count_txt->Set_Text(lang.Get("UI_In_Storage") + std::to_string(Game_Data::Ins().Skill_Storage.at(item.Item_Index)));
  function_txt->Set_Text(lang.Get(sd.Func_Des_Key));
  count_title_txt->Set_Text(lang.Get("UI_Shop_Buy_Count_1") + "\n" + lang.Get("UI_Shop_Buy_Count_2"));
  Refresh_Price();
  // The counter and prices sit below the description however long it runs, the frame around all.
  const float des_h = function_txt->preferred_height();
  Rect_Transform::Of(function_txt->node())->Set_Height(des_h);
  Rect_Transform::Of(node())->Set_Height(frame_height + des_h);
  Rect_Transform::Of(store_trans)->Sync();
  // Top() has to be read after the new height is set. With a centred pivot, a frame of 400 and a
  // block at -50, the first top is 200 and store_pos.y is -250. A description of 100 makes the
  // frame 500 and the top 250, so the block goes to 250 - 250 - 100 = -100, which is 100 further
  // from the top edge than before.
  store_trans->local_position = Vec3(store_pos.x, Top() + store_pos.y - des_h, store_trans->local_position.z);
}

float Buy_Item_Pop::Top() { return Rect_Transform::Of(node())->rect().y_max(); }

void Buy_Item_Pop::Do_Hide() { node()->Set_Active(false); }

void Buy_Item_Pop::Update() {
  if (!Offer_Is_Current()) Withdraw();
}

bool Buy_Item_Pop::Offer_Is_Current() const {
  // The evening draw can renew the store while the pop-up is open, even while its payment video
  // plays; the slot number alone would then name another offer.
  const Game_Data& gd = Game_Data::Ins();
  return gd.Store_Open_Time == opening && index >= 0 && index < static_cast<int32_t>(gd.Store_List.size()) &&
         gd.Store_List[index] == item;
}

void Buy_Item_Pop::Withdraw() {
  Meta_UI::Tip("UI_Shop_Offer_Renewed");
  // The video can end after the pop-up was closed. Then only the tip is shown, since Close_Pop is
  // a request to the shop and does not name this pop-up.
  if (!node()->active_self()) return;
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Close_Pop();
}

void Buy_Item_Pop::Refresh_Price() {
  count_value_txt->Set_Text(std::to_string(buy_amount) + "/" + std::to_string(item.Package_Count) + "\n" +
                            std::to_string(buy_amount * sd.Package_Amount));
  const int32_t full = Full_Price();
  price_txt->Set_Text(std::to_string(full));
  price_txt->color = Meta_UI::Price_Color(full);
  cut_off_price_txt->Set_Text(std::to_string(Video_Discount::Price(full)));
}

// The buttons only move the slider and its listener does the rest, so a changed amount takes one
// path. The limits are those of the range set in Do_Show.
void Buy_Item_Pop::Remove() { slider->Set_Value(slider->value() - 1); }
void Buy_Item_Pop::Add() { slider->Set_Value(slider->value() + 1); }

void Buy_Item_Pop::On_Value_Change() {
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Gold_Change");
  // The slider holds a float, so it is rounded to the nearest whole pack and not cut: 2.9999 gives
  // 3, not 2.
  buy_amount = static_cast<int32_t>(std::lround(slider->value()));
  Refresh_Price();
}

void Buy_Item_Pop::Do_Pay() {
  const int32_t price = Full_Price();
  if (Game_Data::Ins().Gold < price) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  Deliver(price);
}

void Buy_Item_Pop::Do_Ad_Pay() {
  // Offer and gold are checked before the video starts, so that nobody watches one for an offer
  // that is gone or a price out of reach. Deliver checks the offer once more when the video is
  // over.
  if (!Offer_Is_Current()) {
    Withdraw();
  } else if (Game_Data::Ins().Gold < Video_Discount::Price(Full_Price())) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
  } else if (Ad_Manager::Ins()->Has_Ad_Ready()) {
    Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Ad_Callback(is_success); });
  } else {
    Meta_UI::Tip("UI_Warming_Not_Ad");
  }
}

void Buy_Item_Pop::Ad_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  Deliver(Video_Discount::Price(Full_Price()));
}

void Buy_Item_Pop::Deliver(int32_t price) {
  if (!Offer_Is_Current()) {
    Withdraw();
    return;
  }
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
  Game_Data& gd = Game_Data::Ins();
  gd.Gold -= price;
  Saturating::Add_To(gd.Skill_Storage.at(item.Item_Index), Saturating::Mul(buy_amount, sd.Package_Amount));
  // The shelf now differs from the copy in `item`, so Offer_Is_Current would fail at the next
  // Update. Closing right after keeps a sale from being reported as a withdrawn offer.
  gd.Store_List.at(index).Package_Count -= buy_amount;
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Close_Pop();
  ++Save_Load_Manager::Ins().Need_Save_Count;
}
