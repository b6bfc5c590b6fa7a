// The battle items on a minimal battle (a manager without a HUD): stock, the use step and cool-downs,
// timed field effects and their icons, the slap's hit test, the point item's aim, player items, and
// the item buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Hand.h"
#include "battle/Skill_Point.h"
#include "battle/Skill_Registry.h"
#include "battle_ui/Buff_Element.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Prefab_Manager.h"
#include "services/assets/Texture_Manager.h"
#include "support/Battle_Fixture.h"

namespace {

class Skill_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    // A new game owns only the starter items; every item here has uses unless a test says otherwise.
    for (auto& [key, stored] : Game_Data::Ins().Skill_Storage) stored = 10;
    Start_Battle({});
  }

  void TearDown() override {
    EXPECT_EQ(errors.size(), expected_errors) << (errors.empty() ? "" : errors.front());
    Battle_Fixture::TearDown();
  }

  // The manager's set-up is never run: the items are made here, the frames stepped by hand.
  void Start_Battle(const Battle_Options& options) {
    gm = Make_Minimal_Battle(options);
    ASSERT_NE(gm, nullptr);
    real_time = 0;
  }

  // The effect placed last, checked against its clip, place, size and drawing layer.
  void Expect_Effect(const std::string& clip, const Vec3& pos, float scale, int layer, const Rule::Skill_Data* record) {
    ASSERT_FALSE(gm->effect_list.empty());
    const Effect* e = gm->effect_list.back();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ani->current_state(), clip);
    const Node* n = e->node();
    EXPECT_FLOAT_EQ(n->local_position.x, pos.x);
    EXPECT_FLOAT_EQ(n->local_position.y, pos.y);
    EXPECT_FLOAT_EQ(n->local_position.z, pos.z);
    EXPECT_FLOAT_EQ(n->local_scale.x, scale);
    EXPECT_FLOAT_EQ(n->local_scale.y, scale);
    EXPECT_FLOAT_EQ(n->local_scale.z, 1.0f);
    EXPECT_EQ(n->layer, layer);
    EXPECT_EQ(e->skill_data, record);
  }

  static int32_t& Storage(const std::string& key) { return Game_Data::Ins().Skill_Storage.at(key); }

  Game_Manager* gm = nullptr;
  size_t expected_errors = 0;
};

// ---- stock and the use step ----

