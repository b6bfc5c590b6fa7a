#pragma once
// Runs one battle on the battle screen: set-up from the menus' static choices, the per-frame loop of
// waves and phases, blood, shield and kills, and the pools of mosquitoes and effects it owns.
// Its methods live in one file per job: Game_Manager.cpp (set-up, items, the loop), _Waves (waves,
// phases, endless), _Blood (blood, shield, kills) and _Pools (the pools and the effects).

#include <cstdint>
#include <map>
#include <stack>
#include <string>
#include <vector>

#include "battle/Live_Slots.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"
#include "engine/scene/Pool.h"
#include "rules/Define.h"
#include "rules/Ordered_Map.h"

class Blind_Eye;
class Circle_Collider;
class Effect;
class Mosquito;
class Node;
class Skill;
namespace Rule {
class Skill_Data;
class Skill_Lv_Power;
class Stage_Data;
}  // namespace Rule

class Game_Manager : public Component, public Instance_Slot<Game_Manager> {
 public:
  // ---- the menus' choice of battle, set before the screen "game" loads ----
  static inline bool Is_Tutorial = false;
  // The main menu reopens the stage selection when it is shown.
  static inline bool Auto_Enter_Stage = true;
  static inline bool Is_Endless = false;
  static inline std::string Stage_Index;  // stage key; endless mode moves it on
  static inline bool Is_One_Blood = false;
  static inline bool Is_Double_Hp = false;
  static inline bool Is_Double_Amount = false;
  static inline bool Is_Blind = false;

  // ---- placed by the screen's layout ----
  Node* effect_trans = nullptr;  // bottom anchor of the effects shown at the screen's foot
  Node* vacuum_trans = nullptr;  // where the vacuum's mouth is
  Blind_Eye* blind_eye = nullptr;
  Circle_Collider* collider = nullptr;  // the sleeper's body; items aim near it in the dark

  // ---- battle state (values after new_game in the comments) ----
  Define::Tutorial_Step tutorial_step = Define::Tutorial_Step::Mosquito_Create;
  float Skill_Save_Factor = 0;  // chance that an item use costs nothing; the video bonus makes it 1
  int32_t Damage_Factor = 1;    // multiplies every hit and shield hit on a mosquito
  float Skill_CD_Factor = 1;    // cool-down speed of the items
  float Attack_Factor = 1;      // pace of hovering and spawning; × 1.5 while maddened
  int32_t kills_count = 0;      // divided bodies excluded
  int32_t blood = 0;
  int32_t blood_limit = 0;  // 9 + constitution, 1 in the one-blood challenge
  int32_t shield = 0;
  int32_t shield_counter_damage = 0;               // dealt back to each biter while the shield holds
  const Rule::Skill_Data* shield_skill = nullptr;  // shield item in use, or none
  const Rule::Skill_Lv_Power* shield_power = nullptr;
  bool is_shield_building = false;
  float shield_building_timer = 0;
  int32_t kill_reward = 0;  // kill score; a tenth of it becomes gold
  float Hp_factor = 1;
  float Amount_factor = 1;
  Define::Game_Phase game_phase = Define::Game_Phase::Normal;
  float Create_Factor = 1;  // multiplies the spawn intervals
  bool is_game_end = false;
  bool is_game_start = false;  // false while waiting for the pre-battle offer and while paused
  float create_timer = 0;
  int32_t create_count = 0;  // regular mosquitoes still to spawn
  int32_t total_alive = 0;
  int32_t total_bite = 0;                       // drinkers counted in the last mosquito pass
  std::vector<std::string> weight_create_list;  // kind keys, each as often as its weight
  // Pools: the lists only grow during a battle; empty slots are nullptr and are skipped.
  std::vector<Mosquito*> mosquito_list;
  std::stack<int32_t> idle_mosquito_index;
  Pool<Mosquito> dead_mosquito_pool;
  std::vector<Effect*> effect_list;
  std::stack<int32_t> idle_effect_index;
  Pool<Effect> dead_effect_pool;
  // What is on the field now, in slot order: a copy, so the caller may add and take out while it walks.
  // It costs what is alive, where a walk over the lists costs every slot the battle has used.
  std::vector<Mosquito*> Live_Mosquitoes();
  std::vector<Effect*> Live_Effects();
  // Five entries by slot, nullptr for an empty slot; the items are components of this node.
  std::vector<Skill*> skill_list;
  float Speed_Factor = 1;               // mosquito speeds; slowing items divide it back out when they end
  std::map<std::string, float> Posion;  // item key -> screen-wide poison per second
  float Tap_Factor = 1;
  int32_t Dispel_Buff_Count = 0;
  int32_t Awake_Buff_Count = 0;
  int32_t Mad_Buff_Count = 0;  // not reset by new_game: commanding mosquitoes undo it when they die
  float total_boss_hp = 0;
  float total_boss_max_hp = 0;
  std::stack<std::string> Endless_Stage_Normal;  // the next normal endless stage key
  std::stack<std::string> Endless_Stage_Boss;    // the next boss endless stage key
  int32_t endless_stage_count = 0;
  float se_timer = 5;  // buzzing accumulator, faster with more mosquitoes alive

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  // Set-up, then start at once or open the pre-battle video offer.
  void Start() override;
  // The battle loop; does nothing while !is_game_start.
  void Update() override;
  void On_Destroy() override;

