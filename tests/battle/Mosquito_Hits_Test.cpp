// What befalls a mosquito on a minimal battle (a manager without a HUD): hits with dodge, armour and
// fury, poison, slow, the vacuum's holds, and death.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "battle/Mosquito_Fixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite_Renderer.h"

namespace {

// Checks how hits, poison, slow, vacuum holds and death change a mosquito, mostly by setting its
// fields directly and then calling one method or running a counted number of frames. A frame lasts
// 1/64 s, so 64 frames are one second, and the frame counts below follow from timers and rates
// given per second. Hits act at once, while poison, slow and fading fury advance only when the
// fixture updates the mosquito. Killed mosquitoes are still read afterwards, because death hands
// them to the manager's pool instead of destroying them. State, health and closeness are usually
// forced before the step under test, so that chance or flight cannot change the result.
class Mosquito_Hits_Test : public Mosquito_Fixture {};

// ---- hits ----

TEST_F(Mosquito_Hits_Test, Dodging_Depends_On_The_Rate_The_State_And_The_Item) {
  struct Case {
    const char* kind;
    State state;
    const char* item;
    float rate;
  };
  // The first three rows differ by kind and flying state. The last three each expect no dodging
  // for a different reason: a kind that does not dodge, a drinker, and an item that cannot be
  // dodged.
  const Case cases[] = {
      {"Japan_3", State::Come, "Hand", 0.45f},   {"Japan_3", State::Hung, "Hand", 0.45f},
      {"Normal_1", State::Leave, "Hand", 0.05f}, {"Africa_3", State::Come, "Hand", 0},
      {"Japan_3", State::Drink, "Hand", 0},      {"Japan_3", State::Come, "Electric_Racket", 0},
  };
  // With a rate of 0.45, the share over 2000 draws has a standard deviation of about 0.011, so the
  // tolerance of 0.03 is between two and three deviations wide.
  constexpr int32_t HITS = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " hit by " + c.item);
    Mosquito* m = Spawn(c.kind);
    int32_t dodged = 0;
    for (int32_t i = 0; i < HITS; ++i) {
      // A dodge changes the state, so it is put back before each hit; otherwise later draws would
      // be made from another state. Fury is switched off so that no burst can change it either.
      m->mosquito_state = c.state;
      m->hp = m->max_hp = 1e9f;
      m->has_fury = false;
      // Zero damage is enough here: false means the hit was dodged.
      if (!m->Be_Hit(0, c.item)) {
        ++dodged;
        EXPECT_EQ(m->last_mosquito_state, c.state);
      }
    }
    EXPECT_NEAR(static_cast<float>(dodged) / HITS, c.rate, 0.03f);
    Retire(m);
  }
}

TEST_F(Mosquito_Hits_Test, A_Dodge_Jumps_In_The_Area_And_A_Short_Jump_Changes_Closeness) {
  struct Case {
    float dis;
    float jump;
    float expected;
  };
  // The expected values fit a change of 80 * (1 - jump / 400). A jump of 100 changes closeness by
  // 60, and one of 399 by only 0.2. Above 50 the change is subtracted and stops at 20; at 50 or
  // below it is added and stops at 80. From 400 on nothing changes, not even a closeness of 95
  // that lies outside those limits.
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
    // x must be drawn before y, in the same order as the dodge draws them. Seeding again
    // afterwards makes Do_Dodge repeat these two numbers, so its landing point is known in
    // advance.
    const float nx = Random::Ins().Range(save.x_min(), save.x_max());
    const float ny = Random::Ins().Range(save.y_min(), save.y_max());
    Random::Ins().Seed(77);
    m->dis = c.dis;
    m->mosquito_state = State::Hung;
    // Only x differs from the landing point, so the jump is exactly c.jump long. The z of 123 is
    // arbitrary and must come through the jump untouched.
    m->node()->local_position = Vec3(nx - c.jump, ny, 123);
    m->Do_Dodge();
    EXPECT_NEAR(m->dis, c.expected, 1e-4f) << c.dis << " over " << c.jump;
    // The scale follows the new closeness at half its value, for example 15 at a closeness of 30.
    EXPECT_EQ(m->node()->local_scale, Vec3(m->dis * 0.5f, m->dis * 0.5f, 0));
    EXPECT_EQ(m->node()->World_Position(), Vec3(nx, ny, 123));
    EXPECT_EQ(m->last_mosquito_state, State::Hung);
    m->End_Dodge();
    EXPECT_EQ(m->mosquito_state, State::Hung) << "back to where it was";
  }
}

