// The mosquito on a minimal battle (a manager without a HUD): approach and landing, drinking and the
// bite, leaving and hovering, flight speed, hits with dodge, armour and fury, poison, slow, the vacuum
// holds, death, and its template and clips.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "support/Battle_Fixture.h"

namespace {

using State = Define::Mosquito_State;

class Mosquito_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    gm = Make_Minimal_Battle();
    ASSERT_NE(gm, nullptr);
    Use_Reference_Areas();
  }

  static const Rule::Stage_Data& Stage() { return Sys_Data::Ins().Stage.at("1"); }
  static const Rule::Skill_Data& Item(const std::string& key) { return Sys_Data::Ins().Skill.at(key); }
  static const Rule::Monster_Data& Kind(const std::string& key) { return Sys_Data::Ins().Monster.at(key); }

  // A mosquito the way the manager spawns one: a copy of the template at a spawn point, added, and
  // given the next slot of the list. The manager's own loop never runs; Frame drives it.
  Mosquito* Spawn(const std::string& kind, Vec2 pos = Vec2(0, 200)) {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj("Prefabs/Mosquito");
    EXPECT_NE(made, nullptr);
    if (!made) return nullptr;
    Node* n = Battle_Node()->Add_Child(std::move(made));
    n->local_position = Vec3(pos, 0);
    n->local_scale = Vec3(0, 0, 0);
    Mosquito* m = n->Get_Component<Mosquito>();
    m->Do_Add(Stage(), kind, 1, pos);
    m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
    gm->mosquito_list.push_back(m);
    ++gm->total_alive;
    driven.push_back(m);
    return m;
  }
  // Out of the way of the next case: no longer updated.
  void Retire(Mosquito* m) { std::erase(driven, m); }

  // One running frame as the battle loop makes it: timers, tweens, then each mosquito in its slot.
  void Frame(float dt = DT) {
    Advance_Clock(dt);
    Timer_Service::Ins().Advance(dt);
    Tween_Engine::Ins().Advance(dt);
    const std::vector<Mosquito*> live = driven;
    for (Mosquito* m : live) {
      const int32_t slot = m->in_list_id;
      if (slot >= 0 && slot < static_cast<int32_t>(gm->mosquito_list.size()) && gm->mosquito_list[slot] == m)
        m->Do_Update();
    }
  }
  void Frames(int32_t count, float dt = DT) {
    for (int32_t i = 0; i < count; ++i) Frame(dt);
  }
  bool Frames_Until(Mosquito* m, State state, float max_seconds) {
    for (float t = 0; t < max_seconds; t += DT) {
      if (m->mosquito_state == state) return true;
      Frame();
    }
    return m->mosquito_state == state;
  }

  // Puts m one frame short of the skin at a point, so the next frame lands it there.
  static void About_To_Land(Mosquito* m, Vec2 at) {
    m->node()->local_position = Vec3(at, 200 - m->dis);
    m->dis = 100 - m->close_speed * DT / 2;
  }

  // Keeps it flying about at its closeness for as long as a test runs.
  static void Hover(Mosquito* m) {
    m->mosquito_state = State::Hung;
    m->hung_timer = 1e6f;
  }

  static Vec2 Pos(const Mosquito* m) { return m->node()->World_Position().xy(); }
  static int32_t Kills_By(const std::string& item) { return Game_Data::Ins().Achieve_Kill_By_Skill.at(item); }

  Game_Manager* gm = nullptr;
  std::vector<Mosquito*> driven;
};

// ---- spawning ----

TEST_F(Mosquito_Test, Spawn_Reads_The_Kind_And_The_Stage) {
  Mosquito* m = Spawn("Normal_1", Vec2(-200, -300));
  ASSERT_NE(m, nullptr);
  const Rule::Monster_Data& md = Kind("Normal_1");
  EXPECT_EQ(m->mosquito_data, &md);
  EXPECT_EQ(m->stage_data, &Stage());
  EXPECT_EQ(m->mosquito_state, State::Come);
  EXPECT_FLOAT_EQ(m->dis, 100.0f - static_cast<float>(Stage().Distance));
  EXPECT_FLOAT_EQ(m->hp, 10.0f);
  EXPECT_FLOAT_EQ(m->max_hp, 10.0f);
  EXPECT_FLOAT_EQ(m->bite_check_time, Stage().Bite_Delay);
  EXPECT_GE(m->close_speed, 0.85f * md.Charge_Speed);
  EXPECT_LE(m->close_speed, 1.15f * md.Charge_Speed);
  EXPECT_FLOAT_EQ(m->acceleration, m->dodge_speed * Define::ACCELERATE_FACTOR);
  EXPECT_FLOAT_EQ(m->slow_value, 1.0f);
  EXPECT_TRUE(Define::SAVE_AREA.Contains(m->target_pos));
  // Full cruising speed straight at the first destination.
  EXPECT_NEAR(m->speed_v2.Length(), m->dodge_speed, 1e-3f);
  const Vec2 towards = (m->target_pos - Vec2(-200, -300)).Normalized();
  EXPECT_NEAR(Vec2::Dot(m->speed_v2.Normalized(), towards), 1.0f, 1e-5f);
  const float turn = m->node()->local_euler.z;
  EXPECT_TRUE(turn >= -15 && turn < 15 && turn == std::floor(turn)) << turn;
  EXPECT_EQ(m->ani->current_state(), "Normal_1_fly");
  EXPECT_EQ(m->sp->color, Color::White());

  // A kind's own bite time wins over the stage's; hit points round up.
  Mosquito* armoured = Spawn("Africa_2");
  EXPECT_FLOAT_EQ(armoured->bite_check_time, 2.6f);
  armoured->Init_Data(Stage(), "Normal_1", 1.25f);
  EXPECT_FLOAT_EQ(armoured->max_hp, 13.0f);
  EXPECT_FLOAT_EQ(armoured->hp, 50.0f) << "a change of kind leaves the hit points";
}

