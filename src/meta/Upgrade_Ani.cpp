/*
 * Turns the clip's Effect_End event into a call on the upgrade pop-up, whose upgrade buttons stay
 * locked until then; other events are ignored.
 */
#include "meta/Upgrade_Ani.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "meta/Upgrade_Pop.h"

REGISTER_COMPONENT(Upgrade_Ani)

void Upgrade_Ani::Load_Fields(Layout_Reader& reader) { reader.Ref("upgrade_pop", upgrade_pop); }

void Upgrade_Ani::On_Animation_Event(const std::string& name, const std::string&) {
  if (name == "Effect_End") Effect_End();
}

void Upgrade_Ani::Effect_End() { upgrade_pop->Effect_End(); }
