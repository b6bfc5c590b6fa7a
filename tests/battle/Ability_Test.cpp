// Mosquito abilities on a quiet minimal battle (nothing spawns by itself): each field of an ability
// record and the order the fields run in, the kinds' records behind their triggers, the accounting of
// copies and images, conversion and its interruption by death, and spores with and without a host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Monster_Ability.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Audio_Manager.h"
#include "support/Battle_Fixture.h"

namespace {

using State = Define::Mosquito_State;
using Ability = Rule::Monster_Ability;

// An ability record with only the fields a case sets.
template <class F>
Ability Record(F&& set) {
  // Starts from the record's defaults, so what the setter leaves alone is as an unset field would
  // be.
  Ability a;
  set(a);
  return a;
}

// Tests spawn mosquitoes into one quiet battle and run abilities on them directly. To single out
// what an ability made, they note the size of the mosquito or effect list first and then ask Field
// or Effects for the slots from there on.
class Ability_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Use_Reference_Areas();
    // The stage and the equipment must be in place before the battle is made, since it is started
    // on "Quiet" by name and builds its skills from the equipped list.
    Add_Quiet_Stage();
    Game_Data::Ins().Equip_List = {"Hand", "Swatter", "Firework", "NoUse", "NoUse"};
    gm = Make_Minimal_Battle({.stage = "Quiet"});
    ASSERT_NE(gm, nullptr);
    // These are the clips the abilities play; the tests read their names back through Sounds().
    ASSERT_TRUE(Add_Audio({"Convert", "Spore", "Heal", "Mosquito_SE_Bite", "Shield_Block"}));
    Step();
    ASSERT_TRUE(gm->is_game_start);
    // The empty field went to rest; keep it there so it never declares a victory.
    gm->create_timer = 1e6f;
    // A round stock large enough for the losses below, so a test can read the damage straight off
    // the total.
    gm->blood = 1000;
  }

  static const Rule::Stage_Data& Stage() { return Sys_Data::Ins().Stage.at("Quiet"); }
  // The reference points into the rules table, which lets tests compare a mosquito's mosquito_data
  // with its address.
  static const Rule::Monster_Data& Kind(const std::string& key) { return Sys_Data::Ins().Monster.at(key); }

  // Spawned by the manager, then landed at `at` and held there drinking for as long as a test runs.
  Mosquito* Spawn(const std::string& kind, Vec2 at = Vec2(0, 200)) {
    Mosquito* m = gm->Add_Mosquito(Stage(), kind);
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    // The landing is written by hand instead of flown: closeness, place, size and state are set
    // together so that they agree.
    m->dis = 100;
    m->node()->local_position = Vec3(at, 100);
    m->node()->local_scale = Vec3(50, 50, 0);
    m->mosquito_state = State::Drink;
    // Pushes its own next bite out of reach. Blood then changes through the calls a test makes,
    // not through time passing.
    m->bite_check_time = 1e6f;
    // The state was set directly, so the matching drinking clip has to be started here too.
    m->ani->Play(m->ani_key + "_bite");
    return m;
  }

  // Live mosquitoes in slot order, from slot `from` on.
  std::vector<Mosquito*> Field(size_t from = 0) const {
    std::vector<Mosquito*> out;
    // With the list size from before an action as `from`, this gives what the action added,
    // because newcomers go to the end. The dead leave null slots, which are skipped.
    for (size_t i = from; i < gm->mosquito_list.size(); ++i)
      if (gm->mosquito_list[i]) out.push_back(gm->mosquito_list[i]);
    return out;
  }

  // Running effects in the order they were placed, from slot `from` on.
  std::vector<Effect*> Effects(size_t from = 0) const {
    std::vector<Effect*> out;
    // Read by slot like Field, so the order of the result is the order in which an ability placed
    // its effects.
    for (size_t i = from; i < gm->effect_list.size(); ++i)
      if (gm->effect_list[i]) out.push_back(gm->effect_list[i]);
    return out;
  }
  static std::string Clip(const Effect* e) { return e->ani->current_state(); }

  static void Expect_Random_Turn(const Effect* e) {
    const float z = e->node()->local_euler.z;
    // A whole number of degrees from 0 to 359, about the z axis alone; 360 would be the same turn
    // as 0 and is left out.
    EXPECT_TRUE(z >= 0 && z < 360 && z == std::floor(z)) << z;
    EXPECT_EQ(e->node()->local_euler.x, 0.0f);
    EXPECT_EQ(e->node()->local_euler.y, 0.0f);
  }

  // The puff of a mosquito that appears or splits: under it, sized by its closeness.
  static void Expect_Summon_Puff(const Effect* e, const Mosquito* at) {
    EXPECT_EQ(Clip(e), "summon");
    const Vec3 p = at->node()->World_Position();
    // The puff's depth is one less than the mosquito's, while x and y are the same.
    EXPECT_EQ(e->node()->local_position, Vec3(p.x, p.y, p.z - 1));
    const float s = at->Effect_Size();
    EXPECT_EQ(e->node()->local_scale, Vec3(s, s, 1));
    // No target: the puff stays where it was placed, unlike the heal and convert effects, which
    // are tied to their mosquito.
    EXPECT_EQ(e->mos_target, nullptr);
    Expect_Random_Turn(e);
  }

  static int32_t Kind_Kills(const std::string& kind) { return Game_Data::Ins().Achieve_Kill_Type.at(kind); }
  static int32_t Item_Kills(const std::string& item) { return Game_Data::Ins().Achieve_Kill_By_Skill.at(item); }

  Game_Manager* gm = nullptr;
};