TEST_F(Mosquito_Test, An_Unknown_Kind_Is_Refused_And_Changes_Nothing) {
  Mosquito* m = Spawn("Normal_1");
  errors.clear();
  m->dis = 77;
  m->Do_Add(Stage(), "No_Such_Kind", 1, Vec2());
  m->Init_Data(Stage(), "No_Such_Kind", 1);
  EXPECT_EQ(m->mosquito_data, &Kind("Normal_1"));
  EXPECT_FLOAT_EQ(m->dis, 77.0f);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("No_Such_Kind"), std::string::npos) << errors[0];
}

TEST_F(Mosquito_Test, Commanding_Kinds_Madden_The_Field_Once) {
  Spawn("Egypt_3");
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
  Spawn("Egypt_3");
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
  EXPECT_EQ(gm->Mad_Buff_Count, 2);
}

// ---- approach and landing ----

TEST_F(Mosquito_Test, Closeness_Drives_Size_Depth_And_Landing) {
  Mosquito* m = Spawn("Normal_1");
  gm->Speed_Factor = 0.5f;
  for (int32_t i = 0; i < 20; ++i) {
    const float before = m->dis;
    Frame();
    ASSERT_EQ(m->mosquito_state, State::Come);
    EXPECT_FLOAT_EQ(m->dis, before + m->close_speed * 0.5f * DT);
    EXPECT_EQ(m->node()->local_scale, Vec3(m->dis * 0.5f, m->dis * 0.5f, 0));
    EXPECT_FLOAT_EQ(m->node()->local_position.z, 200 - m->dis);
  }
  gm->Speed_Factor = 1;
  About_To_Land(m, Vec2(0, 200));
  Frame();
  EXPECT_EQ(m->mosquito_state, State::Drink);
  EXPECT_FLOAT_EQ(m->dis, 100.0f);
  EXPECT_FLOAT_EQ(m->drink_timer, 0.0f);
  EXPECT_EQ(m->node()->local_scale, Vec3(50, 50, 0)) << "the landing frame still sizes it";
  EXPECT_EQ(m->ani->current_state(), "Normal_1_bite");
  const Vec3 landed = m->node()->local_position;
  const Vec3 turned = m->node()->local_euler;
  Frames(10);
  EXPECT_EQ(m->node()->local_position, landed) << "a drinker keeps its place";
  EXPECT_EQ(m->node()->local_euler, turned);
}