TEST_F(Skill_Test, Stock_By_Battle_Kind_And_What_A_Use_Costs) {
  struct Case {
    const char* name;
    Battle_Options options;
    int32_t stored;
    float save_factor;
    int32_t start_stock;
    int32_t stock_after_use;
    int32_t stored_after_use;
  };
  Battle_Options tutorial;
  tutorial.tutorial = true;
  Battle_Options endless;
  endless.endless = true;
  const Case cases[] = {
      {"story, every use costs", {}, 12, 0, 12, 11, 11},
      {"story, the video bonus saves every use", {}, 12, 1, 12, 12, 12},
      {"tutorial: 16 uses, none spent", tutorial, 3, 0, 16, 16, 3},
      {"endless: at most 30 of 45 stored", endless, 45, 0, 30, 29, 44},
      {"endless: fewer than 30 stored", endless, 7, 0, 7, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start_Battle(c.options);
    Storage("Swatter") = c.stored;
    Skill* s = Make_Item("Swatter");
    EXPECT_EQ(s->equip_count, c.start_stock);
    EXPECT_EQ(s->equip_limit, c.start_stock);
    EXPECT_EQ(Storage("Swatter"), c.stored) << "setting up never touches the storage";
    gm->Skill_Save_Factor = c.save_factor;
    s->Do_Skill();
    EXPECT_EQ(s->equip_count, c.stock_after_use);
    EXPECT_EQ(Storage("Swatter"), c.stored_after_use);
  }
}

TEST_F(Skill_Test, Level_Picks_Its_Power_And_A_Bad_Level_Leaves_An_Unusable_Item) {
  Game_Data::Ins().Skill_Lv.at("Swatter") = 3;
  Skill* s = Make_Item("Swatter");
  EXPECT_EQ(s->skill_lv, 3);
  EXPECT_EQ(s->skill_power, &Sys_Data::Ins().Skill.at("Swatter").Level_Power[3]);

  Game_Data::Ins().Skill_Lv.at("Swatter") = 10;  // one past the last level
  Skill* bad = Make_Item("Swatter");
  EXPECT_EQ(bad->skill_power, nullptr);
  EXPECT_EQ(bad->equip_count, 0);
  EXPECT_FALSE(bad->Can_Use());
  expected_errors = 1;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Swatter"), std::string::npos) << errors[0];
  const int32_t stored = Storage("Swatter");
  bad->Do_Skill();
  EXPECT_EQ(Storage("Swatter"), stored);
}

TEST_F(Skill_Test, Cool_Down_Starts_On_Use_Blocks_And_Runs_Out) {
  Skill* s = Make_Item("Swatter");  // 2 s cool-down
  ASSERT_FLOAT_EQ(s->skill_data->Use_Delay, 2.0f);
  ASSERT_TRUE(s->Can_Use());
  s->Do_Skill();
  EXPECT_FLOAT_EQ(s->CD_Timer, 2.0f);
  const int32_t left = s->equip_count;
  s->Do_Skill();  // still cooling: nothing at all happens
  EXPECT_EQ(s->equip_count, left);
  EXPECT_FLOAT_EQ(s->CD_Timer, 2.0f);

  Frames({s}, 64);
  EXPECT_FLOAT_EQ(s->CD_Timer, 1.0f);
  EXPECT_FALSE(s->Can_Use());
  Frames({s}, 64);
  EXPECT_LE(s->CD_Timer, 0.0f);
  EXPECT_TRUE(s->Can_Use());

  s->equip_count = 0;
  EXPECT_FALSE(s->Can_Use()) << "no uses left";
}

TEST_F(Skill_Test, Cool_Down_Boosts_Speed_Up_Or_Slow_Down_Cool_Downs_But_Not_Their_Own_Effect_Time) {
  struct Case {
    const char* item;
    float factor;  // the running boost's cool-down factor
  };
  // Coffee speeds cool-downs up by 0.3; the mosquito net's -0.3 slows them.
  for (const Case& c : {Case{"Coffee", 1.3f}, Case{"Mosquito_Net", 0.7f}}) {
    SCOPED_TRACE(c.item);
    Start_Battle({});
    Skill* boost = Make_Item(c.item);
    Skill* swatter = Make_Item("Swatter");
    boost->Do_Skill();
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, c.factor);
    swatter->Do_Skill();
    Frames({boost, swatter}, 64);
    EXPECT_NEAR(swatter->CD_Timer, 2.0f - c.factor, 1e-4f);
    EXPECT_NEAR(boost->CD_Timer, boost->skill_data->Use_Delay - c.factor, 1e-4f);
    EXPECT_FLOAT_EQ(boost->Buff_Timer, boost->skill_power->Last_Time - 1.0f) << "the effect runs on frame time";

    const int32_t rest = static_cast<int32_t>(boost->skill_power->Last_Time * 64) - 64;
    Frames({boost, swatter}, rest - 1);
    EXPECT_GT(boost->Buff_Timer, 0.0f);
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, c.factor);
    Frames({boost, swatter}, 1);
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, 1.0f) << "undone exactly when the effect ends";
  }
}

TEST_F(Skill_Test, Reset_CD_Adds_Cool_Down_Back_Up_To_The_Items_Delay) {
  Skill* hand = Make_Item("Hand");            // no cool-down
  Skill* nunchucks = Make_Item("Nunchucks");  // 8 s
  Skill* swatter = Make_Item("Swatter");      // 2 s
  gm->skill_list = {hand, nunchucks, swatter, nullptr, nullptr};
  nunchucks->CD_Timer = 4;
  swatter->CD_Timer = 0.5f;
  gm->Reset_CD(1);
  EXPECT_FLOAT_EQ(hand->CD_Timer, 0.0f);
  EXPECT_FLOAT_EQ(nunchucks->CD_Timer, 5.0f);
  EXPECT_FLOAT_EQ(swatter->CD_Timer, 1.5f);
  gm->Reset_CD(5);
  EXPECT_FLOAT_EQ(hand->CD_Timer, 0.0f);
  EXPECT_FLOAT_EQ(nunchucks->CD_Timer, 8.0f);
  EXPECT_FLOAT_EQ(swatter->CD_Timer, 2.0f);
  EXPECT_FALSE(swatter->Can_Use());
}

