// Where the battle items strike, on a minimal battle (a manager without a HUD): the slap's hit test,
// its damage, sounds and effect, an item on one mosquito, and the point item's aim.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Fixture.h"
#include "battle/Skill_Hand.h"
#include "battle/Skill_Point.h"
#include "engine/scene/Circle_Collider.h"
#include "rules/Monster_Data.h"
#include "rules/Sys_Data.h"

namespace {

// Checks which mosquito an item strikes and what the strike leaves behind. A test places
// mosquitoes by position and closeness, then either asks Find_Hit or Find_Target directly or runs
// the whole item and reads hp, buffs, sounds and the newest effect. Both searches take the closest
// mosquito, and the earlier slot on a tie. They differ in reach: the slap needs the finger within
// a mosquito's radius and also hits dodging ones, while the point item searches the field, or only
// the light in blind mode, and passes over some mosquitoes.
class Skill_Aim_Test : public Skill_Fixture {};

// ---- the slap ----

TEST_F(Skill_Aim_Test, Slap_Radius_Grows_With_Closeness_And_Size) {
  // A copy, so the shared monster table keeps its values for other tests. The cases hold its
  // address, so it has to live as long as they do.
  Rule::Monster_Data big = Sys_Data::Ins().Monster.at("Normal_1");
  big.Size = 200;
  struct Case {
    const char* name;
    float dis;
    const Rule::Monster_Data* kind;
    float radius;  // (dis × 0.7 + 30) × Size / 100
  };
  // Half way gives 50 x 0.7 + 30 = 65. Size 200 doubles the landed radius of 100 to 200.
  const Case cases[] = {
      {"far, size 100", 0, nullptr, 30},
      {"landed, size 100", 100, nullptr, 100},
      {"half way, size 100", 50, nullptr, 65},
      {"landed, size 200", 100, &big, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh battle for each case, so a mosquito left from the case before cannot take the hit.
    Start_Battle({});
    Mosquito* m = Add_Mosquito(100, -40, c.dis, c.kind);
    EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(100 + c.radius, -40)), m) << "the edge counts";
    EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(100, -40 - c.radius + 0.01f)), m);
    // Just 0.05 past the edge misses, which together with the hits above pins the radius closely.
    EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(100 + c.radius + 0.05f, -40)), nullptr);
  }
}

TEST_F(Skill_Aim_Test, Slap_Hits_The_Closest_Mosquito_Under_The_Finger) {
  Mosquito* far = Add_Mosquito(0, 0, 20);
  Mosquito* near = Add_Mosquito(20, 0, 80);
  Mosquito* also_near = Add_Mosquito(-20, 0, 80);
  // The closest of all, but 400 away with a radius of only 100, so it must not win at the centre.
  Mosquito* nearest_but_out = Add_Mosquito(400, 0, 100);
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), near) << "closest wins, earlier slot on a tie";
  // It keeps its slot in the list, so the search itself has to look at hp.
  near->hp = 0;
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), also_near) << "the dead are skipped";
  gm->mosquito_list[also_near->in_list_id] = nullptr;
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), far) << "empty slots are skipped";
  far->mosquito_state = Define::Mosquito_State::Dodge;
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), far) << "the hand does not skip dodging mosquitoes";
  // 60 from its centre and so inside its radius of 100.
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(400, 60)), nearest_but_out);
}

TEST_F(Skill_Aim_Test, Tap_Damage_Is_Strength_Times_The_Running_Boosts_Rounded_Half_To_Even) {
  struct Case {
    int32_t strength;
    float tap_factor;
    int32_t damage;
  };
  // Each strength level adds 2 to a base of 8. 10 x 1.25 = 12.5 goes down to 12 and 14 x 1.25 =
  // 17.5 goes up to 18, both to the even number; 8 x 1.2 = 9.6 gives 10.
  const Case cases[] = {{0, 1, 8}, {3, 1, 14}, {1, 1.25f, 12}, {3, 1.25f, 18}, {0, 1.2f, 10}};
  for (const Case& c : cases) {
    Game_Data::Ins().Strength_Lv = c.strength;
    gm->Tap_Factor = c.tap_factor;
    EXPECT_EQ(Skill_Hand::Tap_Damage(), c.damage) << "strength " << c.strength << ", factor " << c.tap_factor;
  }
  // The last case left 1.2 here, which would add to the item's own boost.
  gm->Tap_Factor = 1;
  Game_Data::Ins().Strength_Lv = 0;
  Skill* nunchucks = Make_Item("Nunchucks");  // a 0.2 tap boost while it runs
  nunchucks->Buff_Start();
  // 8 x 1.2 = 9.6, rounded to 10. Ending the buff has to take the boost away again.
  EXPECT_EQ(Skill_Hand::Tap_Damage(), 10);
  nunchucks->Buff_End();
  EXPECT_EQ(Skill_Hand::Tap_Damage(), 8);
}

