#include "battle/Skill_Point.h"

#include "battle/Skill_Registry.h"

REGISTER_SKILL(Skill_Point)

void Skill_Point::Do_Skill() {}
Mosquito* Skill_Point::Find_Target() const { return nullptr; }
