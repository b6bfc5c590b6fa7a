// The area and screen-wide items: the area aim (counts, sums, ties drawn at random, the empty field),
// hits landing at the effect's event 0 on the field as it stands then, the effect's size, screen-wide
// hits skipping dodgers, the timed field effects the items start, and their full-screen visuals on the
// real battle screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "battle/Crowd.h"
#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Particle_Manager.h"
#include "battle/Skill.h"
#include "battle/Skill_All.h"
#include "battle/Skill_Area.h"
#include "battle/Skill_Fixture.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/anim/Animation_Clip.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Particle_System.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/config/Engine_Values.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

// Checks the area and screen-wide items by placing mosquitoes, using an item by hand and reading
// back its aim, its effect and the harm done. An effect's clip doesn't run by itself in most of
// these tests: one takes it from Last_Effect after Do_Skill and moves it with Advance_To_Hit, so
// the field can be changed between use and hit. Hit_Time reads the moment of the hit from the clip
// data, which keeps the tests free of fixed times. The expected aims come from hand-worked sums or
// from Pairwise_Aim, which must draw from the same seeded random source as the item.
class Area_Item_Test : public Skill_Fixture {
 protected:
  // Relies on the mosquito having started at full hp. Any loss counts, whatever caused it.
  static bool Was_Hit(const Mosquito* m) { return m->hp < m->max_hp; }

  // The effect placed last; its clip is moved on by hand.
  Effect* Last_Effect() const {
    // Walks from the back because new effects are appended, and skips null slots. Gives nullptr
    // when no effect is on the field, which a test can expect as proof that none was placed.
    for (auto it = gm->effect_list.rbegin(); it != gm->effect_list.rend(); ++it)
      if (*it) return *it;
    return nullptr;
  }

  // Moves the clip on to just before (false) or just past (true) its first "Do_Event" key.
  static void Advance_To_Hit(Effect* e, bool past) {
    // Hit_Time gives -1 for a missing clip or event, so the assertion below catches that as well
    // as a hit at the very start. A failed ASSERT leaves this helper alone, not the calling test.
    const float hit = Hit_Time(e->ani->current_state());
    ASSERT_GT(hit, 0.01f) << "the hit should come after the effect starts";
    // Advance takes a span, not a point in time. On a fresh clip, 5 ms to either side of the key
    // decides whether the event fires; a later call with true starts from where the clip already
    // stands and still carries it over the key.
    e->ani->Advance(past ? hit + 0.005f : hit - 0.005f);
  }

  // Seconds into `clip` of its event 0, from the clip data itself.
  static float Hit_Time(const std::string& clip);
};

// The aim as the plain pairwise walk gathers it: every pair (i, j ≥ i) of living mosquitoes of `list`
// within `r` in list order, a mosquito with itself too, and the draw among the top counts.
struct Pairwise_Aim {
  // Both maps are filled together, so they hold the same keys. Sums are kept undivided, and the
  // division happens once, for the picked mosquito.
  std::map<Mosquito*, Vec3> sum;
  std::map<Mosquito*, int32_t> count;
  Vec3 target;

  Pairwise_Aim(const std::vector<Mosquito*>& list, float r) {
    // Living mosquitoes in the order they were first paired. The maps are ordered by pointer,
    // which changes from run to run, so the draw must index a list built from this order to be
    // repeatable.
    std::vector<Mosquito*> entered;
    // The first time a mosquito is met its own place is stored in place of the other's. For one
    // met first through an earlier neighbour, that neighbour's place is therefore never summed,
    // though the pair still counts.
    const auto add = [&](Mosquito* m, const Vec3& own, const Vec3& other) {
      if (sum.count(m)) {
        sum[m] += other;
        count[m] += 1;
      } else {
        sum[m] = own;
        count[m] = 1;
        entered.push_back(m);
      }
    };
    // The null check must come first, as the list may hold empty slots.
    const auto alive = [](const Mosquito* m) { return m && m->hp > 0; };
    for (size_t i = 0; i < list.size(); ++i) {
      if (!alive(list[i])) continue;
      // Starting at j = i includes the pair of a mosquito with itself, which calls add twice. So a
      // lone one reaches count 2, and each neighbour within reach adds 1 more.
      for (size_t j = i; j < list.size(); ++j) {
        if (!alive(list[j])) continue;
        const Vec3 a = list[i]->node()->World_Position(), b = list[j]->node()->World_Position();
        const float dx = a.x - b.x, dy = a.y - b.y;
        // Distance is flat, leaving z out, and a gap of exactly r is inside. An infinite x gives
        // inf - inf = NaN for the self pair, and a comparison with NaN is false, so such a
        // mosquito never enters the maps.
        if (dx * dx + dy * dy <= r * r) {
          add(list[i], a, b);
          add(list[j], b, a);
        }
      }
    }
    int32_t best = 0;
    std::vector<Mosquito*> top;
    for (Mosquito* m : entered) {
      // A higher count throws away the earlier ties and an equal one joins them, so top ends with
      // the holders of the highest count, in entry order.
      if (count[m] > best) {
        best = count[m];
        top.assign(1, m);
      } else if (count[m] == best) {
        top.push_back(m);
      }
    }
    // Needs at least one living mosquito at a finite place, or top is empty and there is nothing
    // to index. One number is drawn even when there is a single candidate, which matters when the
    // random source is compared afterwards.
    Mosquito* pick = top[Random::Ins().Range(0, static_cast<int32_t>(top.size()))];
    target = Vec3(sum[pick].x / static_cast<float>(count[pick]), sum[pick].y / static_cast<float>(count[pick]), -3);
  }
};

