/*
 * Draws one running effect's icon from the item's own timer at each update, so it keeps no clock
 * and follows a use that refills Buff_Timer.
 */
#include "battle_ui/Buff_Element.h"

#include "battle/Skill.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "rules/Skill_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Buff_Element)

void Buff_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("cover_img", cover_img);
}

void Buff_Element::Set_Skill(Skill* s) {
  skill = s;
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(s->skill_data->UI_Key));
  }
}

void Buff_Element::Do_Update() {
  const float length = skill->skill_power->Last_Time;
  // With Last_Time 8 and Buff_Timer 6 the cover is 0.25 full; a length of 0 shows it full instead
  // of dividing by zero.
  cover_img->Set_Fill_Amount(length > 0 ? 1 - skill->Buff_Timer / length : 1.0f);
}

void Buff_Element::Remove() { node()->Destroy(); }
