// The mosquito on a minimal battle (a manager without a HUD): spawning, approach and landing, flight
// speed and heading, drinking and the bite, leaving and hovering, and its template and clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/Mosquito_Fixture.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Time.h"

namespace {

// Drives single mosquitoes through their states by setting fields directly, stepping frames of DT
// and checking what changed. The usual round is Come, Drink, Bite, Leave, Hung and back to Come.
// The closeness dis rises in Come until landing at 100 and falls in Leave to hung_dis, and size,
// depth and planar step derive from it. Many expected values are computed from the mosquito's own
// fields, because speeds and destinations are drawn at random. Counters and factors on gm and the
// static Game_Manager::Is_Tutorial are shared by all mosquitoes, so tests set them before the
// frames that read them.
class Mosquito_Test : public Mosquito_Fixture {};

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
  // The approach speed is drawn within 15 % either side of the kind's Charge_Speed, so later tests
  // read close_speed from the mosquito instead of assuming a number.
  EXPECT_GE(m->close_speed, 0.85f * md.Charge_Speed);
  EXPECT_LE(m->close_speed, 1.15f * md.Charge_Speed);
  EXPECT_FLOAT_EQ(m->acceleration, m->dodge_speed * Define::ACCELERATE_FACTOR);
  EXPECT_FLOAT_EQ(m->slow_value, 1.0f);
  EXPECT_TRUE(Define::SAVE_AREA.Contains(m->target_pos));
  // Full cruising speed straight at the first destination.
  EXPECT_NEAR(m->speed_v2.Length(), m->dodge_speed, 1e-3f);
  const Vec2 towards = (m->target_pos - Vec2(-200, -300)).Normalized();
  // The dot product of two unit vectors is 1 when they point the same way, so this checks
  // direction apart from the length tested above.
  EXPECT_NEAR(Vec2::Dot(m->speed_v2.Normalized(), towards), 1.0f, 1e-5f);
  const float turn = m->node()->local_euler.z;
  // The starting tilt is a whole number of degrees from -15 to 14; comparing with floor rules out
  // fractions.
  EXPECT_TRUE(turn >= -15 && turn < 15 && turn == std::floor(turn)) << turn;
  EXPECT_EQ(m->ani->current_state(), "Normal_1_fly");
  EXPECT_EQ(m->sp->color, Color::White());

  // A kind's own bite time wins over the stage's; hit points round up.
  Mosquito* armoured = Spawn("Africa_2");
  EXPECT_FLOAT_EQ(armoured->bite_check_time, 2.6f);
  // Init_Data on a living mosquito swaps the kind and recomputes max_hp: 10 * 1.25 = 12.5, rounded
  // up to 13. The current hp stays at Africa_2's 50, so it may exceed the new maximum.
  armoured->Init_Data(Stage(), "Normal_1", 1.25f);
  EXPECT_FLOAT_EQ(armoured->max_hp, 13.0f);
  EXPECT_FLOAT_EQ(armoured->hp, 50.0f) << "a change of kind leaves the hit points";
}

TEST_F(Mosquito_Test, An_Unknown_Kind_Is_Refused_And_Changes_Nothing) {
  Mosquito* m = Spawn("Normal_1");
  errors.clear();
  // 77 is a marker: finding it unchanged afterwards shows that the refused calls did not get as
  // far as resetting dis.
  m->dis = 77;
  m->Do_Add(Stage(), "No_Such_Kind", 1, Vec2());
  m->Init_Data(Stage(), "No_Such_Kind", 1);
  EXPECT_EQ(m->mosquito_data, &Kind("Normal_1"));
  EXPECT_FLOAT_EQ(m->dis, 77.0f);
  // One error for each refused call; the list was cleared after the spawn so that nothing earlier
  // is counted.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("No_Such_Kind"), std::string::npos) << errors[0];
}

TEST_F(Mosquito_Test, Commanding_Kinds_Madden_The_Field_Once) {
  Spawn("Egypt_3");
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
  Spawn("Egypt_3");
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
  // Both commanders are counted though the factor did not stack to 2 or 2.25. With a count, the
  // effect can be tied to whether anyone still holds it.
  EXPECT_EQ(gm->Mad_Buff_Count, 2);
}

