/*
 * A card takes its kind from the rules by key in Set_Mosquito and keeps the pointer, which Refresh
 * and Click both need and without which they do nothing. Whether the card is open or masked is not
 * stored: each Refresh and each tap asks the saved kill counts anew, so a card drawn before a
 * first kill stays masked until the next Refresh.
 */
#include "meta/Handbook_Element.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Handbook_Mgr.h"
#include "rules/Monster_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Handbook_Element)

namespace {
constexpr Color UNKNOWN_TINT = Color::From_255(206, 198, 214);
}  // namespace

bool Handbook_Element::Is_Known(const Rule::Monster_Data& kind) {
  // A kind with no entry in the kill table gives null here and counts as unknown, just like an
  // entry of 0.
  const int32_t* kills = Game_Data::Ins().Achieve_Kill_Type.find(kind.Index);
  return kills && *kills > 0;
}

void Handbook_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("icon_img", icon_img);
  reader.Ref("name_txt", name_txt);
}

void Handbook_Element::Awake() {
  if (Button* button = node()->Get_Component<Button>()) button->Add_Listener([this] { Click(); });
}

void Handbook_Element::Set_Mosquito(const std::string& key, int32_t id) {
  index = id;
  md = Sys_Data::Ins().Monster.find(key);
  if (!md) Log::Error("Handbook_Element: no mosquito kind \"" + key + "\" in the rules");
  Refresh();
}

void Handbook_Element::Refresh() {
  if (!md) return;
  const bool known = Is_Known(*md);
  // Without a texture manager the icon keeps its sprite, while the name and the tint below still
  // change.
  if (const Texture_Manager* tm = Texture_Manager::Ins())
    icon_img->Set_Sprite(tm->Get_Mosquito_Icon(known ? md->Icon_Key : "UnKnow"));
  name_txt->Set_Text(known ? Localization::Ins().Get(md->Name_Key) : "???");
  // Cards of kinds not met yet sit back a little, so the known ones stand out in the grid.
  if (Image* card = node()->Get_Component<Image>()) card->color = known ? Color::White() : UNKNOWN_TINT;
}

void Handbook_Element::Click() {
  if (!md || !Is_Known(*md)) return;
  if (Handbook_Mgr* mgr = Handbook_Mgr::Ins()) mgr->Show_Detail(*md, index);
}
