#include "battle_ui/Tutorial_Mgr.h"

#include "engine/scene/Component_Registry.h"

REGISTER_COMPONENT(Tutorial_Mgr)

void Tutorial_Mgr::Do_Step() {}
