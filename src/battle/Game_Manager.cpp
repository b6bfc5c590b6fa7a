#include "battle/Game_Manager.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle_View.h"
#include "battle/Blind_Eye.h"
#include "battle/Camera_Manager.h"
#include "battle/Effect.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/Ad_Manager.h"
#include "services/Audio_Manager.h"
#include "services/Engine_Values.h"
#include "services/Prefab_Manager.h"

REGISTER_COMPONENT(Game_Manager)

namespace {
constexpr const char* MOSQUITO_PREFAB = "Prefabs/Mosquito";
constexpr const char* EFFECT_PREFAB = "Prefabs/Effect";
constexpr int32_t MOSQUITO_GROUP_SIZE = 30;
constexpr int32_t ENDLESS_BOSS_EVERY = 5;
constexpr float ENDLESS_STEP = 0.05f;
// An empty field during the regular waves is refilled within this window.
constexpr float EMPTY_FIELD_WAIT = 0.3f;
constexpr float EMPTY_FIELD_MIN = 0.1f;
constexpr float BUTTOM_EFFECT_DEPTH = 500;

// The endless tier for a count: normal stages climb one tier every ten, bosses stay one tier above.
std::string Endless_Key(int32_t count, bool boss) {
  const int32_t d = count / 10;
  return Define::Endless_Stage[boss ? std::min(d + 1, 3) : std::min(d, 2)];
}

// The effect's picture sits on a child (its art scale), and drawing reads each node's own layer.
void Set_Layer(Node* node, int32_t layer) {
  node->layer = layer;
  for (const auto& child : node->children()) Set_Layer(child.get(), layer);
}

bool Has_Boss(const Rule::Stage_Data& sd) { return !sd.Boss.empty() && sd.Boss != "NoUse"; }

float Spawn_Jitter() { return Random::Ins().Range(0.85f, 1.15f); }

// Copies a template under `parent` and returns its component T, or nullptr (logged) when either fails.
template <class T>
T* Make_From_Template(Node* parent, const char* path) {
  std::unique_ptr<Node> copy = Prefab_Manager::Ins()->get_inited_obj(path);
  if (!copy) return nullptr;
  T* component = copy->Get_Component<T>();
  if (!component) {
    Log::Error(std::string("Game_Manager: template \"") + path + "\" has no component of the kind it is made for");
    return nullptr;
  }
  parent->Add_Child(std::move(copy));
  return component;
}
}  // namespace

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

void Game_Manager::Start() {
  new_game();
  Battle_View& view = Battle_View::Ins();
  // Without a HUD there is no offer to show, and nothing else would start the battle.
  if (Is_Endless || Is_Tutorial || !view.Has_Hud() || !Ad_Manager::Ins()->Has_Ad_Ready()) {
    Game_Start();
  } else {
    view.Show_Ad_On_Start();
  }
}

void Game_Manager::new_game() {
  is_game_end = false;
  tutorial_step = Define::Tutorial_Step::Mosquito_Create;
  Skill_Save_Factor = 0;
  Damage_Factor = 1;
  Skill_CD_Factor = 1;
  Attack_Factor = 1;
  init_pool();
  init_skill();
  kill_reward = 0;
  if (Is_Endless) {
    endless_stage_count = 0;
    Endless_Stage_Normal = {};
    Endless_Stage_Boss = {};
    Endless_Stage_Normal.push(Endless_Key(endless_stage_count, false));
    Endless_Stage_Boss.push(Endless_Key(endless_stage_count, true));
    endless_go_next();
  }
  Amount_factor = 1;
  Hp_factor = 1;
  game_phase = Define::Game_Phase::Normal;
  Create_Factor = 1;
  Speed_Factor = 1;
  Posion.clear();
  Tap_Factor = 1;
  Dispel_Buff_Count = 0;
  Awake_Buff_Count = 0;
  is_shield_building = false;
  shield = 0;
  shield_counter_damage = 0;
  shield_skill = nullptr;
  shield_power = nullptr;
  create_timer = 0;
  blood_limit = Saturating::Add(Define::PLAYER_BASIC_HP, Game_Data::Ins().Constitution_Lv);
  total_alive = 0;
  total_bite = 0;
  weight_create_list.clear();
  total_boss_hp = 0;
  total_boss_max_hp = 0;
  if (Is_One_Blood) blood_limit = 1;
  if (Is_Double_Hp) Hp_factor *= 2;
  if (Is_Double_Amount) {
    Create_Factor = 0.5f;
    Amount_factor *= 2;
  }
  if (Camera_Manager* cm = Camera_Manager::Ins()) cm->Set_LightMask(Is_Blind);
  if (Is_Blind && blind_eye) blind_eye->Init();
  blood = blood_limit;
  if (const Rule::Stage_Data* sd = Sys_Data::Ins().Stage.find(Stage_Index)) {
    create_count = static_cast<int32_t>(std::ceil(Amount_factor * static_cast<float>(sd->Monster_Amount)));
    Set_Create_Weight(sd->Monster_List);
  } else {
    create_count = 0;
    Log::Error("Game_Manager: no stage \"" + Stage_Index + "\" in the rules; the battle spawns nothing");
  }
  se_timer = 5;
}

