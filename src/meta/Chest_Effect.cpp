/*
 * Forwards the animation event named "Effect_End" to the chest pop-up, which then reveals the
 * prizes, and ignores events with other names.
 */
#include "meta/Chest_Effect.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "meta/Chest_Pop.h"

REGISTER_COMPONENT(Chest_Effect)

void Chest_Effect::Load_Fields(Layout_Reader& reader) { reader.Ref("pop_mgr", pop_mgr); }

void Chest_Effect::On_Animation_Event(const std::string& name, const std::string&) {
  if (name == "Effect_End") Chest_Effect_End();
}

void Chest_Effect::Chest_Effect_End() { pop_mgr->Chest_Effect_End(); }