TEST_F(Skill_Test, Refill_Gives_Back_The_Spent_Uses) {
  Battle_Options endless;
  endless.endless = true;
  Start_Battle(endless);
  Storage("Swatter") = 45;
  Skill* s = Make_Item("Swatter");
  for (int32_t i = 0; i < 12; ++i) {
    s->CD_Timer = 0;
    s->Do_Skill();
  }
  EXPECT_EQ(s->equip_count, 18);
  EXPECT_EQ(Storage("Swatter"), 33);
  EXPECT_EQ(s->Get_Refill_Count(), 12);
  s->Refill();
  EXPECT_EQ(s->equip_count, 30);
  EXPECT_EQ(Storage("Swatter"), 45);
}

// ---- timed field effects ----

// What one running effect changes on the manager, compared against a fresh battle's values.
struct Field {
  float speed = 1, tap = 1, cd = 1, attack = 1;
  int32_t dispel = 0, awake = 0, mad = 0;
  std::map<std::string, float> poison;
};

void Expect_Field(const Game_Manager* gm, const Field& f) {
  EXPECT_FLOAT_EQ(gm->Speed_Factor, f.speed);
  EXPECT_FLOAT_EQ(gm->Tap_Factor, f.tap);
  EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, f.cd);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, f.attack);
  EXPECT_EQ(gm->Dispel_Buff_Count, f.dispel);
  EXPECT_EQ(gm->Awake_Buff_Count, f.awake);
  EXPECT_EQ(gm->Mad_Buff_Count, f.mad);
  EXPECT_EQ(gm->Posion, f.poison);
}

TEST_F(Skill_Test, Each_Timed_Effect_Changes_The_Field_And_Its_End_Undoes_It) {
  struct Case {
    const char* item;
    Field running;
  };
  Field dry_ice, gas, scent, coffee, nunchucks, firework, plaster;
  dry_ice.speed = 0.7f;
  gas.poison = {{"Gas_Tank", 8.0f}};
  gas.mad = 1;
  gas.attack = 1.5f;
  scent.dispel = 1;
  coffee.awake = 1;
  coffee.cd = 1.3f;
  nunchucks.tap = 1.2f;
  firework.awake = 1;
  const Case cases[] = {{"Dry_Ice", dry_ice},     {"Gas_Tank", gas},      {"Scent_Bag", scent}, {"Coffee", coffee},
                        {"Nunchucks", nunchucks}, {"Firework", firework}, {"Plaster", plaster}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Start_Battle({});
    Skill* s = Make_Item(c.item);
    s->Buff_Start();
    Expect_Field(gm, c.running);
    const bool timed = s->skill_data->Is_Last_Effect;
    EXPECT_FLOAT_EQ(s->Buff_Timer, timed ? s->skill_power->Last_Time : 0.0f);
    Frames({s}, static_cast<int32_t>(s->skill_power->Last_Time * 64));
    EXPECT_LE(s->Buff_Timer, 0.0f);
    Expect_Field(gm, Field{});
  }
}

TEST_F(Skill_Test, Effects_Of_Different_Items_Count_Up_And_Down_And_An_Item_Never_Stacks_With_Itself) {
  Skill* coffee = Make_Item("Coffee");      // awake, 6 s
  Skill* firework = Make_Item("Firework");  // awake, 2 s
  Skill* dry_ice = Make_Item("Dry_Ice");    // slow 0.3, 5 s
  coffee->Buff_Start();
  firework->Buff_Start();
  EXPECT_EQ(gm->Awake_Buff_Count, 2);
  Frames({coffee, firework}, 2 * 64);
  EXPECT_EQ(gm->Awake_Buff_Count, 1);
  Frames({coffee, firework}, 4 * 64);
  EXPECT_EQ(gm->Awake_Buff_Count, 0);

  dry_ice->Buff_Start();
  Frames({dry_ice}, 3 * 64);
  dry_ice->Buff_Start();  // again while it runs: only its time restarts
  EXPECT_FLOAT_EQ(gm->Speed_Factor, 0.7f);
  EXPECT_FLOAT_EQ(dry_ice->Buff_Timer, 5.0f);
  Frames({dry_ice}, 5 * 64 - 1);
  EXPECT_FLOAT_EQ(gm->Speed_Factor, 0.7f);
  Frames({dry_ice}, 1);
  EXPECT_FLOAT_EQ(gm->Speed_Factor, 1.0f);

  // Madness of a commanding mosquito already raised the pace: the gas neither raises it again nor
  // lowers it when it ends.
  gm->Mad_Buff_Count = 1;
  gm->Attack_Factor = 1.5f;
  Skill* gas = Make_Item("Gas_Tank");
  gas->Buff_Start();
  EXPECT_EQ(gm->Mad_Buff_Count, 2);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
  gas->Buff_End();
  EXPECT_EQ(gm->Mad_Buff_Count, 1);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
}

