// How a battle goes on: the spawn timer, the regular waves, the boss and its followers, the rest
// between stages and, in endless mode, the next stage of rising strength.
#include "battle/Game_Manager.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle_View.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"

namespace {
constexpr int32_t MOSQUITO_GROUP_SIZE = 30;
// Counts 5, 10, 15 and so on are boss stages.
constexpr int32_t ENDLESS_BOSS_EVERY = 5;
// Added to the hit point and amount factors alike, not multiplied in: ten rests raise each by 0.5.
constexpr float ENDLESS_STEP = 0.05f;
// An empty field during the regular waves is refilled within this window.
constexpr float EMPTY_FIELD_WAIT = 0.3f;
constexpr float EMPTY_FIELD_MIN = 0.1f;

// The endless tier for a count: normal stages climb one tier every ten, bosses stay one tier above.
std::string Endless_Key(int32_t count, bool boss) {
  // Count 25 gives d = 2: a normal stage takes entry 2, a boss stage entry 3. Both caps are
  // reached by count 20, so later stages grow by the factors alone.
  const int32_t d = count / 10;
  return Define::Endless_Stage[boss ? std::min(d + 1, 3) : std::min(d, 2)];
}

// An empty name and "NoUse" both mean that the stage ends without a boss.
bool Has_Boss(const Rule::Stage_Data& sd) { return !sd.Boss.empty() && sd.Boss != "NoUse"; }

float Spawn_Jitter() { return Random::Ins().Range(0.85f, 1.15f); }
}  // namespace

// ---- phases ----

