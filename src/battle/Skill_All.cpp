#include "battle/Skill_All.h"

#include <vector>

#include "battle/Battle_View.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Particle_Manager.h"
#include "battle/Skill_Registry.h"
#include "engine/core/Random.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"

REGISTER_SKILL(Skill_All)

namespace {
// Where a screen-wide effect that is not shown at the screen's foot goes: above the sleeper.
const Vec3 EFFECT_POS(0, 200, -3);
}  // namespace

void Skill_All::Do_Skill() {
  if (!Can_Use()) return;
  Skill::Do_Skill();
  const std::string& key = skill_data->Index;
  if (key == "Scent_Bag") {
    if (Particle_Manager* pm = Particle_Manager::Ins()) pm->Show_Scent_Bag();
  } else if (key == "Dry_Ice") {
    if (Particle_Manager* pm = Particle_Manager::Ins()) pm->Show_Cold_Wind();
  } else if (key == "Gas_Tank") {
    Battle_View::Ins().Active_Gas_Bomb();
  }
  if (skill_data->Effect_Name.empty()) {
    Do_Attack();
    return;
  }
  const float a = skill_data->Effect_Scale * 50;
  Game_Manager* gm = Game_Manager::Ins();
  if (skill_data->Is_Effect_Down) {
    gm->Add_Buttom_Effect(skill_data->Is_Break_Dark, Vec3(), Vec3(a, a, 1), skill_data->Effect_Name, skill_data,
                          nullptr, {[this] { Do_Attack(); }});
    return;
  }
  const Vec3 angle(0, 0, skill_data->Is_Random_Ratate ? static_cast<float>(Random::Ins().Range(0, 360)) : 0.0f);
  gm->Add_Effect(skill_data->Is_Break_Dark, EFFECT_POS, angle, Vec3(a, a, 1), skill_data->Effect_Name, skill_data,
                 nullptr, {[this] { Do_Attack(); }});
}

void Skill_All::Do_Attack() {
  Game_Manager* gm = Game_Manager::Ins();
  const std::vector<Mosquito*>& list = gm->mosquito_list;
  // Chosen before any hit lands: copies and summons that a hit brings in are not hit.
  std::vector<Mosquito*> targets;
  for (Mosquito* m : gm->Live_Mosquitoes()) {
    if (m->hp <= 0) continue;
    if (!skill_data->Is_Always_Hit && m->mosquito_state == Define::Mosquito_State::Dodge) continue;
    targets.push_back(m);
  }
  for (Mosquito* m : targets) {
    // An earlier hit's consequences (a death ability, say) may have taken it off the field.
    if (m->hp <= 0 || m->in_list_id < 0 || m->in_list_id >= static_cast<int32_t>(list.size()) ||
        list[m->in_list_id] != m)
      continue;
    Do_Something_At_Mosquito(m);
  }
}