TEST_F(Mosquito_Test, Landing_Needs_The_Sleepers_Area_And_Room_To_Drink) {
  const Rect& save = Define::SAVE_AREA;
  const Rect& create = Define::CREATE_AREA;
  struct Case {
    const char* name;
    Vec2 at;
    int32_t drinking;
    State expected;
  };
  const Case cases[] = {
      {"centre", Vec2(0, 200), 0, State::Drink},
      {"lower left corner", Vec2(create.x_min(), save.y_min()), 0, State::Drink},
      {"upper right corner", Vec2(create.x_max(), save.y_max()), 0, State::Drink},
      {"above the area", Vec2(0, save.y_max() + 1), 0, State::Leave},
      {"below the area", Vec2(0, save.y_min() - 1), 0, State::Leave},
      {"left of the field", Vec2(create.x_min() - 1, 200), 0, State::Leave},
      {"five drinking", Vec2(0, 200), Define::MAX_BITE_COUNT - 1, State::Drink},
      {"six drinking", Vec2(0, 200), Define::MAX_BITE_COUNT, State::Leave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mosquito* m = Spawn("Normal_1");
    gm->total_bite = c.drinking;
    About_To_Land(m, c.at);
    Frame();
    EXPECT_EQ(m->mosquito_state, c.expected);
    Retire(m);
  }
}

TEST_F(Mosquito_Test, The_Tutorial_Lands_Only_Well_Inside) {
  Mosquito* m = Spawn("Normal_1");
  const Rect& save = Define::SAVE_AREA;
  const Rect& create = Define::CREATE_AREA;
  struct Case {
    Vec2 at;
    bool normal;
    bool tutorial;
  };
  const Case cases[] = {
      {Vec2(create.x_min() + 100, save.y_min() + 200), true, true},
      {Vec2(create.x_max() - 100, save.y_max() - 100), true, true},
      {Vec2(create.x_min() + 99, 200), true, false},
      {Vec2(0, save.y_min() + 199), true, false},
      {Vec2(0, save.y_max() - 99), true, false},
      {Vec2(0, save.y_max() + 1), false, false},
  };
  for (const Case& c : cases) {
    m->node()->local_position = Vec3(c.at, 100);
    Game_Manager::Is_Tutorial = false;
    EXPECT_EQ(m->Is_In_Save_Area(), c.normal) << c.at.x << ", " << c.at.y;
    Game_Manager::Is_Tutorial = true;
    EXPECT_EQ(m->Is_In_Save_Area(), c.tutorial) << c.at.x << ", " << c.at.y << " in the tutorial";
  }
}

TEST_F(Mosquito_Test, Planar_Speed_Follows_Closeness_Boosts_And_Slows) {
  struct Case {
    const char* name;
    const char* kind;
    bool hit;
    int32_t mad;
    float slow;
    float field;
    float m;  // speed multiplier
    float k;  // slow factor
  };
  const Case cases[] = {
      {"plain", "Normal_1", false, 0, 1, 1, 1, 1},
      {"just hit", "Normal_1", true, 0, 1, 1, 2, 1},
      {"maddened", "Normal_1", false, 1, 1, 1, 1.25f, 1},
      {"hit while maddened: not 2.5", "Normal_1", true, 1, 1, 1, 2, 1},
      {"slowed", "Normal_1", false, 0, 0.5f, 1, 1, 0.5f},
      {"slowed field", "Normal_1", false, 0, 1, 0.8f, 1, 0.8f},
      {"slowed, immune kind", "Britain_1", false, 0, 0.5f, 0.8f, 1, 1},
      {"hastened, immune kind", "Britain_1", false, 0, 1, 1.5f, 1, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mosquito* m = Spawn(c.kind, Vec2(0, 200));
    m->target_pos = Vec2(0, -400);  // far below, straight down
    m->speed_v2 = Vec2(0, -m->dodge_speed);
    m->speed_up_timer = c.hit ? 0.3f : 0;
    m->slow_value = c.slow;
    gm->Mad_Buff_Count = c.mad;
    gm->Speed_Factor = c.field;
    Frame();
    // Turning to a faster desired speed is bounded by the acceleration.
    const float speed = std::min(m->dodge_speed * c.m, m->dodge_speed + c.m * m->acceleration * DT);
    EXPECT_NEAR(m->speed_v2.y, -speed, 1e-2f);
    const float step = speed * DT * (m->dis + 50) / 150 * c.k;
    EXPECT_NEAR(Pos(m).y, 200 - step, 1e-3f);
    EXPECT_NEAR(Pos(m).x, 0, 1e-4f);
    Retire(m);
  }
}

TEST_F(Mosquito_Test, Reaching_The_Destination_Picks_A_New_One) {
  Mosquito* m = Spawn("Normal_1", Vec2(0, 200));
  m->target_pos = Vec2(0, 200 + m->dodge_speed * DT / 2);
  Frame();
  EXPECT_NE(m->target_pos, Vec2(0, 200 + m->dodge_speed * DT / 2));
  EXPECT_TRUE(Define::SAVE_AREA.Contains(m->target_pos));
}

TEST_F(Mosquito_Test, The_Heading_Wobbles_Within_Fifteen_Degrees) {
  Mosquito* m = Spawn("Normal_1");
  const float step = Define::MOSQUITO_ROTATE_SPEED * DT;
  struct Case {
    float from;
    float to;  // the middle of the band: either way by one step
    bool either_way;
  };
  const Case cases[] = {
      {20, 20 - step, false},  {15, 15 - step, false},    {-15, -15 + step, false}, {-20, -20 + step, false},
      {375, 15 - step, false}, {200, -160 + step, false}, {350, -10, true},         {0, 0, true},
  };
  Time::Advance(DT, real_time);
  for (const Case& c : cases) {
    m->node()->local_euler = Vec3(0, 0, c.from);
    m->Do_Rotate();
    const float z = m->node()->local_euler.z;
    if (c.either_way) {
      EXPECT_NEAR(std::abs(z - c.to), step, 1e-4f) << c.from;
    } else {
      EXPECT_NEAR(z, c.to, 1e-4f) << c.from;
    }
  }
  m->node()->local_euler = Vec3(0, 0, 0);
  for (int32_t i = 0; i < 2000; ++i) {
    m->Do_Rotate();
    ASSERT_LT(std::abs(m->node()->local_euler.z), 15 + step);
  }
}

// ---- drinking and the bite ----

TEST_F(Mosquito_Test, Drink_Lunge_Bite_And_Leave) {
  gm->blood = gm->blood_limit = 9;
  Mosquito* m = Spawn("Normal_1");
  About_To_Land(m, Vec2(40, 180));
  Frame();
  ASSERT_EQ(m->mosquito_state, State::Drink);
  m->node()->local_euler = Vec3(0, 0, 30);
  m->sp->flip_x = true;
  const Vec3 landed = m->node()->World_Position();
  const float drink_frames = std::ceil(m->bite_check_time / DT);
  Frames(static_cast<int32_t>(drink_frames) - 1);
  EXPECT_EQ(m->mosquito_state, State::Drink);
  Frame();
  ASSERT_EQ(m->mosquito_state, State::Bite) << "drinking time up";
  EXPECT_FALSE(m->bite_finish);
  EXPECT_NEAR(m->charge_v3.x, -20 * std::cos(30 * 3.14159265f / 180), 1e-4f) << "a flipped body lunges the other way";
  EXPECT_NEAR(m->charge_v3.y, 20 * std::sin(30 * 3.14159265f / 180), 1e-4f);
  EXPECT_TRUE(Tween_Engine::Ins().Is_Tweening(m->node()));

  // The lunge takes 0.1 s; its end is the bite.
  Frames(6);
  EXPECT_FALSE(m->bite_finish);
  Frame();  // 0.109 s: the bite, and the first frame of the pause after it
  ASSERT_TRUE(m->bite_finish);
  EXPECT_FALSE(Tween_Engine::Ins().Is_Tweening(m->node()));
  EXPECT_EQ(m->node()->local_scale, Vec3(60, 60, 1));
  const Vec3 recoil = landed - m->charge_v3;
  EXPECT_NEAR(m->node()->World_Position().x, recoil.x, 1e-3f) << "springs back past its landing point";
  EXPECT_NEAR(m->node()->World_Position().y, recoil.y, 1e-3f);
  EXPECT_EQ(gm->blood, 8) << "one blood lost";

  // 0.1 s later it leaves, and it bites at most once per landing.
  Frames(5);
  EXPECT_EQ(m->mosquito_state, State::Bite);
  Frame();
  EXPECT_EQ(m->mosquito_state, State::Leave);
  EXPECT_EQ(m->ani->current_state(), "Normal_1_fly");
  Frames(64);
  EXPECT_EQ(gm->blood, 8);
}

TEST_F(Mosquito_Test, The_Tutorial_Moves_On_When_The_First_Lands_And_Bites) {
  Game_Manager::Is_Tutorial = true;
  gm->blood = gm->blood_limit = 9;
  gm->tutorial_step = Define::Tutorial_Step::Mosquito_Create;
  Mosquito* m = Spawn("Normal_1");
  About_To_Land(m, Vec2(0, 200));
  Frame();
  ASSERT_EQ(m->mosquito_state, State::Drink);
  Frames(12);
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Mosquito_Create);
  Frame();
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Mosquito_Bite) << "0.2 s after landing";
  gm->tutorial_step = Define::Tutorial_Step::Lose_Blood;
  ASSERT_TRUE(Frames_Until(m, State::Leave, 5));
  Frames(31);
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Lose_Blood);
  Frame();
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Tap_Kill) << "0.5 s after the bite";
}