// ---- single fields ----

TEST_F(Ability_Test, Counter_Damage_Costs_Blood_Unless_The_Shield_Takes_It) {
  Mosquito* m = Spawn("Normal_1");
  const Ability hurt = Record([](Ability& a) { a.Counter_Damage = 1; });
  m->Do_Ability(hurt);
  EXPECT_EQ(gm->blood, 999);
  m->Do_Ability(Record([&](Ability& a) { a.Counter_Damage = 3; }));
  EXPECT_EQ(gm->blood, 996);

  // A shield of 2 goes down to 1 for one point of damage, and the blood stays at the 996 left by
  // 1000 - 1 - 3.
  gm->shield = 2;
  m->Do_Ability(hurt);
  EXPECT_EQ(gm->blood, 996) << "the shield took it";
  EXPECT_EQ(gm->shield, 1);
}

TEST_F(Ability_Test, Images_And_The_Dead_Run_Nothing) {
  // Sets something for each kind of step, so a single one slipping past the guard would show in
  // the blood, the lists, the hit points or the sounds.
  const Ability everything = Record([](Ability& a) {
    a.Counter_Damage = 1;
    a.Heal = 0.5f;
    a.Summon_Id = "Normal_1";
    a.Convert_Id = "Normal_2";
    a.Divide_Amount = a.Image_Amount = a.Summon_Amount = 1;
    a.Reset_CD = 2;
    a.Special_Ability = Define::Mosquito_Ability::Spore;
  });
  Mosquito* image = Spawn("Normal_1");
  image->is_image_body = true;
  image->hp = 1;
  Mosquito* dying = Spawn("Normal_1");
  // Out of hit points but still in the list: the moment between the last hit and the removal.
  dying->hp = 0;
  const size_t mosquitoes = Field().size();
  const size_t effects = Effects().size();
  for (Mosquito* m : {image, dying}) {
    m->Do_Ability(everything);
    EXPECT_EQ(gm->blood, 1000);
    EXPECT_EQ(Field().size(), mosquitoes);
    EXPECT_EQ(Effects().size(), effects);
    // A conversion would have started the protection time, so zero shows that none began.
    EXPECT_EQ(m->summon_timer, 0.0f);
  }
  EXPECT_EQ(image->hp, 1.0f);
  EXPECT_EQ(dying->hp, 0.0f);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(Ability_Test, Heal_Takes_A_Share_Of_The_Maximum_Up_To_Full) {
  struct Case {
    float hp, heal, expected;
  };
  // The share is of the maximum, not of what is left: 40 + 50 = 90 and 10 + 25 = 35, while 80 + 50
  // and 99 + 2 stop at 100.
  for (const Case c : {Case{40, 0.5f, 90}, Case{80, 0.5f, 100}, Case{99, 0.02f, 100}, Case{10, 0.25f, 35}}) {
    Mosquito* m = Spawn("Normal_1");
    m->max_hp = 100;
    m->hp = c.hp;
    m->Do_Ability(Record([&](Ability& a) { a.Heal = c.heal; }));
    EXPECT_FLOAT_EQ(m->hp, c.expected) << c.hp << " + " << c.heal;
    // The newest effect is in the last slot, even while those of earlier cases still play.
    const Effect* e = Effects().back();
    EXPECT_EQ(Clip(e), "heal");
    EXPECT_EQ(e->mos_target, m);
    EXPECT_EQ(e->scale_f, 1.0f);
    EXPECT_FALSE(e->end_callback);
  }
  // One sound for each of the four heals, including the two cut off at full.
  EXPECT_EQ(Sounds(), std::vector<std::string>(4, "Heal"));
}

TEST_F(Ability_Test, Summons_Appear_On_The_Summoner_Or_Far_Away_And_Are_Protected) {
  for (const bool same : {true, false}) {
    SCOPED_TRACE(same ? "on the spot" : "from afar");
    Mosquito* caller = Spawn("Boss_1", Vec2(60, 250));
    // Differs from the 100 that Spawn sets and from the 30 of a distant arrival, so a summon at 80
    // must have taken it from its caller.
    caller->dis = 80;
    const size_t first = gm->mosquito_list.size();
    const size_t first_effect = gm->effect_list.size();
    const int32_t alive = gm->total_alive;
    caller->Do_Ability(Record([&](Ability& a) {
      a.Summon_Id = "India_1";
      a.Summon_Amount = 2;
      a.Summon_On_Same_Position = same;
    }));
    const std::vector<Mosquito*> called = Field(first);
    ASSERT_EQ(called.size(), 2u);
    EXPECT_EQ(gm->total_alive, alive + 2);
    const std::vector<Effect*> puffs = Effects(first_effect);
    // Each summoned mosquito gets its own puff, whereas a division or a set of images shares one.
    ASSERT_EQ(puffs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const Mosquito* m = called[i];
      EXPECT_EQ(m->mosquito_data, &Kind("India_1"));
      EXPECT_EQ(m->summon_timer, Define::SUMMON_INVINCIBLE_TIME);
      EXPECT_EQ(m->mosquito_state, State::Come);
      EXPECT_EQ(m->node()->local_scale, Vec3(0, 0, 0)) << "unseen until its first update";
      if (same) {
        EXPECT_EQ(m->node()->World_Position(), caller->node()->World_Position());
        EXPECT_EQ(m->dis, 80.0f);
      } else {
        EXPECT_TRUE(Define::CREATE_AREA.Contains(m->node()->World_Position().xy()));
        EXPECT_EQ(m->dis, 30.0f);
      }
      Expect_Summon_Puff(puffs[i], m);
    }
  }

  // Protected while the summon puff plays: no hit lands and nothing moves.
  Mosquito* m = Field().back();
  // This is the last one called from afar. Sixteen frames are still within its protection; six
  // more take it past the end.
  const Vec3 at = m->node()->local_position;
  Step(16);
  EXPECT_FALSE(m->Be_Hit(5, "Hand"));
  EXPECT_EQ(m->node()->local_position, at);
  Step(6);
  EXPECT_GT(m->node()->local_scale.x, 0.0f) << "it shows at its first update after the protection";
}

TEST_F(Ability_Test, Item_Delay_Adds_To_Every_Items_Cool_Down_Up_To_Its_Delay) {
  Mosquito* m = Spawn("Normal_1");
  std::vector<float> before;
  // Empty slots are stored as 0 to keep the indexes in step with skill_list.
  for (Skill* s : gm->skill_list) before.push_back(s ? s->CD_Timer : 0);
  m->Do_Ability(Record([&](Ability& a) { a.Reset_CD = 2; }));
  int32_t delayed = 0;
  for (size_t i = 0; i < gm->skill_list.size(); ++i) {
    const Skill* s = gm->skill_list[i];
    if (!s) continue;
    const float delay = s->skill_data->Use_Delay;
    // With a delay of 3, a timer at 0 goes to 2, and a timer at 1.5 stops at 3 instead of 3.5.
    // Items without a delay keep their timer.
    const float expected = delay > 0 ? std::min(delay, before[i] + 2) : before[i];
    EXPECT_FLOAT_EQ(s->CD_Timer, expected) << s->skill_data->Index;
    if (delay > 0) ++delayed;
  }
  // Guards the loop above, which would prove nothing if no equipped item had a delay.
  EXPECT_GE(delayed, 2) << "Swatter and Firework cool down";
}

TEST_F(Ability_Test, Division_Gives_Copies_A_Third_Each_That_Start_By_Leaving) {
  Mosquito* m = Spawn("Russia_3", Vec2(-40, 300));
  // Hit points, boss mark, fury and size are moved off the values a fresh spawn has, so finding
  // them on the copies shows they were copied.
  m->max_hp = 120;
  m->hp = 90;
  m->is_boss = true;
  m->fury = 35;
  m->node()->local_scale = Vec3(47, 47, 0);
  const size_t first = gm->mosquito_list.size();
  const size_t first_effect = gm->effect_list.size();
  m->Do_Ability(Record([&](Ability& a) { a.Divide_Amount = 2; }));

  EXPECT_FLOAT_EQ(m->hp, 90.0f) << "the divider keeps its own hit points";
  EXPECT_FLOAT_EQ(m->max_hp, 120.0f);
  const std::vector<Effect*> puffs = Effects(first_effect);
  ASSERT_EQ(puffs.size(), 1u);
  Expect_Summon_Puff(puffs[0], m);
  const std::vector<Mosquito*> copies = Field(first);
  ASSERT_EQ(copies.size(), 2u);
  for (const Mosquito* c : copies) {
    EXPECT_EQ(c->mosquito_data, m->mosquito_data);
    // A third of the divider's current and maximum hit points: 90 / 3 = 30 and 120 / 3 = 40. The
    // share does not follow the number of copies; a lone copy also gets a third in the test of the
    // step order.
    EXPECT_FLOAT_EQ(c->hp, 30.0f);
    EXPECT_FLOAT_EQ(c->max_hp, 40.0f);
    EXPECT_TRUE(c->is_boss);
    EXPECT_TRUE(c->has_fury);
    EXPECT_EQ(c->fury, 35.0f);
    EXPECT_TRUE(c->is_divide_body);
    EXPECT_FALSE(c->is_image_body);
    EXPECT_EQ(c->mosquito_state, State::Leave);
    EXPECT_EQ(c->dis, 100.0f);
    EXPECT_EQ(c->node()->World_Position(), m->node()->World_Position());
    EXPECT_EQ(c->node()->local_scale, m->node()->local_scale);
    // Copies are protected at first like summons, though they start out leaving instead of coming.
    EXPECT_EQ(c->summon_timer, Define::SUMMON_INVINCIBLE_TIME);
  }

  // Boss copies count towards the boss bar.
  gm->game_phase = Define::Game_Phase::Boss;
  Step();
  // The divider's 120 and two copies of 40 make 200.
  EXPECT_FLOAT_EQ(gm->total_boss_max_hp, 200.0f);
}

TEST_F(Ability_Test, Images_Have_One_Hit_Point_And_Their_Deaths_Count_For_Nothing) {
  Mosquito* m = Spawn("Russia_2", Vec2(30, 180));
  const size_t first = gm->mosquito_list.size();
  const size_t first_effect = gm->effect_list.size();
  m->Do_Ability(Record([&](Ability& a) { a.Image_Amount = 2; }));
  const std::vector<Effect*> puffs = Effects(first_effect);
  // One puff on the original, however many images step out of it.
  ASSERT_EQ(puffs.size(), 1u);
  Expect_Summon_Puff(puffs[0], m);
  const std::vector<Mosquito*> images = Field(first);
  ASSERT_EQ(images.size(), 2u);
  for (const Mosquito* i : images) {
    EXPECT_EQ(i->mosquito_data, m->mosquito_data);
    EXPECT_EQ(i->hp, 1.0f);
    EXPECT_EQ(i->max_hp, 1.0f);
    EXPECT_TRUE(i->is_image_body);
    EXPECT_TRUE(i->is_divide_body);
    // An image does not count as a boss here, and it also carries the divided-body mark, so
    // is_divide_body alone does not tell a copy from an image.
    EXPECT_FALSE(i->is_boss);
    EXPECT_EQ(i->mosquito_state, State::Leave);
    EXPECT_EQ(i->node()->World_Position(), m->node()->World_Position());
    EXPECT_EQ(i->node()->local_scale, m->node()->local_scale);
    EXPECT_EQ(i->summon_timer, Define::SUMMON_INVINCIBLE_TIME);
  }

  Step(20);  // past the protection
  // The tallies are read just before the images die, so that a change can come from nothing but
  // those deaths.
  const int32_t kills = gm->kills_count, reward = gm->kill_reward;
  const int32_t by_kind = Kind_Kills("Russia_2"), by_hand = Item_Kills("Hand");
  for (Mosquito* i : images) {
    i->mosquito_state = State::Drink;  // landed: no dodge
    EXPECT_TRUE(i->Be_Hit(1, "Hand"));
    // A list id of -1 means it has left the field.
    EXPECT_EQ(i->in_list_id, -1) << "one landed hit kills an image";
  }
  EXPECT_EQ(gm->kills_count, kills);
  EXPECT_EQ(gm->kill_reward, reward);
  EXPECT_EQ(Kind_Kills("Russia_2"), by_kind);
  EXPECT_EQ(Item_Kills("Hand"), by_hand);

  // The original is a real kill.
  m->Lose_Hp(1e6f, "Hand", false);
  // The tallies skipped for the images now move by one, and the reward by the kind's score. This
  // shows the counters work and that the images were left out on purpose.
  EXPECT_EQ(gm->kills_count, kills + 1);
  EXPECT_EQ(gm->kill_reward, reward + Kind("Russia_2").Score);
  EXPECT_EQ(Kind_Kills("Russia_2"), by_kind + 1);
  EXPECT_EQ(Item_Kills("Hand"), by_hand + 1);
}

TEST_F(Ability_Test, A_Divided_Copys_Death_Is_No_Kill) {
  Mosquito* m = Spawn("Russia_3");
  const size_t first = gm->mosquito_list.size();
  m->Do_Ability(Record([&](Ability& a) { a.Divide_Amount = 1; }));
  Mosquito* copy = Field(first).at(0);
  const int32_t kills = gm->kills_count, reward = gm->kill_reward, by_kind = Kind_Kills("Russia_3");
  // The copy is still protected, and Be_Hit would refuse the hit; Lose_Hp takes the hit points
  // directly, so no waiting is needed.
  copy->Lose_Hp(1e6f, "Swatter", false);
  EXPECT_EQ(copy->in_list_id, -1);
  EXPECT_EQ(gm->kills_count, kills);
  EXPECT_EQ(gm->kill_reward, reward);
  EXPECT_EQ(Kind_Kills("Russia_3"), by_kind);
}

TEST_F(Ability_Test, Random_Summon_Alone_Does_Nothing) {
  Mosquito* m = Spawn("Normal_1");
  const size_t mosquitoes = Field().size(), effects = Effects().size();
  // The record names no kind and no amount to summon, so the flag by itself has nothing to act on.
  m->Do_Ability(Record([&](Ability& a) { a.Special_Ability = Define::Mosquito_Ability::Random_Summon; }));
  EXPECT_EQ(Field().size(), mosquitoes);
  EXPECT_EQ(Effects().size(), effects);
  EXPECT_TRUE(Sounds().empty());
}

// ---- the order of the steps ----

TEST_F(Ability_Test, Every_Field_Runs_In_Its_Order) {
  Mosquito* m = Spawn("Russia_3");
  // A second living mosquito besides those the ability will make. The spore may land on this one,
  // the summon, the copy or the image.
  Spawn("Normal_1", Vec2(100, 100));
  // With these numbers the result shows the order: healing first gives 30 + 45 = 75 and a copy
  // with 25, while dividing first would give a copy with 10.
  m->max_hp = 90;
  m->hp = 30;
  const size_t first = gm->mosquito_list.size();
  const size_t first_effect = gm->effect_list.size();
  const float swatter_cd = gm->skill_list[1]->CD_Timer;
  m->Do_Ability(Record([](Ability& a) {
    a.Counter_Damage = 2;
    a.Heal = 0.5f;
    a.Summon_Id = "India_1";
    a.Convert_Id = "Russia_1";
    a.Divide_Amount = a.Image_Amount = a.Summon_Amount = 1;
    a.Reset_CD = 1;
    a.Summon_On_Same_Position = true;
    a.Special_Ability = Define::Mosquito_Ability::Spore;
  }));
  EXPECT_EQ(gm->blood, 998);
  EXPECT_GT(gm->skill_list[1]->CD_Timer, swatter_cd);
  // Counter-damage (its bite sound), conversion, summon, heal, division, images, spore.
  std::vector<std::string> clips;
  // The three summon puffs belong to the called mosquito, the division and the images in turn.
  // Counter-damage places no effect, so it shows in the sounds instead.
  for (const Effect* e : Effects(first_effect)) clips.push_back(Clip(e));
  EXPECT_EQ(clips, (std::vector<std::string>{"convert", "summon", "heal", "summon", "summon", "spore"}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Mosquito_SE_Bite", "Convert", "Heal", "Spore"}));
  // The newcomers lie in the list in the order they were made, which confirms summon, division,
  // images a second way.
  const std::vector<Mosquito*> made = Field(first);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->mosquito_data, &Kind("India_1"));
  EXPECT_FALSE(made[0]->is_divide_body);
  EXPECT_TRUE(made[1]->is_divide_body && !made[1]->is_image_body);
  EXPECT_FLOAT_EQ(made[1]->hp, 25.0f) << "the copy splits from the healed hit points";
  EXPECT_TRUE(made[2]->is_image_body);
  // Set by the pending conversion, which protects its host until the change is done.
  EXPECT_EQ(m->summon_timer, Define::SUMMON_INVINCIBLE_TIME);

  // Later: the conversion keeps the healed share, the spore lands on one of the others.
  const auto spored = [&] {
    int32_t n = 0;
    for (const Mosquito* mo : Field())
      if (mo->mosquito_data == &Kind("Final_Boss_1")) ++n;
    return n;
  };
  // The conversion and the spore each wait for their own effect to end, so the test waits until
  // both have happened.
  ASSERT_TRUE(Run_Until([&] { return m->mosquito_data == &Kind("Russia_1") && spored() > 0; }, 1));
  // The share is 75 of 90, about 0.83, carried over to the new kind's maximum.
  EXPECT_FLOAT_EQ(m->hp, 75.0f / 90.0f * m->max_hp);
  EXPECT_EQ(spored(), 1);
}

// ---- the kinds' records behind their triggers ----

TEST_F(Ability_Test, Kinds_Run_Their_Records_At_Their_Triggers) {
  enum class Trigger { Hit, Bite, Dodge_End, Fury };
  struct Case {
    const char* kind;
    Trigger trigger;
    int32_t new_mosquitoes;
    int32_t blood_lost;
    const char* first_clip;  // first effect the ability placed, "" for none
  };
  // Each row gives the new mosquitoes, the whole blood loss of the trigger and the first clip. A
  // biting Britain_3, for example, adds two mosquitoes and costs one blood, with a summon puff
  // first.
  const Case cases[] = {
      {"India_3", Trigger::Hit, 1, 0, "summon"},     {"Russia_2", Trigger::Hit, 1, 0, "summon"},
      {"Africa_3", Trigger::Bite, 0, 2, ""},         {"Egypt_1", Trigger::Bite, 0, 1, "convert"},
      {"Britain_3", Trigger::Bite, 2, 1, "summon"},  {"Boss_Russia", Trigger::Bite, 1, 1, "summon"},
      {"Japan_2", Trigger::Dodge_End, 0, 0, "heal"}, {"Boss_Russia", Trigger::Dodge_End, 2, 0, "summon"},
      {"India_2", Trigger::Fury, 0, 0, "heal"},      {"Russia_3", Trigger::Fury, 2, 0, "summon"},
      {"Boss_1", Trigger::Fury, 2, 0, "summon"},     {"Final_Boss_2", Trigger::Fury, 0, 0, "heal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Mosquito* m = Spawn(c.kind);
    m->hp = m->max_hp - 1;
    const int32_t blood = gm->blood;
    // Taken after the spawn and anew for each row, because mosquitoes and effects of earlier rows
    // stay in the battle.
    const size_t first = gm->mosquito_list.size();
    const size_t first_effect = gm->effect_list.size();
    switch (c.trigger) {
      case Trigger::Hit: ASSERT_TRUE(m->Be_Hit(1, "Hand")); break;
      case Trigger::Bite: m->Do_Bite(); break;
      case Trigger::Dodge_End:
        // No dodge was really started, so the state from before it has to be filled in by hand.
        m->last_mosquito_state = State::Drink;
        m->End_Dodge();
        break;
      case Trigger::Fury: m->Start_Fury_Ability(); break;
    }
    EXPECT_EQ(static_cast<int32_t>(Field(first).size()), c.new_mosquitoes);
    EXPECT_EQ(blood - gm->blood, c.blood_lost);
    std::vector<Effect*> placed = Effects(first_effect);
    // The triggers place no effect of their own: whatever is placed comes from the ability.
    if (std::string(c.first_clip).empty()) {
      EXPECT_TRUE(placed.empty());
    } else {
      ASSERT_FALSE(placed.empty());
      EXPECT_EQ(Clip(placed[0]), c.first_clip);
    }
  }
}

TEST_F(Ability_Test, Japan_Kinds_Delay_The_Items_When_A_Dodge_Ends) {
  for (const char* kind : {"Japan_3", "Boss_Japan"}) {
    Mosquito* m = Spawn(kind);
    // From zero the expected timer is simply the added delay, capped at the item's own. Without
    // the reset the second kind would start from what the first one left.
    gm->skill_list[1]->CD_Timer = 0;
    m->last_mosquito_state = State::Drink;
    m->End_Dodge();
    const float delay = gm->skill_list[1]->skill_data->Use_Delay;
    EXPECT_FLOAT_EQ(gm->skill_list[1]->CD_Timer, std::min(delay, Kind(kind).Dodge_Ability.Reset_CD)) << kind;
  }
}

TEST_F(Ability_Test, A_Killing_Hit_Or_A_Shielded_Bite_Runs_No_Ability) {
  Mosquito* mirror = Spawn("Russia_2");
  // One hit point against a hit of 5. The hit still counts as landed, but the mirror dies of it
  // and its ability is skipped.
  mirror->hp = 1;
  const size_t first = gm->mosquito_list.size();
  const size_t first_effect = gm->effect_list.size();
  EXPECT_TRUE(mirror->Be_Hit(5, "Hand"));
  EXPECT_TRUE(Field(first).empty()) << "no image from a dead mirror";

  Mosquito* sipper = Spawn("Egypt_1");
  gm->shield = 3;
  // The bite is spent on the shield, 3 down to 2. A bite that draws no blood does not set off the
  // conversion, so no protection starts and no convert effect appears.
  sipper->Do_Bite();
  EXPECT_EQ(gm->shield, 2);
  EXPECT_EQ(sipper->summon_timer, 0.0f);
  for (const Effect* e : Effects(first_effect)) EXPECT_NE(Clip(e), "convert");
}

// ---- conversion ----

TEST_F(Ability_Test, Conversion_Waits_For_Its_Effect_And_Keeps_The_Share_Of_Hit_Points) {
  Mosquito* m = Spawn("Egypt_1", Vec2(-20, 240));
  m->hp = m->max_hp / 2;
  // A buff of its own, to see that a change of kind does not wipe it.
  m->Poison_Buff.emplace("Chili_Oil", Buff(1, 100));
  const Vec3 at = m->node()->local_position;
  // Uses the kind's real record, so the target Egypt_2 comes from the rules table and not from
  // this test.
  m->Do_Ability(Kind("Egypt_1").Bite_Ability);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Convert"});
  const Effect* e = Effects().back();
  EXPECT_EQ(Clip(e), "convert");
  EXPECT_EQ(e->mos_target, m);
  EXPECT_EQ(e->scale_f, 1.0f);
  EXPECT_EQ(m->summon_timer, Define::SUMMON_INVINCIBLE_TIME);
  EXPECT_EQ(m->mosquito_data, &Kind("Egypt_1")) << "not before the effect ends";

  ASSERT_TRUE(Run_Until([&] { return m->mosquito_data != &Kind("Egypt_1"); }, 1));
  EXPECT_EQ(m->mosquito_data, &Kind("Egypt_2"));
  // The full hit points come from the new record, rounded up; only the share is carried over from
  // the old body.
  EXPECT_FLOAT_EQ(m->max_hp, std::ceil(static_cast<float>(Kind("Egypt_2").HP)));
  EXPECT_NEAR(m->hp / m->max_hp, 0.5f, 0.02f) << "a little poison ran meanwhile";
  EXPECT_EQ(m->mosquito_state, State::Drink);
  EXPECT_EQ(m->dis, 100.0f);
  EXPECT_EQ(m->node()->local_position, at);
  EXPECT_EQ(m->Poison_Buff.count("Chili_Oil"), 1u);
  // The state is unchanged, but the clip has to be switched to the new kind's, since clip names
  // begin with the kind's animation key.
  EXPECT_EQ(m->ani->current_state(), Kind("Egypt_2").Ani_Key + "_bite") << "it keeps drinking";
}

TEST_F(Ability_Test, A_Conversion_Interrupted_By_Death_Does_Nothing) {
  const Ability& convert = Kind("Egypt_1").Bite_Ability;
  // Dies and stays in the pool.
  Mosquito* m = Spawn("Egypt_1");
  m->Do_Ability(convert);
  // Dies while the convert effect is still playing, with the change of kind waiting for its end.
  m->Lose_Hp(1e6f, "Hand", false);
  ASSERT_EQ(m->in_list_id, -1);
  // Long enough for the effect to run out, so a leftover callback would have had its chance to
  // convert the dead body.
  Step(64);
  EXPECT_EQ(m->mosquito_data, &Kind("Egypt_1"));

  // Dies and the pool hands the same object to a new mosquito while the effect still plays.
  Mosquito* n = Spawn("Egypt_1");
  n->Do_Ability(convert);
  n->Lose_Hp(1e6f, "Hand", false);
  Mosquito* reborn = Spawn("Normal_1");
  // Without the reuse this case would repeat the first one. The effect was aimed at this same
  // object, so the address alone cannot tell the newcomer from the dead one.
  ASSERT_EQ(reborn, n) << "the pool reuses the dead body";
  Step(64);
  EXPECT_EQ(reborn->mosquito_data, &Kind("Normal_1"));
  EXPECT_GT(reborn->hp, 0.0f);
}

TEST_F(Ability_Test, A_Converted_Commander_Gives_Back_Its_Madness) {
  Mosquito* commander = Spawn("Egypt_3");
  // The commander's arrival alone raises the count and the attack factor; both have to be undone
  // exactly once.
  ASSERT_EQ(gm->Mad_Buff_Count, 1);
  ASSERT_FLOAT_EQ(gm->Attack_Factor, Define::MOSQUITO_MAD_FACTOR);
  commander->Do_Ability(Record([&](Ability& a) { a.Convert_Id = "Egypt_2"; }));
  ASSERT_TRUE(Run_Until([&] { return commander->mosquito_data == &Kind("Egypt_2"); }, 1));
  // Changing kind ends the commander's influence just as its death would have.
  EXPECT_EQ(gm->Mad_Buff_Count, 0);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.0f);
  commander->Lose_Hp(1e6f, "Hand", false);
  EXPECT_EQ(gm->Mad_Buff_Count, 0) << "its death does not take it back twice";
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.0f);
}

// ---- spores ----

TEST_F(Ability_Test, A_Spore_Turns_Another_Mosquito_Into_A_Spore_Mosquito) {
  Mosquito* mother = Spawn("Final_Boss_2", Vec2(0, 150));
  Mosquito* host = Spawn("Normal_2", Vec2(120, 300));
  // Marked as a boss to see that the spore takes the mark away.
  host->is_boss = true;
  // A quarter of the old maximum must come out as a quarter of the new one.
  host->hp = host->max_hp / 4;
  mother->Do_Spore();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Spore"});
  const Effect* cloud = Effects().back();
  EXPECT_EQ(Clip(cloud), "spore");
  // Unlike a summon puff, the cloud is not shifted in depth.
  EXPECT_EQ(cloud->node()->local_position, mother->node()->World_Position()) << "at its depth";
  const float s = mother->Effect_Size();
  EXPECT_EQ(cloud->node()->local_scale, Vec3(s, s, 1));
  Expect_Random_Turn(cloud);
  EXPECT_EQ(host->mosquito_data, &Kind("Normal_2")) << "not before the cloud has played";

  ASSERT_TRUE(Run_Until([&] { return host->mosquito_data == &Kind("Final_Boss_1"); }, 1));
  EXPECT_FLOAT_EQ(host->hp, host->max_hp / 4);
  EXPECT_FALSE(host->is_boss);
  EXPECT_EQ(mother->mosquito_data, &Kind("Final_Boss_2"));
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), "Convert");
  const Effect* mark = Effects().back();
  EXPECT_EQ(Clip(mark), "convert");
  EXPECT_EQ(mark->mos_target, host);
  // Here the host has already changed when the convert effect starts, so nothing waits for its
  // end. In a conversion by ability the effect plays first and the change follows.
  EXPECT_FALSE(mark->end_callback);
}