void Game_Manager::init_pool() {
  mosquito_list.clear();
  idle_mosquito_index = {};
  dead_mosquito_pool.Clear();
  effect_list.clear();
  idle_effect_index = {};
  dead_effect_pool.Clear();
  live_mosquito_slots.Clear();
  live_effect_slots.Clear();
}

void Game_Manager::init_skill() {
  std::vector<std::string> slots;
  if (Is_Tutorial) {
    slots = {"Hand", "NoUse", "NoUse", "NoUse", "NoUse"};
  } else {
    slots = Game_Data::Ins().Equip_List;
  }
  skill_list.clear();
  for (int32_t i = 0; i < Define::EQUIP_COUNT; ++i) {
    const std::string key = i < static_cast<int32_t>(slots.size()) ? slots[i] : "";
    skill_list.push_back(key.empty() || key == "NoUse" ? nullptr : Create_Skill(key, i));
  }
  Battle_View::Ins().Init_Skill_Btn();
}

Skill* Game_Manager::Create_Skill(const std::string& key, int32_t slot) {
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(key);
  std::unique_ptr<Skill> made = sd ? Skill_Registry::Ins().Make(sd->Class_Name) : nullptr;
  if (!sd) {
    Log::Error("Game_Manager: equipped item \"" + key + "\" is not in the rules; slot " + std::to_string(slot) +
               " stays empty");
    return nullptr;
  }
  if (!made) {
    Log::Error("Game_Manager: item \"" + key + "\" names the unknown class \"" + sd->Class_Name + "\"; slot " +
               std::to_string(slot) + " stays empty");
    return nullptr;
  }
  Skill* skill = static_cast<Skill*>(node()->Attach(std::move(made)));
  skill->On_Begin(*sd);
  return skill;
}

void Game_Manager::Game_Start() {
  is_game_start = true;
  if (Is_Tutorial) Battle_View::Ins().Do_Step();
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
  Battle_View::Ins().Do_Step();
}

// ---- the loop ----

void Game_Manager::Update() {
  if (!is_game_start) return;
  const float dt = Time::delta_time();
  se_timer += dt * std::sqrt(static_cast<float>(total_alive));
  if (se_timer > Define::MOSQUITO_SE_TIME) {
    se_timer = 0;
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_mosquito_sound();
  }
  create_timer -= dt * Attack_Factor * Amount_factor;
  if (create_timer <= 0 && !Update_Create_Timer()) return;
  Update_Phase();
  for (Skill* skill : skill_list)
    if (skill) skill->Do_Update();
  Update_Mosquitoes();
  if (Is_Blind && blind_eye) blind_eye->Do_Update();
  Update_Shield_Building();
  // A copy of the slots: what an effect's turn adds waits for the next frame.
  const std::vector<int32_t> effects = live_effect_slots.Refresh(effect_list);
  for (const int32_t slot : effects)
    if (Effect* effect = effect_list[slot]) effect->Update_Position();
}