float Area_Item_Test::Hit_Time(const std::string& clip) {
  const std::shared_ptr<const Animation_Clip> c = Animation_Library::Ins().Find(clip);
  if (!c) return -1;
  // Takes the first matching event in the clip's own order. The argument is text, so it is
  // compared with "0" and not with a number.
  for (const Animation_Clip::Event& e : c->events)
    if (e.name == "Do_Event" && e.argument == "0") return e.time;
  return -1;
}

// ---- the aim ----

TEST_F(Area_Item_Test, Aim_Counts_Neighbours_Plus_Two_And_Sums_As_The_Pairs_Fall) {
  // A mosquito to place, living unless the case says otherwise.
  struct Spot {
    Vec3 pos;
    bool alive = true;
  };
  // The slot is an index into the case's spots, not into the manager's list, which can be shifted
  // by a leading empty slot.
  struct Expect {
    int32_t slot;
    int32_t count;
    Vec2 sum;
  };
  // For the row at x = 0, 150 and 300, the middle one is entered by the first with its own 150,
  // adds 150 twice for itself and then 300: 750 over a count of 4, which is 187.5. The first gets
  // 0 + 0 + 150 with count 3, and the last 300 three times with count 3.
  struct Case {
    const char* name;
    std::vector<Spot> spots;  // a slot each; a dead one is on the field with hp 0
    bool empty_slot_first;
    std::vector<Expect> expected;
    Vec2 target;
  };
  // Firework at level 0: radius 180.
  const Case cases[] = {
      {"a lone mosquito: its own place twice, count 2",
       {{Vec3(30, -40, 0)}},
       false,
       {{0, 2, Vec2(60, -80)}},
       Vec2(30, -40)},
      {"a row: the middle one has the most neighbours and its sum skips its earliest neighbour",
       {{Vec3(0, 0, 0)}, {Vec3(150, 0, 0)}, {Vec3(300, 0, 0)}},
       false,
       {{0, 3, Vec2(150, 0)}, {1, 4, Vec2(750, 0)}, {2, 3, Vec2(900, 0)}},
       Vec2(187.5f, 0)},
      {"dead mosquitoes and empty slots count for nothing",
       {{Vec3(20, 10, 0)}, {Vec3(25, 10, 0), false}, {Vec3(120, 10, 0)}, {Vec3(-80, 10, 0)}},
       true,
       {{0, 4, Vec2(80, 40)}, {2, 3, Vec2(360, 30)}, {3, 3, Vec2(-240, 30)}},
       Vec2(20, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start_Battle({});
    Skill_Area* firework = Make_Item<Skill_Area>("Firework");
    ASSERT_EQ(firework->skill_power->Radius, 180);
    // Pushed before the mosquitoes so that the walk has to step over a null at the very start.
    if (c.empty_slot_first) gm->mosquito_list.push_back(nullptr);
    const size_t first = gm->mosquito_list.size();
    std::vector<Mosquito*> ms;
    for (const Spot& s : c.spots) {
      ms.push_back(Add_Mosquito(s.pos.x, s.pos.y));
      if (!s.alive) ms.back()->hp = 0;
    }
    // The sums depend on the order of the list, so each mosquito must have been given a slot of
    // its own behind the earlier ones.
    ASSERT_EQ(gm->mosquito_list.size(), first + c.spots.size());
    firework->Aim();
    // Comparing sizes as well shows that the dead mosquito has no entry, since the loop below
    // looks only at the expected ones.
    EXPECT_EQ(firework->count_dic.size(), c.expected.size());
    for (const Expect& e : c.expected) {
      Mosquito* m = ms[e.slot];
      ASSERT_EQ(firework->count_dic.count(m), 1u) << "slot " << e.slot;
      EXPECT_EQ(firework->count_dic.at(m), e.count) << "slot " << e.slot;
      EXPECT_FLOAT_EQ(firework->total_v2_dic.at(m).x, e.sum.x) << "slot " << e.slot;
      EXPECT_FLOAT_EQ(firework->total_v2_dic.at(m).y, e.sum.y) << "slot " << e.slot;
    }
    EXPECT_FLOAT_EQ(firework->target_pos.x, c.target.x);
    EXPECT_FLOAT_EQ(firework->target_pos.y, c.target.y);
    EXPECT_FLOAT_EQ(firework->target_pos.z, -3.0f);
  }
}

TEST_F(Area_Item_Test, Aim_On_Random_Crowds_Is_The_Pairwise_Walks_Aim_And_The_Built_In_Players_Densest_Group) {
  // Crowds from a lone one to a swarm, spread or bunched or a tight clump among spread ones (some
  // looked for among all later ones, some in the cells around them), on a lattice so that some stand
  // exactly a radius apart or on top of each other, with dead ones and empty slots among them, and once
  // one at no finite place.
  std::mt19937 crowd_random(2027);
  const auto draw = [&crowd_random](int32_t below) {
    return std::uniform_int_distribution<int32_t>(0, below - 1)(crowd_random);
  };
  const auto place = [&crowd_random](float spread) {
    return std::uniform_real_distribution<float>(-spread, spread)(crowd_random);
  };
  std::vector<Mosquito*> made;
  // Made once and reused for each crowd; the loop below moves them, sets their hp and puts them
  // back in the list by hand.
  for (int32_t i = 0; i < 90; ++i) made.push_back(Add_Mosquito(0, 0));
  for (const char* key : {"Firework", "Chili_Oil"}) {
    for (const int32_t level : {0, 9}) {
      // The level is set before the item is made, and r is then read from the item, so both aims
      // work with the radius of that level.
      Game_Data::Ins().Skill_Lv[key] = level;
      Skill_Area* item = Make_Item<Skill_Area>(key);
      const float r = static_cast<float>(item->skill_power->Radius);
      for (int32_t crowd = 0; crowd < 25; ++crowd) {
        SCOPED_TRACE(std::string(key) + " level " + std::to_string(level) + " crowd " + std::to_string(crowd));
        // With 90 mosquitoes draw(89) gives 0 to 88, so a crowd has 2 to 90 of them. The minimum
        // of 2 makes sure that index 1, the one flung away in the last crowd, exists.
        const int32_t size = 2 + draw(static_cast<int32_t>(made.size()) - 1);
        const float spread = crowd % 2 ? 100.0f : 600.0f;
        // In each third crowd places snap to half a radius. At radius 180 the step is 90, so two
        // steps apart is exactly the radius, and with a spread of 100 the places fall on -90, 0 or
        // 90 and many coincide.
        const float step = crowd % 3 ? 1.0f : r / 2;
        gm->init_pool();
        for (int32_t i = 0; i < size; ++i) {
          if (draw(8) == 0) gm->mosquito_list.push_back(nullptr);
          Mosquito* m = made[i];
          const float reach = crowd % 4 == 3 && i % 2 ? r / 2 : spread;
          m->node()->local_position =
              Vec3(step * std::round(place(reach) / step), step * std::round(place(reach) / step), 100);
          // Index 0 always stays alive and at a finite place, which gives Pairwise_Aim a candidate
          // to pick. About one in six of the others is dead.
          m->hp = draw(6) == 0 && i > 0 ? 0 : 100000;
          // One flung out of every finite place pairs with nothing, not even itself.
          if (crowd == 24 && i == 1) {
            m->node()->local_position.x = std::numeric_limits<float>::infinity();
            m->hp = 100000;
          }
          // Taken before the push, so the id equals the slot the mosquito is about to get, with
          // the null slots counted in.
          m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
          gm->mosquito_list.push_back(m);
        }
        Random::Ins().Seed(static_cast<uint64_t>(crowd));
        const Pairwise_Aim expected(gm->mosquito_list, r);
        // The number that follows the reference draw serves as a mark. If Aim used up more or
        // fewer numbers than the reference did, its own next number would differ.
        const int32_t draw_after = Random::Ins().Range(0, 1 << 30);
        Random::Ins().Seed(static_cast<uint64_t>(crowd));
        item->Aim();
        EXPECT_EQ(item->target_pos, expected.target);
        // Whole maps are compared, so an entry for a dead mosquito or for the one at infinity
        // would fail as surely as a wrong count.
        EXPECT_EQ(item->count_dic, expected.count);
        EXPECT_EQ(item->total_v2_dic, expected.sum);
        EXPECT_EQ(Random::Ins().Range(0, 1 << 30), draw_after) << "the tie was drawn with more or fewer numbers";

        // The built-in player's densest group: the most mosquitoes within the radius of one, itself included.
        std::vector<Vec2> seen;
        int32_t densest = 0;
        // A count is the number of other mosquitoes in reach plus 2, so count - 1 is the group
        // with the mosquito itself included: a lone one has count 2 and a group of 1. Entries come
        // in pointer order, which doesn't matter for a group's size.
        for (const auto& [m, count] : expected.count) {
          seen.push_back(m->node()->World_Position().xy());
          densest = std::max(densest, count - 1);
        }
        EXPECT_EQ(Crowd(seen, r).Largest_Group(), densest);
      }
    }
  }
}

TEST_F(Area_Item_Test, Equally_Crowded_Spots_Are_Drawn_At_Random_Among_All_Top_Counts) {
  Skill_Area* firework = Make_Item<Skill_Area>("Firework");
  // Two pairs far apart: all four mosquitoes count 3, and each aims at its own sum.
  Add_Mosquito(-200, -200);
  Add_Mosquito(-100, -200);
  Add_Mosquito(200, 200);
  Add_Mosquito(300, 200);
  // In each pair the first sums itself twice plus its neighbour, (-200 - 200 - 100) / 3 = -500 /
  // 3. The second was entered by the first and sums its own place three times, so it aims at
  // itself. That makes four distinct aims for four equal counts.
  const std::vector<Vec2> aims = {Vec2(-500.0f / 3, -200), Vec2(-100, -200), Vec2(700.0f / 3, 200), Vec2(300, 200)};
  std::vector<int32_t> picked(aims.size(), 0);
  for (int32_t i = 0; i < 200; ++i) {
    firework->Aim();
    bool known = false;
    for (size_t k = 0; k < aims.size(); ++k) {
      // The thirds aren't exact in floating point, hence the tolerance; the aims lie far enough
      // apart that one pick can't match two of them.
      if (std::abs(firework->target_pos.x - aims[k].x) < 1e-3f &&
          std::abs(firework->target_pos.y - aims[k].y) < 1e-3f) {
        ++picked[k];
        known = true;
      }
    }
    EXPECT_TRUE(known) << firework->target_pos.x << ", " << firework->target_pos.y;
  }
  // An even draw gives about 50 of 200 to each aim with a spread of about 6, so the limit of 20
  // leaves wide room for chance but fails if an aim is left out.
  for (size_t k = 0; k < aims.size(); ++k) EXPECT_GT(picked[k], 20) << "aim " << k << " is never or seldom drawn";

  // The draw comes from the seeded source: the same seed aims at the same spot.
  Random::Ins().Seed(7);
  firework->Aim();
  const Vec3 first = firework->target_pos;
  Random::Ins().Seed(7);
  firework->Aim();
  EXPECT_EQ(firework->target_pos, first);
}

TEST_F(Area_Item_Test, Empty_Field_Aims_At_A_Random_Spot_And_The_Dark_Aims_Only_At_What_Is_Lit) {
  Skill_Area* firework = Make_Item<Skill_Area>("Firework");
  // A dead mosquito in the list must be treated like an empty field, and not be aimed at.
  Add_Mosquito(0, 0)->hp = 0;  // nothing living
  for (int32_t i = 0; i < 50; ++i) {
    firework->Aim();
    const Vec3 p = firework->target_pos;
    EXPECT_GE(p.x, -200.0f);
    EXPECT_LT(p.x, 200.0f);
    EXPECT_GE(p.y, -300.0f);
    EXPECT_LT(p.y, 300.0f);
    // The random spot falls on whole numbers, with the upper bounds left out: x from -200 to 199
    // and y from -300 to 299.
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.y, std::floor(p.y));
    EXPECT_FLOAT_EQ(p.z, -3.0f);
  }

  Battle_Options blind;
  blind.blind = true;
  Start_Battle(blind);
  Node* body = Battle_Node()->Create_Child("Body");
  // The light is a circle of radius 150 around (0, 170). The random aim stays within 100 of its
  // centre on each axis, and the far corner of that square is about 141 away, so the aim is always
  // lit.
  body->local_position = Vec3(0, 170, 0);
  body->Add_Component<Circle_Collider>()->radius = 150;
  gm->collider = body->Get_Component<Circle_Collider>();
  // Starting a battle again calls for a new item, made here after the light is in place.
  firework = Make_Item<Skill_Area>("Firework");
  for (int32_t i = 0; i < 50; ++i) {
    firework->Aim();
    const Vec3 p = firework->target_pos;
    EXPECT_GE(p.x, -100.0f);
    EXPECT_LT(p.x, 100.0f);
    EXPECT_GE(p.y, 70.0f);
    EXPECT_LT(p.y, 270.0f);
  }
  // A crowd in the dark is not seen; the lone lit one is.
  Add_Mosquito(-250, -400);
  Add_Mosquito(-230, -400);
  Add_Mosquito(-240, -380);
  // This one is 50 from the centre of the light, while the three others are more than 600 away. If
  // they were seen, their higher counts would win the aim.
  Add_Mosquito(40, 200);
  firework->Aim();
  EXPECT_FLOAT_EQ(firework->target_pos.x, 40.0f);
  EXPECT_FLOAT_EQ(firework->target_pos.y, 200.0f);
  EXPECT_EQ(firework->count_dic.size(), 1u);
}

// ---- the hit at the effect's event 0 ----

TEST_F(Area_Item_Test, Area_Hit_Lands_At_Event_Zero_On_Whoever_Stands_In_The_Radius_Then) {
  // Held by reference because the effect is later expected to point at this very record, not at a
  // copy.
  const Rule::Skill_Data& record = Sys_Data::Ins().Skill.at("Firework");
  Skill_Area* firework = Make_Item<Skill_Area>("Firework");
  Mosquito* left = Add_Mosquito(-150, 0);
  Mosquito* middle = Add_Mosquito(0, 0);
  Mosquito* right = Add_Mosquito(150, 0);
  Mosquito* comer = Add_Mosquito(500, 0);
  firework->Do_Skill();
  // The middle one has both neighbours: 3 × its place + the right one's, over 4.
  EXPECT_FLOAT_EQ(firework->target_pos.x, 37.5f);
  EXPECT_FLOAT_EQ(firework->target_pos.y, 0.0f);

  // Taken before the field changes, while the effect just placed is the last one in the list.
  Effect* e = Last_Effect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ani->current_state(), "Effect_Firework");
  EXPECT_EQ(e->skill_data, &record);
  const Node* en = e->node();
  EXPECT_EQ(en->local_position, Vec3(37.5f, 0, -3));
  EXPECT_EQ(en->local_scale, Vec3(100, 100, 1)) << "Effect_Scale 2 × 50, no auto scale";
  EXPECT_EQ(en->layer, Engine_Values::LAYER_BREAK_DARK);
  EXPECT_GE(en->local_euler.z, 0.0f);
  EXPECT_LT(en->local_euler.z, 360.0f);
  for (const Mosquito* m : {left, middle, right, comer}) EXPECT_FALSE(Was_Hit(m)) << "nothing lands before the event";

  // While the effect plays the field moves on.
  middle->node()->local_position = Vec3(37.5f, 300, 0);  // flies out
  comer->node()->local_position = Vec3(100, 50, 0);      // flies in
  Mosquito* held = Add_Mosquito(0, -100);                // arrived meanwhile, held by the vacuum
  held->stop_move_tag = 1;
  Mosquito* dodger = Add_Mosquito(60, 20);
  // Stands about 30 from the aim, so its dodging state is the sole reason for it to be spared.
  dodger->mosquito_state = Define::Mosquito_State::Dodge;

  Advance_To_Hit(e, false);
  for (const Mosquito* m : {left, middle, right, comer, held}) EXPECT_FALSE(Was_Hit(m)) << "still before the event";
  Advance_To_Hit(e, true);
  EXPECT_TRUE(Was_Hit(right));
  EXPECT_TRUE(Was_Hit(comer)) << "flew into the radius before the hit";
  EXPECT_TRUE(Was_Hit(held)) << "the vacuum does not shield from an area hit";
  EXPECT_FALSE(Was_Hit(middle)) << "flew out of the radius before the hit";
  EXPECT_FALSE(Was_Hit(left)) << "187.5 from the aim, beyond 180";
  EXPECT_FALSE(Was_Hit(dodger));

  // The hp is kept after the first hit, so a second one while the clip runs out would show as a
  // further loss.
  const float right_hp = right->hp;
  e->ani->Advance(1.0f);  // to the end: the hit never repeats
  EXPECT_FLOAT_EQ(right->hp, right_hp);
  EXPECT_EQ(e->in_list_id, -1) << "the effect went back to its pool";
}

