/*
 * Runs one mosquito's life from spawn to death. Do_Add sets up a pooled body, then Do_Update steps
 * its state each frame: Come raises dis to 100, Drink waits, Bite lunges by tween, and Leave and
 * Hung take it away for another approach. The states change dis, and Do_Scale and Do_Move turn it
 * into size, depth and speed. Speed, madness and tutorial step are shared through Game_Manager.
 * Dead and Be_Swallow both end in Kill_Mosquito, and callbacks bound to life do not outlast that
 * life.
 */
#include "battle/Mosquito.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Monster_Ability.h"
#include "rules/Monster_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Utils.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Mosquito)

using State = Define::Mosquito_State;

namespace {
// Closeness at which a mosquito counts as on the skin.
constexpr float LANDED = 100;
// How far the bite lunge reaches and how small the body gets while it pushes in.
constexpr float CHARGE_DISTANCE = 20;
constexpr float CHARGE_TIME = 0.1f;
constexpr float CHARGE_SCALE = 35;
constexpr float BITE_SCALE = 60;  // the recoil right after the bite
constexpr float BITE_DELAY = 0.1f;
constexpr float TUTORIAL_LAND_DELAY = 0.2f;
constexpr float TUTORIAL_BITE_DELAY = 0.5f;

void Tutorial_Next_After(float seconds, const Node* owner) {
  Timer_Service::Ins().Call_After(
      seconds,
      [] {
        // Looked up when the delay ends, not captured, since the battle may be gone by then.
        Game_Manager* gm = Game_Manager::Ins();
        if (!gm) return;
        // The next step starts from a clean slate of the battle's own calls; what the services
        // asked for (a video being loaded) is not the tutorial's to cancel.
        Timer_Service::Ins().Cancel_Under(gm->node()->Root());
        gm->Tutorial_Go_Next();
      },
      owner);
}

// The recorded kill of an item; a key the save does not hold is a data error, not a new entry.
void Count_Kill_By(const std::string& skill) {
  if (int32_t* kills = Game_Data::Ins().Achieve_Kill_By_Skill.find(skill)) {
    // Stops at the largest value instead of wrapping round to a negative count.
    Saturating::Add_To(*kills, 1);
  } else {
    Log::Error("Mosquito: the save keeps no kill count for item \"" + skill + "\"");
  }
}
}  // namespace

void Mosquito::Load_Fields(Layout_Reader& reader) {
  reader.Ref("ani", ani);
  reader.Ref("sp", sp);
}

void Mosquito::On_Animation_Event(const std::string& name, const std::string& argument) {
  if (name == "Reactive") Reactive();
}

// Halfway in, at dis 50, this gives 75 / 1.25 = 60; the cap holds for any dis above 100.
float Mosquito::Effect_Size() const { return std::min(100.0f, (dis + 25) / 1.25f); }

void Mosquito::Change_State(Define::Mosquito_State new_state) {
  if (mosquito_state != new_state) mosquito_state = new_state;
}

void Mosquito::Play(const std::string& suffix) {
  if (ani) ani->Play(ani_key + suffix);
}

// ---- spawning ----

const Rule::Monster_Data* Mosquito::Find_Kind(const std::string& m_type) {
  const Rule::Monster_Data* md = Sys_Data::Ins().Monster.find(m_type);
  if (!md) Log::Error("Mosquito: no monster kind \"" + m_type + "\" in the rules");
  return md;
}

void Mosquito::Do_Add(const Rule::Stage_Data& sd, const std::string& m_type, float hp_f, const Vec2& pos) {
  // Checked before anything is touched, so an unknown kind leaves the body as it was.
  if (!Find_Kind(m_type)) return;
  // Comes first, so that nothing scheduled by the body's former life can act on this one.
  life.Renew();
  Init_Data(sd, m_type, hp_f);
  // A stage distance of 80 starts it at closeness 20.
  dis = LANDED - static_cast<float>(sd.Distance);
  drink_timer = 0;
  node()->local_euler = Vec3(0, 0, static_cast<float>(Random::Ins().Range(-15, 15)));
  node()->local_scale = Vec3(0, 0, 0);
  // Needs the max_hp that Init_Data has just worked out, as speed_v2 below needs its dodge_speed.
  hp = max_hp;
  const bool flip = Random::Ins().Range(0, 2) == 0;
  if (sp) sp->flip_x = flip;
  Set_Target();
  // Starts at full cruising speed towards the target instead of accelerating from rest.
  speed_v2 = (target_pos - pos).Normalized() * dodge_speed;
  bite_finish = false;
  fury = 0;
  mosquito_state = State::Come;
  bite_delay_timer = 0;
  Poison_Buff.clear();
  Slow_Buff.clear();
  poison_damage = 0;
  slow_value = 1;
  poison_effect_timer = 0;
  stop_move_tag = 0;
}