TEST_F(Skill_Test, Second_Use_While_Running_Spends_A_Use_But_Slows_The_Field_Once) {
  Storage("Mosquito_Net") = 5;
  Skill* net = Make_Item("Mosquito_Net");
  net->Do_Skill();
  Frames({net}, 64);
  net->CD_Timer = 0;
  net->Do_Skill();
  EXPECT_EQ(net->equip_count, 3);
  EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, 0.7f);
  EXPECT_FLOAT_EQ(net->Buff_Timer, net->skill_power->Last_Time);
}

TEST_F(Skill_Test, Buff_Icon_Shows_The_Elapsed_Share_Restarts_On_Refresh_And_Goes_With_The_Effect) {
  ASSERT_NE(Add_Template("Prefabs/Texture_Manager"), nullptr);
  const Texture_Manager* tm = Texture_Manager::Ins();
  ASSERT_NE(tm, nullptr);
  Skill* dry_ice = Make_Item("Dry_Ice");  // 5 s
  dry_ice->Buff_Start();
  // Without the battle HUD no icon is made; give the item one from the HUD's template.
  ASSERT_EQ(dry_ice->buff_ele, nullptr);
  Node* icon_node = Add_Template("Prefabs/Buff_Element");
  ASSERT_NE(icon_node, nullptr);
  Buff_Element* icon = icon_node->Get_Component<Buff_Element>();
  ASSERT_NE(icon, nullptr);
  icon->Set_Skill(dry_ice);
  dry_ice->buff_ele = icon;
  EXPECT_EQ(icon->rank_img->sprite, tm->At(tm->Skill_Rank, 0));
  EXPECT_EQ(icon->icon_img->sprite, tm->Get_Skill_Icon("Dry_Ice"));
  EXPECT_NE(icon->icon_img->sprite, tm->Get_Skill_Icon(Texture_Manager::ITEM_FALLBACK));

  Frames({dry_ice}, 2 * 64);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 0.4f, 1e-5f);
  dry_ice->Buff_Start();  // refreshed
  Frames({dry_ice}, 1);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 1.0f / (64 * 5), 1e-5f);
  Frames({dry_ice}, 4 * 64);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 0.8f + 1.0f / (64 * 5), 1e-5f);
  Frames({dry_ice}, 64);
  EXPECT_EQ(dry_ice->buff_ele, nullptr);
  EXPECT_TRUE(icon_node->is_destroy_pending());
}

// ---- the slap ----

TEST_F(Skill_Test, Slap_Radius_Grows_With_Closeness_And_Size) {
  Rule::Monster_Data big = Sys_Data::Ins().Monster.at("Normal_1");
  big.Size = 200;
  struct Case {
    const char* name;
    float dis;
    const Rule::Monster_Data* kind;
    float radius;  // (dis × 0.7 + 30) × Size / 100
  };
  const Case cases[] = {
      {"far, size 100", 0, nullptr, 30},
      {"landed, size 100", 100, nullptr, 100},
      {"half way, size 100", 50, nullptr, 65},
      {"landed, size 200", 100, &big, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start_Battle({});
    Mosquito* m = Add_Mosquito(100, -40, c.dis, c.kind);
    EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(100 + c.radius, -40)), m) << "the edge counts";
    EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(100, -40 - c.radius + 0.01f)), m);
    EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(100 + c.radius + 0.05f, -40)), nullptr);
  }
}