TEST_F(Skill_Aim_Test, Slap_Sounds_A_Hit_Or_The_Air_And_Never_Spends_Anything) {
  ASSERT_TRUE(Add_Audio({"Hit_Air", "Hand_Hit_1", "Hand_Hit_2", "SE_Swatter"}));
  Skill* hand = Make_Item("Hand");
  gm->skill_list = {hand, nullptr, nullptr, nullptr, nullptr};
  const int32_t stock = hand->equip_count;
  // Without the HUD the touch point is the field's centre.
  gm->Do_Skill(0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Hit_Air"});
  // About 14 from the field's centre with a radius of 60 x 0.7 + 30 = 72, so each slap below
  // lands.
  Add_Mosquito(10, 10, 60);
  std::vector<std::string> hits;
  // The hit sound is picked at random from two, so twenty slaps make it very unlikely that one
  // never comes up.
  for (int32_t i = 0; i < 20; ++i) {
    gm->Do_Skill(0);
    hits.push_back(Sounds().back());
  }
  EXPECT_EQ(Sounds().size(), 21u);
  for (const std::string& h : hits) EXPECT_TRUE(h == "Hand_Hit_1" || h == "Hand_Hit_2") << h;
  EXPECT_NE(std::count(hits.begin(), hits.end(), "Hand_Hit_1"), 0);
  EXPECT_NE(std::count(hits.begin(), hits.end(), "Hand_Hit_2"), 0);
  EXPECT_EQ(hand->equip_count, stock);
  // No cooldown starts, which is why the slaps above can follow each other at once.
  EXPECT_FLOAT_EQ(hand->CD_Timer, 0.0f);
}

TEST_F(Skill_Aim_Test, Slap_Shows_Its_Effect_Where_It_Lands_And_Deals_Tap_Damage) {
  Game_Data::Ins().Strength_Lv = 1;
  Skill* hand = Make_Item("Hand");
  gm->skill_list = {hand, nullptr, nullptr, nullptr, nullptr};
  Mosquito* m = Add_Mosquito(10, -10, 60);
  gm->Do_Skill(0);
  // Strength 1 makes the tap 8 + 2 = 10.
  EXPECT_FLOAT_EQ(m->max_hp - m->hp, 10.0f);
  EXPECT_TRUE(m->Slow_Buff.empty());
  // Size 68 at closeness 60, halved; in front of the mosquito, above the darkness.
  Expect_Effect("hand_attack", Vec3(10, -10, 140 - 3), 34, 9, nullptr);

  // Moved about 424 from the centre, far beyond its radius of 72. The hit test reads the node's
  // position, so nothing else needs changing.
  m->node()->local_position = Vec3(300, 300, 140);
  gm->Do_Skill(0);
  // Still the 10 from the first slap.
  EXPECT_FLOAT_EQ(m->max_hp - m->hp, 10.0f) << "a miss";
  Expect_Effect("hit_air", Vec3(0, 0, 0), 50, 9, nullptr);
}

TEST_F(Skill_Aim_Test, Item_On_One_Mosquito_Adds_Its_Slow_Poison_Or_Dispel_Only_When_The_Hit_Lands) {
  Rule::Monster_Data always_dodges = Sys_Data::Ins().Monster.at("Normal_1");
  // Rates of 1 and 0 make the random dodge certain either way, so each case has one outcome.
  always_dodges.Dodge_Rate = 1;
  Rule::Monster_Data never_dodges = always_dodges;
  never_dodges.Dodge_Rate = 0;
  struct Case {
    const char* name;
    const char* item;
    const Rule::Monster_Data* kind;
    float hp;
    float hp_after;
    bool slowed, poisoned, dispelled;
  };
  // Chili_Oil takes 5 hp, so 100 falls to 95 and a mosquito with 5 dies, and poison stays only on
  // the survivor. Electric_Racket takes 30 even from a mosquito that always dodges.
  const Case cases[] = {
      {"poison after a landed hit", "Chili_Oil", &never_dodges, 100, 95, false, true, false},
      {"dodged: nothing sticks", "Chili_Oil", &always_dodges, 100, 100, false, false, false},
      {"killed: no poison left on it", "Chili_Oil", &never_dodges, 5, 0, false, false, false},
      {"an always-hitting item cannot be dodged", "Electric_Racket", &always_dodges, 100, 70, true, false, false},
      {"no damage, sent away", "Scent_Bag", &never_dodges, 100, 100, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start_Battle({});
    Skill* item = Make_Item(c.item);
    Mosquito* m = Add_Mosquito(0, 0, 40, c.kind);
    m->mosquito_state = Define::Mosquito_State::Come;  // flying, so it may dodge
    m->hp = m->max_hp = c.hp;
    item->Do_Something_At_Mosquito(m);
    // A killing hit may push hp below 0, so it is raised to 0 before comparing.
    EXPECT_FLOAT_EQ(std::max(m->hp, 0.0f), c.hp_after);
    // Buffs are kept by the item's key, so the count is 0 or 1.
    EXPECT_EQ(m->Slow_Buff.count(c.item), c.slowed ? 1u : 0u);
    EXPECT_EQ(m->Poison_Buff.count(c.item), c.poisoned ? 1u : 0u);
    EXPECT_EQ(m->mosquito_state == Define::Mosquito_State::Leave, c.dispelled);
  }
}

// ---- the point item ----

TEST_F(Skill_Aim_Test, Point_Item_Aims_At_The_Closest_Eligible_Mosquito) {
  // Find_Target belongs to Skill_Point, and the static cast is valid only for items that really
  // are of that class.
  Skill_Point* swatter = static_cast<Skill_Point*>(Make_Item("Swatter"));
  Skill_Point* racket = static_cast<Skill_Point*>(Make_Item("Electric_Racket"));  // always hits
  EXPECT_EQ(swatter->Find_Target(), nullptr) << "no mosquito at all";
  Add_Mosquito(0, 0, 0);
  EXPECT_EQ(swatter->Find_Target(), nullptr) << "never one at closeness 0";
  Mosquito* a = Add_Mosquito(-300, 200, 40);
  Mosquito* b = Add_Mosquito(250, -100, 70);
  Mosquito* c = Add_Mosquito(0, 300, 70);
  EXPECT_EQ(swatter->Find_Target(), b) << "closest, earlier slot on a tie";

  struct Step {
    const char* what;
    Mosquito* changed;
    std::function<void(Mosquito*)> change;
    Mosquito* swatter_target;
    Mosquito* racket_target;
  };
  // The changes stay from one step to the next. First b dodges and only the racket still takes it,
  // then b is held and both turn to c, then c dies and leaves a. Once a's slot is empty only the
  // mosquito at closeness 0 remains, and neither item takes it.
  const Step steps[] = {
      {"dodging: only the always-hitting item takes it", b,
       [](Mosquito* m) { m->mosquito_state = Define::Mosquito_State::Dodge; }, c, b},
      {"held by the vacuum", b, [](Mosquito* m) { m->stop_move_tag = 1; }, c, c},
      {"dead", c, [](Mosquito* m) { m->hp = 0; }, a, a},
      {"empty slot", a, [this](Mosquito* m) { gm->mosquito_list[m->in_list_id] = nullptr; }, nullptr, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(s.changed);
    EXPECT_EQ(swatter->Find_Target(), s.swatter_target);
    EXPECT_EQ(racket->Find_Target(), s.racket_target);
  }
}

TEST_F(Skill_Aim_Test, Point_Item_In_The_Dark_Aims_Only_Inside_The_Light) {
  Battle_Options blind;
  blind.blind = true;
  Start_Battle(blind);
  Node* light = Battle_Node()->Create_Child("Light");
  // The lit area is this node's position with the radius of its collider.
  light->local_position = Vec3(-100, 0, 0);
  light->Add_Component<Circle_Collider>()->radius = 80;
  Skill_Point* swatter = static_cast<Skill_Point*>(Make_Item("Swatter"));
  // About 36 from the light's centre, inside its radius of 80.
  Mosquito* lit = Add_Mosquito(-120, 30, 30);
  Add_Mosquito(200, 0, 90);  // nearer to the sleeper, but in the dark
  EXPECT_EQ(swatter->Find_Target(), lit);
  // Now 160 from the light's centre. With both mosquitoes in the dark there is no target, however
  // close they are.
  lit->node()->local_position = Vec3(60, 0, 0);
  EXPECT_EQ(swatter->Find_Target(), nullptr);
}

TEST_F(Skill_Aim_Test, Point_Item_Without_A_Target_Is_Still_Spent) {
  ASSERT_TRUE(Add_Audio({"Hit_Air", "Hand_Hit_1", "Hand_Hit_2", "SE_Swatter"}));
  Skill* swatter = Make_Item("Swatter");
  // At closeness 0 it is no target, so the item finds nothing although the field is not empty.
  Add_Mosquito(0, 0, 0);
  const int32_t stock = swatter->equip_count;
  swatter->Do_Skill();
  EXPECT_EQ(swatter->equip_count, stock - 1);
  EXPECT_FLOAT_EQ(swatter->CD_Timer, 2.0f);
  // The item plays its own sound even without a target; the slap's miss sound is not used.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"SE_Swatter"});
}

TEST_F(Skill_Aim_Test, Point_Item_Strikes_At_Once_Then_Shows_Its_Effect_On_The_Target) {
  const Rule::Skill_Data& record = Sys_Data::Ins().Skill.at("Swatter");
  Skill* swatter = Make_Item("Swatter");
  Add_Mosquito(-100, 0, 30);
  // The closer of the two, so it takes the blow although it stands in the later slot.
  Mosquito* t = Add_Mosquito(50, -20, 70);
  swatter->Do_Skill();
  EXPECT_FLOAT_EQ(t->max_hp - t->hp, 20.0f);
  // Size 76 at closeness 70, × Effect_Scale 1.2, halved; the item rides along for shake and light.
  Expect_Effect("Effect_Swatter", Vec3(50, -20, 130 - 3), 76 * 1.2f * 0.5f, 0, &record);
  // The turn is random, so only its range of a full circle can be checked.
  const float turn = gm->effect_list.back()->node()->local_euler.z;
  EXPECT_GE(turn, 0.0f);
  EXPECT_LT(turn, 360.0f);
}

TEST_F(Skill_Aim_Test, Point_Item_Without_A_Target_Shows_Its_Effect_At_A_Random_Spot) {
  Skill* swatter = Make_Item("Swatter");
  // Spot and size are random, so thirty strikes test the ranges and not single values.
  for (int32_t i = 0; i < 30; ++i) {
    // The strike before left the cooldown running, so it is cleared for the item to work again at
    // once.
    swatter->CD_Timer = 0;
    swatter->Do_Skill();
    const Node* n = gm->effect_list.back()->node();
    EXPECT_GE(n->local_position.x, -200.0f);
    EXPECT_LT(n->local_position.x, 200.0f);
    EXPECT_GE(n->local_position.y, -300.0f);
    EXPECT_LT(n->local_position.y, 300.0f);
    // With no mosquito to stand before, the depth is 0 - 3.
    EXPECT_FLOAT_EQ(n->local_position.z, -3.0f);
    // An integer size in [50, 100), × 1.2 × 0.5.
    EXPECT_GE(n->local_scale.x, 30.0f);
    // The smallest size gives 50 x 1.2 x 0.5 = 30 and the largest, 99, gives 59.4, so 60 is never
    // reached.
    EXPECT_LT(n->local_scale.x, 60.0f);
  }
}

}  // namespace
