/*
 * Forwards the "State_End" event of the sleeper's clips to the portrait manager, which then picks
 * the next idle state; events with other names are ignored.
 */
#include "battle_ui/Potrait_Ani.h"

#include "battle_ui/Potrait_Mgr.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Potrait_Ani)

void Potrait_Ani::Load_Fields(Layout_Reader& reader) { reader.Ref("pm", pm); }

void Potrait_Ani::On_Animation_Event(const std::string& name, const std::string& argument) {
  if (name == "State_End") State_End();
}

void Potrait_Ani::State_End() { pm->State_End(); }
