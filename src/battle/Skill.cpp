#include "battle/Skill.h"

#include <algorithm>

#include "rules/Skill_Data.h"
#include "save/Game_Data.h"

void Skill::Add_CD(float value) {
  if (skill_data->Use_Delay > 0) CD_Timer = std::min(skill_data->Use_Delay, CD_Timer + value);
}

bool Skill::Can_Use() { return equip_count >= 1 && (skill_data->Use_Delay <= 0 || CD_Timer <= 0); }

void Skill::Do_Attack() {}

int32_t Skill::Get_Refill_Count() const { return equip_limit - equip_count; }

void Skill::Refill() {
  const int32_t n = equip_limit - equip_count;
  Game_Data::Ins().Skill_Storage.at(skill_data->Index) += n;
  equip_count += n;
}

void Skill::On_Begin(const Rule::Skill_Data& sd) {}
void Skill::Do_Skill() {}
void Skill::Do_Update() {}
void Skill::Do_Something_At_Mosquito(Mosquito* mo) {}
void Skill::Buff_Start() {}
void Skill::Buff_End() {}