TEST_F(Area_Item_Test, Auto_Scale_Sizes_The_Effect_By_Whole_200s_Of_Radius_And_The_Hit_Keeps_The_Radius) {
  // The scale is 2 × 50 = 100 times the whole 200s in the radius for the chili oil: 150 gives 0,
  // 200 gives 100 and 450 gives 200. The firework has no auto scale and stays at 100 with a radius
  // of 450.
  struct Case {
    const char* item;
    int32_t radius;
    float scale;
  };
  // Both have Effect_Scale 2; only the chili oil grows with its radius.
  const Case cases[] = {
      {"Chili_Oil", 150, 0}, {"Chili_Oil", 200, 100}, {"Chili_Oil", 450, 200}, {"Firework", 450, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " radius " + std::to_string(c.radius));
    Start_Battle({});
    // Changes the shared rules record itself, and does so before the item is made from it.
    Sys_Data::Ins().Skill.at(c.item).Level_Power[0].Radius = c.radius;
    Skill_Area* item = Make_Item<Skill_Area>(c.item);
    // A single mosquito at the origin pins the aim to (0, 0), so the distances below are measured
    // from there.
    Add_Mosquito(0, 0);
    item->Do_Skill();
    Effect* e = Last_Effect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->node()->local_scale, Vec3(c.scale, c.scale, 1));
    const float r = static_cast<float>(c.radius);
    // Both are added after Do_Skill so that they can't pull the aim. One is 5 inside and the other
    // 5 outside the radius, which shows that the reach follows the radius even where the effect's
    // scale is 0.
    Mosquito* inside = Add_Mosquito(0, r - 5);
    Mosquito* outside = Add_Mosquito(r + 5, 0);
    Advance_To_Hit(e, true);
    EXPECT_TRUE(Was_Hit(inside));
    EXPECT_FALSE(Was_Hit(outside));
    if (std::string(c.item) == "Chili_Oil") {
      EXPECT_EQ(inside->Poison_Buff.count("Chili_Oil"), 1u) << "the splash poisons";
    }
  }
}

