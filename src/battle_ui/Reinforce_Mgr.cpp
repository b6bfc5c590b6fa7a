#include "battle_ui/Reinforce_Mgr.h"

#include "engine/scene/Component_Registry.h"

REGISTER_COMPONENT(Reinforce_Mgr)

void Reinforce_Mgr::Do_Show() {}
