#include "battle/Game_Manager.h"

#include <algorithm>

#include "battle/Blind_Eye.h"
#include "battle/Effect.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "rules/Stage_Data.h"
#include "services/Audio_Manager.h"

REGISTER_COMPONENT(Game_Manager)

void Game_Manager::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("effect_trans", effect_trans);
  reader.Node_Ref("vacuum_trans", vacuum_trans);
  reader.Ref("blind_eye", blind_eye);
  reader.Ref("collider", collider);
}

void Game_Manager::Awake() { instance = this; }

void Game_Manager::On_Destroy() {
  if (instance == this) instance = nullptr;
}

void Game_Manager::Game_Start() {
  is_game_start = true;
  if (Is_Tutorial) {
    if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->tutorial_mgr->Do_Step();
  }
}

void Game_Manager::Pause() {
  total_bite = 0;
  is_game_start = false;
  if (Is_Tutorial && tutorial_step == Define::Tutorial_Step::Mosquito_Bite) return;
  if (Audio_Manager* audio = Audio_Manager::Ins()) {
    audio->set_mosquito_warming(false);
    audio->set_vacuum_se(false);
  }
}

void Game_Manager::Pause_Resume() { is_game_start = true; }

void Game_Manager::Do_Skill(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(skill_list.size())) return;
  if (Skill* skill = skill_list[id]) skill->Do_Skill();
}

void Game_Manager::Reset_CD(float value) {
  for (Skill* skill : skill_list)
    if (skill) skill->Add_CD(value);
}

void Game_Manager::Skill_Awake() {
  if (Is_Blind && blind_eye) blind_eye->Be_Bite(Vec2(0, 0));
}

void Game_Manager::Tutorial_Go_Next() {
  tutorial_step = static_cast<Define::Tutorial_Step>(static_cast<int32_t>(tutorial_step) + 1);
  if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->tutorial_mgr->Do_Step();
}

void Game_Manager::Set_Create_Weight(const Ordered_Map<int32_t>& weight_list) {
  weight_create_list.clear();
  for (const auto& [key, weight] : weight_list)
    for (int32_t i = 0; i < weight; ++i) weight_create_list.push_back(key);
}

std::string Game_Manager::Endless_Stage_Key(int32_t n) {
  const int32_t d = n / 10;
  const bool boss = n % 5 == 0;
  return Define::Endless_Stage[boss ? std::min(d + 1, 3) : std::min(d, 2)];
}

void Game_Manager::Set_Shield(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& sp) {
  shield = 0;
  shield_counter_damage = 0;
  shield_skill = &sd;
  shield_power = &sp;
  is_shield_building = true;
  shield_building_timer = sp.Shield_Prepair_Time;
  if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->Reset_Shield(sd);
}

void Game_Manager::Show_Damage_Text(Mosquito* mo, int32_t value, bool is_poison) {
  Game_UI_Root* ui = Game_UI_Root::Ins();
  if (!ui) return;
  const Vec3 p = mo->node()->World_Position();
  const float s = mo->node()->local_scale.x;
  if (is_poison) {
    ui->Show_Posion_Damage_Text(Vec2(p.x, p.y), value, s);
  } else {
    ui->Show_Normal_Damage_Text(Vec2(p.x, p.y), value, s);
  }
}

void Game_Manager::Show_Miss_Text(Mosquito* mo) {
  Game_UI_Root* ui = Game_UI_Root::Ins();
  if (!ui) return;
  const Vec3 p = mo->node()->World_Position();
  ui->Show_Miss_Text(Vec2(p.x, p.y), mo->node()->local_scale.x);
}

void Game_Manager::Kill_Effect(Effect* effect) {
  if (effect->in_list_id >= 0 && effect->in_list_id < static_cast<int32_t>(effect_list.size()))
    effect_list[effect->in_list_id] = nullptr;
  effect->in_list_id = -1;
  effect->node()->Set_Active(false);
  dead_effect_pool.push(effect);
}

void Game_Manager::Start() {}
void Game_Manager::Update() {}
void Game_Manager::new_game() {}
void Game_Manager::init_pool() {}
void Game_Manager::init_skill() {}
Mosquito* Game_Manager::Add_Mosquito(const Rule::Stage_Data& sd, const std::string& m_key) { return nullptr; }
void Game_Manager::Add_Mosquito(const Rule::Stage_Data& sd) {}
void Game_Manager::Add_Mosquito_Group() {}
void Game_Manager::endless_go_next() {}
bool Game_Manager::Lose_Blood(Mosquito* msq, int32_t damage) { return false; }
void Game_Manager::Kill_Mosquito(Mosquito* mo) {}
Effect* Game_Manager::Add_Effect(bool is_break_dark, const Vec3& pos, const Vec3& angle, const Vec3& scale,
                                 const std::string& effect_name, const Rule::Skill_Data* sk,
                                 Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  return nullptr;
}
Effect* Game_Manager::Add_Buttom_Effect(bool is_break_dark, const Vec3& angle, const Vec3& scale,
                                        const std::string& effect_name, const Rule::Skill_Data* sk,
                                        Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  return nullptr;
}
Effect* Game_Manager::Add_Follow_Effect(Mosquito* mo, float scale, const std::string& effect_name,
                                        Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  return nullptr;
}
Effect* Game_Manager::Add_Light_Effect(const Vec3& pos, const Vec3& angle, const Vec3& scale,
                                       const std::string& effect_name) {
  return nullptr;
}
bool Game_Manager::Update_Create_Timer() { return true; }
void Game_Manager::Update_Phase() {}
void Game_Manager::Update_Mosquitoes() {}
void Game_Manager::Update_Shield_Building() {}
void Game_Manager::Shield_Count(Mosquito* msq) {}
void Game_Manager::Mosquito_Die(Mosquito* mo) {}
Effect* Game_Manager::Take_Effect(int32_t layer, const Vec3& pos, const Vec3& angle, const Vec3& scale) {
  return nullptr;
}
void Game_Manager::Add_To_Effect_List(Effect* effect) {}