TEST_F(Skill_Test, Slap_Hits_The_Closest_Mosquito_Under_The_Finger) {
  Mosquito* far = Add_Mosquito(0, 0, 20);
  Mosquito* near = Add_Mosquito(20, 0, 80);
  Mosquito* also_near = Add_Mosquito(-20, 0, 80);
  Mosquito* nearest_but_out = Add_Mosquito(400, 0, 100);
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), near) << "closest wins, earlier slot on a tie";
  near->hp = 0;
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), also_near) << "the dead are skipped";
  gm->mosquito_list[also_near->in_list_id] = nullptr;
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), far) << "empty slots are skipped";
  far->mosquito_state = Define::Mosquito_State::Dodge;
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(0, 0)), far) << "the hand does not skip dodging mosquitoes";
  EXPECT_EQ(Skill_Hand::Find_Hit(Vec2(400, 60)), nearest_but_out);
}

TEST_F(Skill_Test, Tap_Damage_Is_Strength_Times_The_Running_Boosts_Rounded_Half_To_Even) {
  struct Case {
    int32_t strength;
    float tap_factor;
    int32_t damage;
  };
  const Case cases[] = {{0, 1, 8}, {3, 1, 14}, {1, 1.25f, 12}, {3, 1.25f, 18}, {0, 1.2f, 10}};
  for (const Case& c : cases) {
    Game_Data::Ins().Strength_Lv = c.strength;
    gm->Tap_Factor = c.tap_factor;
    EXPECT_EQ(Skill_Hand::Tap_Damage(), c.damage) << "strength " << c.strength << ", factor " << c.tap_factor;
  }
  gm->Tap_Factor = 1;
  Game_Data::Ins().Strength_Lv = 0;
  Skill* nunchucks = Make_Item("Nunchucks");  // a 0.2 tap boost while it runs
  nunchucks->Buff_Start();
  EXPECT_EQ(Skill_Hand::Tap_Damage(), 10);
  nunchucks->Buff_End();
  EXPECT_EQ(Skill_Hand::Tap_Damage(), 8);
}

TEST_F(Skill_Test, Slap_Sounds_A_Hit_Or_The_Air_And_Never_Spends_Anything) {
  ASSERT_TRUE(Add_Audio({"Hit_Air", "Hand_Hit_1", "Hand_Hit_2", "SE_Swatter"}));
  Skill* hand = Make_Item("Hand");
  gm->skill_list = {hand, nullptr, nullptr, nullptr, nullptr};
  const int32_t stock = hand->equip_count;
  // Without the HUD the touch point is the field's centre.
  gm->Do_Skill(0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Hit_Air"});
  Add_Mosquito(10, 10, 60);
  std::vector<std::string> hits;
  for (int32_t i = 0; i < 20; ++i) {
    gm->Do_Skill(0);
    hits.push_back(Sounds().back());
  }
  EXPECT_EQ(Sounds().size(), 21u);
  for (const std::string& h : hits) EXPECT_TRUE(h == "Hand_Hit_1" || h == "Hand_Hit_2") << h;
  EXPECT_NE(std::count(hits.begin(), hits.end(), "Hand_Hit_1"), 0);
  EXPECT_NE(std::count(hits.begin(), hits.end(), "Hand_Hit_2"), 0);
  EXPECT_EQ(hand->equip_count, stock);
  EXPECT_FLOAT_EQ(hand->CD_Timer, 0.0f);
}

TEST_F(Skill_Test, Slap_Shows_Its_Effect_Where_It_Lands_And_Deals_Tap_Damage) {
  Game_Data::Ins().Strength_Lv = 1;
  Skill* hand = Make_Item("Hand");
  gm->skill_list = {hand, nullptr, nullptr, nullptr, nullptr};
  Mosquito* m = Add_Mosquito(10, -10, 60);
  gm->Do_Skill(0);
  EXPECT_FLOAT_EQ(m->max_hp - m->hp, 10.0f);
  EXPECT_TRUE(m->Slow_Buff.empty());
  // Size 68 at closeness 60, halved; in front of the mosquito, above the darkness.
  Expect_Effect("hand_attack", Vec3(10, -10, 140 - 3), 34, 9, nullptr);

  m->node()->local_position = Vec3(300, 300, 140);
  gm->Do_Skill(0);
  EXPECT_FLOAT_EQ(m->max_hp - m->hp, 10.0f) << "a miss";
  Expect_Effect("hit_air", Vec3(0, 0, 0), 50, 9, nullptr);
}

TEST_F(Skill_Test, Item_On_One_Mosquito_Adds_Its_Slow_Poison_Or_Dispel_Only_When_The_Hit_Lands) {
  Rule::Monster_Data always_dodges = Sys_Data::Ins().Monster.at("Normal_1");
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
    EXPECT_FLOAT_EQ(std::max(m->hp, 0.0f), c.hp_after);
    EXPECT_EQ(m->Slow_Buff.count(c.item), c.slowed ? 1u : 0u);
    EXPECT_EQ(m->Poison_Buff.count(c.item), c.poisoned ? 1u : 0u);
    EXPECT_EQ(m->mosquito_state == Define::Mosquito_State::Leave, c.dispelled);
  }
}