// ---- leaving and hovering ----

TEST_F(Mosquito_Test, Dispel_Sends_It_Away_To_Hover_And_Return) {
  Mosquito* m = Spawn("Normal_1");
  // From closeness 30 even the longest retreat leaves time to hover.
  m->dis = 30;
  m->Dispel();
  ASSERT_EQ(m->mosquito_state, State::Leave);
  EXPECT_GE(m->hung_dis, 0.0f);
  EXPECT_LE(m->hung_dis, 30.0f);
  const float delay = Kind("Normal_1").Attack_Delay;
  EXPECT_FLOAT_EQ(m->hung_timer, delay - 2 * (30 - m->hung_dis) / m->close_speed);
  EXPECT_GE(m->hung_timer, 0.0f);

  // At a field pace of 1 the whole round trip takes the kind's attack delay.
  float t = 0;
  while (m->mosquito_state == State::Leave && t < 20) Frame(), t += DT;
  EXPECT_EQ(m->mosquito_state, State::Hung);
  while (m->mosquito_state == State::Hung && t < 20) Frame(), t += DT;
  EXPECT_EQ(m->mosquito_state, State::Come);
  while (m->dis < 30 && t < 20) Frame(), t += DT;
  EXPECT_NEAR(t, delay, 3 * DT);

  // Leave, Bite, Fury and Dodge ignore it; Drink leaves at once.
  for (State s : {State::Leave, State::Bite, State::Fury, State::Dodge}) {
    m->mosquito_state = s;
    m->hung_timer = 123;
    m->Dispel();
    EXPECT_EQ(m->mosquito_state, s);
    EXPECT_FLOAT_EQ(m->hung_timer, 123.0f);
  }
  m->mosquito_state = State::Drink;
  m->Dispel();
  EXPECT_EQ(m->mosquito_state, State::Leave);
}

TEST_F(Mosquito_Test, A_Short_Attack_Delay_Turns_Back_Without_Hovering) {
  Mosquito* m = Spawn("Normal_1");
  m->close_speed = 20;
  m->dis = 100;
  // Random draws of hung_dis near 0 would need 10 s of retreat, far beyond the 4 s delay.
  for (int32_t i = 0; i < 20; ++i) {
    m->mosquito_state = State::Drink;
    m->dis = 100;
    m->Dispel();
    if (m->hung_timer == 0) {
      EXPECT_FLOAT_EQ(m->hung_dis, 100 - 4.0f * 20 * 0.5f);
      return;
    }
  }
  FAIL() << "no draw gave a negative hovering time";
}

TEST_F(Mosquito_Test, A_Retreat_Stops_At_Zero_And_Attack_Factor_Shortens_Hovering) {
  Mosquito* m = Spawn("Normal_1");
  m->dis = 0.1f;
  m->mosquito_state = State::Leave;
  m->hung_dis = 0;
  Frame();
  EXPECT_EQ(m->mosquito_state, State::Hung);
  EXPECT_FLOAT_EQ(m->dis, 0.0f);
  m->hung_timer = 1.5f;
  gm->Attack_Factor = 1.5f;
  Frames(63);
  EXPECT_EQ(m->mosquito_state, State::Hung);
  Frame();
  EXPECT_EQ(m->mosquito_state, State::Come) << "1.5 s of hovering in 1 s";
}

TEST_F(Mosquito_Test, A_Dispelling_Item_Drives_Off_All_But_Stubborn_Kinds) {
  gm->Dispel_Buff_Count = 1;
  Mosquito* plain = Spawn("Normal_1");
  Mosquito* stubborn = Spawn("Britain_3");
  Mosquito* far = Spawn("Normal_2");
  plain->dis = stubborn->dis = 60;
  far->dis = 50;
  Frame();
  EXPECT_EQ(plain->mosquito_state, State::Leave);
  EXPECT_EQ(stubborn->mosquito_state, State::Come);
  EXPECT_GT(stubborn->dis, 60.0f);
  EXPECT_EQ(far->mosquito_state, State::Come) << "only beyond closeness 50";
}

TEST_F(Mosquito_Test, Spawn_Protection_Freezes_Everything) {
  Mosquito* m = Spawn("India_2");
  m->summon_timer = 0.25f;
  m->fury = 50;
  m->speed_up_timer = 0.5f;
  m->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  EXPECT_FALSE(m->Be_Hit(5, "Electric_Racket"));
  EXPECT_FLOAT_EQ(m->hp, m->max_hp);
  EXPECT_FLOAT_EQ(m->speed_up_timer, 0.5f) << "no boost from a refused hit";
  const Vec3 at = m->node()->local_position;
  const float dis = m->dis;
  Frames(16);
  EXPECT_EQ(m->node()->local_position, at);
  EXPECT_FLOAT_EQ(m->dis, dis);
  EXPECT_FLOAT_EQ(m->fury, 50.0f);
  EXPECT_FLOAT_EQ(m->speed_up_timer, 0.5f);
  EXPECT_FLOAT_EQ(m->hp, m->max_hp);
  Frame();
  EXPECT_GT(m->dis, dis);
  EXPECT_LT(m->fury, 50.0f);
}

// ---- hits ----