// ---- screen-wide items ----

TEST_F(Area_Item_Test, Screen_Wide_Item_Without_Effect_Acts_At_Once_On_All_But_Dodgers) {
  // What each item is expected to do to a mosquito it reaches. The two flags are opposites in the
  // cases, so each item is also checked for not having the other's effect.
  struct Case {
    const char* item;
    bool slowed, dispelled;
  };
  // Neither has an effect clip nor damage: the scent bag drives off, the dry ice slows.
  for (const Case& c : {Case{"Scent_Bag", false, true}, Case{"Dry_Ice", true, false}}) {
    SCOPED_TRACE(c.item);
    Start_Battle({});
    Skill_All* item = Make_Item<Skill_All>(c.item);
    // Without a clip there is no event to wait for, which is what makes the item act within
    // Do_Skill.
    ASSERT_TRUE(item->skill_data->Effect_Name.empty());
    Mosquito* near = Add_Mosquito(0, 100, 90);
    Mosquito* far = Add_Mosquito(-300, 500, 0);
    // One that is still arriving counts as a target too; only the dodging and the dead are passed
    // over.
    far->mosquito_state = Define::Mosquito_State::Come;
    Mosquito* dodger = Add_Mosquito(200, 0, 40);
    dodger->mosquito_state = Define::Mosquito_State::Dodge;
    Mosquito* dead = Add_Mosquito(100, 0, 40);
    dead->hp = 0;
    item->Do_Skill();
    EXPECT_EQ(Last_Effect(), nullptr) << "no clip to wait for";
    for (Mosquito* m : {near, far}) {
      EXPECT_EQ(m->Slow_Buff.count(c.item), c.slowed ? 1u : 0u);
      EXPECT_EQ(m->mosquito_state == Define::Mosquito_State::Leave, c.dispelled);
    }
    EXPECT_TRUE(dodger->Slow_Buff.empty());
    EXPECT_EQ(dodger->mosquito_state, Define::Mosquito_State::Dodge);
    EXPECT_TRUE(dead->Slow_Buff.empty());
  }
}