void Mosquito::Init_Data(const Rule::Stage_Data& sd, const std::string& m_type, float hp_f) {
  const Rule::Monster_Data* md = Find_Kind(m_type);
  if (!md) return;
  mosquito_data = md;
  stage_data = &sd;
  ani_key = md->Ani_Key;
  close_speed = Random::Ins().Range(0.85f, 1.15f) * static_cast<float>(md->Charge_Speed);
  // One roll serves both speed and acceleration, so a faster mosquito also turns its velocity
  // faster and their ratio stays that of its kind.
  const float r = Random::Ins().Range(0.85f, 1.15f);
  dodge_speed = r * static_cast<float>(md->Dodge_Speed);
  acceleration = r * static_cast<float>(md->Dodge_Speed) * Define::ACCELERATE_FACTOR;
  speed_up_timer = 0;
  summon_timer = 0;
  // Rounded up: 10 hit points at a factor of 1.05 become 11.
  max_hp = std::ceil(static_cast<float>(md->HP) * hp_f);
  // These flags and the spawn protection are cleared here, so whoever wants a boss, a copy or a
  // protected mosquito sets them after this call.
  is_boss = false;
  is_divide_body = false;
  is_image_body = false;
  // A kind's own time, if not zero, takes the place of the stage's.
  bite_check_time = md->Force_Bite_Time != 0 ? md->Force_Bite_Time : sd.Bite_Delay;
  if (sp) sp->color = Color::White();
  Play("_fly");
  has_fury = md->Has_Fury;
  if (md->Is_Command) {
    if (Game_Manager* gm = Game_Manager::Ins()) {
      // The factor is applied for the first commander alone; further ones just raise the count.
      // Change_Kind undoes it when the count is back at zero, so both sides must stay paired.
      if (gm->Mad_Buff_Count <= 0) gm->Attack_Factor *= Define::MOSQUITO_MAD_FACTOR;
      ++gm->Mad_Buff_Count;
    }
  }
}

// ---- the frame ----

void Mosquito::Do_Update() {
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm || !mosquito_data) return;
  const float dt = Time::delta_time();
  if (summon_timer > 0) {
    summon_timer -= dt;
    return;
  }
  Update_Fury();
  // A mosquito killed by poison has already left the field, so nothing below may run for it.
  if (Update_Poison()) return;
  Update_Slow_Buff();

  bool move = false;
  switch (mosquito_state) {
    case State::Come:
      // Those at closeness 50 or less keep coming until they pass it, and turn back then.
      if (gm->Dispel_Buff_Count > 0 && !mosquito_data->Cant_Dispel && dis > 50) {
        Dispel();
        move = true;
        break;
      }
      // At a close_speed of 25 and a factor of 1, the way from 0 to 100 takes 4 s.
      dis += close_speed * gm->Speed_Factor * dt;
      move = true;
      if (dis < LANDED) break;
      dis = LANDED;
      // Landing outside the area, or with the bite limit reached, sends it off for another
      // approach.
      if (Is_In_Save_Area() && gm->total_bite < Define::MAX_BITE_COUNT) {
        drink_timer = 0;
        Change_State(State::Drink);
        Play("_bite");
        if (Game_Manager::Is_Tutorial && gm->tutorial_step == Define::Tutorial_Step::Mosquito_Create)
          Tutorial_Next_After(TUTORIAL_LAND_DELAY, node());
      } else {
        Dispel();
      }
      break;
    case State::Leave:
      dis -= close_speed * gm->Speed_Factor * dt;
      if (dis < hung_dis) {
        // One frame can overshoot zero, and a negative closeness would give a negative scale.
        if (dis < 0) dis = 0;
        Change_State(State::Hung);
      }
      move = true;
      break;
    case State::Hung:
      // A higher Attack_Factor shortens the hover: at 2 it lasts half as long.
      hung_timer -= dt * gm->Speed_Factor * gm->Attack_Factor;
      if (hung_timer <= 0) Change_State(State::Come);
      move = true;
      break;
    case State::Drink:
      // The mosquito the tutorial asks the player to slap waits on the skin for the slap.
      if (Game_Manager::Is_Tutorial && gm->tutorial_step == Define::Tutorial_Step::Tap_Kill) break;
      drink_timer += dt;
      if (drink_timer >= bite_check_time) Start_Bite_Charge();
      break;
    case State::Bite:
      // Set by Do_Bite at the end of the lunge; until then the delay does not run.
      if (bite_finish) {
        bite_delay_timer -= dt;
        if (bite_delay_timer <= 0) {
          // Must come before Dispel, which ignores a mosquito that is still in Bite.
          Change_State(State::Drink);
          if (Game_Manager::Is_Tutorial && gm->tutorial_step == Define::Tutorial_Step::Lose_Blood) {
            // It stays where it bit, so the next step's slap finds it there instead of in flight.
            drink_timer = 0;
            Tutorial_Next_After(TUTORIAL_BITE_DELAY, node());
          } else {
            Dispel();
          }
        }
      }
      break;
    case State::Fury:
    case State::Dodge: break;
  }
  if (move) {
    Do_Scale();
    Do_Rotate();
    Do_Move();
  }
  // Counted after the move, so the current frame still gets the double speed. It runs down in
  // states without movement too.
  if (speed_up_timer > 0) speed_up_timer -= dt;
}