bool Game_Manager::Update_Create_Timer() {
  const Rule::Stage_Data* sd = Sys_Data::Ins().Stage.find(Stage_Index);
  if (!sd) return true;
  Battle_View& view = Battle_View::Ins();
  switch (game_phase) {
    case Define::Game_Phase::Rest: {
      if (total_alive > 0) return true;
      if (!Is_Endless) {
        is_game_end = true;
        Pause();
        view.Show_Victory_Stage();
        return false;
      }
      if (endless_stage_count % ENDLESS_BOSS_EVERY == 0) {
        for (Skill* skill : skill_list) {
          if (skill && skill->skill_data->Is_Item && skill->Get_Refill_Count() > 0) {
            Pause();
            view.Endless_Reinforce();
            break;
          }
        }
      }
      endless_go_next();
      game_phase = Define::Game_Phase::Normal;
      Hp_factor += ENDLESS_STEP;
      Amount_factor += ENDLESS_STEP;
      if (const Rule::Stage_Data* next = Sys_Data::Ins().Stage.find(Stage_Index)) {
        create_count = static_cast<int32_t>(std::ceil(Amount_factor * static_cast<float>(next->Monster_Amount)));
        Set_Create_Weight(next->Monster_List);
      } else {
        Log::Error("Game_Manager: no endless stage \"" + Stage_Index + "\" in the rules");
      }
      return true;
    }
    case Define::Game_Phase::Boss:
      create_timer += Spawn_Jitter() * sd->Follower_Generate_Speed * Create_Factor;
      Add_Mosquito(*sd);
      return true;
    case Define::Game_Phase::Normal:
      if (create_count <= 0) {
        if (Has_Boss(*sd)) {
          game_phase = Define::Game_Phase::Boss;
          if (Mosquito* boss = Add_Mosquito(*sd, sd->Boss)) boss->is_boss = true;
          const Rule::Monster_Data* md = Sys_Data::Ins().Monster.find(sd->Boss);
          if (md) view.Set_Boss_Icon(*md);
          create_timer = Spawn_Jitter() * sd->Follower_Generate_Speed * Create_Factor;
          Set_Create_Weight(sd->Follower_List);
        } else {
          create_timer = Define::REST_TIME;
          game_phase = Define::Game_Phase::Rest;
        }
        return true;
      }
      // The tutorial shows one mosquito at a time.
      if (total_alive < (Is_Tutorial ? 1 : Define::MAX_BATTLE_COUNT)) {
        create_timer += Spawn_Jitter() * sd->Generate_Speed * Create_Factor;
        Add_Mosquito(*sd);
        --create_count;
      }
      return true;
  }
  return true;
}

void Game_Manager::Update_Phase() {
  if (game_phase == Define::Game_Phase::Boss) {
    total_boss_hp = 0;
    total_boss_max_hp = 0;
    for (const int32_t slot : live_mosquito_slots.Refresh(mosquito_list)) {
      const Mosquito* mo = mosquito_list[slot];
      if (!mo->is_boss) continue;
      total_boss_hp += mo->hp;
      total_boss_max_hp += mo->max_hp;
    }
    if (total_boss_hp <= 0) {
      game_phase = Define::Game_Phase::Rest;
      total_boss_max_hp = 0;
      create_timer = Define::REST_TIME;
    }
  } else if (game_phase == Define::Game_Phase::Normal) {
    if (total_alive <= 0 && create_timer > EMPTY_FIELD_WAIT)
      create_timer = Random::Ins().Range(EMPTY_FIELD_MIN, EMPTY_FIELD_WAIT);
  }
}