TEST_F(Area_Item_Test, Gas_Tank_Hits_Everyone_At_Its_Bottom_Effects_Event_Dodgers_Included) {
  const Rule::Skill_Data& record = Sys_Data::Ins().Skill.at("Gas_Tank");
  // This flag sets the item apart from the other screen-wide ones here: dodgers are hit as well.
  ASSERT_TRUE(record.Is_Always_Hit);
  Skill_All* gas = Make_Item<Skill_All>("Gas_Tank");
  // The effect takes its place from this node, so the node must exist before the item is used. Its
  // y of -568 shows up again in the effect's position, with z at 500.
  gm->effect_trans = Battle_Node()->Create_Child("Bottom");
  gm->effect_trans->local_position = Vec3(0, -568, 0);
  Mosquito* near = Add_Mosquito(0, 100, 90);
  Mosquito* far = Add_Mosquito(-300, 500, 0);
  far->mosquito_state = Define::Mosquito_State::Come;
  Mosquito* dodger = Add_Mosquito(200, 0, 40);
  dodger->mosquito_state = Define::Mosquito_State::Dodge;
  gas->Do_Skill();

  Effect* e = Last_Effect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ani->current_state(), "Effect_Gas_Tank");
  EXPECT_EQ(e->node()->local_position, Vec3(0, -568, 500));
  EXPECT_EQ(e->node()->local_scale, Vec3(150, 150, 1));
  EXPECT_EQ(e->node()->local_euler, Vec3());
  EXPECT_EQ(e->node()->layer, Engine_Values::LAYER_WORLD);
  Mosquito* late = Add_Mosquito(250, -300, 20);  // on the field by the time the gas hits
  Advance_To_Hit(e, false);
  for (const Mosquito* m : {near, far, dodger, late}) EXPECT_FALSE(Was_Hit(m));
  Advance_To_Hit(e, true);
  for (const Mosquito* m : {near, far, dodger, late}) {
    // The exact loss is checked, not just that there was one, so a mosquito hit twice would fail.
    EXPECT_FLOAT_EQ(m->max_hp - m->hp, 30.0f) << "level 0 damage, no armour on this kind";
    EXPECT_EQ(m->Poison_Buff.count("Gas_Tank"), 1u);
  }
}

