/*
 * Init draws the tile from an item's key and an amount.
 */
#include "meta/Item_UI.h"

#include <string>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Sys_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Item_UI)

void Item_UI::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("count_txt", count_txt);
}

void Item_UI::Init(const std::string& id, int32_t amount) {
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    // The id has to name an entry of the Skill table. It is looked up only when there is a texture
    // manager; the count is written either way.
    icon_img->Set_Sprite(tm->Get_Skill_Icon(Sys_Data::Ins().Skill.at(id).UI_Key));
  }
  count_txt->Set_Text(std::to_string(amount));
}