void Game_Manager::Update_Mosquitoes() {
  // Mosquitoes spawned during the pass (summons, copies) wait for the next frame.
  // A copy of the slots, which the turns may change; a slot emptied by an earlier turn is skipped.
  const std::vector<int32_t> slots = live_mosquito_slots.Refresh(mosquito_list);
  int32_t drinkers = 0;
  for (const int32_t slot : slots) {
    Mosquito* mo = mosquito_list[slot];
    if (!mo) continue;
    if (mo->mosquito_state == Define::Mosquito_State::Drink) ++drinkers;
    mo->Do_Update();
  }
  // A bite that ended the battle paused it inside the pass, and Pause already silenced the warning.
  if (!is_game_start) return;
  Audio_Manager* audio = Audio_Manager::Ins();
  if (audio && drinkers > 0 && total_bite <= 0) audio->set_mosquito_warming(true);
  if (audio && drinkers <= 0 && total_bite > 0) audio->set_mosquito_warming(false);
  total_bite = drinkers;
}

std::vector<Mosquito*> Game_Manager::Live_Mosquitoes() {
  std::vector<Mosquito*> live;
  for (const int32_t slot : live_mosquito_slots.Refresh(mosquito_list)) live.push_back(mosquito_list[slot]);
  return live;
}

std::vector<Effect*> Game_Manager::Live_Effects() {
  std::vector<Effect*> live;
  for (const int32_t slot : live_effect_slots.Refresh(effect_list)) live.push_back(effect_list[slot]);
  return live;
}

void Game_Manager::Update_Shield_Building() {
  if (!is_shield_building) return;
  shield_building_timer -= Time::delta_time();
  if (shield_building_timer > 0) return;
  is_shield_building = false;
  shield = shield_power->Shield;
  shield_counter_damage = shield_power->Damage;
  Battle_View::Ins().Shield_Build_End(*shield_skill);
}

// ---- waves ----

Mosquito* Game_Manager::Add_Mosquito(const Rule::Stage_Data& sd, const std::string& m_key) {
  // A kind the rules do not know would enter the field unset and break the kill accounting later.
  if (!Sys_Data::Ins().Monster.contains(m_key)) {
    Log::Error("battle: stage \"" + sd.Index + "\" names an unknown mosquito kind \"" + m_key + "\"");
    return nullptr;
  }
  Mosquito* mo = dead_mosquito_pool.Take();
  if (!mo) {
    mo = Make_From_Template<Mosquito>(node(), MOSQUITO_PREFAB);
    if (!mo) return nullptr;
  }
  const Rect& area = Define::CREATE_AREA;
  const float x = Random::Ins().Range(area.x_min(), area.x_max());
  const float y = Random::Ins().Range(area.y_min(), area.y_max());
  mo->node()->local_position = Vec3(x, y, 0);
  mo->node()->local_scale = Vec3(0, 0, 0);
  mo->Do_Add(sd, m_key, Hp_factor, Vec2(x, y));
  live_mosquito_slots.Fill(mosquito_list, idle_mosquito_index, mo);
  ++total_alive;
  return mo;
}

void Game_Manager::Add_Mosquito(const Rule::Stage_Data& sd) {
  if (weight_create_list.empty()) return;
  const int32_t index = Random::Ins().Range(0, static_cast<int32_t>(weight_create_list.size()));
  Add_Mosquito(sd, weight_create_list[index]);
}

void Game_Manager::Add_Mosquito_Group() {
  const Rule::Stage_Data* sd = Sys_Data::Ins().Stage.find(Stage_Index);
  if (!sd) return;
  for (int32_t i = 0; i < MOSQUITO_GROUP_SIZE; ++i) Add_Mosquito(*sd);
}

void Game_Manager::Set_Create_Weight(const Ordered_Map<int32_t>& weight_list) {
  weight_create_list.clear();
  for (const auto& [key, weight] : weight_list)
    for (int32_t i = 0; i < weight; ++i) weight_create_list.push_back(key);
}

void Game_Manager::endless_go_next() {
  ++endless_stage_count;
  const bool boss = endless_stage_count % ENDLESS_BOSS_EVERY == 0;
  std::stack<std::string>& next = boss ? Endless_Stage_Boss : Endless_Stage_Normal;
  if (next.empty()) next.push(Endless_Key(endless_stage_count, boss));
  Stage_Index = next.top();
  next.pop();
}