// ---- the point item ----

TEST_F(Skill_Test, Point_Item_Aims_At_The_Closest_Eligible_Mosquito) {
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

TEST_F(Skill_Test, Point_Item_In_The_Dark_Aims_Only_Inside_The_Light) {
  Battle_Options blind;
  blind.blind = true;
  Start_Battle(blind);
  Node* light = Battle_Node()->Create_Child("Light");
  light->local_position = Vec3(-100, 0, 0);
  light->Add_Component<Circle_Collider>()->radius = 80;
  Skill_Point* swatter = static_cast<Skill_Point*>(Make_Item("Swatter"));
  Mosquito* lit = Add_Mosquito(-120, 30, 30);
  Add_Mosquito(200, 0, 90);  // nearer to the sleeper, but in the dark
  EXPECT_EQ(swatter->Find_Target(), lit);
  lit->node()->local_position = Vec3(60, 0, 0);
  EXPECT_EQ(swatter->Find_Target(), nullptr);
}

TEST_F(Skill_Test, Point_Item_Without_A_Target_Is_Still_Spent) {
  ASSERT_TRUE(Add_Audio({"Hit_Air", "Hand_Hit_1", "Hand_Hit_2", "SE_Swatter"}));
  Skill* swatter = Make_Item("Swatter");
  Add_Mosquito(0, 0, 0);
  const int32_t stock = swatter->equip_count;
  swatter->Do_Skill();
  EXPECT_EQ(swatter->equip_count, stock - 1);
  EXPECT_FLOAT_EQ(swatter->CD_Timer, 2.0f);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"SE_Swatter"});
}

TEST_F(Skill_Test, Point_Item_Strikes_At_Once_Then_Shows_Its_Effect_On_The_Target) {
  const Rule::Skill_Data& record = Sys_Data::Ins().Skill.at("Swatter");
  Skill* swatter = Make_Item("Swatter");
  Add_Mosquito(-100, 0, 30);
  Mosquito* t = Add_Mosquito(50, -20, 70);
  swatter->Do_Skill();
  EXPECT_FLOAT_EQ(t->max_hp - t->hp, 20.0f);
  // Size 76 at closeness 70, × Effect_Scale 1.2, halved; the item rides along for shake and light.
  Expect_Effect("Effect_Swatter", Vec3(50, -20, 130 - 3), 76 * 1.2f * 0.5f, 0, &record);
  const float turn = gm->effect_list.back()->node()->local_euler.z;
  EXPECT_GE(turn, 0.0f);
  EXPECT_LT(turn, 360.0f);
}

TEST_F(Skill_Test, Point_Item_Without_A_Target_Shows_Its_Effect_At_A_Random_Spot) {
  Skill* swatter = Make_Item("Swatter");
  for (int32_t i = 0; i < 30; ++i) {
    swatter->CD_Timer = 0;
    swatter->Do_Skill();
    const Node* n = gm->effect_list.back()->node();
    EXPECT_GE(n->local_position.x, -200.0f);
    EXPECT_LT(n->local_position.x, 200.0f);
    EXPECT_GE(n->local_position.y, -300.0f);
    EXPECT_LT(n->local_position.y, 300.0f);
    EXPECT_FLOAT_EQ(n->local_position.z, -3.0f);
    // An integer size in [50, 100), × 1.2 × 0.5.
    EXPECT_GE(n->local_scale.x, 30.0f);
    EXPECT_LT(n->local_scale.x, 60.0f);
  }
}

// ---- player items ----

