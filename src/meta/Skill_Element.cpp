/*
 * Draws an item tile in one of two modes and handles its taps. Set_Skill with a number ties the
 * tile to a slot of Equip_List, with a key to an item of the stock; Refresh then shows or hides it
 * to match. Tapping a slot tile empties the slot, and tapping a stock tile puts its item in the
 * first free one. Slot 0 is passed over both when looking for equipped items and when looking for
 * a free slot.
 */
#include "meta/Skill_Element.h"

#include <algorithm>

#include "battle/Game_Manager.h"
#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Skill_Element)

namespace {
const Color GREYED = Color::From_255(120, 116, 140);
}  // namespace

void Skill_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("amount_txt", amount_txt);
}

void Skill_Element::Awake() {
  if (Button* button = node()->Get_Component<Button>()) button->Add_Listener([this] { Click(); });
}

bool Skill_Element::Is_Item(const std::string& id) {
  if (id.empty()) return false;
  const Rule::Skill_Data* skill = Sys_Data::Ins().Skill.find(id);
  return skill && skill->Is_Item;
}

int32_t Skill_Element::Stock_Of(const std::string& id) {
  const int32_t* stock = Game_Data::Ins().Skill_Storage.find(id);
  return stock ? *stock : 0;
}

// In endless mode only part of a large stock comes along. If the limit were 5, a stock of 8 would
// show 5 on the slot tile and 3 on the greyed stock tile.
int32_t Skill_Element::Carried(int32_t stock) {
  return Game_Manager::Is_Endless ? std::min(Define::ENDLESS_ITEM_LIMIT, stock) : stock;
}

bool Skill_Element::Is_Equipped(const std::string& id) {
  const std::vector<std::string>& equip = Game_Data::Ins().Equip_List;
  // The min keeps the start inside the list: an empty list gives an empty range, not a start past
  // its end.
  return std::find(equip.begin() + std::min<size_t>(1, equip.size()), equip.end(), id) != equip.end();
}

void Skill_Element::Set_Skill(int32_t id) {
  Equip_Id = id;
  Is_Equip = true;
  const std::vector<std::string>& equip = Game_Data::Ins().Equip_List;
  Storage_Id = id >= 0 && static_cast<size_t>(id) < equip.size() ? equip[id] : "";
}

void Skill_Element::Set_Skill(const std::string& id) {
  Is_Equip = false;
  Storage_Id = id;
}

void Skill_Element::Show_Item(const std::string& id, bool greyed, int32_t count) {
  const Color tint = greyed ? GREYED : Color::White();
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    if (const Rule::Skill_Data* skill = Sys_Data::Ins().Skill.find(id))
      icon_img->Set_Sprite(tm->Get_Skill_Icon(skill->UI_Key));
  }
  rank_img->color = tint;
  icon_img->color = tint;
  amount_txt->Set_Text(std::to_string(count));
}

void Skill_Element::Refresh() {
  if (Is_Equip) {
    const std::vector<std::string>& equip = Game_Data::Ins().Equip_List;
    // Read again each time, as a tap on another tile may have changed the slot. A negative id
    // becomes a huge index in the cast, fails the size check and leaves the key empty.
    Storage_Id = static_cast<size_t>(Equip_Id) < equip.size() ? equip[Equip_Id] : "";
    const bool shown = Is_Item(Storage_Id);
    node()->Set_Active(shown);
    if (shown) Show_Item(Storage_Id, false, Carried(Stock_Of(Storage_Id)));
    return;
  }
  const int32_t stock = Stock_Of(Storage_Id);
  // Decided by the full stock, not the number shown: an equipped item that is carried whole stays
  // visible, greyed and with a 0.
  node()->Set_Active(stock > 0);
  if (stock <= 0) return;
  // An equipped item's tile shows what stays at home.
  if (Is_Equipped(Storage_Id)) Show_Item(Storage_Id, true, stock - Carried(stock));
  else Show_Item(Storage_Id, false, stock);
}

void Skill_Element::Click() {
  std::vector<std::string>& equip = Game_Data::Ins().Equip_List;
  if (Is_Equip) {
    // The slot is marked free instead of erased, so the Equip_Id of the other slot tiles still
    // fits.
    if (static_cast<size_t>(Equip_Id) < equip.size()) equip[Equip_Id] = "NoUse";
  } else if (Is_Equipped(Storage_Id)) {
    // The tip appears only when part of the stock must stay behind. Either way nothing changes, so
    // the return skips the save count and the listener.
    if (Game_Manager::Is_Endless && Stock_Of(Storage_Id) > Define::ENDLESS_ITEM_LIMIT)
      Meta_UI::Tip("UI_Warming_Endless_Limit");
    return;
  } else {
    auto free_slot = std::find_if(equip.begin() + std::min<size_t>(1, equip.size()), equip.end(),
                                  [](const std::string& id) { return id.empty() || id == "NoUse"; });
    if (free_slot == equip.end()) {
      Meta_UI::Tip("UI_Equip_Limit_Tip");
      return;
    }
    *free_slot = Storage_Id;
  }
  // Equipment is progress too: leaving the last window (or quitting from it) must write it.
  ++Save_Load_Manager::Ins().Need_Save_Count;
  // Comes last so that the listener finds Equip_List already changed; Click does not redraw the
  // tile itself.
  if (equip_listener) equip_listener();
}