std::string Game_Manager::Endless_Stage_Key(int32_t n) { return Endless_Key(n, n % ENDLESS_BOSS_EVERY == 0); }

// ---- blood, shield, kills ----

bool Game_Manager::Lose_Blood(Mosquito* msq, int32_t damage) {
  // A second bite in the frame that emptied the blood must not take it below zero or flash again.
  if (is_game_end) return false;
  if (shield > 0) {
    Shield_Count(msq);
    if (msq->hp <= 0) return false;
  }
  Battle_View& view = Battle_View::Ins();
  Audio_Manager* audio = Audio_Manager::Ins();
  const bool through = msq->mosquito_data->Through_Shield;
  bool result = false;
  if (shield < damage || through) {
    if (Is_Blind && blind_eye) blind_eye->Be_Bite(msq->node()->World_Position().xy());
    int32_t new_blood = blood - damage;
    if (!through) {
      new_blood += shield;
      shield = 0;
    }
    blood = new_blood;
    view.Do_Red_Screen();
    if (audio) audio->play_se("Mosquito_SE_Bite");
    if (blood <= 0) {
      if (Is_Tutorial) {
        blood = blood_limit;
      } else {
        is_game_end = true;
        Pause();
        view.Show_Failure_Stage();
      }
      return true;
    }
    result = true;
  } else {
    shield -= damage;
    view.Do_Gold_Screen();
    if (audio) audio->play_se("Shield_Block");
  }
  if (shield_skill && !is_shield_building && shield <= 0) {
    view.Shield_Break();
    shield_skill = nullptr;
  }
  return result;
}

void Game_Manager::Set_Shield(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& sp) {
  shield = 0;
  shield_counter_damage = 0;
  shield_skill = &sd;
  shield_power = &sp;
  is_shield_building = true;
  shield_building_timer = sp.Shield_Prepair_Time;
  Battle_View::Ins().Reset_Shield(sd);
}

void Game_Manager::Shield_Count(Mosquito* msq) {
  if (shield_counter_damage <= 0 || !shield_skill) return;
  const Rule::Skill_Data& sk = *shield_skill;
  if (!sk.Sound_Effect_Name.empty())
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se(sk.Sound_Effect_Name);
  float damage = static_cast<float>(shield_counter_damage);
  if (!sk.Is_Break_Armor) damage *= 1 - msq->mosquito_data->Protect_Rate;
  msq->Lose_Hp(damage, sk.Index, true);
  if (!sk.Effect_Name.empty()) {
    const Node* n = msq->node();
    const Vec3 pos(n->local_position.x, n->local_position.y, n->local_position.z - 1);
    const Vec3 angle(0, 0, static_cast<float>(Random::Ins().Range(0, 360)));
    const float s = n->local_scale.x * sk.Effect_Scale;
    Add_Effect(sk.Is_Break_Dark, pos, angle, Vec3(s, s, 1), sk.Effect_Name, &sk, nullptr, {});
  }
  shield -= 1;
  if (shield <= 0) {
    Battle_View::Ins().Shield_Break();
    shield_skill = nullptr;
  }
}

void Game_Manager::Kill_Mosquito(Mosquito* mo) {
  // Only a mosquito on the field can die; a second call for the same death changes nothing.
  if (!Live_Slots::Holds(mosquito_list, mo)) return;
  const Rule::Monster_Data& md = *mo->mosquito_data;
  if (!mo->is_divide_body) {
    ++kills_count;
    if (!Is_Tutorial) {
      Saturating::Add_To(kill_reward, md.Score);
      Saturating::Add_To(Game_Data::Ins().Achieve_Kill_Type[md.Index], 1);
    }
  }
  Mosquito_Die(mo);
}

void Game_Manager::Mosquito_Die(Mosquito* mo) {
  if (mo->mosquito_data->Is_Command) {
    --Mad_Buff_Count;
    if (Mad_Buff_Count <= 0) Attack_Factor /= Define::MOSQUITO_MAD_FACTOR;
  }
  mosquito_list[mo->in_list_id] = nullptr;
  mo->in_list_id = -1;
  mo->life.Renew();
  dead_mosquito_pool.Put(mo);
  --total_alive;
}

