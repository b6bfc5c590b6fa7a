#pragma once
// The store's purchase pop-up: one offer in detail with an amount slider, paid at the full gold price
// or at 60 % of it after a watched video.

#include <cstdint>

#include "engine/core/Date_Time.h"
#include "engine/core/Vec2.h"
#include "meta/Shop_Pop.h"
#include "rules/Skill_Data.h"
#include "save/Store_Item.h"

class Button;
class Image;
class Node;
class Slider;
class Text;

class Buy_Item_Pop : public Shop_Pop {
 public:
  Text* name_txt = nullptr;
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* package_txt = nullptr;
  Text* lv_txt = nullptr;
  Text* count_txt = nullptr;
  Text* function_txt = nullptr;
  Text* count_title_txt = nullptr;
  Text* count_value_txt = nullptr;
  Text* price_txt = nullptr;
  Text* cut_off_price_txt = nullptr;
  int32_t index = 0;
  Store_Item item;
  Date_Time opening;  // Store_Open_Time of the assortment the offer belongs to
  Rule::Skill_Data sd;
  Slider* slider = nullptr;
  int32_t buy_amount = 1;
  bool is_init = false;
  Node* store_trans = nullptr;
  Vec2 store_pos;  // from the frame's top edge

  using Shop_Pop::Do_Show;
  void Do_Show(int32_t id) override;
  void Do_Hide() override;
  void Remove();
  void Add();
  void On_Value_Change();
  void Do_Pay();
  void Do_Ad_Pay();
  void Ad_Callback(bool is_success);

  int32_t Full_Price() const { return sd.Package_Price * buy_amount; }

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  // The pop-up closes as soon as a new assortment replaces its offer.
  void Update() override;

 private:
  // Whether `item` is still on the shelf as it was shown: the same opening, the same slot, the same stock.
  bool Offer_Is_Current() const;
  // The offer has gone: say so and close, charging nothing.
  void Withdraw();
  void Refresh_Price();
  // The frame's top edge in its own space.
  float Top();
  // Takes `price` and hands over the packs, unless the offer has gone meanwhile.
  void Deliver(int32_t price);

  Button* minus_btn = nullptr;
  Button* plus_btn = nullptr;
  Button* pay_btn = nullptr;
  Button* ad_pay_btn = nullptr;
  Button* close_btn = nullptr;
  float frame_height = 0;  // the layout's height, for a description of no lines
};