bool Mosquito::Is_In_Save_Area() const {
  const Vec3 p = node()->World_Position();
  const Rect& create = Define::CREATE_AREA;
  const Rect& save = Define::SAVE_AREA;
  if (Game_Manager::Is_Tutorial) {
    // The tutorial's area is narrower by 100 on both sides and at the top of the range, and by 200
    // at y_min. In either mode x is held to the spawn area and y to the landing area.
    return create.x_min() + 100 <= p.x && p.x <= create.x_max() - 100 && save.y_min() + 200 <= p.y &&
           p.y <= save.y_max() - 100;
  }
  return create.x_min() <= p.x && p.x <= create.x_max() && save.y_min() <= p.y && p.y <= save.y_max();
}

void Mosquito::Set_Target() {
  const Rect& save = Define::SAVE_AREA;
  // Targets lie within the landing area, so wandering between them during the approach brings it
  // there.
  const float x = Random::Ins().Range(save.x_min(), save.x_max());
  const float y = Random::Ins().Range(save.y_min(), save.y_max());
  target_pos = Vec2(x, y);
}

void Mosquito::Do_Scale() { node()->local_scale = Vec3(dis * 0.5f, dis * 0.5f, 0); }

void Mosquito::Do_Rotate() {
  const float step = Define::MOSQUITO_ROTATE_SPEED * Time::delta_time();
  float z = node()->local_euler.z;
  // Brings the angle into -180 to 180: 345 becomes -15 and is turned back up, not further down.
  if (z > 180) z -= 360;
  if (z < -180) z += 360;
  if (z >= 15) {
    z -= step;
  } else if (z <= -15) {
    z += step;
  } else {
    // Within 15 degrees of upright it wobbles at random; outside, the branches above pull it back.
    z += static_cast<float>(Utils::Get_Random_Sign()) * step;
  }
  node()->local_euler.z = z;
}

void Mosquito::Do_Move() {
  if (stop_move_tag > 0) return;
  Game_Manager* gm = Game_Manager::Ins();
  const float dt = Time::delta_time();
  float m = 1;
  // The boost after a hit replaces the madness factor; the two do not multiply.
  if (speed_up_timer > 0) {
    m = 2;
  } else if (gm->Mad_Buff_Count > 0) {
    m = 1.25f;
  }
  const Vec2 p = node()->local_position.xy();
  Vec2 d = target_pos - p;
  const float reach = m * dodge_speed * dt;
  // A target that this frame's step would reach is replaced now, so the mosquito does not
  // overshoot it and circle round.
  if (d.Sqr_Length() <= reach * reach) {
    Set_Target();
    d = target_pos - p;
  }
  const Vec2 desired = d.Normalized() * dodge_speed * m;
  const Vec2 diff = desired - speed_v2;
  const float g = m * acceleration * dt;
  // The velocity may change by at most g per frame. A smaller gap is closed at once, which avoids
  // jitter around the wanted velocity and normalizing a zero vector.
  if (diff.Sqr_Length() <= g * g) {
    speed_v2 = desired;
  } else {
    speed_v2 += diff.Normalized() * g;
  }
  float k = gm->Speed_Factor * slow_value;
  // Immunity lifts any factor below 1, the battle's Speed_Factor included, but leaves a speed-up
  // alone.
  if (k < 1 && mosquito_data->Immune_Slow) k = 1;
  // Far away, at dis 0, it covers a third of its speed; landed, at 100, all of it.
  const Vec2 step = speed_v2 * dt * (dis + 50) / 150 * k;
  node()->local_position = Vec3(p.x + step.x, p.y + step.y, 200 - dis);
}

void Mosquito::Dispel() {
  if (mosquito_state == State::Bite || mosquito_state == State::Fury || mosquito_state == State::Dodge ||
      mosquito_state == State::Leave)
    return;
  Change_State(State::Leave);
  Play("_fly");
  hung_dis = Random::Ins().Range(0.0f, dis);
  const float attack_delay = mosquito_data->Attack_Delay;
  // The way out and back counts towards the attack delay, and the hover fills the rest. From 100
  // to a hung_dis of 40 at speed 30 it takes 4 s both ways, so a delay of 6 leaves 2 s to hover.
  hung_timer = attack_delay - 2 * (dis - hung_dis) / close_speed;
  if (hung_timer < 0) {
    hung_timer = 0;
    // The delay is too short for that distance, so it turns back sooner without hovering. A delay
    // of 3 at speed 30 gives 100 - 45 = 55, which is 3 s out and back.
    hung_dis = LANDED - attack_delay * close_speed * 0.5f;
  }
}

