/*
 * Draws one item card of the upgrade tab from the save and turns its two buttons into calls on the
 * factory. Set_Skill only stores the key and the owning tab, so it has to run before Refresh or a
 * tap, which look the item up by that key. Refresh picks between the unknown look and the full
 * card, and the click handlers check the save again.
 */
#include "meta/Upgrade_Element.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Mgr.h"
#include "meta/Meta_UI.h"
#include "meta/Upgrade_UI.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Upgrade_Element)

void Upgrade_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("name_txt", name_txt);
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("level_txt", level_txt);
  reader.Node_Ref("upgrade_btn", upgrade_btn);
  reader.Ref("card_btn", card_btn);
  reader.Ref("upgrade_glyph", upgrade_glyph);
  open_sp = reader.String("open_sp", open_sp);
  locked_sp = reader.String("locked_sp", locked_sp);
  open_glyph_sp = reader.String("open_glyph_sp", open_glyph_sp);
  locked_glyph_sp = reader.String("locked_glyph_sp", locked_glyph_sp);
}

void Upgrade_Element::Awake() {
  card_btn->Add_Listener([this] { Do_Click(); });
  // upgrade_btn is held as a node because Refresh hides it and changes its image; the button on it
  // is looked up just for the listener.
  if (Button* b = upgrade_btn->Get_Component<Button>()) b->Add_Listener([this] { Upgrade_Click(); });
}

void Upgrade_Element::Set_Skill(const std::string& id, Upgrade_UI* mgr) {
  up_mgr = mgr;
  index = id;
}

void Upgrade_Element::Refresh() {
  const Game_Data& data = Game_Data::Ins();
  // A true Skill_Lock entry means the item is known; false gives the unknown look.
  if (!data.Skill_Lock.at(index)) {
    is_show = false;
    Show_Unknow();
    return;
  }
  is_show = true;
  const Rule::Skill_Data& r = Sys_Data::Ins().Skill.at(index);
  name_txt->Set_Text(Localization::Ins().Get(r.Name_Key));
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 6));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(r.UI_Key));
  }
  const int32_t level = data.Skill_Lv.at(index);
  // Levels are stored from 0 and shown from 1. If MAX_SKILL_LEVEL were 5, stored level 3 would
  // read "Lv.4" and keep its button, while stored level 4 would read "Lv.Max" and lose it.
  const bool top = level > Define::MAX_SKILL_LEVEL - 2;
  level_txt->Set_Text(top ? "Lv.Max" : "Lv." + std::to_string(level + 1));
  upgrade_btn->Set_Active(!top);
  // Before upgrades open the button still answers with a tip, but it must not look like it would work.
  const bool open = data.Stage_Lock.at(UNLOCK_STAGE).Unlock_Normal;
  if (Image* face = upgrade_btn->Get_Component<Image>()) face->Set_Sprite_By_Name(open ? open_sp : locked_sp);
  upgrade_glyph->Set_Sprite_By_Name(open ? open_glyph_sp : locked_glyph_sp);
}

void Upgrade_Element::Show_Unknow() {
  name_txt->Set_Text("???");
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(Texture_Manager::ITEM_FALLBACK));
  }
  level_txt->Set_Text("");
  upgrade_btn->Set_Active(false);
}

void Upgrade_Element::Do_Click() {
  // Asks the save rather than is_show, which is only as recent as the last Refresh.
  if (!Game_Data::Ins().Skill_Lock.at(index)) {
    Meta_UI::Tip("UI_Warming_Unknow_Item");
    return;
  }
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Open_Package(index, 1, -1, up_mgr->list);
}

void Upgrade_Element::Upgrade_Click() {
  // The same flag picks the button's look in Refresh, so look and answer agree once the card has
  // been refreshed.
  if (!Game_Data::Ins().Stage_Lock.at(UNLOCK_STAGE).Unlock_Normal) {
    Meta_UI::Tip_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Warming_Unlock", {UNLOCK_STAGE_SHOWN}));
    return;
  }
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Open_Upgrade(index);
}