// ---- approach and landing ----

TEST_F(Mosquito_Test, Closeness_Drives_Size_Depth_And_Landing) {
  Mosquito* m = Spawn("Normal_1");
  // Half pace makes the field factor visible in the approach; at 1 a missing multiplication would
  // go unnoticed.
  gm->Speed_Factor = 0.5f;
  for (int32_t i = 0; i < 20; ++i) {
    const float before = m->dis;
    Frame();
    ASSERT_EQ(m->mosquito_state, State::Come);
    EXPECT_FLOAT_EQ(m->dis, before + m->close_speed * 0.5f * DT);
    // Size is half the closeness and depth is 200 less the closeness: at dis 60 the scale is 30
    // and z is 140, at 100 they are 50 and 100. Scale and z are taken from dis after the frame's
    // step, not before.
    EXPECT_EQ(m->node()->local_scale, Vec3(m->dis * 0.5f, m->dis * 0.5f, 0));
    EXPECT_FLOAT_EQ(m->node()->local_position.z, 200 - m->dis);
  }
  gm->Speed_Factor = 1;
  About_To_Land(m, Vec2(0, 200));
  Frame();
  EXPECT_EQ(m->mosquito_state, State::Drink);
  // Closeness ends at exactly 100 on landing, so the scale of a drinker is exactly 50.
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
  // The landing zone mixes two rectangles: CREATE_AREA bounds it left and right, SAVE_AREA bounds
  // it above and below. Points exactly on an edge still count as inside.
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
    // Set anew for each case so that no count carries over from the landing before. The limit is
    // tested before the newcomer joins: MAX_BITE_COUNT - 1 leaves one place, MAX_BITE_COUNT leaves
    // none and sends it away.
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
  // The tutorial shrinks the zone by 100 at the left, right and top and by 200 at the bottom. The
  // first two rows sit exactly on the shrunken corners and pass; the next three miss one limit by
  // a single unit.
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
  // A fresh hit doubles the speed and madness gives 1.25, but the larger one wins instead of both
  // multiplying. An immune kind ignores factors below 1, its own and the field's, yet still gains
  // from a field factor above 1.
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
    // Starting at cruising speed already aimed at the target leaves only the length of the
    // velocity to change, so x must stay 0.
    m->speed_v2 = Vec2(0, -m->dodge_speed);
    m->speed_up_timer = c.hit ? 0.3f : 0;
    m->slow_value = c.slow;
    gm->Mad_Buff_Count = c.mad;
    gm->Speed_Factor = c.field;
    Frame();
    // Turning to a faster desired speed is bounded by the acceleration.
    const float speed = std::min(m->dodge_speed * c.m, m->dodge_speed + c.m * m->acceleration * DT);
    // The slow factor is absent here: it shortens the distance covered, not the stored velocity. A
    // mosquito slowed to 0.5 keeps its full speed_v2 and moves half as far.
    EXPECT_NEAR(m->speed_v2.y, -speed, 1e-2f);
    // Distance shrinks with remoteness: (dis + 50) / 150 is 1 at closeness 100, 0.5 at 25 and a
    // third at 0.
    const float step = speed * DT * (m->dis + 50) / 150 * c.k;
    EXPECT_NEAR(Pos(m).y, 200 - step, 1e-3f);
    EXPECT_NEAR(Pos(m).x, 0, 1e-4f);
    Retire(m);
  }
}

