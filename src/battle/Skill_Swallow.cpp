#include "battle/Skill_Swallow.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle_View.h"
#include "battle/Buff_Icon.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill_Registry.h"
#include "engine/anim/Timer_Service.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"
#include "services/assets/Audio_Manager.h"

REGISTER_SKILL(Skill_Swallow)

void Skill_Swallow::Do_Skill() {
  if (Can_Use()) Skill::Do_Skill();
}

void Skill_Swallow::Buff_Start() {
  if (Buff_Timer > 0) {
    Buff_Timer = skill_power->Last_Time;
  } else {
    Timer_Service::Ins().Call_After(
        START_DELAY, [this] { Real_Buff_Start(); }, node());
  }
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->set_vacuum_se(true);
  Battle_View::Ins().Set_Vacuum(true);
}

void Skill_Swallow::Real_Buff_Start() {
  Buff_Timer = skill_power->Last_Time;
  // A second use during the roll-in starts the run twice; one icon serves both.
  if (!buff_ele) buff_ele = Battle_View::Ins().Get_Buff_Element();
  if (buff_ele) buff_ele->Set_Skill(this);
}

void Skill_Swallow::Do_Update() {
  Skill::Do_Update();
  if (Buff_Timer <= 0 || !Game_Manager::Ins()->vacuum_trans) return;
  // A held mosquito that died, was swallowed last frame or came back from the pool as a new one
  // (its holds reset) is no longer ours.
  std::erase_if(target_list, [](const Mosquito* m) { return m->hp <= 0 || m->stop_move_tag <= 0; });
  if (skill_power->Special_Ability_2 > static_cast<float>(target_list.size())) Get_Target();
  // Swallowing hands a mosquito back to the pool but leaves it listed until the next clean-up, so
  // iterating by index stays valid.
  for (size_t i = 0; i < target_list.size(); ++i) Do_Drag(target_list[i]);
}

void Skill_Swallow::Get_Target() {
  Game_Manager* gm = Game_Manager::Ins();
  const Vec2 mouth = gm->vacuum_trans->World_Position().xy();
  Mosquito* best = nullptr;
  float best_d2 = 0;
  for (Mosquito* m : gm->Live_Mosquitoes()) {
    if (m->hp <= 0 || m->dis <= MIN_TAKE_DIS || m->hp >= skill_power->Special_Ability || m->stop_move_tag > 0 ||
        m->mosquito_state == Define::Mosquito_State::Bite || m->mosquito_state == Define::Mosquito_State::Fury)
      continue;
    const float d2 = (m->node()->World_Position().xy() - mouth).Sqr_Length();
    if (!best || d2 < best_d2) {
      best = m;
      best_d2 = d2;
    }
  }
  if (!best) return;
  best->Be_Vacuum();
  target_list.push_back(best);
}

void Skill_Swallow::Do_Drag(Mosquito* target) {
  const float dt = Time::delta_time();
  const float pull = std::min(skill_power->Special_Ability / target->hp, Define::VACUUM_MAX_SPEED_FACTOR);

  const float c = pull * dt * Define::VACUUM_DRAG_DIS_SPEED;
  if (std::fabs(target->dis - HOLD_DIS) < c) {
    target->dis = HOLD_DIS;
  } else {
    target->dis += target->dis < HOLD_DIS ? c : -c;
  }

  Node* n = target->node();
  const Vec3 p = n->World_Position();
  const Vec2 v = Game_Manager::Ins()->vacuum_trans->World_Position().xy() - p.xy();
  const float d = v.Length();
  const float step = pull * dt * Define::VACUUM_DRAG_SPEED;
  if (d <= step) {
    target->Be_Swallow(skill_data->Index);
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Vacuum_Kill");
    Battle_View::Ins().Vacuum_Swallow();
    return;
  }
  n->Set_World_Position(Vec3(p.xy() + v / d * step, p.z));
}

void Skill_Swallow::Buff_End() {
  // Let go where they are; they fly on by themselves. A listed mosquito that is dead or already
  // spawned anew holds nothing of ours, and releasing it would unbalance its hold count.
  for (Mosquito* m : target_list)
    if (m->hp > 0 && m->stop_move_tag > 0) m->Stop_Be_Vacuum();
  // The next run starts with empty hands; a use while running keeps what is held.
  target_list.clear();
  if (buff_ele) {
    buff_ele->Remove();
    buff_ele = nullptr;
  }
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->set_vacuum_se(false);
  Battle_View::Ins().Set_Vacuum(false);
}
