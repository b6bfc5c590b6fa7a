#include "battle/Skill_Player.h"

#include "battle/Skill_Registry.h"

REGISTER_SKILL(Skill_Player)

void Skill_Player::Do_Skill() {}