TEST_F(Skill_Test, Blood_Item_Restores_Up_To_The_Limit_Except_In_One_Blood) {
  struct Case {
    const char* name;
    bool one_blood;
    int32_t constitution;
    int32_t blood;
    int32_t after;
  };
  const Case cases[] = {
      {"restores one", false, 0, 5, 6},
      {"capped at 9", false, 0, 9, 9},
      {"cap raised by constitution", false, 2, 10, 11},
      {"cut back above the cap", false, 1, 12, 10},
      {"one blood: nothing", true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle_Options options;
    options.one_blood = c.one_blood;
    Start_Battle(options);
    Game_Data::Ins().Constitution_Lv = c.constitution;
    Skill* plaster = Make_Item("Plaster");
    gm->blood = c.blood;
    plaster->Do_Skill();
    EXPECT_EQ(gm->blood, c.after);
    EXPECT_FLOAT_EQ(plaster->CD_Timer, 25.0f);
    EXPECT_FALSE(gm->is_shield_building);
  }
}

TEST_F(Skill_Test, Shield_Item_Starts_Building_Its_Shield_Also_In_One_Blood) {
  for (const bool one_blood : {false, true}) {
    SCOPED_TRACE(one_blood ? "one blood" : "story");
    Battle_Options options;
    options.one_blood = one_blood;
    Start_Battle(options);
    gm->blood = 1;
    Skill* closestool = Make_Item("Closestool");
    closestool->Do_Skill();
    EXPECT_TRUE(gm->is_shield_building);
    EXPECT_EQ(gm->shield_skill, closestool->skill_data);
    EXPECT_EQ(gm->shield_power, closestool->skill_power);
    EXPECT_FLOAT_EQ(gm->shield_building_timer, closestool->skill_power->Shield_Prepair_Time);
    EXPECT_EQ(gm->blood, 1);
  }
}

// ---- item buttons ----

TEST_F(Skill_Test, Item_Button_Shows_Its_Item_Uses_And_Cool_Down_Cover) {
  ASSERT_NE(Add_Template("Prefabs/Texture_Manager"), nullptr);
  const Texture_Manager* tm = Texture_Manager::Ins();
  Storage("Swatter") = 3;
  Skill* swatter = Make_Item("Swatter");
  gm->skill_list = {Make_Item("Hand"), swatter, nullptr, nullptr, nullptr};

  auto make_button = [this](int32_t id) {
    Node* n = Battle_Node()->Create_Child("Btn_" + std::to_string(id));
    Skill_Btn* b = n->Add_Component<Skill_Btn>();
    b->skill_id = id;
    b->cover = n->Create_Child("Cover")->Add_Component<Image>();
    b->rank = n->Create_Child("Rank")->Add_Component<Image>();
    b->icon = n->Create_Child("Icon")->Add_Component<Image>();
    b->amount_txt = n->Create_Child("Amount")->Add_Component<Text>();
    return b;
  };
  Skill_Btn* empty = make_button(2);
  Skill_Btn* btn = make_button(1);
  empty->Init();
  btn->Init();
  EXPECT_FALSE(empty->node()->active_self()) << "a slot without an item hides its button";
  ASSERT_TRUE(btn->node()->active_self());
  EXPECT_EQ(btn->skill, swatter);
  EXPECT_EQ(btn->skill_key, "Swatter");
  EXPECT_EQ(btn->rank->sprite, tm->At(tm->Skill_Rank, 0));
  EXPECT_EQ(btn->icon->sprite, tm->Get_Skill_Icon("Swatter"));
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.0f);

  btn->Click();
  btn->Update();
  EXPECT_EQ(btn->amount_txt->text(), "2");
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 1.0f) << "full right after use";
  Frames({swatter}, 32);
  btn->Update();
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.75f);
  Frames({swatter}, 64);
  btn->Update();
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.25f);
  Frames({swatter}, 32);
  btn->Update();
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.0f);

  for (int32_t i = 0; i < 2; ++i) {
    swatter->CD_Timer = 0;
    btn->Click();
  }
  swatter->CD_Timer = 0;
  btn->Update();
  EXPECT_EQ(btn->amount_txt->text(), "0");
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 1.0f) << "used up: fully covered";
  btn->Click();
  EXPECT_EQ(swatter->equip_count, 0);

  Skill_Btn* again = make_button(1);
  again->Init();
  EXPECT_FLOAT_EQ(again->cover->fill_amount(), 1.0f) << "set up covered when nothing is left";
}

TEST_F(Skill_Test, Every_Item_Class_Of_The_Table_Can_Be_Made) {
  for (const auto& [key, sd] : Sys_Data::Ins().Skill) {
    if (key == "NoUse") continue;
    EXPECT_NE(Skill_Registry::Ins().Make(sd.Class_Name), nullptr) << key << ": " << sd.Class_Name;
  }
}

