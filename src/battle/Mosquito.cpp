#include "battle/Mosquito.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "rules/Monster_Ability.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "rules/Stage_Data.h"

REGISTER_COMPONENT(Mosquito)

void Mosquito::Load_Fields(Layout_Reader& reader) {
  reader.Ref("ani", ani);
  reader.Ref("sp", sp);
}

void Mosquito::On_Animation_Event(const std::string& name, const std::string& argument) {
  if (name == "Reactive") Reactive();
}

float Mosquito::Effect_Size() const { return std::min(100.0f, (dis + 25) / 1.25f); }

void Mosquito::Change_State(Define::Mosquito_State new_state) {
  if (mosquito_state != new_state) mosquito_state = new_state;
}

void Mosquito::Do_Scale() { node()->local_scale = Vec3(dis * 0.5f, dis * 0.5f, 0); }

void Mosquito::Be_Vacuum() {
  ++stop_move_tag;
  if (mosquito_state == Define::Mosquito_State::Drink) Dispel();
}

void Mosquito::Stop_Be_Vacuum() { --stop_move_tag; }

void Mosquito::Reactive() {
  Change_State(Define::Mosquito_State::Drink);
  Dispel();
}

void Mosquito::Do_Fury_Ability() {
  if (hp > 0) Do_Ability(mosquito_data->Fury_Ability);
}

void Mosquito::Do_Update() {}
void Mosquito::Do_Move() {}
void Mosquito::Dispel() {}
void Mosquito::Set_Target() {}
void Mosquito::Do_Add(const Rule::Stage_Data& sd, const std::string& m_type, float hp_f, const Vec2& pos) {}
void Mosquito::Init_Data(const Rule::Stage_Data& sd, const std::string& m_type, float hp_f) {}
bool Mosquito::Is_In_Save_Area() const { return false; }
void Mosquito::Do_Rotate() {}
void Mosquito::Do_Bite() {}
void Mosquito::Dead(const std::string& skill) {}
bool Mosquito::Be_Hit(float damage, const std::string& hit_type) { return false; }
bool Mosquito::Lose_Hp(float damage, const std::string& hit_type, bool is_counter_damage) { return true; }
void Mosquito::Do_Dodge() {}
void Mosquito::End_Dodge() {}
void Mosquito::Add_Poison_Buff(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& power) {}
void Mosquito::Add_Slow_Buff(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& power) {}
bool Mosquito::Update_Poison() { return false; }
void Mosquito::Update_Slow_Buff() {}
void Mosquito::Update_Fury() {}
void Mosquito::Set_Fury_Color() {}
void Mosquito::Start_Fury_Ability() {}
void Mosquito::End_Fury_Ability() {}
void Mosquito::Be_Swallow(const std::string& skill) {}
void Mosquito::Start_Bite_Charge() {}

void Mosquito::Do_Ability(const Rule::Monster_Ability& ability) {}
void Mosquito::Do_Spore() {}
void Mosquito::Spore_End() {}