TEST_F(Mosquito_Test, Dodging_Depends_On_The_Rate_The_State_And_The_Item) {
  struct Case {
    const char* kind;
    State state;
    const char* item;
    float rate;
  };
  const Case cases[] = {
      {"Japan_3", State::Come, "Hand", 0.45f},   {"Japan_3", State::Hung, "Hand", 0.45f},
      {"Normal_1", State::Leave, "Hand", 0.05f}, {"Africa_3", State::Come, "Hand", 0},
      {"Japan_3", State::Drink, "Hand", 0},      {"Japan_3", State::Come, "Electric_Racket", 0},
  };
  constexpr int32_t HITS = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " hit by " + c.item);
    Mosquito* m = Spawn(c.kind);
    int32_t dodged = 0;
    for (int32_t i = 0; i < HITS; ++i) {
      m->mosquito_state = c.state;
      m->hp = m->max_hp = 1e9f;
      m->has_fury = false;
      if (!m->Be_Hit(0, c.item)) {
        ++dodged;
        EXPECT_EQ(m->last_mosquito_state, c.state);
      }
    }
    EXPECT_NEAR(static_cast<float>(dodged) / HITS, c.rate, 0.03f);
    Retire(m);
  }
}

TEST_F(Mosquito_Test, A_Dodge_Jumps_In_The_Area_And_A_Short_Jump_Changes_Closeness) {
  struct Case {
    float dis;
    float jump;
    float expected;
  };
  const Case cases[] = {
      {90, 100, 30},  // max(20, 90 - 60)
      {30, 100, 80},  // min(80, 30 + 60)
      {50, 100, 80},  // 50 is not above 50: nearer
      {90, 0, 20},   {10, 0, 80}, {60, 399, 59.8f}, {60, 400, 60}, {95, 500, 95},
  };
  Mosquito* m = Spawn("Normal_1");
  const Rect& save = Define::SAVE_AREA;
  for (const Case& c : cases) {
    // Where the jump lands is drawn first; place the mosquito c.jump to the left of it.
    Random::Ins().Seed(77);
    const float nx = Random::Ins().Range(save.x_min(), save.x_max());
    const float ny = Random::Ins().Range(save.y_min(), save.y_max());
    Random::Ins().Seed(77);
    m->dis = c.dis;
    m->mosquito_state = State::Hung;
    m->node()->local_position = Vec3(nx - c.jump, ny, 123);
    m->Do_Dodge();
    EXPECT_NEAR(m->dis, c.expected, 1e-4f) << c.dis << " over " << c.jump;
    EXPECT_EQ(m->node()->local_scale, Vec3(m->dis * 0.5f, m->dis * 0.5f, 0));
    EXPECT_EQ(m->node()->World_Position(), Vec3(nx, ny, 123));
    EXPECT_EQ(m->last_mosquito_state, State::Hung);
    m->End_Dodge();
    EXPECT_EQ(m->mosquito_state, State::Hung) << "back to where it was";
  }
}

TEST_F(Mosquito_Test, Armour_Damage_Factor_And_Break_Armour) {
  struct Case {
    const char* kind;
    const char* item;
    int32_t factor;
    float lost;
  };
  const Case cases[] = {
      {"Africa_3", "Hand", 1, 5.5f},  // 0.45 armour
      {"Africa_3", "Hand", 2, 11},          {"Africa_3", "Nunchucks", 1, 10},
      {"Boss_Africa", "Swatter", 1, 5},  // 0.5 armour
      {"Boss_Africa", "Closestool", 3, 30}, {"Normal_2", "Electric_Racket", 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " hit by " + c.item);
    gm->Damage_Factor = c.factor;
    Mosquito* m = Spawn(c.kind);
    m->mosquito_state = State::Drink;  // never dodges
    const float hp = m->hp;
    EXPECT_TRUE(m->Be_Hit(10, c.item));
    EXPECT_NEAR(hp - m->hp, c.lost, 1e-4f);
    EXPECT_FLOAT_EQ(m->speed_up_timer, Define::HIT_SPEED_UP_TIME);
    Retire(m);
  }
}

TEST_F(Mosquito_Test, A_Hit_Chases_A_Drinker_Off_Unless_It_Holds_Fast) {
  Mosquito* plain = Spawn("Normal_2");
  Mosquito* stout = Spawn("Africa_2");
  for (Mosquito* m : {plain, stout}) m->mosquito_state = State::Drink;
  plain->Lose_Hp(1, "Closestool", true);
  EXPECT_EQ(plain->mosquito_state, State::Drink) << "the shield's counter-damage never chases";
  EXPECT_TRUE(plain->Be_Hit(1, "Hand"));
  EXPECT_TRUE(stout->Be_Hit(1, "Hand"));
  EXPECT_EQ(plain->mosquito_state, State::Leave);
  EXPECT_EQ(stout->mosquito_state, State::Drink);
}

TEST_F(Mosquito_Test, Kill_Counts_At_Their_Top_Stay_There) {
  constexpr int32_t FULL = std::numeric_limits<int32_t>::max();
  Game_Data& data = Game_Data::Ins();
  data.Achieve_Kill_By_Skill.at("Swatter") = FULL;
  data.Achieve_Kill_Type.at("India_2") = FULL;
  gm->kill_reward = FULL;
  Mosquito* m = Spawn("India_2");
  EXPECT_TRUE(m->Be_Hit(1000, "Swatter"));
  EXPECT_EQ(Kills_By("Swatter"), FULL);
  EXPECT_EQ(data.Achieve_Kill_Type.at("India_2"), FULL);
  EXPECT_EQ(gm->kill_reward, FULL) << "the battle's score";
}

TEST_F(Mosquito_Test, A_Killing_Hit_Lands_But_Builds_No_Fury) {
  Mosquito* m = Spawn("India_2");
  m->mosquito_state = State::Drink;
  m->Add_Slow_Buff(Item("Dry_Ice"), Item("Dry_Ice").Level_Power[0]);
  m->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  const int32_t kills = Kills_By("Swatter");
  EXPECT_TRUE(m->Be_Hit(1000, "Swatter"));
  EXPECT_LE(m->hp, 0.0f);
  EXPECT_FLOAT_EQ(m->fury, 0.0f);
  EXPECT_TRUE(m->Poison_Buff.empty());
  EXPECT_TRUE(m->Slow_Buff.empty());
  EXPECT_EQ(Kills_By("Swatter"), kills + 1);
}

