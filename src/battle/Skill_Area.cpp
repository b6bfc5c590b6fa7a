#include "battle/Skill_Area.h"

#include "battle/Skill_Registry.h"

REGISTER_SKILL(Skill_Area)

void Skill_Area::Do_Skill() {}
void Skill_Area::Do_Attack() {}
void Skill_Area::record_point(Mosquito* m1, Mosquito* m2) {}
