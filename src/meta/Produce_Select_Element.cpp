/*
 * Shows one item as a possible product of a factory line and, when tapped, writes it into that
 * line. Init fills in what stays fixed for the row; Refresh must follow with a line index, because
 * Click writes to the line that was set last.
 */
#include "meta/Produce_Select_Element.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Mgr.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Texture_Manager.h"
#include "services/clock/Game_Timer.h"

REGISTER_COMPONENT(Produce_Select_Element)

void Produce_Select_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("name_txt", name_txt);
  reader.Ref("time_txt", time_txt);
  reader.Ref("count_txt", count_txt);
  reader.Ref("row_btn", row_btn);
}

void Produce_Select_Element::Awake() {
  row_btn->Add_Listener([this] { Click(); });
}

// Hours are not split off, so 3600 reads 60m; zero reads 0s.
std::string Produce_Select_Element::Duration_Text(int32_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + "s";
  std::string out = std::to_string(seconds / 60) + "m";
  if (seconds % 60 != 0) out += std::to_string(seconds % 60) + "s";
  return out;
}

void Produce_Select_Element::Init(const std::string& id) {
  item_index = id;
  const Rule::Skill_Data& r = Sys_Data::Ins().Skill.at(id);
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 6));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(r.UI_Key));
  }
  name_txt->Set_Text(Localization::Ins().Get(r.Name_Key));
  // The base cycle, also while the efficiency boost shortens it.
  time_txt->Set_Text(Localization::Ins().Get("UI_Factory_Select_Time") + Duration_Text(r.Cost));
}

void Produce_Select_Element::Refresh(int32_t line_id) {
  line_index = line_id;
  const Game_Data& data = Game_Data::Ins();
  count_txt->Set_Text(Localization::Ins().Get("UI_Factory_Select_Count") +
                      std::to_string(data.Skill_Storage.at(item_index)));
  // Despite the name of Skill_Lock, a true entry means the item can be chosen.
  // Produce_Select_Pop::Refresh reads this flag afterwards to size its list.
  is_active = data.Skill_Lock.at(item_index);
  node()->Set_Active(is_active);
}

void Produce_Select_Element::Click() {
  Factory_Line& line = Game_Data::Ins().Factory_Lines.at(line_index);
  line.Item_Index = item_index;
  line.Produced_Count = 0;
  // The first cycle starts now. With an older start time, the next Do_Produce would credit the
  // cycles elapsed since then to the new item at once.
  line.Start_Produce_Time = Game_Timer::GameTimer;
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Close_Pop();
  ++Save_Load_Manager::Ins().Need_Save_Count;
}