  // ---- set-up, pause ----
  void new_game();
  void init_pool();
  void init_skill();
  // The item of rule key `key`, attached to this node and begun, or nullptr (logged); slot names it in the log.
  Skill* Create_Skill(const std::string& key, int32_t slot);
  void Game_Start();
  void Pause();
  void Pause_Resume();
  void Do_Skill(int32_t id);
  void Reset_CD(float value);
  void Skill_Awake();
  void Tutorial_Go_Next();

  // ---- waves ----
  Mosquito* Add_Mosquito(const Rule::Stage_Data& sd, const std::string& m_key);
  void Add_Mosquito(const Rule::Stage_Data& sd);
  void Add_Mosquito_Group();
  void Set_Create_Weight(const Ordered_Map<int32_t>& weight_list);
  void endless_go_next();
  // Key of the n-th endless stage (from 1): a boss stage every fifth.
  static std::string Endless_Stage_Key(int32_t n);

  // ---- blood, shield, kills ----
  bool Lose_Blood(Mosquito* msq, int32_t damage);
  void Set_Shield(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& sp);
  void Kill_Mosquito(Mosquito* mo);
  void Show_Damage_Text(Mosquito* mo, int32_t value, bool is_poison);
  void Show_Miss_Text(Mosquito* mo);

  // ---- effects ---- (each returns the placed effect, or nullptr when the template could not be made)
  Effect* Add_Effect(bool is_break_dark, const Vec3& pos, const Vec3& angle, const Vec3& scale,
                     const std::string& effect_name, const Rule::Skill_Data* sk, Define::CallBack end_callback,
                     std::vector<Define::CallBack> event_list);
  Effect* Add_Buttom_Effect(bool is_break_dark, const Vec3& angle, const Vec3& scale, const std::string& effect_name,
                            const Rule::Skill_Data* sk, Define::CallBack end_callback,
                            std::vector<Define::CallBack> event_list);
  Effect* Add_Follow_Effect(Mosquito* mo, float scale, const std::string& effect_name, Define::CallBack end_callback,
                            std::vector<Define::CallBack> event_list);
  Effect* Add_Light_Effect(const Vec3& pos, const Vec3& angle, const Vec3& scale, const std::string& effect_name);
  void Kill_Effect(Effect* effect);

 private:
  // The first endless stage: the stacks of stage keys begin at the lowest tier.
  void Start_Endless();
  // Step 3 of the loop: act on an expired spawn timer by phase. False ends the frame (victory).
  bool Update_Create_Timer();
  void Update_Phase();
  void Update_Mosquitoes();
  void Update_Shield_Building();
  // The shield hits back at a biter; only while it has counter damage.
  void Shield_Count(Mosquito* msq);
  // A pooled mosquito, or a new one from its template (nullptr when that could not be made); not yet in a slot.
  Mosquito* Take_Mosquito();
  // Out of the list and into the pool, undoing a commanding kind's madness.
  void Mosquito_Die(Mosquito* mo);
  // A pooled or new effect object, shown, on `layer`, with its transform set; not yet in a slot.
  Effect* Take_Effect(int32_t layer, const Vec3& pos, const Vec3& angle, const Vec3& scale);
  void Add_To_Effect_List(Effect* effect);

  // The occupied slots of the two lists, kept beside them for the walks.
  Live_Slots live_mosquito_slots;
  Live_Slots live_effect_slots;
};
