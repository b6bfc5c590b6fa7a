#include "battle_ui/Buff_Element.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(Buff_Element)

void Buff_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("cover_img", cover_img);
}

void Buff_Element::Set_Skill(Skill* s) {}
void Buff_Element::Do_Update() {}