TEST_F(Mosquito_Test, Reaching_The_Destination_Picks_A_New_One) {
  Mosquito* m = Spawn("Normal_1", Vec2(0, 200));
  // Half a frame's travel ahead at cruising speed, near enough for one frame to count as arrival.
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
  // Angles are first brought into the range -180 to 180: 375 becomes 15 and turns back, 200
  // becomes -160 and turns up, 350 becomes -10 and lies inside the band. At 15 or -15 exactly the
  // turn already goes inwards; inside the band the direction is random.
  const Case cases[] = {
      {20, 20 - step, false},  {15, 15 - step, false},    {-15, -15 + step, false}, {-20, -20 + step, false},
      {375, 15 - step, false}, {200, -160 + step, false}, {350, -10, true},         {0, 0, true},
  };
  // Do_Rotate is called directly, without a frame around it, so the clock must be given its DT
  // here.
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
    // A heading just under 15 may still take one step outwards before it is turned back, hence the
    // extra step in the bound.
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
  // Tilt and flip are set after landing, when a drinker no longer turns, so the direction of the
  // lunge is known: about (-17.32, 10) for a length of 20.
  m->node()->local_euler = Vec3(0, 0, 30);
  m->sp->flip_x = true;
  const Vec3 landed = m->node()->World_Position();
  const float drink_frames = std::ceil(m->bite_check_time / DT);
  // One frame short of the drinking time; the landing frame itself left drink_timer at 0.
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
  // The rebound mirrors the lunge about the landing point, so with this charge it ends about 17.32
  // to the right and 10 below.
  const Vec3 recoil = landed - m->charge_v3;
  EXPECT_NEAR(m->node()->World_Position().x, recoil.x, 1e-3f) << "springs back past its landing point";
  EXPECT_NEAR(m->node()->World_Position().y, recoil.y, 1e-3f);
  EXPECT_EQ(gm->blood, 8) << "one blood lost";

  // 0.1 s later it leaves, and it bites at most once per landing.
  Frames(5);
  EXPECT_EQ(m->mosquito_state, State::Bite);
  // Frames are 1/64 s. The bite frame already used one of the pause, so five more make 0.094 s and
  // this one passes 0.1 s.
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
  // 12 frames are 0.1875 s, just short of 0.2 s; the next makes 0.203 s.
  Frames(12);
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Mosquito_Create);
  Frame();
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Mosquito_Bite) << "0.2 s after landing";
  // The step is set by hand because the move to Tap_Kill is expected from Lose_Blood once the bite
  // is done.
  gm->tutorial_step = Define::Tutorial_Step::Lose_Blood;
  ASSERT_TRUE(Frames_Until(m, State::Bite, 5));
  // In the tutorial Bite goes back to Drink, where an ordinary battle would go on to Leave.
  ASSERT_TRUE(Frames_Until(m, State::Drink, 1)) << "it stays where it bit";
  Frames(31);
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Lose_Blood);
  Frame();
  EXPECT_EQ(gm->tutorial_step, Define::Tutorial_Step::Tap_Kill) << "0.5 s after the bite";
  // Then it waits on the skin for the slap the step asks for, however long the player takes.
  const int32_t blood = gm->blood;
  Frames(static_cast<int32_t>(10 / DT));
  EXPECT_EQ(m->mosquito_state, State::Drink);
  EXPECT_EQ(gm->blood, blood);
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
  // Retreat and return cover the same distance at close_speed, and hovering fills the rest of the
  // delay. With a delay of 4 s, a speed of 20 and a retreat from 30 to 10, travel takes 2 s and
  // hovering 2 s.
  EXPECT_FLOAT_EQ(m->hung_timer, delay - 2 * (30 - m->hung_dis) / m->close_speed);
  EXPECT_GE(m->hung_timer, 0.0f);

  // At a field pace of 1 the whole round trip takes the kind's attack delay.
  float t = 0;
  while (m->mosquito_state == State::Leave && t < 20) Frame(), t += DT;
  EXPECT_EQ(m->mosquito_state, State::Hung);
  while (m->mosquito_state == State::Hung && t < 20) Frame(), t += DT;
  EXPECT_EQ(m->mosquito_state, State::Come);
  while (m->dis < 30 && t < 20) Frame(), t += DT;
  // Each change of state falls on a whole frame, so the sum may be off by a few frames.
  EXPECT_NEAR(t, delay, 3 * DT);

  // Leave, Bite, Fury and Dodge ignore it; Drink leaves at once.
  for (State s : {State::Leave, State::Bite, State::Fury, State::Dodge}) {
    m->mosquito_state = s;
    // 123 is a marker: a Dispel that took effect would recompute the timer.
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
    // Dispel ignores a mosquito that is already leaving, so each draw starts again from Drink at
    // closeness 100.
    m->mosquito_state = State::Drink;
    m->dis = 100;
    m->Dispel();
    // A drawn hung_dis below 60 needs more than 4 s there and back at speed 20. The timer is then
    // held at 0 and hung_dis moved to 100 - 4 * 20 / 2 = 60, so the trip alone fills the delay.
    if (m->hung_timer == 0) {
      EXPECT_FLOAT_EQ(m->hung_dis, 100 - 4.0f * 20 * 0.5f);
      return;
    }
  }
  FAIL() << "no draw gave a negative hovering time";
}

