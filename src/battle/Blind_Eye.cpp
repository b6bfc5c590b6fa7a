/*
 * Steers a node towards target_pos and tweens its scale between wide and shrunk. Do_Update counts
 * down the bite timer, then moves, then scales. Bites, taps and the energy drink only change the
 * target, speed, scale and timer that the next updates work from. Separately, the end event of
 * each closing clip chooses the clip that follows. Init has to run before the first update of a
 * battle.
 */
#include "battle/Blind_Eye.h"

#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Define.h"

REGISTER_COMPONENT(Blind_Eye)

void Blind_Eye::Load_Fields(Layout_Reader& reader) { reader.Ref("ani", ani); }

void Blind_Eye::On_Animation_Event(const std::string& name, const std::string&) {
  if (name == "Ani_End") Ani_End();
}

void Blind_Eye::Init() {
  target_pos = Vec2(0, 0);
  speed_v2 = Vec2(0, 0);
  Play("Blind_Close_1");
}

void Blind_Eye::Do_Update() {
  bite_timer -= Time::delta_time();
  Do_Move();
  Do_Scale();
}

bool Blind_Eye::Awake_Buff_Running() const {
  const Game_Manager* gm = Game_Manager::Ins();
  return gm && gm->Awake_Buff_Count > 0;
}

void Blind_Eye::Open_Wide() {
  // A shrink tween still running would go on pulling the scale down from the wide size.
  Tween_Engine::Ins().Kill(node());
  node()->local_scale = Vec3(WIDE_SCALE, WIDE_SCALE, 1);
}

void Blind_Eye::Play(const std::string& clip) {
  if (ani) ani->Play(clip);
}

void Blind_Eye::Be_Bite(const Vec2& pos) {
  // A bite can only lengthen the wait; a longer time already running is kept.
  if (bite_timer < Define::BITE_AWAKE_TIME) bite_timer = Define::BITE_AWAKE_TIME;
  if (!Awake_Buff_Running()) {
    is_shrink = true;
    Open_Wide();
    Tween::Scale(node(), SHRUNK_SCALE, SHRINK_TIME);
  }
  dodge_speed = BITE_SPEED;
  Play("Blind_Close_1");
  target_pos = pos;
  // The rush starts from rest: at an acceleration of 1500 it needs one second to reach BITE_SPEED.
  speed_v2 = Vec2(0, 0);
}

void Blind_Eye::Energy_Drink() {
  if (!Game_Manager::Is_Blind) return;
  Open_Wide();
  // Stays wide while the awake effect lasts; Do_Scale shrinks it once the effect is over.
  is_shrink = false;
  Play("Blind_Close_1");
}

void Blind_Eye::Tap_Pos(const Vec2& pos) {
  target_pos = pos;
  dodge_speed = TAP_SPEED;
}

void Blind_Eye::Ani_End() {
  if (bite_timer > 0 || Awake_Buff_Running()) {
    Play("Blind_Close_1");
    return;
  }
  // The upper bound is exclusive for whole numbers, so this picks clip 1 to 5.
  Play("Blind_Close_" + std::to_string(Random::Ins().Range(1, 6)));
}

void Blind_Eye::Do_Scale() {
  // is_shrink records that the shrink has been started, which keeps this from adding a new tween
  // every frame.
  if (Awake_Buff_Running() || is_shrink) return;
  is_shrink = true;
  Tween::Scale(node(), SHRUNK_SCALE, SHRINK_TIME);
}

void Blind_Eye::Do_Move() {
  const float dt = Time::delta_time();
  const Vec3 world = node()->World_Position();
  const Vec2 p = world.xy();
  const Vec2 d = target_pos - p;
  // Arrival means being within one frame's travel, about 1.7 units at speed 100 and 60 frames a
  // second. A target outside the band is replaced in the same way.
  if (!Is_In_Save_Area() || d.Sqr_Length() <= (dodge_speed * dt) * (dodge_speed * dt)) {
    Set_Target();
    dodge_speed = DRIFT_SPEED;
  } else {
    const Vec2 desired = d / d.Length() * dodge_speed;
    const Vec2 diff = desired - speed_v2;
    const float step = acceleration * dt;
    // Taking the desired velocity when it is within one step prevents overshoot, and also keeps a
    // zero difference away from the division below.
    if (diff.Sqr_Length() <= step * step) speed_v2 = desired;
    else speed_v2 = speed_v2 + diff / diff.Length() * step;
  }
  const Vec2 next = p + speed_v2 * dt;
  node()->Set_World_Position(Vec3(next.x, next.y, world.z));
}

void Blind_Eye::Set_Target() {
  const Rect& save = Define::SAVE_AREA;
  target_pos = Vec2(Random::Ins().Range(save.x_min(), save.x_max()), Random::Ins().Range(save.y_min(), save.y_max()));
}

// The band is the spawn area's width and the save area's height: a tap beside the bed is dropped.
bool Blind_Eye::Is_In_Save_Area() const {
  const Rect& create = Define::CREATE_AREA;
  const Rect& save = Define::SAVE_AREA;
  return create.x_min() <= target_pos.x && target_pos.x <= create.x_max() && save.y_min() <= target_pos.y &&
         target_pos.y <= save.y_max();
}
