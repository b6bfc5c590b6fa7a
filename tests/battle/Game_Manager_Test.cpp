// The battle manager on a minimal battle (no HUD): set-up and equipped items, the spawn timer and its
// pace, the 25 cap and the tutorial's one at a time, phases and victory, endless stages, the shield
// arithmetic, blood in the one-blood challenge and the tutorial, kill accounting and the pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "support/Battle_Fixture.h"

namespace {

using Phase = Define::Game_Phase;

// Runs the battle manager frame by frame and reads its fields after each stretch. Add_Stage puts a
// made-up stage into the shared rule table, Start builds a battle and runs its first frame, and
// Add_By_Hand, Kill_All and Seconds_Until then bring the field into the state a test needs. Rule
// tables and the saved game are reached through singletons, so the table-driven tests call
// TearDown and SetUp at the top of each case to begin afresh. The pairs stay balanced: the first
// case closes what gtest set up, and gtest's own TearDown closes the last case.
class Game_Manager_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Use_Reference_Areas();
  }

  // A stage of this test's own, regular waves of house mosquitoes. Added before the battle starts:
  // spawned mosquitoes point into the stage table.
  static void Add_Stage(const std::string& key, int32_t amount, float speed, const std::string& boss = "",
                        float follower_speed = 0) {
    // A copy of stage 1, so each field not overwritten below keeps a value from a real stage.
    Rule::Stage_Data sd = Sys_Data::Ins().Stage.at("1");
    sd.Index = key;
    sd.Monster_List = {{"Normal_1", 1}};
    sd.Monster_Amount = amount;
    sd.Generate_Speed = speed;
    sd.Boss = boss;
    sd.Follower_List = {{"Normal_2", 1}};
    sd.Follower_Generate_Speed = follower_speed;
    // Replaces a stage already stored under the key, where a plain insert would leave the old one
    // in place.
    Sys_Data::Ins().Stage.insert_or_assign(key, sd);
  }

  // Set-up and the first running frame; the sleeper gets blood enough that bites never end the battle.
  void Start(const Battle_Options& options) {
    // The battle is handed over through the member and not returned, because the ASSERT macros
    // need a function that returns void.
    gm = Make_Minimal_Battle(options);
    ASSERT_NE(gm, nullptr);
    Step();
    ASSERT_TRUE(gm->is_game_start);
    gm->blood = 1 << 20;
  }

  // Slots of killed mosquitoes stay in the list as null, so a walk over mosquito_list has to skip
  // them.
  std::vector<Mosquito*> Alive() const {
    std::vector<Mosquito*> out;
    for (Mosquito* m : gm->mosquito_list)
      if (m) out.push_back(m);
    return out;
  }
  // Walks the copy made by Alive, since each kill sets a slot of mosquito_list to null during the
  // loop.
  void Kill_All() {
    for (Mosquito* m : Alive()) gm->Kill_Mosquito(m);
  }

  // Steps until `done` or `seconds`; the seconds it took, or -1.
  float Seconds_Until(const std::function<bool()>& done, float seconds) {
    // The condition is asked before each step, so one that already holds gives 0 and fails a
    // caller's ASSERT_GT(..., 0). With frames of 1/64 s, a limit of 1 s asks 65 times, for frames
    // 0 to 64. The -1 of a timeout falls below any lower bound a caller checks.
    for (int32_t frame = 0; frame * DT <= seconds; ++frame) {
      if (done()) return static_cast<float>(frame) * DT;
      Step();
    }
    return -1;
  }

  // A mosquito made by hand in the next slot, landed and still: the manager's rules see only its fields.
  Mosquito* Add_By_Hand(const Rule::Monster_Data& kind, float hp) {
    Node* n = Battle_Node()->Create_Child("Mosquito");
    n->local_position = Vec3(20, 180, 100);
    n->local_scale = Vec3(50, 50, 0);
    Mosquito* m = n->Add_Component<Mosquito>();
    m->ani = n->Add_Component<Animator>();
    m->sp = n->Add_Component<Sprite_Renderer>();
    // Only the address is kept, so the kind passed in must stay in place for as long as the
    // mosquito is used.
    m->mosquito_data = &kind;
    m->stage_data = &Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index);
    m->mosquito_state = Define::Mosquito_State::Drink;
    m->dis = 100;
    m->hp = m->max_hp = hp;
    // Taken before the push, so the size is the index the mosquito is about to get. Kill_Mosquito
    // empties the slot with this number, and a wrong one would clear somebody else's.
    m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
    gm->mosquito_list.push_back(m);
    // Kill_Mosquito takes one off total_alive, so a mosquito placed by hand has to be counted in
    // by hand as well.
    ++gm->total_alive;
    return m;
  }

  Game_Manager* gm = nullptr;
};