TEST_F(Area_Item_Test, Items_Start_Their_Timed_Field_Effects_On_Use_And_Undo_Them_On_Time) {
  // Field values expected right after use. The neutral ones are 1 for the two factors, 0 for the
  // three counters and an empty map, and each item moves only its own away from them.
  struct Case {
    const char* item;
    float speed, attack;
    int32_t dispel, mad, awake;
    std::map<std::string, float> poison;
  };
  const Case cases[] = {
      {"Dry_Ice", 0.7f, 1, 0, 0, 0, {}},
      {"Scent_Bag", 1, 1, 1, 0, 0, {}},
      {"Gas_Tank", 1, 1.5f, 0, 1, 0, {{"Gas_Tank", 8.0f}}},
      {"Firework", 1, 1, 0, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Start_Battle({});
    const std::string& cls = Sys_Data::Ins().Skill.at(c.item).Class_Name;
    // The class named in the record decides which kind of item to make. The casts give both
    // branches the common type Skill*, since the two pointer types don't convert to each other.
    Skill* s = cls == "Skill_All" ? static_cast<Skill*>(Make_Item<Skill_All>(c.item))
                                  : static_cast<Skill*>(Make_Item<Skill_Area>(c.item));
    s->Do_Skill();
    EXPECT_FLOAT_EQ(gm->Speed_Factor, c.speed);
    EXPECT_FLOAT_EQ(gm->Attack_Factor, c.attack);
    EXPECT_EQ(gm->Dispel_Buff_Count, c.dispel);
    EXPECT_EQ(gm->Mad_Buff_Count, c.mad);
    EXPECT_EQ(gm->Awake_Buff_Count, c.awake);
    EXPECT_EQ(gm->Posion, c.poison);
    EXPECT_FLOAT_EQ(s->Buff_Timer, s->skill_power->Last_Time);
    // At 64 frames a second this is exactly the buff's length, so the values must be back to
    // neutral on the last of these frames and not one later.
    Frames({s}, static_cast<int32_t>(s->skill_power->Last_Time * 64));
    EXPECT_FLOAT_EQ(gm->Speed_Factor, 1.0f);
    EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.0f);
    EXPECT_EQ(gm->Dispel_Buff_Count, 0);
    EXPECT_EQ(gm->Mad_Buff_Count, 0);
    EXPECT_EQ(gm->Awake_Buff_Count, 0);
    EXPECT_TRUE(gm->Posion.empty());
  }
}

