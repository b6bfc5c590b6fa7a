#pragma once
// The enemy actor: flies in from the edge, grows as it comes close, lands in the sleeper's area,
// drinks, lunges and bites, retreats, hovers and comes again until it dies. Pooled by Game_Manager.
// Its methods live in one file per job: Mosquito.cpp (flight, states, the bite, the vacuum, death),
// Mosquito_Hits (hits, dodge, poison and slow, fury) and Mosquito_Abilities (what its kind does).

#include <cstdint>
#include <map>
#include <string>

#include "battle/Buff.h"
#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Pool_Life.h"
#include "rules/Define.h"

class Animator;
class Sprite_Renderer;
namespace Rule {
class Monster_Ability;
class Monster_Data;
class Skill_Data;
class Skill_Lv_Power;
class Stage_Data;
}  // namespace Rule

class Mosquito : public Component, public Animation_Event_Receiver {
 public:
  int32_t in_list_id = -1;  // slot in Game_Manager::mosquito_list; -1 while pooled
  Animator* ani = nullptr;
  Sprite_Renderer* sp = nullptr;  // flip and tint of the body
  // Shared rule records, never changed through a mosquito.
  const Rule::Monster_Data* mosquito_data = nullptr;
  const Rule::Stage_Data* stage_data = nullptr;
  std::string ani_key;  // prefix of "_fly" and "_bite"
  // Closeness to the skin, 0 far .. 100 landed: drives size (dis × 0.5), depth (200 − dis) and speed.
  float dis = 0;
  float close_speed = 0;  // closeness per second, approach and retreat
  float drink_timer = 0;
  float dodge_speed = 0;   // planar cruising speed
  float acceleration = 0;  // how fast the velocity turns towards the destination
  Vec2 speed_v2;
  Vec2 target_pos;
  bool is_boss = false;
  bool is_divide_body = false;  // a split copy or an image: its death is no kill
  bool is_image_body = false;   // 1 hp, no poison or slow upkeep, no abilities
  float max_hp = 0;
  float hp = 0;
  bool has_fury = false;
  float fury = 0;
  Define::Mosquito_State mosquito_state = Define::Mosquito_State::Come;
  Define::Mosquito_State last_mosquito_state = Define::Mosquito_State::Come;  // back to it after dodge or fury
  float hung_dis = 0;  // a leaving mosquito hovers once closeness falls below this
  float hung_timer = 0;
  float speed_up_timer = 0;  // twice as fast for a while after a hit
  float summon_timer = 0;    // spawn protection: not updated and cannot be hit
  float bite_delay_timer = 0;
  float bite_check_time = 0;                // drinking time before the lunge
  bool bite_finish = false;                 // at most one bite per landing
  Vec3 charge_v3;                           // offset of the lunge
  std::map<std::string, Buff> Poison_Buff;  // item key -> poison it left
  std::map<std::string, Buff> Slow_Buff;    // item key -> slow it left
  float poison_damage = 0;                  // poison since the last number shown
  std::string poison_key;                   // the item whose poison emptied hp, credited with the kill
  float slow_value = 1;                     // product of the slows on it
  float poison_effect_timer = 0;
  int32_t stop_move_tag = 0;  // vacuum holds; above 0 it does not fly by itself
  // Renewed at every spawn and death: what one life schedules (its lunge, the end of its dodge, its
  // conversion) is bound to it and never reaches the next mosquito in this body.
  Pool_Life life;

  void Load_Fields(Layout_Reader& reader) override;
  // "Reactive" from the mosquito's own clips.
  void On_Animation_Event(const std::string& name, const std::string& argument) override;

  // ---- movement and states ----
  // Called by the battle loop once per running frame (the component's Update does nothing).
  virtual void Do_Update();
  virtual void Do_Scale();
  virtual void Do_Move();
  // Leave: retreat to a random closeness, hover, come back. Ignored in Bite, Fury, Dodge and Leave.
  virtual void Dispel();
  virtual void Set_Target();

  void Do_Add(const Rule::Stage_Data& sd, const std::string& m_type, float hp_f, const Vec2& pos);
  // Kind data only (also turns a live mosquito into another kind): not hp, closeness, state or place.
  void Init_Data(const Rule::Stage_Data& sd, const std::string& m_type, float hp_f);
  void Change_State(Define::Mosquito_State new_state);
  bool Is_In_Save_Area() const;
  void Do_Rotate();
  // Completion of the lunge: one blood through Game_Manager::Lose_Blood.
  void Do_Bite();
  void Reactive();
  void Dead(const std::string& skill);
  // Size of this mosquito's effects: 20 far away, 100 landed.
  float Effect_Size() const;

  // ---- the vacuum: it holds the mosquito still, then swallows it as a kill ----
  void Be_Vacuum();
  void Stop_Be_Vacuum();
  void Be_Swallow(const std::string& skill);

  // ---- damage, dodge, buffs, fury ----
  // False when protected or dodged; true when the hit landed, also if it killed.
  bool Be_Hit(float damage, const std::string& hit_type);
  // False when it died.
  bool Lose_Hp(float damage, const std::string& hit_type, bool is_counter_damage);
  void Do_Dodge();
  void End_Dodge();
  void Add_Poison_Buff(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& power);
  void Add_Slow_Buff(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& power);
  // True when the poison killed it this frame.
  bool Update_Poison();
  void Update_Slow_Buff();
  void Update_Fury();
  void Set_Fury_Color();
  void Start_Fury_Ability();
  void Do_Fury_Ability();
  void End_Fury_Ability();

  // ---- abilities (hit, bite, dodge, fury, death records of the kind) ----
  void Do_Ability(const Rule::Monster_Ability& ability);
  void Do_Spore();
  void Spore_End();

 private:
  // Drinking time is up: the 0.1 s lunge whose end calls Do_Bite.
  void Start_Bite_Charge();
  // ani_key + suffix on the animator, when there is one.
  void Play(const std::string& suffix);
  // The kind's rule record; nullptr (logged) for a key the rules do not hold.
  static const Rule::Monster_Data* Find_Kind(const std::string& m_type);
  // Turns this live mosquito into another kind keeping its share of hit points; false (logged) for
  // an unknown key, which leaves it as it was.
  bool Change_Kind(const Rule::Stage_Data& sd, const std::string& m_type);
  // Turns a random living mosquito other than the caster (none: any) into the spore kind.
  static void Land_Spores(const Rule::Stage_Data& sd, const Mosquito* caster);
  // A new mosquito of this kind from the pool, at this closeness, place and size.
  Mosquito* Add_Copy();
  // The puff under a mosquito that appears or splits.
  static void Add_Summon_Effect(const Mosquito& at);
};