// ---- on the battle screen ----

class Skill_Screen_Test : public Battle_Fixture {
 protected:
  // The battle screen with these items equipped, set up and running.
  Game_Manager* Start_Screen(const std::vector<std::string>& equip) {
    Game_Data::Ins().Equip_List = equip;
    for (const std::string& key : equip)
      if (key != "NoUse") Game_Data::Ins().Skill_Storage.at(key) = 5;
    EXPECT_TRUE(Load_Battle_Screen());
    Step();
    Game_Manager* gm = Game_Manager::Ins();
    EXPECT_TRUE(gm && gm->is_game_start);
    return gm;
  }

  static Node* Buff_Row() { return Game_UI_Root::Ins()->buff_container->node(); }
};

TEST_F(Skill_Screen_Test, Buttons_Show_The_Equipped_Items_And_A_Timed_Item_Puts_Its_Icon_In_The_Row) {
  Game_Manager* gm = Start_Screen({"Hand", "Nunchucks", "NoUse", "Swatter", "NoUse"});
  ASSERT_NE(gm, nullptr);
  const std::vector<Skill_Btn*>& btns = Game_UI_Root::Ins()->btn_list;
  ASSERT_EQ(btns.size(), 5u);
  EXPECT_TRUE(btns[1]->node()->active_self());
  EXPECT_FALSE(btns[2]->node()->active_self());
  EXPECT_TRUE(btns[3]->node()->active_self());
  EXPECT_FALSE(btns[4]->node()->active_self());
  EXPECT_EQ(btns[1]->skill_key, "Nunchucks");
  EXPECT_EQ(btns[1]->icon->sprite, Texture_Manager::Ins()->Get_Skill_Icon("Nunchucks"));
  EXPECT_EQ(btns[3]->amount_txt->text(), "5");

  Skill* nunchucks = gm->skill_list[1];
  btns[1]->Click();
  ASSERT_EQ(Buff_Row()->Child_Count(), 1u);
  Buff_Element* icon = Buff_Row()->Child(0)->Get_Component<Buff_Element>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->skill, nunchucks);
  EXPECT_EQ(nunchucks->buff_ele, icon);
  EXPECT_EQ(icon->icon_img->sprite, Texture_Manager::Ins()->Get_Skill_Icon("Nunchucks"));
  Step(2 * 64);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 0.4f, 1e-5f);  // 2 of its 5 s
  EXPECT_EQ(btns[1]->amount_txt->text(), "4");
  EXPECT_NEAR(btns[1]->cover->fill_amount(), 6.0f / 8.0f, 1e-5f);  // 6 of its 8 s cool-down left

  nunchucks->CD_Timer = 0;
  btns[1]->Click();  // again while it runs: the same icon starts over
  Step();
  EXPECT_EQ(Buff_Row()->Child_Count(), 1u);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 1.0f / (64 * 5), 1e-5f);
  Step(5 * 64);
  EXPECT_EQ(nunchucks->buff_ele, nullptr);
  EXPECT_EQ(Buff_Row()->Child_Count(), 0u);
  EXPECT_FLOAT_EQ(gm->Tap_Factor, 1.0f);
}

TEST_F(Skill_Screen_Test, A_Touch_On_The_Field_Slaps_Where_It_Lands) {
  Game_Manager* gm = Start_Screen({"Hand", "NoUse", "NoUse", "NoUse", "NoUse"});
  ASSERT_NE(gm, nullptr);
  // An empty field, so the slap meets the air where the finger came down.
  for (Mosquito*& m : gm->mosquito_list) m = nullptr;
  gm->create_timer = 1000;
  const size_t before = gm->effect_list.size();
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, Vec2(40, -120), 0});
  Step();
  ASSERT_EQ(gm->effect_list.size(), before + 1);
  const Effect* e = gm->effect_list.back();
  EXPECT_EQ(e->ani->current_state(), "hit_air");
  const Vec2 at = Game_UI_Root::Ins()->Get_Click_Pos();
  EXPECT_FLOAT_EQ(e->node()->local_position.x, at.x);
  EXPECT_FLOAT_EQ(e->node()->local_position.y, at.y);
}

}  // namespace