TEST_F(Ability_Test, A_Spore_Picks_One_Living_Host_At_Random_Never_The_Caster) {
  Mosquito* mother = Spawn("Final_Boss_2");
  std::vector<Mosquito*> others;
  // Four hosts in a row at x = -150, -50, 50 and 150.
  for (int32_t i = 0; i < 4; ++i) others.push_back(Spawn("Normal_1", Vec2(-150.0f + 100 * i, 200)));
  std::vector<int32_t> picked(others.size(), 0);
  for (int32_t round = 0; round < 24; ++round) {
    // Calls the end of the cloud directly. The pick and the change of kind happen within the call,
    // so no frames are needed between rounds.
    mother->Spore_End();
    for (size_t i = 0; i < others.size(); ++i) {
      if (others[i]->mosquito_data != &Kind("Final_Boss_1")) continue;
      ++picked[i];
      // Puts the converted host back, so each round starts with the same four candidates.
      others[i]->Init_Data(Stage(), "Normal_1", 1);  // back, for the next round
      others[i]->hp = others[i]->max_hp;
    }
    EXPECT_EQ(mother->mosquito_data, &Kind("Final_Boss_2"));
  }
  int32_t total = 0;
  for (const int32_t p : picked) {
    // Twenty-four rounds over four hosts give six each on average, so a host with none points to a
    // pick that leaves it out.
    EXPECT_GT(p, 0) << "every host can be picked";
    total += p;
  }
  EXPECT_EQ(total, 24) << "one host a spore";
}

TEST_F(Ability_Test, A_Spore_With_No_Other_Mosquito_Does_Nothing) {
  Mosquito* mother = Spawn("Final_Boss_2");
  mother->Do_Ability(Record([&](Ability& a) { a.Special_Ability = Define::Mosquito_Ability::Spore; }));
  // The caster is alone, so when the cloud ends there is no candidate and the pick must cope with
  // an empty choice.
  ASSERT_TRUE(Run_Until([&] { return Effects().empty(); }, 1)) << "the cloud plays out";
  EXPECT_EQ(mother->mosquito_data, &Kind("Final_Boss_2"));
  for (const std::string& sound : Sounds()) EXPECT_NE(sound, "Convert");
  // Finding no host is a normal outcome and reports no error.
  EXPECT_TRUE(errors.empty());
}

}  // namespace