// ---- on the real battle screen ----

TEST_F(Area_Item_Test, Screen_Wide_Items_Start_Their_Full_Screen_Visuals) {
  // Set before the screen is loaded, because the battle builds its skills from this list. The
  // order fixes the indices used below: 1 for the scent bag, 2 for the dry ice, 3 for the gas
  // tank.
  Game_Data::Ins().Equip_List = {"Hand", "Scent_Bag", "Dry_Ice", "Gas_Tank", "Firework"};
  ASSERT_TRUE(Load_Battle_Screen());
  Step();
  // The loaded screen brings its own manager, so the fixture's pointer is renewed before anything
  // is read through it.
  gm = Game_Manager::Ins();
  ASSERT_NE(gm, nullptr);
  Particle_Manager* pm = Particle_Manager::Ins();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  ASSERT_NE(pm, nullptr);
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(pm->scent_bag.size(), 1u);
  ASSERT_EQ(pm->cold_wind.size(), 1u);
  Particle_System* scent = pm->scent_bag[0];
  Particle_System* cold = pm->cold_wind[0];
  EXPECT_FALSE(scent->Is_Alive());
  EXPECT_FALSE(cold->Is_Alive());
  ASSERT_EQ(gm->skill_list.size(), 5u);
  for (int32_t i = 1; i < 5; ++i) ASSERT_NE(gm->skill_list[i], nullptr) << i;

  gm->skill_list[1]->Do_Skill();
  EXPECT_TRUE(scent->Is_Playing());
  // Checked before the dry ice is used, so that neither item can start the other's shower
  // unnoticed. The gas animation gets the same check before the gas tank.
  EXPECT_FALSE(cold->Is_Playing());
  gm->skill_list[2]->Do_Skill();
  EXPECT_TRUE(cold->Is_Playing());
  EXPECT_NE(ui->gas_bomb_ani->current_state(), "Gas_Bomb");
  gm->skill_list[3]->Do_Skill();
  EXPECT_EQ(ui->gas_bomb_ani->current_state(), "Gas_Bomb");
  Step(30);
  EXPECT_GT(scent->particle_count(), 20u);
  EXPECT_GT(cold->particle_count(), 20u);
  // The showers are short and then clear away.
  Step(64 * 5);
  EXPECT_FALSE(scent->Is_Alive());
  EXPECT_FALSE(cold->Is_Alive());
}
}  // namespace