void Mosquito::Reactive() {
  // Forces a state that Dispel accepts, so the retreat also works out of Bite, Fury or Dodge.
  Change_State(State::Drink);
  Dispel();
}

// ---- the bite ----

void Mosquito::Start_Bite_Charge() {
  const Vec3 p = node()->World_Position();
  const float a = node()->World_Rotation() * std::numbers::pi_v<float> / 180;
  // Points along the body's rotation, which is in degrees and is converted above; at 0 degrees the
  // offset is 20 along x. A flipped sprite faces the other way, hence the mirrored x.
  charge_v3 = Vec3(std::cos(a) * CHARGE_DISTANCE, std::sin(a) * CHARGE_DISTANCE, 0);
  if (sp && sp->flip_x) charge_v3.x = -charge_v3.x;
  bite_finish = false;
  bite_delay_timer = BITE_DELAY;
  // In this state Do_Update does not move or scale the body, so the tweens have it to themselves.
  Change_State(State::Bite);
  Tween::Move(node(), p + charge_v3, CHARGE_TIME).Set_Ease(Ease::Linear);
  Tween::Scale(node(), Vec3(CHARGE_SCALE, CHARGE_SCALE, 1), CHARGE_TIME)
      .Set_Ease(Ease::Linear)
      .On_Complete(life.Bind([this] { Do_Bite(); }));
}

void Mosquito::Do_Bite() {
  // The move tween runs as long as the scale tween that leads here; killing it keeps it from
  // overwriting the recoil.
  Tween_Engine::Ins().Kill(node());
  const bool drew = Game_Manager::Ins()->Lose_Blood(this, 1);
  node()->local_scale = Vec3(BITE_SCALE, BITE_SCALE, 1);
  // Twice the lunge: 20 forward and 40 back leave it 20 behind where it started.
  node()->Set_World_Position(node()->World_Position() - charge_v3 * 2);
  bite_finish = true;
  // Losing blood can provoke a counter hit that kills the biter, so hp is checked again after the
  // call.
  if (hp > 0 && drew) Do_Ability(mosquito_data->Bite_Ability);
}

// ---- death ----

void Mosquito::Dead(const std::string& skill) {
  Game_Manager* gm = Game_Manager::Ins();
  Do_Ability(mosquito_data->Dead_Ability);
  Poison_Buff.clear();
  Slow_Buff.clear();
  Tween_Engine::Ins().Kill(node());
  if (!is_divide_body) Count_Kill_By(skill);
  // Size and place are taken while the body is still in the field, since Kill_Mosquito gives it up
  // before the effect is added.
  const float s = Effect_Size();
  const Vec3 pos = node()->World_Position();
  gm->Kill_Mosquito(this);
  const float angle = static_cast<float>(Random::Ins().Range(0, 360));
  // A landed mosquito has s = 100, so a kind of Size 100 gets an effect of scale 60.
  const float size = s * static_cast<float>(mosquito_data->Size) * 0.006f;
  gm->Add_Effect(false, pos, Vec3(0, 0, angle), Vec3(size, size, 1), "normal_dead", nullptr, nullptr, {});
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_mosquito_dead_se();
  if (!Game_Manager::Is_Tutorial) return;
  using Step = Define::Tutorial_Step;
  const Step step = gm->tutorial_step;
  // The item's step ends at its use (the overlay watches for it); the steps after it wait for the hand.
  if (skill == "Hand" && (step == Step::Tap_Kill || step == Step::Item_CD)) gm->Tutorial_Go_Next();
}

// ---- the vacuum ----

void Mosquito::Be_Vacuum() {
  // A count, not a flag, so overlapping holds each need their own Stop_Be_Vacuum before it flies
  // again.
  ++stop_move_tag;
  // A drinking mosquito is sent off the skin; one already biting finishes its lunge.
  if (mosquito_state == State::Drink) Dispel();
}

void Mosquito::Stop_Be_Vacuum() { --stop_move_tag; }

void Mosquito::Be_Swallow(const std::string& skill) {
  // Zeroed by hand because no damage is dealt here; code that tests hp then treats it as dead.
  // Unlike Dead, this runs no death ability, effect or sound.
  hp = 0;
  Poison_Buff.clear();
  Slow_Buff.clear();
  Tween_Engine::Ins().Kill(node());
  if (!is_divide_body) Count_Kill_By(skill);
  Game_Manager::Ins()->Kill_Mosquito(this);
}
