/*
 * Shows one entry of the saved store list and passes a tap on to the shop. Store_UI calls
 * Set_Skill for its slots on every Update while the store is open, so a changed pack count appears
 * without a separate refresh. Do_Click changes no data itself; it checks the offer and leaves the
 * purchase to Shop_Mgr.
 */
#include "meta/Store_Element.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "meta/Shop_Mgr.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Store_Element)

void Store_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("name_txt", name_txt);
  reader.Ref("package_txt", package_txt);
  reader.Ref("amount_txt", amount_txt);
  reader.Ref("price_txt", price_txt);
  reader.Ref("buy_btn", buy_btn);
  // The tap buys by this number, while the display uses the position Store_UI passes to Set_Skill.
  // Both must agree, or the slot would sell a different offer from the one it shows.
  index = reader.Int("index", index);
}

void Store_Element::Awake() {
  buy_btn->Add_Listener([this] { Do_Click(); });
}

void Store_Element::Set_Skill(int32_t id) {
  const std::vector<Store_Item>& store = Game_Data::Ins().Store_List;
  // A failed draw leaves the store empty: the slot stays as it was rather than read past the list.
  node()->Set_Active(id >= 0 && id < static_cast<int32_t>(store.size()));
  // The bounds check above decides whether the slot is active, so past this point id is a valid
  // position in the store.
  if (!node()->active_self()) return;
  const Store_Item& item = store[id];
  const Rule::Skill_Data& sd = Sys_Data::Ins().Skill.at(item.Item_Index);
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(sd.UI_Key));
  }
  name_txt->Set_Text(Localization::Ins().Get(sd.Name_Key));
  package_txt->Set_Text("×" + std::to_string(sd.Package_Amount));
  if (item.Package_Count <= 0) {
    amount_txt->Set_Text(Localization::Ins().Get("UI_Shop_Sell_Out"));
    amount_txt->color = Define::BUTTON_COLOR[1];
    buy_btn->node()->Set_Active(false);
  } else {
    amount_txt->Set_Text(Localization::Ins().Get("UI_Shop_Storage") + std::to_string(item.Package_Count));
    amount_txt->color = Define::BUTTON_COLOR[0];
    buy_btn->node()->Set_Active(true);
  }
  price_txt->Set_Text(std::to_string(sd.Package_Price));
  price_txt->color = Meta_UI::Price_Color(sd.Package_Price);
}

void Store_Element::Do_Click() {
  const std::vector<Store_Item>& store = Game_Data::Ins().Store_List;
  // Reads the list afresh, since it can be replaced or sold out after the slot was last drawn;
  // such a tap does nothing.
  if (index < 0 || index >= static_cast<int32_t>(store.size()) || store[index].Package_Count <= 0) return;
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Buy_Item(index);
}