TEST_F(Mosquito_Test, A_Hit_By_An_Unknown_Item_Is_Refused) {
  Mosquito* m = Spawn("Normal_1");
  errors.clear();
  EXPECT_FALSE(m->Be_Hit(5, "Bare_Feet"));
  EXPECT_FLOAT_EQ(m->hp, m->max_hp);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Bare_Feet"), std::string::npos);
}

// ---- fury ----

TEST_F(Mosquito_Test, Fury_Colour_Steps_Every_Twenty_Points) {
  Mosquito* m = Spawn("India_2");
  struct Case {
    float fury;
    size_t colour;
  };
  for (const Case& c : {Case{0, 0}, Case{0.01f, 1}, Case{20, 1}, Case{20.5f, 2}, Case{60, 3}, Case{61, 4}, Case{100, 4},
                        Case{130, 4}}) {
    m->fury = c.fury;
    m->Set_Fury_Color();
    EXPECT_EQ(m->sp->color, Define::FURY_COLOR[c.colour]) << c.fury;
  }
}

TEST_F(Mosquito_Test, Four_Quick_Hits_Burst_The_Fury) {
  Mosquito* m = Spawn("India_2");
  m->mosquito_state = State::Come;
  for (float expected : {30.0f, 60.0f, 90.0f}) {
    ASSERT_TRUE(m->Be_Hit(1, "Electric_Racket"));
    EXPECT_FLOAT_EQ(m->fury, expected);
  }
  EXPECT_EQ(m->sp->color, Define::FURY_COLOR[0]) << "the tint follows in the next upkeep";
  Frame();
  EXPECT_FLOAT_EQ(m->fury, 90 - Define::FURY_DECREASE * DT);
  EXPECT_EQ(m->sp->color, Define::FURY_COLOR[4]);
  m->drink_timer = 1;
  ASSERT_TRUE(m->Be_Hit(1, "Electric_Racket"));
  EXPECT_FLOAT_EQ(m->fury, 0.0f);
  EXPECT_EQ(m->sp->color, Define::FURY_COLOR[0]);
  EXPECT_EQ(m->mosquito_state, State::Come);
  EXPECT_EQ(m->last_mosquito_state, State::Come);
  EXPECT_FLOAT_EQ(m->drink_timer, 0.0f);

  // A kind without fury builds none.
  Mosquito* calm = Spawn("Normal_2");
  calm->Be_Hit(1, "Electric_Racket");
  EXPECT_FLOAT_EQ(calm->fury, 0.0f);
}

TEST_F(Mosquito_Test, Fury_Fades_And_Bursts_Back_To_Flight) {
  Mosquito* m = Spawn("India_2");
  m->fury = 60;
  Frames(64);
  EXPECT_NEAR(m->fury, 45.0f, 1e-3f) << "15 points a second";
  m->fury = 1;
  Frames(64);
  EXPECT_FLOAT_EQ(m->fury, 0.0f);
  for (State from : {State::Drink, State::Dodge, State::Leave, State::Hung}) {
    m->mosquito_state = from;
    m->fury = 95;
    m->Start_Fury_Ability();
    const State to = from == State::Drink || from == State::Dodge ? State::Come : from;
    EXPECT_EQ(m->mosquito_state, to);
    EXPECT_EQ(m->ani->current_state(), "India_2_fly");
    EXPECT_FLOAT_EQ(m->fury, 0.0f);
  }
  // A dead mosquito stays as it is.
  m->mosquito_state = State::Come;
  m->fury = 100;
  m->hp = 0;
  m->Start_Fury_Ability();
  EXPECT_EQ(m->mosquito_state, State::Fury);
  EXPECT_FLOAT_EQ(m->fury, 100.0f);
}

// ---- poison ----

TEST_F(Mosquito_Test, Poison_Ticks_Numbers_Every_0_35_Seconds_With_Resistance) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");  // 10 a second for 4 s
  const Rule::Skill_Data& gas = Item("Gas_Tank");   // 8 a second
  struct Case {
    const char* kind;
    float resist;
    int32_t first_number;  // frame of the first number: the first with a whole point gathered
  };
  for (const Case& c : {Case{"Normal_2", 0, 4}, Case{"Russia_1", 0.3f, 6}}) {
    SCOPED_TRACE(c.kind);
    Mosquito* m = Spawn(c.kind);
    Hover(m);
    m->hp = m->max_hp = 1000;
    m->Add_Poison_Buff(oil, oil.Level_Power[0]);
    m->Add_Poison_Buff(gas, gas.Level_Power[0]);
    Frame();
    const float per_frame = (1 - c.resist) * (10 + 8) * DT;
    EXPECT_NEAR(m->hp, 1000 - per_frame, 1e-3f) << "both poisons every frame";
    Frames(c.first_number - 2);
    EXPECT_NEAR(m->poison_damage, per_frame * (c.first_number - 1), 1e-4f);
    Frame();
    EXPECT_FLOAT_EQ(m->poison_damage, 0.0f) << "a number";
    EXPECT_FLOAT_EQ(m->poison_effect_timer, Define::POISON_EFFECT_TIME);
    Frames(22);
    EXPECT_GT(m->poison_damage, 1.0f) << "the next only after 0.35 s";
    Frame();
    EXPECT_FLOAT_EQ(m->poison_damage, 0.0f);
    // Poisoned again by the same item: one buff, its time restarted, its strength kept.
    m->Poison_Buff.at("Chili_Oil").timer = 0.5f;
    m->Add_Poison_Buff(oil, oil.Level_Power[3]);
    EXPECT_EQ(m->Poison_Buff.size(), 2u);
    EXPECT_FLOAT_EQ(m->Poison_Buff.at("Chili_Oil").timer, oil.Level_Power[3].Last_Time);
    EXPECT_FLOAT_EQ(m->Poison_Buff.at("Chili_Oil").value, oil.Level_Power[0].Posion);
    Retire(m);
  }
}