TEST_F(Game_Manager_Test, Set_Up_Follows_The_Chosen_Battle) {
  struct Case {
    const char* name;
    Battle_Options options;
    int32_t constitution;
    int32_t blood;
    float amount_factor, hp_factor, create_factor;
  };
  // A constitution of 0 gives 9 blood and 1 gives 10, while one-blood mode overrides even level 3
  // with a limit of 1. Doubling the amount also halves the creation factor, so twice as many
  // mosquitoes do not take twice as long.
  const Case cases[] = {
      {"story", {.stage = "5"}, 1, 10, 1, 1, 1},
      {"one blood", {.stage = "5", .one_blood = true}, 3, 1, 1, 1, 1},
      {"double amount and hp", {.stage = "5", .double_hp = true, .double_amount = true}, 0, 9, 2, 2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Game_Data::Ins().Constitution_Lv = c.constitution;
    gm = Make_Minimal_Battle(c.options);
    Step();
    EXPECT_EQ(gm->blood_limit, c.blood);
    EXPECT_EQ(gm->blood, c.blood);
    EXPECT_EQ(gm->Amount_factor, c.amount_factor);
    EXPECT_EQ(gm->Hp_factor, c.hp_factor);
    EXPECT_EQ(gm->Create_Factor, c.create_factor);
    // Stage 5 has 16 regular mosquitoes; the first came in the first running frame.
    EXPECT_EQ(gm->create_count, static_cast<int32_t>(16 * c.amount_factor) - 1);
    EXPECT_EQ(gm->total_alive, 1);
    // The list repeats a kind to make it likelier to be drawn: here each stands twice, while the
    // single follower of weight 1 in the boss test stands once.
    EXPECT_EQ(gm->weight_create_list,
              (std::vector<std::string>{"Normal_1", "Normal_1", "Normal_2", "Normal_2", "India_1", "India_1"}));
    EXPECT_EQ(gm->game_phase, Phase::Normal);
  }
}

TEST_F(Game_Manager_Test, Equipped_Items_Fill_Their_Slots_And_Gaps_Stay_Empty) {
  // Everything is in stock, so a slot found empty below owes it to the equip list or the class
  // name and not to a missing supply.
  for (auto& [key, stored] : Game_Data::Ins().Skill_Storage) stored = 5;
  Game_Data::Ins().Equip_List = {"Hand", "", "NoUse", "Swatter", "Plaster"};
  // An item whose class no code registered is left out, with a line in the log.
  Sys_Data::Ins().Skill.at("Plaster").Class_Name = "Skill_Unknown";
  gm = Make_Minimal_Battle({});
  Step();
  // Gaps keep their place in the list, so an index is still the slot number: the Swatter stays at
  // 3 behind two empty slots.
  ASSERT_EQ(gm->skill_list.size(), 5u);
  ASSERT_NE(gm->skill_list[0], nullptr);
  EXPECT_EQ(gm->skill_list[0]->skill_data->Index, "Hand");
  EXPECT_EQ(gm->skill_list[1], nullptr);
  EXPECT_EQ(gm->skill_list[2], nullptr);
  ASSERT_NE(gm->skill_list[3], nullptr);
  EXPECT_EQ(gm->skill_list[3]->skill_data->Index, "Swatter");
  EXPECT_EQ(gm->skill_list[3]->node(), gm->node()) << "items are components of the manager's node";
  EXPECT_EQ(gm->skill_list[4], nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Skill_Unknown"), std::string::npos) << errors[0];

  // The tutorial hands out the bare hand alone, whatever is equipped.
  TearDown();
  SetUp();
  Game_Data::Ins().Equip_List = {"Hand", "Swatter", "NoUse", "NoUse", "NoUse"};
  gm = Make_Minimal_Battle({.tutorial = true});
  Step();
  ASSERT_NE(gm->skill_list[0], nullptr);
  // Five slots less the bare hand. The Swatter equipped in slot 1 is among the four that stay
  // empty.
  EXPECT_EQ(std::count(gm->skill_list.begin(), gm->skill_list.end(), nullptr), 4);
}

TEST_F(Game_Manager_Test, Spawns_Come_On_A_Jittered_Timer_Paced_By_Attack_And_Amount) {
  struct Case {
    const char* name;
    bool double_amount;
    float attack;
    float interval;  // seconds between spawns before the ±15 % jitter
  };
  // The stage asks for 2 s. A doubled amount gives 2 * 0.5 = 1 s and runs at twice the pace, hence
  // 0.5 s. An attack factor of 1.5 shortens 2 s to about 1.33 s.
  const Case cases[] = {
      {"plain", false, 1, 2},
      {"double amount: half the interval, twice the pace", true, 1, 0.5f},
      {"maddened", false, 1.5f, 2 / 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Add_Stage("Pace", 6, 2);
    Start({.stage = "Pace", .double_amount = c.double_amount});
    const int32_t total = c.double_amount ? 12 : 6;
    ASSERT_EQ(gm->total_alive, 1) << "the timer starts at 0: the first comes in the first running frame";
    // Set after the first frame has already drawn the next interval. The first gap can therefore
    // meet the bounds only if the factor speeds up the running countdown, not just the intervals
    // drawn later.
    gm->Attack_Factor = c.attack;
    std::vector<float> gaps;
    float since = 0;
    // The second condition ends the loop if spawning stalls: ten seconds without a newcomer leave
    // too few gaps, and the size check below reports it.
    while (gm->total_alive < total && since < 10) {
      const int32_t before = gm->total_alive;
      Step();
      since += DT;
      if (gm->total_alive > before) {
        gaps.push_back(since);
        since = 0;
      }
    }
    // One gap fewer than mosquitoes, because the first came inside Start, before the counting
    // began.
    ASSERT_EQ(gaps.size(), static_cast<size_t>(total - 1));
    for (float g : gaps) {
      // Spawns fall on whole frames, so each bound gives way by one frame. For an interval of 2 s
      // a gap may run from about 1.68 to 2.32 s.
      EXPECT_GE(g, 0.85f * c.interval - DT);
      EXPECT_LE(g, 1.15f * c.interval + DT);
    }
    const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
    // Rounding to frames can make equal intervals differ by one frame, so only a spread of more
    // than two frames shows real jitter.
    EXPECT_GT(*longest - *shortest, 2 * DT) << "the intervals are jittered";
    EXPECT_EQ(gm->create_count, 0);
  }
}

TEST_F(Game_Manager_Test, Regular_Spawns_Stop_At_The_Cap) {
  struct Case {
    const char* name;
    Battle_Options options;
    int32_t cap;
  };
  const Case cases[] = {
      {"story: 25 at most", {.stage = "Crowd"}, 25},
      {"tutorial: one at a time", {.tutorial = true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Forty mosquitoes at 0.05 s apart are due well within the 4 s stepped below, so it is the cap
    // that stops them and not the clock or the plan. The tutorial case does not pick this stage.
    Add_Stage("Crowd", 40, 0.05f);
    Start(c.options);
    // Start has already spent one spawn, so adding it back gives the full plan: 40 for the crowd,
    // of which 40 - 25 = 15 must be left at the cap.
    const int32_t planned = gm->create_count + 1;
    Step(static_cast<int32_t>(4 / DT));
    EXPECT_EQ(gm->total_alive, c.cap);
    EXPECT_EQ(gm->create_count, planned - c.cap) << "a spawn held back is not spent";
    EXPECT_LE(gm->create_timer, 0) << "the timer waits expired";
    gm->Kill_Mosquito(Alive().front());
    // One frame is enough because the held-back timer has already run out and need not be wound
    // again.
    Step();
    EXPECT_EQ(gm->total_alive, c.cap) << "a free place is taken at the next frame";
    EXPECT_EQ(gm->create_count, planned - c.cap - 1);
    // Summons and the boss phase do not ask the cap.
    gm->Add_Mosquito(Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index), "Normal_1");
    EXPECT_EQ(gm->total_alive, c.cap + 1);
  }
}

TEST_F(Game_Manager_Test, An_Empty_Field_Brings_The_Next_Spawn_Within_A_Third_Of_A_Second) {
  Add_Stage("Slow", 5, 5);
  Start({.stage = "Slow"});
  // The shortest jittered interval is 0.85 * 5 = 4.25 s, less at most the frame already run. This
  // makes sure a long wait was pending before the field is emptied.
  ASSERT_GT(gm->create_timer, 4);
  Kill_All();
  // The 1 s limit is far below the more than 4 s still on the timer, so a spawn in time proves the
  // wait was cut. A timeout gives -1 and fails the lower bound.
  const float wait = Seconds_Until([&] { return gm->total_alive > 0; }, 1);
  EXPECT_GE(wait, 0.1f);
  EXPECT_LE(wait, 0.3f + 2 * DT);
}

TEST_F(Game_Manager_Test, Without_A_Boss_The_Last_Spawn_Leads_To_Rest_And_Victory_On_An_Empty_Field) {
  Add_Stage("Three", 3, 2);
  Start({.stage = "Three"});
  // The two spawns still to come take at most 2 * 2.3 = 4.6 s, so 6 s leave room to spare.
  ASSERT_GT(Seconds_Until([&] { return gm->create_count == 0; }, 6), 0);
  EXPECT_EQ(gm->total_alive, 3);
  // After the last spawn one more jittered interval passes, between 1.7 and 2.3 s, before the
  // phase turns to Rest.
  const float to_rest = Seconds_Until([&] { return gm->game_phase == Phase::Rest; }, 3);
  EXPECT_GE(to_rest, 0.85f * 2 - DT);
  EXPECT_LE(to_rest, 1.15f * 2 + DT);
  // An exact comparison works because the search stopped on the very frame that changed the phase,
  // before any time was taken off.
  EXPECT_EQ(gm->create_timer, Define::REST_TIME);
  // The rest runs out while mosquitoes live: no victory until the field is empty.
  Step(static_cast<int32_t>(3 / DT));
  EXPECT_FALSE(gm->is_game_end);
  EXPECT_EQ(gm->total_alive, 3) << "nothing spawns in the rest";
  Kill_All();
  Step();
  EXPECT_TRUE(gm->is_game_end);
  EXPECT_FALSE(gm->is_game_start) << "victory pauses the battle";
  // The value is kept to show that the ten frames after the victory leave the timer alone.
  const float frozen = gm->create_timer;
  Step(10);
  EXPECT_EQ(gm->create_timer, frozen) << "a paused battle runs no timer";
}

TEST_F(Game_Manager_Test, The_Boss_Phase_Ends_With_The_Boss_And_Victory_Waits_For_Its_Followers) {
  Add_Stage("Boss", 1, 1, "Boss_1", 0.5f);
  Start({.stage = "Boss"});
  // Emptying the field cuts the wait for the next event. Without this the jittered interval could
  // reach 1.15 s and overrun the 1 s limit below.
  Kill_All();
  ASSERT_GT(Seconds_Until([&] { return gm->game_phase == Phase::Boss; }, 1), 0);
  ASSERT_EQ(gm->total_alive, 1);
  Mosquito* boss = Alive().front();
  EXPECT_TRUE(boss->is_boss);
  EXPECT_EQ(boss->mosquito_data->Index, "Boss_1");
  // The draw list is rebuilt from the stage's followers, so the regular Normal_1 can no longer
  // come up.
  EXPECT_EQ(gm->weight_create_list, std::vector<std::string>{"Normal_2"});
  EXPECT_GT(gm->total_boss_hp, 0);
  EXPECT_EQ(gm->total_boss_hp, boss->hp);
  EXPECT_EQ(gm->total_boss_max_hp, boss->max_hp);

  // Followers come without a limit on their number while the boss lives.
  Step(static_cast<int32_t>(3 / DT));
  const std::vector<Mosquito*> field = Alive();
  // Even at the slowest jitter, about 0.58 s, 3 s hold five follower intervals. The boss counts
  // here too, so five is a cautious floor.
  EXPECT_GE(field.size(), 5u);
  for (Mosquito* m : field) {
    if (m == boss) continue;
    EXPECT_FALSE(m->is_boss);
    EXPECT_EQ(m->mosquito_data->Index, "Normal_2");
  }
  EXPECT_EQ(gm->game_phase, Phase::Boss);

  gm->Kill_Mosquito(boss);
  // The manager notices the boss's death in its own frame, so the phase is read only after a step.
  Step();
  EXPECT_EQ(gm->game_phase, Phase::Rest);
  // A maximum of 0 is also what makes the HUD put the boss bar away.
  EXPECT_EQ(gm->total_boss_max_hp, 0);
  EXPECT_EQ(gm->create_timer, Define::REST_TIME);
  const int32_t followers = gm->total_alive;
  Step(static_cast<int32_t>(3 / DT));
  EXPECT_FALSE(gm->is_game_end) << "followers still alive";
  EXPECT_EQ(gm->total_alive, followers);
  Kill_All();
  Step();
  EXPECT_TRUE(gm->is_game_end);
}

TEST_F(Game_Manager_Test, Endless_Stage_Keys_Climb_A_Tier_Every_Ten_With_A_Boss_Every_Fifth) {
  // Plain stages use tier 1 up to stage 10, tier 2 up to 20 and tier 3 from 21 on. Stages ending
  // in 5 lie one tier higher and those ending in 0 two, but nothing passes 4001: stage 10 gives
  // 3001, stage 20 gives 4001, and stage 30 stays at 4001.
  const std::vector<std::string> expected = {
      "1001", "1001", "1001", "1001", "2001", "1001", "1001", "1001", "1001", "3001",  // 1..10
      "2001", "2001", "2001", "2001", "3001", "2001", "2001", "2001", "2001", "4001",  // 11..20
      "3001", "3001", "3001", "3001", "4001", "3001", "3001", "3001", "3001", "4001",  // 21..30
      "3001", "3001", "3001", "3001", "4001"};                                         // 31..35
  Start({.endless = true});
  EXPECT_EQ(Game_Manager::Stage_Index, "1001");
  EXPECT_EQ(gm->endless_stage_count, 1);
  // Starts at 2 because opening the battle already entered stage 1. Stage n is entry n - 1 of the
  // table.
  for (int32_t n = 2; n <= static_cast<int32_t>(expected.size()); ++n) {
    gm->endless_go_next();
    EXPECT_EQ(gm->endless_stage_count, n);
    EXPECT_EQ(Game_Manager::Stage_Index, expected[n - 1]) << "stage " << n;
    EXPECT_EQ(Game_Manager::Endless_Stage_Key(n), expected[n - 1]) << "stage " << n;
  }
}

TEST_F(Game_Manager_Test, An_Endless_Rest_Moves_To_The_Next_Stage_Harder_And_Opens_Reinforcement_Every_Fifth) {
  struct Case {
    const char* name;
    int32_t finished_stage;
    bool item_used;
    bool paused;
  };
  const Case cases[] = {
      {"stage 5 with an item to refill", 5, true, true},
      {"stage 5 with nothing spent", 5, false, false},
      {"stage 4", 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Game_Data::Ins().Equip_List = {"Hand", "Swatter", "NoUse", "NoUse", "NoUse"};
    Start({.endless = true});
    ASSERT_NE(gm->skill_list[1], nullptr);
    // One use fewer is what gives reinforcement something to refill. With nothing spent, the same
    // stage 5 runs straight on.
    if (c.item_used) gm->skill_list[1]->equip_count -= 1;
    gm->endless_stage_count = c.finished_stage;
    // Phase, timer and empty field together are what the manager needs to leave the rest, so
    // setting all three by hand makes the next step do it without playing a stage through.
    gm->game_phase = Phase::Rest;
    gm->create_timer = 0;
    Kill_All();
    Step();
    EXPECT_EQ(gm->is_game_start, !c.paused);
    EXPECT_FALSE(gm->is_game_end);
    EXPECT_EQ(gm->endless_stage_count, c.finished_stage + 1);
    EXPECT_EQ(Game_Manager::Stage_Index, Game_Manager::Endless_Stage_Key(c.finished_stage + 1));
    EXPECT_EQ(gm->game_phase, Phase::Normal);
    // One step of 0.05, although the stage count was pushed to 4 or 5 by hand: the factor follows
    // the moves actually made, not the stage number.
    EXPECT_EQ(gm->Hp_factor, 1 + 0.05f);
    EXPECT_EQ(gm->Amount_factor, 1 + 0.05f);
    const Rule::Stage_Data& next = Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index);
    // The enlarged amount is rounded up, so 16 would become 16.8 and then 17. Where the battle
    // runs on, mosquitoes that came in the same frame are already off the count. Where it pauses,
    // the plan is still whole.
    EXPECT_EQ(gm->create_count,
              static_cast<int32_t>(std::ceil((1 + 0.05f) * next.Monster_Amount)) - (c.paused ? 0 : gm->total_alive));
  }
}

TEST_F(Game_Manager_Test, The_Shield_Absorbs_Hits_Back_And_Breaks) {
  struct Case {
    const char* name;
    int32_t shield, counter;
    bool break_armor, through;
    float hp;
    int32_t bite;
    // after the bite
    int32_t shield_after, blood_lost;
    float hp_after;  // <= 0: killed
    bool drew_blood, broken;
  };
  // Hitting back costs one shield point before the bite is taken off. With shield 3, counter 5 and
  // bite 1, armour of 0.2 leaves 5 * 0.8 = 4 damage, so hp goes from 10 to 6 and the shield from 3
  // to 2 and then 1. With hp 3 the same hit kills, the bite never lands, and the shield stays at
  // 2. Breaking armour deals the full 5.
  const Case cases[] = {
      {"absorbed", 3, 0, false, false, 10, 2, 1, 0, 10, false, false},
      {"too small: the rest soaks up part of the bite and breaks", 1, 0, false, false, 10, 2, 0, 1, 10, true, true},
      {"counter hit through armour 0.2, then absorbed", 3, 5, false, false, 10, 1, 1, 0, 6, false, false},
      {"counter hit kills: no blood", 3, 5, false, false, 3, 1, 2, 0, 0, false, false},
      {"armour-breaking counter hit", 3, 5, true, false, 10, 1, 1, 0, 5, false, false},
      {"through the shield", 5, 0, false, true, 10, 2, 5, 2, 10, true, false},
      {"no shield", 0, 0, false, false, 10, 1, 0, 1, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start({});
    Kill_All();
    gm->blood = 10;
    // Item and kind are copied so that the changes of one case stay out of the shared rule table.
    Rule::Skill_Data helmet = Sys_Data::Ins().Skill.at("Closestool");
    helmet.Is_Break_Armor = c.break_armor;
    Rule::Monster_Data kind = Sys_Data::Ins().Monster.at("Normal_1");
    kind.Protect_Rate = 0.2f;
    kind.Through_Shield = c.through;
    Mosquito* m = Add_By_Hand(kind, c.hp);
    // Written straight into the fields to have a finished shield at once, without the preparation
    // time that Set_Shield would start.
    gm->shield = c.shield;
    gm->shield_counter_damage = c.counter;
    gm->shield_skill = c.shield > 0 ? &helmet : nullptr;
    EXPECT_EQ(gm->Lose_Blood(m, c.bite), c.drew_blood);
    EXPECT_EQ(gm->shield, c.shield_after);
    EXPECT_EQ(10 - gm->blood, c.blood_lost);
    if (c.hp_after > 0) {
      // The armour share of 0.2 has no exact binary form, so the result is compared with a small
      // tolerance.
      EXPECT_FLOAT_EQ(m->hp, c.hp_after);
    } else {
      EXPECT_LE(m->hp, 0);
    }
    // The row without a shield ends with no shield skill either. Asking for points at the start
    // keeps it from counting as broken.
    EXPECT_EQ(c.shield > 0 && gm->shield_skill == nullptr, c.broken);
  }
}

TEST_F(Game_Manager_Test, A_Shield_Is_Built_Over_Its_Preparation_Time_While_Bites_Reach_The_Blood) {
  Start({});
  Kill_All();
  gm->blood = 10;
  Rule::Skill_Data helmet = Sys_Data::Ins().Skill.at("Closestool");
  Rule::Skill_Lv_Power power;
  power.Shield = 4;
  power.Damage = 3;
  power.Shield_Prepair_Time = 1.5f;
  gm->Set_Shield(helmet, power);
  EXPECT_TRUE(gm->is_shield_building);
  EXPECT_EQ(gm->shield, 0);
  // With 1000 hp nothing in this test wears the mosquito down, so only the bite itself is
  // measured.
  Mosquito* m = Add_By_Hand(Sys_Data::Ins().Monster.at("Normal_1"), 1000);
  EXPECT_TRUE(gm->Lose_Blood(m, 1));
  EXPECT_EQ(gm->blood, 9);
  EXPECT_EQ(gm->shield_skill, &helmet) << "a shield being built does not break";
  // Removed before the wait, so that it cannot bite a point off the new shield before the points
  // are read.
  gm->Kill_Mosquito(m);

  // 1.5 s is 96 frames of 1/64 s.
  Step(95);
  EXPECT_TRUE(gm->is_shield_building);
  // Frame 96 completes the 1.5 s. Points and counter damage both arrive on this frame, not little
  // by little.
  Step();
  EXPECT_FALSE(gm->is_shield_building);
  EXPECT_EQ(gm->shield, 4);
  EXPECT_EQ(gm->shield_counter_damage, 3);

  // A new shield replaces the one holding.
  gm->Set_Shield(helmet, power);
  EXPECT_TRUE(gm->is_shield_building);
  EXPECT_EQ(gm->shield, 0);
  EXPECT_EQ(gm->shield_counter_damage, 0);
}

TEST_F(Game_Manager_Test, Blood_Running_Out_Loses_The_Battle_Except_In_The_Tutorial) {
  struct Case {
    const char* name;
    Battle_Options options;
    bool lost;
  };
  const Case cases[] = {
      {"one blood", {.one_blood = true}, true},
      {"tutorial: refilled to the limit", {.tutorial = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    gm = Make_Minimal_Battle(c.options);
    Step();
    Kill_All();
    gm->blood = 1;
    Mosquito* m = Add_By_Hand(Sys_Data::Ins().Monster.at("Normal_1"), 10);
    EXPECT_TRUE(gm->Lose_Blood(m, 1));
    // The tutorial refills within the same call. Lose_Blood still reports true, because the bite
    // did draw blood.
    EXPECT_EQ(gm->blood, c.lost ? 0 : gm->blood_limit);
    EXPECT_EQ(gm->is_game_end, c.lost);
    EXPECT_EQ(gm->is_game_start, !c.lost);
    // Another bite in the same frame: a lost battle loses no more blood.
    if (c.lost) {
      EXPECT_FALSE(gm->Lose_Blood(m, 1));
      EXPECT_EQ(gm->blood, 0);
    }
  }
}

TEST_F(Game_Manager_Test, Kills_Count_Score_And_Statistics_But_Not_Divided_Bodies_Or_Tutorial_Score) {
  struct Case {
    const char* name;
    bool tutorial;
    bool divided;
    int32_t kills, reward, statistic;
  };
  // A kill is worth 60 points in a story battle. The tutorial counts the kill but gives neither
  // score nor statistic, and a divided body gives none of the three.
  const Case cases[] = {
      {"story", false, false, 1, 60, 1},
      {"divided body", false, true, 0, 0, 0},
      {"tutorial", true, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start({.tutorial = c.tutorial});
    Kill_All();
    // Kill_All has just scored the mosquitoes that Start brought, so the checks compare
    // differences and not totals.
    const int32_t kills = gm->kills_count;
    const int32_t reward = gm->kill_reward;
    const int32_t statistic = Game_Data::Ins().Achieve_Kill_Type["Normal_1"];
    Mosquito* m = Add_By_Hand(Sys_Data::Ins().Monster.at("Normal_1"), 10);
    m->is_divide_body = c.divided;
    // Remembered now because the kill resets in_list_id to -1, and the emptied slot could not be
    // found afterwards.
    const int32_t slot = m->in_list_id;
    const int32_t alive = gm->total_alive;
    const size_t pooled = gm->dead_mosquito_pool.size();
    gm->Kill_Mosquito(m);
    gm->Kill_Mosquito(m);  // a second report of the same death changes nothing
    EXPECT_EQ(gm->kills_count - kills, c.kills);
    EXPECT_EQ(gm->kill_reward - reward, c.reward);
    EXPECT_EQ(Game_Data::Ins().Achieve_Kill_Type["Normal_1"] - statistic, c.statistic);
    EXPECT_EQ(gm->total_alive, alive - 1);
    EXPECT_EQ(gm->mosquito_list[slot], nullptr);
    EXPECT_EQ(m->in_list_id, -1);
    EXPECT_FALSE(m->node()->active_self());
    ASSERT_EQ(gm->dead_mosquito_pool.size(), pooled + 1);
    // The pool is a stack, so the mosquito that died last is the first to be handed out again.
    EXPECT_EQ(gm->dead_mosquito_pool.top(), m);
  }
}

TEST_F(Game_Manager_Test, Commanding_Mosquitoes_Undo_The_Madness_When_The_Last_Of_Them_Dies) {
  Start({});
  Kill_All();
  const Rule::Monster_Data& commander = Sys_Data::Ins().Monster.at("Egypt_3");
  ASSERT_TRUE(commander.Is_Command);
  Mosquito* a = Add_By_Hand(commander, 10);
  Mosquito* b = Add_By_Hand(commander, 10);
  // Two of them on the field raised the pace once.
  gm->Mad_Buff_Count = 2;
  gm->Attack_Factor = Define::MOSQUITO_MAD_FACTOR;
  gm->Kill_Mosquito(a);
  EXPECT_EQ(gm->Mad_Buff_Count, 1);
  // The pace does not drop step by step: it holds while one commander lives and falls back to 1
  // with the last.
  EXPECT_EQ(gm->Attack_Factor, Define::MOSQUITO_MAD_FACTOR);
  gm->Kill_Mosquito(b);
  EXPECT_EQ(gm->Mad_Buff_Count, 0);
  EXPECT_EQ(gm->Attack_Factor, 1);
}

TEST_F(Game_Manager_Test, An_Unknown_Kind_Never_Enters_The_Field) {
  // Start uses up the single planned mosquito, so afterwards the field holds only what the test
  // adds itself.
  Add_Stage("Quiet", 1, 1000);
  Start({.stage = "Quiet"});
  Kill_All();
  const size_t slots = gm->mosquito_list.size();
  const int32_t alive = gm->total_alive;
  EXPECT_EQ(gm->Add_Mosquito(Sys_Data::Ins().Stage.at("Quiet"), "No_Such_Kind"), nullptr);
  // The kind is refused before a slot is handed out, so neither the list nor the count of the
  // living moves.
  EXPECT_EQ(gm->mosquito_list.size(), slots);
  EXPECT_EQ(gm->total_alive, alive);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No_Such_Kind"), std::string::npos);
  errors.clear();
}

TEST_F(Game_Manager_Test, Dead_Mosquitoes_Are_Reused_And_The_List_Only_Grows) {
  Add_Stage("Quiet", 1, 1000);
  Start({.stage = "Quiet"});
  Kill_All();
  const Rule::Stage_Data& sd = Sys_Data::Ins().Stage.at("Quiet");
  const size_t slots = gm->mosquito_list.size();
  std::set<Mosquito*> first;
  for (int32_t i = 0; i < 30; ++i) {
    Mosquito* m = gm->Add_Mosquito(sd, "Normal_1");
    ASSERT_NE(m, nullptr);
    first.insert(m);
    EXPECT_TRUE(Define::CREATE_AREA.Contains(m->node()->local_position.xy()));
    EXPECT_EQ(m->node()->local_position.z, 0);
    EXPECT_EQ(m->node()->local_scale, Vec3(0, 0, 0));
  }
  EXPECT_EQ(first.size(), 30u);
  // Counted while all 30 are on the field, so that any further copy made in the second round would
  // show.
  const size_t children = Battle_Node()->Child_Count();
  Kill_All();
  EXPECT_EQ(gm->dead_mosquito_pool.size(), 30u);
  std::set<Mosquito*> second;
  for (int32_t i = 0; i < 30; ++i) {
    Mosquito* m = gm->Add_Mosquito(sd, "Normal_1");
    EXPECT_TRUE(m->node()->active_self());
    EXPECT_EQ(gm->mosquito_list[m->in_list_id], m);
    second.insert(m);
  }
  EXPECT_EQ(second, first) << "the same objects came back";
  EXPECT_EQ(Battle_Node()->Child_Count(), children) << "no new copies while the pool has some";
  EXPECT_EQ(gm->mosquito_list.size(), slots + 60);
  // Null are the slots from before the first round and the 30 of that round. The second round
  // fills fresh slots although its objects are old ones.
  EXPECT_EQ(std::count(gm->mosquito_list.begin(), gm->mosquito_list.end(), nullptr),
            static_cast<std::ptrdiff_t>(slots + 30));
  EXPECT_EQ(gm->total_alive, 30);
}

TEST_F(Game_Manager_Test, A_Long_Battle_Walks_Only_What_Is_Alive_In_Slot_Order) {
  Add_Stage("Quiet", 1, 1000);
  Start({.stage = "Quiet"});
  Kill_All();
  const Rule::Stage_Data& sd = Sys_Data::Ins().Stage.at("Quiet");
  // Minutes of a battle: objects come and go, a few stay, and every one that goes leaves a slot behind.
  std::vector<Mosquito*> kept_mosquitoes;
  for (int32_t round = 0; round < 400; ++round) {
    Mosquito* m = gm->Add_Mosquito(sd, "Normal_1");
    Effect* e = gm->Add_Effect(false, Vec3(), Vec3(), Vec3(1, 1, 1), "normal_dead", nullptr, nullptr, {});
    ASSERT_NE(m, nullptr);
    ASSERT_NE(e, nullptr);
    // Keeps the mosquitoes of rounds 7, 57, 107 and so on up to 357, eight in all, scattered
    // between emptied slots.
    if (round % 50 == 7) {
      kept_mosquitoes.push_back(m);
    } else {
      gm->Kill_Mosquito(m);
      gm->Kill_Effect(e);  // the kept ones end by themselves when their clip does
    }
    if (round % 10 == 0) Step();
  }
  EXPECT_GE(gm->mosquito_list.size(), 400u);
  EXPECT_GE(gm->effect_list.size(), 400u);
  // The walks see exactly the live ones, in the order of their slots, whatever the history.
  EXPECT_EQ(gm->Live_Mosquitoes(), kept_mosquitoes);
  // A plain walk over every slot gives the answer to compare with. It cannot be written down
  // beforehand, because the kept effects end at their own time.
  std::vector<Effect*> running;
  for (Effect* e : gm->effect_list)
    if (e) running.push_back(e);
  EXPECT_EQ(gm->Live_Effects(), running);

  // One taken out in the middle drops out, one added at the end comes in after the rest.
  gm->Kill_Mosquito(kept_mosquitoes[3]);
  kept_mosquitoes.erase(kept_mosquitoes.begin() + 3);
  // The object may come from the pool, but its slot is the newest, so slot order puts it last
  // whatever its earlier place was.
  kept_mosquitoes.push_back(gm->Add_Mosquito(sd, "Normal_1"));
  EXPECT_EQ(gm->Live_Mosquitoes(), kept_mosquitoes);
  gm->init_pool();
  EXPECT_TRUE(gm->Live_Mosquitoes().empty());
  EXPECT_TRUE(gm->Live_Effects().empty());
}

}  // namespace
