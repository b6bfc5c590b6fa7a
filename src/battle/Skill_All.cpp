#include "battle/Skill_All.h"

#include "battle/Skill_Registry.h"

REGISTER_SKILL(Skill_All)

void Skill_All::Do_Skill() {}
void Skill_All::Do_Attack() {}
