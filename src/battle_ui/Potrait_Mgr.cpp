#include "battle_ui/Potrait_Mgr.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "rules/Skill_Data.h"

REGISTER_COMPONENT(Potrait_Mgr)

void Potrait_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("potrait_ani", potrait_ani);
  reader.Ref("equip_ani", equip_ani);
}

void Potrait_Mgr::Sleepy_End() {
  if (!has_helmet) State_End();
}

void Potrait_Mgr::Sleepy_Start() {
  if (!has_helmet) State_End();
}

void Potrait_Mgr::Init() {}
void Potrait_Mgr::Be_Bite() {}
void Potrait_Mgr::Shield_Start(const Rule::Skill_Data& shield_skill) {}
void Potrait_Mgr::Shield_Break() {}
void Potrait_Mgr::State_End() {}
int32_t Potrait_Mgr::Blood_Level(int32_t blood, int32_t blood_limit) { return 0; }