TEST_F(Mosquito_Hits_Test, Armour_Damage_Factor_And_Break_Armour) {
  struct Case {
    const char* kind;
    const char* item;
    int32_t factor;
    float lost;
  };
  // The loss is 10 * factor * (1 - armour), so 10 * 2 * 0.55 = 11 for Africa_3 at factor 2.
  // Nunchucks and Closestool ignore armour: the latter takes the full 10 * 3 = 30 from a boss with
  // 0.5 armour.
  const Case cases[] = {
      {"Africa_3", "Hand", 1, 5.5f},  // 0.45 armour
      {"Africa_3", "Hand", 2, 11},          {"Africa_3", "Nunchucks", 1, 10},
      {"Boss_Africa", "Swatter", 1, 5},  // 0.5 armour
      {"Boss_Africa", "Closestool", 3, 30}, {"Normal_2", "Electric_Racket", 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " hit by " + c.item);
    // The factor belongs to the battle, not to the mosquito, so it carries over to the next case
    // unless set again.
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

TEST_F(Mosquito_Hits_Test, A_Hit_Chases_A_Drinker_Off_Unless_It_Holds_Fast) {
  Mosquito* plain = Spawn("Normal_2");
  Mosquito* stout = Spawn("Africa_2");
  // Both must be drinking: this is the state a hit chases them from, and it also rules out a
  // dodge.
  for (Mosquito* m : {plain, stout}) m->mosquito_state = State::Drink;
  // Calls the damage step directly instead of going through Be_Hit, so the drinker loses health
  // without being driven off.
  plain->Lose_Hp(1, "Closestool", true);
  EXPECT_EQ(plain->mosquito_state, State::Drink) << "the shield's counter-damage never chases";
  EXPECT_TRUE(plain->Be_Hit(1, "Hand"));
  EXPECT_TRUE(stout->Be_Hit(1, "Hand"));
  EXPECT_EQ(plain->mosquito_state, State::Leave);
  EXPECT_EQ(stout->mosquito_state, State::Drink);
}

TEST_F(Mosquito_Hits_Test, Kill_Counts_At_Their_Top_Stay_There) {
  // One more kill on top of this value would overflow a signed integer, so the counters have to
  // stop here instead of wrapping to a negative number.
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

TEST_F(Mosquito_Hits_Test, A_Killing_Hit_Lands_But_Builds_No_Fury) {
  Mosquito* m = Spawn("India_2");
  m->mosquito_state = State::Drink;
  // Both buffs are given first so that the checks below show death clearing them. India_2 is a
  // kind that does build fury, so a fury of zero comes from the kill and not from the kind.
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

TEST_F(Mosquito_Hits_Test, A_Hit_By_An_Unknown_Item_Is_Refused) {
  Mosquito* m = Spawn("Normal_1");
  // Emptied after the spawn, so that the count below covers only what the hit itself reports.
  errors.clear();
  // A dodge returns false as well, so the result alone proves little; the error naming the item is
  // what shows the refusal.
  EXPECT_FALSE(m->Be_Hit(5, "Bare_Feet"));
  EXPECT_FLOAT_EQ(m->hp, m->max_hp);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Bare_Feet"), std::string::npos);
}

// ---- fury ----

TEST_F(Mosquito_Hits_Test, Fury_Colour_Steps_Every_Twenty_Points) {
  Mosquito* m = Spawn("India_2");
  struct Case {
    float fury;
    size_t colour;
  };
  // The index is fury / 20 rounded up, with 4 as the top. Thus 20 still gives 1, 20.5 gives 2, and
  // 100, which would give 5, stays at 4.
  for (const Case& c : {Case{0, 0}, Case{0.01f, 1}, Case{20, 1}, Case{20.5f, 2}, Case{60, 3}, Case{61, 4}, Case{100, 4},
                        Case{130, 4}}) {
    m->fury = c.fury;
    m->Set_Fury_Color();
    EXPECT_EQ(m->sp->color, Define::FURY_COLOR[c.colour]) << c.fury;
  }
}

TEST_F(Mosquito_Hits_Test, Four_Quick_Hits_Burst_The_Fury) {
  Mosquito* m = Spawn("India_2");
  m->mosquito_state = State::Come;
  for (float expected : {30.0f, 60.0f, 90.0f}) {
    // The racket cannot be dodged, so each hit surely lands on this flying mosquito and adds 30.
    ASSERT_TRUE(m->Be_Hit(1, "Electric_Racket"));
    EXPECT_FLOAT_EQ(m->fury, expected);
  }
  EXPECT_EQ(m->sp->color, Define::FURY_COLOR[0]) << "the tint follows in the next upkeep";
  Frame();
  // One frame takes off 15 / 64, about 0.23, leaving roughly 89.77. The fourth hit lifts that to
  // about 119.77, which bursts, while 90 did not.
  EXPECT_FLOAT_EQ(m->fury, 90 - Define::FURY_DECREASE * DT);
  EXPECT_EQ(m->sp->color, Define::FURY_COLOR[4]);
  // Set to a value other than zero so that the reset by the burst can be seen.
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

TEST_F(Mosquito_Hits_Test, Fury_Fades_And_Bursts_Back_To_Flight) {
  Mosquito* m = Spawn("India_2");
  m->fury = 60;
  Frames(64);
  EXPECT_NEAR(m->fury, 45.0f, 1e-3f) << "15 points a second";
  m->fury = 1;
  // A full second would take 15 points, but only 1 is there: fury stops at zero and does not go
  // negative.
  Frames(64);
  EXPECT_FLOAT_EQ(m->fury, 0.0f);
  for (State from : {State::Drink, State::Dodge, State::Leave, State::Hung}) {
    m->mosquito_state = from;
    m->fury = 95;
    m->Start_Fury_Ability();
    // A drinker or a dodger is sent back to Come, while the flying states Leave and Hung survive
    // the burst.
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
  // The state has already been switched to Fury when the zero health stops the burst, so neither
  // the return to flight nor the emptying of fury takes place.
  EXPECT_EQ(m->mosquito_state, State::Fury);
  EXPECT_FLOAT_EQ(m->fury, 100.0f);
}

// ---- poison ----

TEST_F(Mosquito_Hits_Test, Poison_Ticks_Numbers_Every_0_35_Seconds_With_Resistance) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");  // 10 a second for 4 s
  const Rule::Skill_Data& gas = Item("Gas_Tank");   // 8 a second
  struct Case {
    const char* kind;
    float resist;
    int32_t first_number;  // frame of the first number: the first with a whole point gathered
  };
  // Both poisons together deal 18 / 64 = 0.281 a frame: 0.84 after three frames and 1.13 after
  // four. With 0.3 resistance it is 0.197 a frame: 0.98 after five and 1.18 after six.
  for (const Case& c : {Case{"Normal_2", 0, 4}, Case{"Russia_1", 0.3f, 6}}) {
    SCOPED_TRACE(c.kind);
    Mosquito* m = Spawn(c.kind);
    Hover(m);
    // Plenty of health, so that the poison cannot kill during the run and clear the buffs.
    m->hp = m->max_hp = 1000;
    m->Add_Poison_Buff(oil, oil.Level_Power[0]);
    m->Add_Poison_Buff(gas, gas.Level_Power[0]);
    Frame();
    const float per_frame = (1 - c.resist) * (10 + 8) * DT;
    EXPECT_NEAR(m->hp, 1000 - per_frame, 1e-3f) << "both poisons every frame";
    // One frame has already run, so this stops on the last frame before the number, with slightly
    // less than one point gathered.
    Frames(c.first_number - 2);
    EXPECT_NEAR(m->poison_damage, per_frame * (c.first_number - 1), 1e-4f);
    Frame();
    EXPECT_FLOAT_EQ(m->poison_damage, 0.0f) << "a number";
    EXPECT_FLOAT_EQ(m->poison_effect_timer, Define::POISON_EFFECT_TIME);
    // 22 frames are 0.344 s, just short of 0.35, and the 23rd makes 0.359. Several points have
    // gathered by then, so only the countdown holds the number back.
    Frames(22);
    EXPECT_GT(m->poison_damage, 1.0f) << "the next only after 0.35 s";
    Frame();
    EXPECT_FLOAT_EQ(m->poison_damage, 0.0f);
    // Poisoned again by the same item: one buff, its time restarted, its strength kept.
    m->Poison_Buff.at("Chili_Oil").timer = 0.5f;
    // A different level is used on purpose: the restarted time comes from the new level, while the
    // strength remains that of the first.
    m->Add_Poison_Buff(oil, oil.Level_Power[3]);
    EXPECT_EQ(m->Poison_Buff.size(), 2u);
    EXPECT_FLOAT_EQ(m->Poison_Buff.at("Chili_Oil").timer, oil.Level_Power[3].Last_Time);
    EXPECT_FLOAT_EQ(m->Poison_Buff.at("Chili_Oil").value, oil.Level_Power[0].Posion);
    Retire(m);
  }
}

TEST_F(Mosquito_Hits_Test, Poison_Buffs_Run_Out) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");
  Mosquito* m = Spawn("Normal_2");
  Hover(m);
  m->hp = m->max_hp = 1000;
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  const float seconds = oil.Level_Power[0].Last_Time;
  // 4 s are 256 frames, so this stops after 255, with the buff still on. The last frame hurts
  // before the buff goes, which makes the full 10 * 4 = 40 points.
  Frames(static_cast<int32_t>(seconds / DT) - 1);
  EXPECT_EQ(m->Poison_Buff.size(), 1u);
  Frame();
  EXPECT_TRUE(m->Poison_Buff.empty());
  EXPECT_NEAR(m->hp, 1000 - 10 * seconds, 1e-2f);
}

TEST_F(Mosquito_Hits_Test, Field_Poison_Needs_Closeness_And_Spares_The_Immune) {
  gm->Posion["Gas_Tank"] = 8;
  Mosquito* near = Spawn("Normal_2");
  Mosquito* far = Spawn("Normal_2");
  Mosquito* immune = Spawn("Britain_2");
  // The limit is strict: 31 is hurt by the field and 30 is not. The immune one sits well above it
  // at 60, so closeness cannot be what spares it.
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
  // The field is still on, yet the loss is only 10 / 64 from its own buff, since a closeness of 30
  // keeps the field's 8 a second out.
  EXPECT_NEAR(far->hp, far->max_hp - 10 * DT, 1e-4f);
}

TEST_F(Mosquito_Hits_Test, Poison_Kills_At_The_Number_Not_Before) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  const int32_t kills = Kills_By("Chili_Oil");
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  // Less than the 10 / 64 = 0.156 that one frame takes, so health is gone after the first frame
  // while the countdown still has most of its 0.2 s to run.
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

TEST_F(Mosquito_Hits_Test, Poison_Still_Running_Kills_Only_At_Its_First_Whole_Number) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");  // 10 a second: 0.156 a frame
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  const int32_t kills = Kills_By("Chili_Oil");
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  m->hp = 0.4f;
  // Three frames take 0.47 from a health of 0.4. Only 0.47 points are gathered by then, too few
  // for a number, so death has to wait.
  Frames(3);
  EXPECT_LE(m->hp, 0.0f);
  Frames(3);
  ASSERT_GE(m->in_list_id, 0) << "alive at zero while the poison gathers to a point";
  // Six frames gather 0.94; the seventh brings 1.09, the first whole point.
  EXPECT_NEAR(m->poison_damage, 6 * 10 * DT, 1e-4f);
  Frame();
  // Death takes the mosquito out of its slot and marks that with -1.
  EXPECT_EQ(m->in_list_id, -1) << "dead at frame 7, the frame of the number";
  EXPECT_FLOAT_EQ(m->poison_damage, 0.0f) << "the number of 1 was shown";
  EXPECT_EQ(Kills_By("Chili_Oil"), kills + 1);
}

TEST_F(Mosquito_Hits_Test, Poisoned_To_Zero_With_Under_A_Point_Left_To_Show_Still_Dies) {
  const Rule::Skill_Data& oil = Item("Chili_Oil");
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  const int32_t kills = Kills_By("Chili_Oil");
  m->Add_Poison_Buff(oil, oil.Level_Power[0]);
  m->hp = 0.01f;
  // Both timers of 0.02 s end on the second frame, with about 0.31 points gathered. No poison is
  // left to bring that to a whole point, so waiting for one would keep the mosquito at zero health
  // for good.
  m->poison_effect_timer = 0.02f;
  m->poison_damage = 0;
  m->Poison_Buff.at("Chili_Oil").timer = 0.02f;  // the poison runs out with the mosquito at zero
  Frames(3);
  EXPECT_EQ(Kills_By("Chili_Oil"), kills + 1);
}

// ---- slow ----

TEST_F(Mosquito_Hits_Test, Slows_Multiply_Expire_And_Spare_The_Immune) {
  const Rule::Skill_Data& racket = Item("Electric_Racket");  // 0.4 for 3 s
  const Rule::Skill_Data& ice = Item("Dry_Ice");             // 0.3 for 5 s
  Mosquito* m = Spawn("Normal_1");
  Hover(m);
  m->Add_Slow_Buff(racket, racket.Level_Power[0]);
  m->Add_Slow_Buff(ice, ice.Level_Power[0]);
  // Each slow leaves its remainder, and the remainders multiply: (1 - 0.4) * (1 - 0.3) = 0.42.
  EXPECT_FLOAT_EQ(m->slow_value, 0.6f * 0.7f);
  m->Slow_Buff.at("Electric_Racket").timer = 1;
  m->Add_Slow_Buff(racket, racket.Level_Power[0]);
  EXPECT_FLOAT_EQ(m->slow_value, 0.6f * 0.7f) << "the same item only restarts its time";
  EXPECT_FLOAT_EQ(m->Slow_Buff.at("Electric_Racket").timer, 3.0f);
  // The racket's restarted 3 s are over here, while the ice has 2 of its 5 s left, so the speed
  // returns to 0.7 and not yet to 1.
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

TEST_F(Mosquito_Hits_Test, An_Image_Keeps_Its_Buffs_Frozen) {
  Mosquito* image = Spawn("Normal_1");
  Hover(image);
  image->is_image_body = image->is_divide_body = true;
  image->Add_Slow_Buff(Item("Dry_Ice"), Item("Dry_Ice").Level_Power[0]);
  image->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  // Ten seconds outlast both the 5 s slow and the 4 s poison, so buffs still present mean that
  // their timers did not run. The unchanged health shows that the poison did not act either.
  Frames(10 * 64);
  EXPECT_EQ(image->Slow_Buff.size(), 1u);
  EXPECT_EQ(image->Poison_Buff.size(), 1u);
  EXPECT_FLOAT_EQ(image->hp, image->max_hp);
}

// ---- the vacuum ----

TEST_F(Mosquito_Hits_Test, Vacuum_Holds_Count_And_Stop_Flight) {
  Mosquito* m = Spawn("Normal_1");
  m->mosquito_state = State::Drink;
  m->Be_Vacuum();
  EXPECT_EQ(m->mosquito_state, State::Leave) << "pulled off the skin";
  // The second hold and the single release leave a count of one. A plain on/off flag would already
  // have let the mosquito go.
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

TEST_F(Mosquito_Hits_Test, Swallowed_Mosquitoes_Count_For_The_Item_Unless_Copies) {
  const int32_t kills = Kills_By("Vacuum_Cleaner");
  Mosquito* m = Spawn("Normal_1");
  m->Add_Poison_Buff(Item("Chili_Oil"), Item("Chili_Oil").Level_Power[0]);
  m->Be_Swallow("Vacuum_Cleaner");
  EXPECT_FLOAT_EQ(m->hp, 0.0f);
  EXPECT_TRUE(m->Poison_Buff.empty());
  EXPECT_EQ(Kills_By("Vacuum_Cleaner"), kills + 1);
  Mosquito* copy = Spawn("Normal_1");
  // A copy is swallowed in the same way, but the count stays at the one kill from the real
  // mosquito above.
  copy->is_divide_body = true;
  copy->Be_Swallow("Vacuum_Cleaner");
  EXPECT_EQ(Kills_By("Vacuum_Cleaner"), kills + 1);
}

// ---- death ----

TEST_F(Mosquito_Hits_Test, Death_Counts_For_The_Item_And_Returns_To_The_Pool) {
  Mosquito* m = Spawn("Normal_1");
  // A second mosquito makes the living count fall from 2 to 1.
  Spawn("Normal_2");
  // Read before the hit, because death overwrites in_list_id.
  const int32_t slot = m->in_list_id;
  const int32_t kills = Kills_By("Hand");
  m->mosquito_state = State::Drink;
  EXPECT_TRUE(m->Be_Hit(100, "Hand"));
  EXPECT_EQ(Kills_By("Hand"), kills + 1);
  // The slot is emptied but not removed, so the in_list_id of the others still points at their own
  // places.
  EXPECT_EQ(gm->mosquito_list[slot], nullptr);
  EXPECT_EQ(gm->total_alive, 1);
  ASSERT_FALSE(gm->dead_mosquito_pool.empty());
  EXPECT_EQ(gm->dead_mosquito_pool.top(), m);
  EXPECT_FALSE(m->node()->active_self());
}

TEST_F(Mosquito_Hits_Test, The_Tutorial_Moves_On_At_The_Right_Kills) {
  Game_Manager::Is_Tutorial = true;
  using Step = Define::Tutorial_Step;
  struct Case {
    Step step;
    const char* item;
    bool last_alive;
    bool next;
  };
  // Tap_Kill needs a kill by hand, tested here on the last mosquito alive. Item_CD also needs the
  // hand but moves on while another mosquito still lives.
  const Case cases[] = {
      // The item's step ends at the item's use (the tutorial overlay's), never at a kill.
      {Step::Tap_Kill, "Hand", true, true},      {Step::Tap_Kill, "Swatter", true, false},
      {Step::Item_Kill, "Swatter", true, false}, {Step::Item_Kill, "Swatter", false, false},
      {Step::Item_Kill, "Hand", true, false},    {Step::Item_CD, "Hand", false, true},
      {Step::Item_CD, "Swatter", false, false},  {Step::Show_Item, "Hand", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " at step " + std::to_string(static_cast<int32_t>(c.step)));
    gm->tutorial_step = c.step;
    Mosquito* m = Spawn("Normal_1");
    // Set after the spawn, which raises the count itself, and before Dead, which works with it.
    gm->total_alive = c.last_alive ? 1 : 2;  // before this death
    m->Dead(c.item);
    // The next step is taken as the enum value plus one, so the steps must stay numbered in the
    // order they are played.
    EXPECT_EQ(gm->tutorial_step, c.next ? static_cast<Step>(static_cast<int32_t>(c.step) + 1) : c.step);
  }
}

}  // namespace
