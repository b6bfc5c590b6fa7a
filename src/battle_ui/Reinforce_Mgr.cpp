/*
 * Gives the panel's elements the items of their battle slots, element 0 taking slot 1; a slot
 * beyond skill_list, or no battle manager, passes null, and the element hides itself.
 */
#include "battle_ui/Reinforce_Mgr.h"

#include "battle/Game_Manager.h"
#include "battle_ui/Reinforce_Element.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Reinforce_Mgr)

void Reinforce_Mgr::Load_Fields(Layout_Reader& reader) { reader.Ref_List("ele_list", ele_list); }

void Reinforce_Mgr::Do_Show() {
  const Game_Manager* gm = Game_Manager::Ins();
  // Slot 0 is the bare hand, which never runs out.
  for (size_t slot = 1; slot <= ele_list.size(); ++slot) {
    Skill* s = gm && slot < gm->skill_list.size() ? gm->skill_list[slot] : nullptr;
    if (ele_list[slot - 1]) ele_list[slot - 1]->Set_Skill(s);
  }
}