TEST_F(Mosquito_Test, Poison_Buffs_Run_Out) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");
  Mosquito* m = Spawn("Normal_2");
  Hover(m);
  m->hp = m->max_hp = 1000;
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  const float seconds = oil.Level_Power[0].Last_Time;
  Frames(static_cast<int32_t>(seconds / DT) - 1);
  EXPECT_EQ(m->Poison_Buff.size(), 1u);
  Frame();
  EXPECT_TRUE(m->Poison_Buff.empty());
  EXPECT_NEAR(m->hp, 1000 - 10 * seconds, 1e-2f);
}

TEST_F(Mosquito_Test, Field_Poison_Needs_Closeness_And_Spares_The_Immune) {
  gm->Posion["Gas_Tank"] = 8;
  Mosquito* near = Spawn("Normal_2");
  Mosquito* far = Spawn("Normal_2");
  Mosquito* immune = Spawn("Britain_2");
  near->dis = 31;
  far->dis = 30;
  immune->dis = 60;
  for (Mosquito* m : {near, far, immune}) m->mosquito_state = State::Drink;  // holds its closeness
  Frame();
  EXPECT_NEAR(near->hp, near->max_hp - 8 * DT, 1e-4f);
  EXPECT_FLOAT_EQ(far->hp, far->max_hp);
  EXPECT_FLOAT_EQ(immune->hp, immune->max_hp);
  immune->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  EXPECT_TRUE(immune->Poison_Buff.empty());
  // A mosquito's own poison hurts at any closeness.
  far->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  Frame();
  EXPECT_NEAR(far->hp, far->max_hp - 10 * DT, 1e-4f);
}

TEST_F(Mosquito_Test, Poison_Kills_At_The_Number_Not_Before) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  const int32_t kills = Kills_By("Chili_Oil");
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  m->hp = 0.1f;
  m->poison_effect_timer = 0.2f;  // a number was shown a moment ago
  m->poison_damage = 0.6f;
  Frame();
  EXPECT_LE(m->hp, 0.0f);
  // Alive until the countdown runs out at frame 13 (0.2 s).
  Frames(11);
  EXPECT_FALSE(m->Poison_Buff.empty());
  EXPECT_EQ(Kills_By("Chili_Oil"), kills);
  Frame();
  EXPECT_TRUE(m->Poison_Buff.empty());
  EXPECT_EQ(m->poison_key, "Chili_Oil");
  EXPECT_EQ(Kills_By("Chili_Oil"), kills + 1) << "the poison's item is credited";
}

TEST_F(Mosquito_Test, Poison_Still_Running_Kills_Only_At_Its_First_Whole_Number) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");  // 10 a second: 0.156 a frame
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  const int32_t kills = Kills_By("Chili_Oil");
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  m->hp = 0.4f;
  Frames(3);
  EXPECT_LE(m->hp, 0.0f);
  Frames(3);
  ASSERT_GE(m->in_list_id, 0) << "alive at zero while the poison gathers to a point";
  EXPECT_NEAR(m->poison_damage, 6 * 10 * DT, 1e-4f);
  Frame();
  EXPECT_EQ(m->in_list_id, -1) << "dead at frame 7, the frame of the number";
  EXPECT_FLOAT_EQ(m->poison_damage, 0.0f) << "the number of 1 was shown";
  EXPECT_EQ(Kills_By("Chili_Oil"), kills + 1);
}

TEST_F(Mosquito_Test, Poisoned_To_Zero_With_Under_A_Point_Left_To_Show_Still_Dies) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  const int32_t kills = Kills_By("Chili_Oil");
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  m->hp = 0.01f;
  m->poison_effect_timer = 0.02f;
  m->poison_damage = 0;
  m->Poison_Buff.at("Chili_Oil").timer = 0.02f;  // the poison runs out with the mosquito at zero
  Frames(3);
  EXPECT_EQ(Kills_By("Chili_Oil"), kills + 1);
}

// ---- slow ----

TEST_F(Mosquito_Test, Slows_Multiply_Expire_And_Spare_The_Immune) {
  const Rule::Skill_Data& racket = Item("Electric_Racket");  // 0.4 for 3 s
  const Rule::Skill_Data& ice = Item("Dry_Ice");             // 0.3 for 5 s
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  m->Add_Slow_Buff(racket, racket.Level_Power[0]);
  m->Add_Slow_Buff(ice, ice.Level_Power[0]);
  EXPECT_FLOAT_EQ(m->slow_value, 0.6f * 0.7f);
  m->Slow_Buff.at("Electric_Racket").timer = 1;
  m->Add_Slow_Buff(racket, racket.Level_Power[0]);
  EXPECT_FLOAT_EQ(m->slow_value, 0.6f * 0.7f) << "the same item only restarts its time";
  EXPECT_FLOAT_EQ(m->Slow_Buff.at("Electric_Racket").timer, 3.0f);
  Frames(3 * 64);
  EXPECT_EQ(m->Slow_Buff.size(), 1u);
  EXPECT_NEAR(m->slow_value, 0.7f, 1e-6f);
  Frames(2 * 64);
  EXPECT_TRUE(m->Slow_Buff.empty());
  EXPECT_NEAR(m->slow_value, 1.0f, 1e-6f);

  Mosquito* immune = Spawn("Britain_1");
  immune->Add_Slow_Buff(ice, ice.Level_Power[0]);
  EXPECT_TRUE(immune->Slow_Buff.empty());
  EXPECT_FLOAT_EQ(immune->slow_value, 1.0f);
}

TEST_F(Mosquito_Test, An_Image_Keeps_Its_Buffs_Frozen) {
  Mosquito* image = Spawn("Normal_1");
  Hover(image);
  image->is_image_body = image->is_divide_body = true;
  image->Add_Slow_Buff(Item("Dry_Ice"), Item("Dry_Ice").Level_Power[0]);
  image->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  Frames(10 * 64);
  EXPECT_EQ(image->Slow_Buff.size(), 1u);
  EXPECT_EQ(image->Poison_Buff.size(), 1u);
  EXPECT_FLOAT_EQ(image->hp, image->max_hp);
}

