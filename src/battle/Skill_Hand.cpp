#include "battle/Skill_Hand.h"

#include "battle/Skill_Registry.h"

REGISTER_SKILL(Skill_Hand)

void Skill_Hand::Do_Skill() {}
void Skill_Hand::Do_Something_At_Mosquito(Mosquito* mo) {}
int32_t Skill_Hand::Tap_Damage() { return 0; }
Mosquito* Skill_Hand::Find_Hit(const Vec2& c) { return nullptr; }
