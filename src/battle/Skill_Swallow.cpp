#include "battle/Skill_Swallow.h"

#include "battle/Skill_Registry.h"

REGISTER_SKILL(Skill_Swallow)

void Skill_Swallow::Do_Skill() {}
void Skill_Swallow::Do_Update() {}
void Skill_Swallow::Buff_Start() {}
void Skill_Swallow::Buff_End() {}