// ---- the vacuum ----

TEST_F(Mosquito_Test, Vacuum_Holds_Count_And_Stop_Flight) {
  Mosquito* m = Spawn("Normal_1");
  m->mosquito_state = State::Drink;
  m->Be_Vacuum();
  EXPECT_EQ(m->mosquito_state, State::Leave) << "pulled off the skin";
  m->Be_Vacuum();
  m->Stop_Be_Vacuum();
  const Vec2 held = Pos(m);
  const float dis = m->dis;
  Frames(8);
  EXPECT_EQ(Pos(m), held) << "one hold is still on";
  EXPECT_NE(m->dis, dis) << "closeness still changes";
  m->Stop_Be_Vacuum();
  Frame();
  EXPECT_NE(Pos(m), held);
}

TEST_F(Mosquito_Test, Swallowed_Mosquitoes_Count_For_The_Item_Unless_Copies) {
  const int32_t kills = Kills_By("Vacuum_Cleaner");
  Mosquito* m = Spawn("Normal_1");
  m->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  m->Be_Swallow("Vacuum_Cleaner");
  EXPECT_FLOAT_EQ(m->hp, 0.0f);
  EXPECT_TRUE(m->Poison_Buff.empty());
  EXPECT_EQ(Kills_By("Vacuum_Cleaner"), kills + 1);
  Mosquito* copy = Spawn("Normal_1");
  copy->is_divide_body = true;
  copy->Be_Swallow("Vacuum_Cleaner");
  EXPECT_EQ(Kills_By("Vacuum_Cleaner"), kills + 1);
}

// ---- death ----

TEST_F(Mosquito_Test, Death_Counts_For_The_Item_And_Returns_To_The_Pool) {
  Mosquito* m = Spawn("Normal_1");
  Spawn("Normal_2");
  const int32_t slot = m->in_list_id;
  const int32_t kills = Kills_By("Hand");
  m->mosquito_state = State::Drink;
  EXPECT_TRUE(m->Be_Hit(100, "Hand"));
  EXPECT_EQ(Kills_By("Hand"), kills + 1);
  EXPECT_EQ(gm->mosquito_list[slot], nullptr);
  EXPECT_EQ(gm->total_alive, 1);
  ASSERT_FALSE(gm->dead_mosquito_pool.empty());
  EXPECT_EQ(gm->dead_mosquito_pool.top(), m);
  EXPECT_FALSE(m->node()->active_self());
}

TEST_F(Mosquito_Test, The_Tutorial_Moves_On_At_The_Right_Kills) {
  Game_Manager::Is_Tutorial = true;
  using Step = Define::Tutorial_Step;
  struct Case {
    Step step;
    const char* item;
    bool last_alive;
    bool next;
  };
  const Case cases[] = {
      {Step::Tap_Kill, "Hand", true, true},     {Step::Tap_Kill, "Swatter", true, false},
      {Step::Item_Kill, "Swatter", true, true}, {Step::Item_Kill, "Swatter", false, false},
      {Step::Item_Kill, "Hand", true, false},   {Step::Item_CD, "Hand", false, true},
      {Step::Item_CD, "Swatter", false, true},  {Step::Show_Item, "Hand", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " at step " + std::to_string(static_cast<int32_t>(c.step)));
    gm->tutorial_step = c.step;
    Mosquito* m = Spawn("Normal_1");
    gm->total_alive = c.last_alive ? 1 : 2;  // before this death
    m->Dead(c.item);
    EXPECT_EQ(gm->tutorial_step, c.next ? static_cast<Step>(static_cast<int32_t>(c.step) + 1) : c.step);
  }
}

// ---- template and clips ----

TEST_F(Mosquito_Test, Every_Kind_Flies_And_Drinks_In_Its_Own_Frames) {
  Mosquito* m = Spawn("Normal_1");
  ASSERT_NE(m->ani, nullptr);
  ASSERT_NE(m->sp, nullptr);
  for (const auto& [key, md] : Sys_Data::Ins().Monster) {
    SCOPED_TRACE(key);
    const std::string art = "mosquito/" + md.Ani_Key + "/";
    for (const char* suffix : {"_fly", "_bite"}) {
      std::string error;
      EXPECT_TRUE(m->ani->Check(md.Ani_Key + suffix, error)) << error;
    }
    const auto fly = Animation_Library::Ins().Find(md.Ani_Key + "_fly");
    const auto bite = Animation_Library::Ins().Find(md.Ani_Key + "_bite");
    ASSERT_TRUE(fly && bite);
    EXPECT_TRUE(fly->loop && bite->loop);
    std::vector<std::string> frames;
    float body_scale = 0;
    for (const auto& track : fly->tracks) {
      if (track.property == Animation_Clip::Property::Sprite)
        for (const auto& k : track.keys) frames.push_back(k.sprite);
      if (track.property == Animation_Clip::Property::Scale) body_scale = track.keys.at(0).value[0];
    }
    EXPECT_EQ(frames, (std::vector<std::string>{art + "fly_0", art + "fly_1", art + "fly_2", art + "fly_1"}));
    // A landed mosquito (scale 50) of size 100 is drawn at its art's size.
    EXPECT_FLOAT_EQ(body_scale, static_cast<float>(md.Size) / 5000) << "the body follows the table's Size";
    for (const auto& track : bite->tracks)
      if (track.property == Animation_Clip::Property::Sprite) { EXPECT_EQ(track.keys.at(0).sprite, art + "drink"); }
    for (const std::string& f : {art + "fly_0", art + "fly_1", art + "fly_2", art + "drink"})
      EXPECT_NE(Sprite_Registry::Ins().Get(f), nullptr) << f;
  }
}

}  // namespace