void Game_Manager::Show_Damage_Text(Mosquito* mo, int32_t value, bool is_poison) {
  Battle_View& view = Battle_View::Ins();
  const Vec3 p = mo->node()->World_Position();
  const float s = mo->node()->local_scale.x;
  if (is_poison) {
    view.Show_Posion_Damage_Text(Vec2(p.x, p.y), value, s);
  } else {
    view.Show_Normal_Damage_Text(Vec2(p.x, p.y), value, s);
  }
}

void Game_Manager::Show_Miss_Text(Mosquito* mo) {
  const Vec3 p = mo->node()->World_Position();
  Battle_View::Ins().Show_Miss_Text(Vec2(p.x, p.y), mo->node()->local_scale.x);
}

// ---- effects ----

Effect* Game_Manager::Add_Effect(bool is_break_dark, const Vec3& pos, const Vec3& angle, const Vec3& scale,
                                 const std::string& effect_name, const Rule::Skill_Data* sk,
                                 Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  Effect* effect =
      Take_Effect(is_break_dark ? Engine_Values::LAYER_BREAK_DARK : Engine_Values::LAYER_WORLD, pos, angle, scale);
  if (!effect) return nullptr;
  effect->Do_Effect(effect_name, sk, std::move(end_callback), std::move(event_list));
  Add_To_Effect_List(effect);
  return effect;
}

Effect* Game_Manager::Add_Buttom_Effect(bool is_break_dark, const Vec3& angle, const Vec3& scale,
                                        const std::string& effect_name, const Rule::Skill_Data* sk,
                                        Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  const Vec3 anchor = effect_trans ? effect_trans->World_Position() : Vec3();
  return Add_Effect(is_break_dark, Vec3(anchor.x, anchor.y, BUTTOM_EFFECT_DEPTH), angle, scale, effect_name, sk,
                    std::move(end_callback), std::move(event_list));
}

Effect* Game_Manager::Add_Follow_Effect(Mosquito* mo, float scale, const std::string& effect_name,
                                        Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  const Node* target = mo->node();
  Effect* effect = Take_Effect(Engine_Values::LAYER_WORLD, target->local_position, Vec3(), target->local_scale);
  if (!effect) return nullptr;
  effect->Do_Effect(effect_name, nullptr, std::move(end_callback), std::move(event_list));
  effect->Set_Follow_Target(mo, scale);
  Add_To_Effect_List(effect);
  return effect;
}

Effect* Game_Manager::Add_Light_Effect(const Vec3& pos, const Vec3& angle, const Vec3& scale,
                                       const std::string& effect_name) {
  Effect* effect = Take_Effect(Engine_Values::LAYER_LIGHT, pos, angle, scale);
  if (!effect) return nullptr;
  effect->Do_Effect(effect_name, nullptr, nullptr, {});
  Add_To_Effect_List(effect);
  return effect;
}

void Game_Manager::Kill_Effect(Effect* effect) {
  // An effect already in the pool stays there once.
  if (!Live_Slots::Holds(effect_list, effect)) return;
  effect_list[effect->in_list_id] = nullptr;
  effect->in_list_id = -1;
  dead_effect_pool.Put(effect);
}

Effect* Game_Manager::Take_Effect(int32_t layer, const Vec3& pos, const Vec3& angle, const Vec3& scale) {
  Effect* effect = dead_effect_pool.Take();
  if (!effect) {
    effect = Make_From_Template<Effect>(node(), EFFECT_PREFAB);
    if (!effect) return nullptr;
  }
  // An effect killed while it followed someone must not follow them into its next life.
  effect->Set_Follow_Target(nullptr, 1);
  Node* n = effect->node();
  Set_Layer(n, layer);
  n->local_scale = scale;
  n->local_position = pos;
  n->local_euler = angle;
  return effect;
}

void Game_Manager::Add_To_Effect_List(Effect* effect) {
  live_effect_slots.Fill(effect_list, idle_effect_index, effect);
}