bool Game_Manager::Update_Create_Timer() {
  // The result is false just once the last rest of a normal battle has ended in victory; a stage
  // the rules do not hold spawns nothing and returns true.
  const Rule::Stage_Data* sd = Sys_Data::Ins().Stage.find(Stage_Index);
  if (!sd) return true;
  Battle_View& view = Battle_View::Ins();
  switch (game_phase) {
    case Define::Game_Phase::Rest: {
      // Followers can outlive the boss, so the rest lasts until the field is empty.
      if (total_alive > 0) return true;
      if (!Is_Endless) {
        is_game_end = true;
        Pause();
        view.Show_Victory_Stage();
        return false;
      }
      // The count is still that of the stage just finished, so the offer comes after a boss stage.
      // The first item that can be refilled is enough, and the break keeps the battle from being
      // paused twice.
      if (endless_stage_count % ENDLESS_BOSS_EVERY == 0) {
        for (Skill* skill : skill_list) {
          if (skill && skill->skill_data->Is_Item && skill->Get_Refill_Count() > 0) {
            Pause();
            view.Endless_Reinforce();
            break;
          }
        }
      }
      // This changes Stage_Index, so the next stage must be looked up after it; sd still points at
      // the finished one.
      endless_go_next();
      game_phase = Define::Game_Phase::Normal;
      Hp_factor += ENDLESS_STEP;
      Amount_factor += ENDLESS_STEP;
      if (const Rule::Stage_Data* next = Sys_Data::Ins().Stage.find(Stage_Index)) {
        // Uses the factor already raised above and rounds up: a factor of 1.05 on 50 monsters
        // gives 53.
        create_count = static_cast<int32_t>(std::ceil(Amount_factor * static_cast<float>(next->Monster_Amount)));
        Set_Create_Weight(next->Monster_List);
      } else {
        Log::Error("Game_Manager: no endless stage \"" + Stage_Index + "\" in the rules");
      }
      return true;
    }
    case Define::Game_Phase::Boss:
      // Added rather than set, so what is left on the timer carries into the next interval.
      // Followers have no count to use up: they come until Update_Phase finds no boss hit points
      // left.
      create_timer += Spawn_Jitter() * sd->Follower_Generate_Speed * Create_Factor;
      Add_Mosquito(*sd);
      return true;
    case Define::Game_Phase::Normal:
      if (create_count <= 0) {
        if (Has_Boss(*sd)) {
          game_phase = Define::Game_Phase::Boss;
          // The flag has to follow Add_Mosquito, since Init_Data clears it. If no boss could be
          // added, Update_Phase sums zero hit points and goes on to the rest.
          if (Mosquito* boss = Add_Mosquito(*sd, sd->Boss)) boss->is_boss = true;
          const Rule::Monster_Data* md = Sys_Data::Ins().Monster.find(sd->Boss);
          if (md) view.Set_Boss_Icon(*md);
          create_timer = Spawn_Jitter() * sd->Follower_Generate_Speed * Create_Factor;
          // From here on the random draw yields followers instead of the stage's regular kinds.
          Set_Create_Weight(sd->Follower_List);
        } else {
          create_timer = Define::REST_TIME;
          game_phase = Define::Game_Phase::Rest;
        }
        return true;
      }
      // The tutorial shows one mosquito at a time.
      if (total_alive < (Is_Tutorial ? 1 : Define::MAX_BATTLE_COUNT)) {
        // On a full field neither the timer nor the count is touched, so the spawn is put off, not
        // lost.
        create_timer += Spawn_Jitter() * sd->Generate_Speed * Create_Factor;
        Add_Mosquito(*sd);
        // Counts the attempt, even if nothing was added, so an unknown kind in the list cannot
        // keep the stage from ending.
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
    // The loop body just reads, so it may walk the index itself instead of a copy. Split copies of
    // a boss carry is_boss too, so the phase lasts until the last of them is dead.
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
    // With 2 s left and nobody alive, the wait drops to between 0.1 and 0.3 s; shorter waits are
    // left as they are.
    if (total_alive <= 0 && create_timer > EMPTY_FIELD_WAIT)
      create_timer = Random::Ins().Range(EMPTY_FIELD_MIN, EMPTY_FIELD_WAIT);
  }
}

// ---- waves ----

Mosquito* Game_Manager::Add_Mosquito(const Rule::Stage_Data& sd, const std::string& m_key) {
  // A kind the rules do not know would enter the field unset and break the kill accounting later.
  if (!Sys_Data::Ins().Monster.contains(m_key)) {
    Log::Error("battle: stage \"" + sd.Index + "\" names an unknown mosquito kind \"" + m_key + "\"");
    return nullptr;
  }
  Mosquito* mo = Take_Mosquito();
  if (!mo) return nullptr;
  const Rect& area = Define::CREATE_AREA;
  const float x = Random::Ins().Range(area.x_min(), area.x_max());
  const float y = Random::Ins().Range(area.y_min(), area.y_max());
  mo->node()->local_position = Vec3(x, y, 0);
  // Stays invisible until the first Do_Scale gives it a size from its closeness.
  mo->node()->local_scale = Vec3(0, 0, 0);
  mo->Do_Add(sd, m_key, Hp_factor, Vec2(x, y));
  live_mosquito_slots.Fill(mosquito_list, idle_mosquito_index, mo);
  ++total_alive;
  return mo;
}

void Game_Manager::Add_Mosquito(const Rule::Stage_Data& sd) {
  if (weight_create_list.empty()) return;
  // The upper bound is excluded, so the index stays inside the list. A kind entered several times
  // is drawn that much more often.
  const int32_t index = Random::Ins().Range(0, static_cast<int32_t>(weight_create_list.size()));
  Add_Mosquito(sd, weight_create_list[index]);
}

void Game_Manager::Add_Mosquito_Group() {
  const Rule::Stage_Data* sd = Sys_Data::Ins().Stage.find(Stage_Index);
  if (!sd) return;
  // Neither the field limit nor create_count applies to this group.
  for (int32_t i = 0; i < MOSQUITO_GROUP_SIZE; ++i) Add_Mosquito(*sd);
}

void Game_Manager::Set_Create_Weight(const Ordered_Map<int32_t>& weight_list) {
  weight_create_list.clear();
  // Weights of 3 and 1 make four entries, so the first kind comes three times in four. A weight of
  // zero or less leaves the kind out.
  for (const auto& [key, weight] : weight_list)
    for (int32_t i = 0; i < weight; ++i) weight_create_list.push_back(key);
}

// ---- endless ----

void Game_Manager::Start_Endless() {
  endless_stage_count = 0;
  Endless_Stage_Normal = {};
  Endless_Stage_Boss = {};
  // Seeds one key for each kind of stage; endless_go_next takes the normal one at once as stage 1,
  // and the boss one waits for stage 5.
  Endless_Stage_Normal.push(Endless_Key(endless_stage_count, false));
  Endless_Stage_Boss.push(Endless_Key(endless_stage_count, true));
  endless_go_next();
}

void Game_Manager::endless_go_next() {
  ++endless_stage_count;
  const bool boss = endless_stage_count % ENDLESS_BOSS_EVERY == 0;
  std::stack<std::string>& next = boss ? Endless_Stage_Boss : Endless_Stage_Normal;
  // Once the seeded key is used up, the key is worked out on demand: stage 10 is a boss stage with
  // entry 2.
  if (next.empty()) next.push(Endless_Key(endless_stage_count, boss));
  Stage_Index = next.top();
  next.pop();
}

// Tells the key for any count without touching the running battle: 20 gives boss entry 3.
std::string Game_Manager::Endless_Stage_Key(int32_t n) { return Endless_Key(n, n % ENDLESS_BOSS_EVERY == 0); }