TEST_F(Mosquito_Test, A_Retreat_Stops_At_Zero_And_Attack_Factor_Shortens_Hovering) {
  Mosquito* m = Spawn("Normal_1");
  // Less than one frame's retreat from 0, so the step would overshoot into negative closeness if
  // it were not clamped.
  m->dis = 0.1f;
  m->mosquito_state = State::Leave;
  m->hung_dis = 0;
  Frame();
  EXPECT_EQ(m->mosquito_state, State::Hung);
  EXPECT_FLOAT_EQ(m->dis, 0.0f);
  m->hung_timer = 1.5f;
  gm->Attack_Factor = 1.5f;
  // The timer runs down by DT times Attack_Factor: 1.5 s at 1.5 lasts 64 frames, so after 63 it
  // still hovers.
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
  // Exactly 50 is not beyond 50. The frame also moves it closer, so the check must use the
  // closeness from before that step.
  far->dis = 50;
  Frame();
  EXPECT_EQ(plain->mosquito_state, State::Leave);
  EXPECT_EQ(stubborn->mosquito_state, State::Come);
  EXPECT_GT(stubborn->dis, 60.0f);
  EXPECT_EQ(far->mosquito_state, State::Come) << "only beyond closeness 50";
}

TEST_F(Mosquito_Test, Spawn_Protection_Freezes_Everything) {
  Mosquito* m = Spawn("India_2");
  // 0.25 s is exactly 16 frames. The frame that uses up the timer is still frozen; the 17th is the
  // first to move it.
  m->summon_timer = 0.25f;
  m->fury = 50;
  m->speed_up_timer = 0.5f;
  // The poison is there to show that its damage waits too: hp is still full after the 16 frames.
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

// ---- template and clips ----

TEST_F(Mosquito_Test, Every_Kind_Flies_And_Drinks_In_Its_Own_Frames) {
  // One mosquito serves for all kinds: its animator is asked whether each kind's clips can play on
  // the same template.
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
    // Starts at 0 so that a fly clip without a scale track fails the size check. A Size of 100
    // gives 100 / 5000 = 0.02, which times the landed scale of 50 is 1.
    float body_scale = 0;
    for (const auto& track : fly->tracks) {
      if (track.property == Animation_Clip::Property::Sprite)
        for (const auto& k : track.keys) frames.push_back(k.sprite);
      if (track.property == Animation_Clip::Property::Scale) body_scale = track.keys.at(0).value[0];
    }
    // The wings go up and back through the middle frame, so the loop returns to fly_0 without a
    // jump.
    EXPECT_EQ(frames, (std::vector<std::string>{art + "fly_0", art + "fly_1", art + "fly_2", art + "fly_1"}));
    // A landed mosquito (scale 50) of size 100 is drawn at its art's size.
    EXPECT_FLOAT_EQ(body_scale, static_cast<float>(md.Size) / 5000) << "the body follows the table's Size";
    for (const auto& track : bite->tracks)
      if (track.property == Animation_Clip::Property::Sprite) { EXPECT_EQ(track.keys.at(0).sprite, art + "drink"); }
    // Clips refer to sprites by name, so a correct clip can still name a picture that was not
    // registered.
    for (const std::string& f : {art + "fly_0", art + "fly_1", art + "fly_2", art + "drink"})
      EXPECT_NE(Sprite_Registry::Ins().Get(f), nullptr) << f;
  }
}

}  // namespace