namespace {

// The strikes and showers as a person sees them (set BUZZOFF_SHOT_DIR to keep the pictures).
class Area_Item_Look_Test : public Area_Item_Test {
 protected:
  void SetUp() override {
    Area_Item_Test::SetUp();
    // The renderer opens after the base fixture is set up and closes before it is torn down, so it
    // never outlives what the base provides. The optional lets it start here and not when the test
    // object is built.
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Area_Item_Test::TearDown();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Area_Item_Look_Test, Strike_And_Showers_Show_Up_On_The_Battle_Screen) {
  Game_Data::Ins().Equip_List = {"Hand", "Firework", "Scent_Bag", "Dry_Ice", "Gas_Tank"};
  ASSERT_TRUE(Load_Battle_Screen());
  Step();
  gm = Game_Manager::Ins();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->skill_list.size(), 5u);
  // Freeze the field so only the items change the picture.
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("area_item_0_before");

  // The cast holds because the equip list above puts the firework, an area item, at index 1.
  auto* firework = static_cast<Skill_Area*>(gm->skill_list[1]);
  firework->Do_Skill();
  Effect* e = Last_Effect();
  ASSERT_NE(e, nullptr);
  // The clip is moved by hand, since the battle is paused and the picture should show the moment
  // of the blast.
  Advance_To_Hit(e, true);
  const Vec3 aim = firework->target_pos;
  const Screen_Shot strike = Screen_Shot::Take("area_item_1_firework");
  EXPECT_GT(Screen_Shot::Changed(before, strike, Vec2(aim.x, aim.y), Vec2(100, 100)), 0.3)
      << "the blast is plain to see";
  // Runs the blast to its end so that it is gone from the next picture, which is compared with the
  // empty field again.
  e->ani->Advance(1.0f);

  gm->skill_list[2]->Do_Skill();
  Step(48);
  const Screen_Shot scent = Screen_Shot::Take("area_item_2_scent_bag");
  EXPECT_GT(Screen_Shot::Changed(before, scent, Vec2(0, 0), Vec2(300, 500)), 0.05) << "petals over the field";

  gm->skill_list[3]->Do_Skill();
  Step(48);
  // From here each picture is compared with the one just before it, so the change measured is what
  // the newest item adds and not what is left of the earlier ones.
  const Screen_Shot cold = Screen_Shot::Take("area_item_3_cold_wind");
  EXPECT_GT(Screen_Shot::Changed(scent, cold, Vec2(0, 0), Vec2(300, 500)), 0.05) << "flakes across the field";

  gm->skill_list[4]->Do_Skill();
  Step(40);
  const Screen_Shot gas = Screen_Shot::Take("area_item_4_gas_tank");
  EXPECT_GT(Screen_Shot::Changed(cold, gas, Vec2(0, 0), Vec2(300, 500)), 0.5) << "the fog covers the screen";
}

}  // namespace
