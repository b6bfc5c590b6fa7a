/*
 * Flies a mosquito in a loop of coming closer, turning away and hovering. All of it hangs on dis,
 * where a larger value means nearer: a bigger sprite and a smaller z. Do_Add has to run first, as
 * it sets the speeds, target and state that Do_Update works from. Each frame Do_Update changes dis
 * according to the state, then derives scale and position from the new value.
 */
#include "menus/Cover_Mosquito.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(Cover_Mosquito)

using State = Define::Mosquito_State;

namespace {
constexpr float START_DIS = 30;
constexpr float TURN_DIS = 100;  // it turns away here instead of landing
constexpr float MIN_HOVER_DIS = 10;
constexpr float ATTACK_DELAY = 3;
constexpr float CLOSE_SPEED = 30;
constexpr float CRUISE_SPEED = 1200;
constexpr float TURN_RATE = 7.5f;  // acceleration per unit of cruising speed
constexpr float SCALE_PER_DIS = 0.75f;
}  // namespace

void Cover_Mosquito::Do_Add() {
  Random& random = Random::Ins();
  ani_key = UI_ani_list[random.Range(0, static_cast<int32_t>(UI_ani_list.size()))];
  dis = START_DIS;
  close_speed = random.Range(0.85f, 1.15f) * CLOSE_SPEED;
  dodge_speed = random.Range(0.85f, 1.15f) * CRUISE_SPEED;
  acceleration = dodge_speed * TURN_RATE;
  Set_Target();
  speed_v2 = target_pos.Normalized() * dodge_speed;
  node()->local_euler = Vec3(0, 0, static_cast<float>(random.Range(-15, 15)));
  node()->local_scale = Vec3(0, 0, 0);
  if (sp) {
    sp->flip_x = random.Range(0, 2) == 0;
    sp->color = Color::White();
  }
  if (ani) ani->Play(ani_key + "_fly");
  mosquito_state = State::Come;
}

void Cover_Mosquito::Do_Update() {
  const float dt = Time::delta_time();
  switch (mosquito_state) {
    case State::Hung:
      hung_timer -= dt;
      if (hung_timer <= 0) Change_State(State::Come);
      break;
    case State::Leave:
      dis -= close_speed * dt;
      if (dis < hung_dis) {
        dis = hung_dis;
        Change_State(State::Hung);
      }
      break;
    case State::Come:
      dis += close_speed * dt;
      if (dis >= TURN_DIS) Dispel();
      break;
    default: return;
  }
  Do_Scale();
  Do_Rotate();
  Do_Move();
}

void Cover_Mosquito::Set_Target() {
  Random& random = Random::Ins();
  const float x = static_cast<float>(random.Range(-150, 150));
  const float y = static_cast<float>(random.Range(0, 400));
  target_pos = Vec2(x, y);
}

void Cover_Mosquito::Do_Scale() { node()->local_scale = Vec3(dis * SCALE_PER_DIS, dis * SCALE_PER_DIS, 0); }

void Cover_Mosquito::Do_Move() {
  const float dt = Time::delta_time();
  const Vec2 p = node()->local_position.xy();
  Vec2 d = target_pos - p;
  const float reach = dodge_speed * dt;
  // A target within one frame's flight counts as reached (20 units at speed 1200 and 60 frames a
  // second), and the next one is steered for at once.
  if (d.Sqr_Length() <= reach * reach) {
    Set_Target();
    d = target_pos - p;
  }
  const Vec2 desired = d.Normalized() * dodge_speed;
  const Vec2 diff = desired - speed_v2;
  const float g = acceleration * dt;
  // The last part of a turn takes the wanted velocity whole, which avoids overshooting it and
  // normalizing a zero difference.
  if (diff.Sqr_Length() <= g * g) {
    speed_v2 = desired;
  } else {
    speed_v2 += diff.Normalized() * g;
  }
  // Sideways movement shrinks with distance: the factor is 0.4 at dis 10 and 1 at dis 100.
  const Vec2 step = speed_v2 * dt * (dis + 50) / 150;
  node()->local_position = Vec3(p.x + step.x, p.y + step.y, 200 - dis);
}

void Cover_Mosquito::Dispel() {
  Change_State(State::Leave);
  if (ani) ani->Play(ani_key + "_fly");
  hung_dis = Random::Ins().Range(MIN_HOVER_DIS, dis);
  // The hover lasts for what remains of ATTACK_DELAY after flying out and back. From dis 100 to
  // hung_dis 70 at speed 30 the trip takes 2 s, leaving 1 s.
  hung_timer = ATTACK_DELAY - 2 * (dis - hung_dis) / close_speed;
  // A point too far to reach and return from in time is pulled nearer: hung_dis 40 would need 4 s,
  // so it becomes 100 - 3 * 30 * 0.5 = 55, a round trip of 3 s.
  if (hung_timer < 0) {
    hung_timer = 0;
    hung_dis = TURN_DIS - ATTACK_DELAY * close_speed * 0.5f;
  }
}
