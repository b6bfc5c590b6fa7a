// The vacuum cleaner on a minimal battle (a manager without a HUD, its mouth placed by hand): the
// roll-in delay, which mosquitoes it takes and how many, how fast it drags them, the swallow and its
// kill accounting, and letting go when the run ends; then its machine on the battle screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill_Swallow.h"
#include "battle_ui/Buff_Element.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/audio/Audio_Clip.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/core/Rect.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Prefab_Manager.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

using State = Define::Mosquito_State;

constexpr const char* VACUUM = "Vacuum_Cleaner";
// Frames of the roll-in: the run starts on the last of them.
constexpr int32_t START_FRAMES = static_cast<int32_t>(Skill_Swallow::START_DELAY / Battle_Fixture::DT);

class Vacuum_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Use_Reference_Areas();
    Game_Data::Ins().Skill_Storage.at(VACUUM) = 10;
    Start_Battle();
  }

  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    Battle_Fixture::TearDown();
  }

  // A fresh battle with the vacuum at this level index, its mouth at MOUTH.
  void Start_Battle(int32_t level = 0) {
    gm = Make_Minimal_Battle();
    ASSERT_NE(gm, nullptr);
    Node* mouth = Battle_Node()->Add_Child(std::make_unique<Node>("Mouth"));
    mouth->local_position = Vec3(MOUTH, 0);
    gm->vacuum_trans = mouth;
    Game_Data::Ins().Skill_Lv.at(VACUUM) = level;
    vacuum = Make_Item<Skill_Swallow>(VACUUM);
    ASSERT_NE(vacuum, nullptr);
    ASSERT_NE(vacuum->skill_power, nullptr);
  }

  float Power() const { return vacuum->skill_power->Special_Ability; }

  // A mosquito as the manager spawns one, then put at a place and closeness with these hit points.
  Mosquito* Spawn(Vec2 pos, float hp, float dis = 50, const std::string& kind = "Normal_1") {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj("Prefabs/Mosquito");
    EXPECT_NE(made, nullptr);
    if (!made) return nullptr;
    Node* n = Battle_Node()->Add_Child(std::move(made));
    Mosquito* m = n->Get_Component<Mosquito>();
    m->Do_Add(Sys_Data::Ins().Stage.at("1"), kind, 1, pos);
    n->local_position = Vec3(pos, 200 - dis);
    m->hp = hp;
    m->dis = dis;
    m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
    gm->mosquito_list.push_back(m);
    ++gm->total_alive;
    return m;
  }

  // Back from the pool as a new mosquito in a free slot, the way the manager reuses a dead one.
  void Respawn(Mosquito* m, Vec2 pos, float hp) {
    m->node()->Set_Active(true);
    m->Do_Add(Sys_Data::Ins().Stage.at("1"), "Normal_1", 1, pos);
    m->node()->local_position = Vec3(pos, 150);
    m->hp = hp;
    m->dis = 50;
    m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
    gm->mosquito_list.push_back(m);
  }

  // One running frame of the battle loop as far as the vacuum sees it.
  void Frame() {
    Advance_Clock();
    Timer_Service::Ins().Advance(DT);
    Tween_Engine::Ins().Advance(DT);
    vacuum->Do_Update();
  }
  void Frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Frame();
  }
  // Uses the vacuum and waits out its roll-in; the run's first frame (a pick and a pull) has run.
  void Use_And_Start() {
    ASSERT_TRUE(vacuum->Can_Use());
    vacuum->Do_Skill();
    Frames(START_FRAMES);
    ASSERT_GT(vacuum->Buff_Timer, 0);
  }

  static Vec2 Pos(const Mosquito* m) { return m->node()->World_Position().xy(); }
  bool Held(const Mosquito* m) const { return std::ranges::find(vacuum->target_list, m) != vacuum->target_list.end(); }

  static constexpr Vec2 MOUTH{0, -300};
  Game_Manager* gm = nullptr;
  Skill_Swallow* vacuum = nullptr;
};

TEST_F(Vacuum_Test, Nothing_Is_Pulled_During_The_Roll_In) {
  Mosquito* m = Spawn(Vec2(0, 300), 5);
  const Vec2 start = Pos(m);
  vacuum->Do_Skill();
  EXPECT_EQ(vacuum->equip_count, 9);
  Frames(START_FRAMES - 1);
  EXPECT_LE(vacuum->Buff_Timer, 0);
  EXPECT_TRUE(vacuum->target_list.empty());
  EXPECT_EQ(m->stop_move_tag, 0);
  EXPECT_EQ(Pos(m), start);

  Frame();  // 0.5 s after the use
  EXPECT_FLOAT_EQ(vacuum->Buff_Timer, vacuum->skill_power->Last_Time - DT);
  EXPECT_TRUE(Held(m));
  EXPECT_EQ(m->stop_move_tag, 1);
  EXPECT_LT(Pos(m).y, start.y);
}

TEST_F(Vacuum_Test, Takes_Only_Weak_Free_Mosquitoes_Close_Enough_And_Not_Biting_Or_Bursting) {
  struct Case {
    const char* name;
    float hp_share;  // of the vacuum power
    float dis;
    State state;
    int32_t holds;
    bool taken;
  };
  const Case cases[] = {
      {"weak and close enough", 0.5f, 50, State::Come, 0, true},
      {"hp equal to the power", 1.0f, 50, State::Come, 0, false},
      {"hp just below the power", 0.999f, 50, State::Come, 0, true},
      {"closeness 30", 0.5f, 30, State::Come, 0, false},
      {"closeness just above 30", 0.5f, 30.5f, State::Come, 0, true},
      {"biting", 0.5f, 100, State::Bite, 0, false},
      {"bursting in fury", 0.5f, 50, State::Fury, 0, false},
      {"already held", 0.5f, 50, State::Come, 1, false},
      {"hovering", 0.5f, 50, State::Hung, 0, true},
      {"leaving", 0.5f, 50, State::Leave, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start_Battle();
    Mosquito* m = Spawn(Vec2(100, 300), Power() * c.hp_share, c.dis);
    m->mosquito_state = c.state;
    m->stop_move_tag = c.holds;
    Use_And_Start();
    EXPECT_EQ(Held(m), c.taken);
    EXPECT_EQ(m->stop_move_tag, c.holds + (c.taken ? 1 : 0));
  }
}

TEST_F(Vacuum_Test, A_Drinking_Mosquito_Is_Taken_Off_Its_Landing) {
  Mosquito* m = Spawn(Vec2(0, 200), 5, 100);
  m->mosquito_state = State::Drink;
  Use_And_Start();
  EXPECT_TRUE(Held(m));
  EXPECT_EQ(m->mosquito_state, State::Leave);
}

TEST_F(Vacuum_Test, Takes_The_One_Nearest_The_Mouth_And_The_Earliest_On_A_Tie) {
  Spawn(Vec2(0, 400), 5);
  Mosquito* left = Spawn(Vec2(-200, -300), 5);
  Mosquito* right = Spawn(Vec2(200, -300), 5);  // as near as the left one
  Spawn(Vec2(0, 100), 5);
  Mosquito* nearest_but_strong = Spawn(Vec2(0, -250), Power());
  Use_And_Start();
  ASSERT_EQ(vacuum->target_list.size(), 1u);  // level 0 holds one
  EXPECT_EQ(vacuum->target_list[0], left);
  EXPECT_FALSE(Held(right));
  EXPECT_FALSE(Held(nearest_but_strong));
}

TEST_F(Vacuum_Test, Holds_Up_To_Its_Count_Taking_One_A_Frame_And_Refills_After_A_Swallow) {
  Start_Battle(5);
  ASSERT_FLOAT_EQ(vacuum->skill_power->Special_Ability_2, 3.0f);
  // Weak enough to be pulled slowly: far from the mouth, at a factor just above 1.
  std::vector<Mosquito*> weak;
  for (int32_t i = 0; i < 5; ++i) weak.push_back(Spawn(Vec2(-400 + 200.0f * i, 2000 + 100.0f * i), Power() - 1));
  Use_And_Start();
  EXPECT_EQ(vacuum->target_list.size(), 1u);
  Frame();
  EXPECT_EQ(vacuum->target_list.size(), 2u);
  Frame();
  EXPECT_EQ(vacuum->target_list.size(), 3u);
  Frame();
  EXPECT_EQ(vacuum->target_list.size(), 3u);
  EXPECT_EQ(vacuum->target_list, (std::vector<Mosquito*>{weak[0], weak[1], weak[2]}));

  // The second one reaches the mouth: swallowed, but listed until the next frame's clean-up.
  weak[1]->node()->Set_World_Position(Vec3(MOUTH + Vec2(0, 1), 0));
  Frame();
  EXPECT_LE(weak[1]->hp, 0);
  EXPECT_EQ(vacuum->target_list.size(), 3u);
  EXPECT_FALSE(Held(weak[3]));
  Frame();
  EXPECT_EQ(vacuum->target_list, (std::vector<Mosquito*>{weak[0], weak[2], weak[3]}));
}

TEST_F(Vacuum_Test, A_Held_Mosquito_Killed_By_Something_Else_Is_Dropped_And_Replaced) {
  Mosquito* first = Spawn(Vec2(0, 2000), 5);
  Mosquito* second = Spawn(Vec2(0, 2100), 5);
  Use_And_Start();
  ASSERT_EQ(vacuum->target_list, std::vector<Mosquito*>{first});
  first->Lose_Hp(100, "Swatter", false);
  ASSERT_LE(first->hp, 0);
  Frame();
  EXPECT_EQ(vacuum->target_list, std::vector<Mosquito*>{second});
}

TEST_F(Vacuum_Test, Weaker_Mosquitoes_Come_Faster_Up_To_Three_Times) {
  ASSERT_FLOAT_EQ(Power(), 30.0f);
  struct Case {
    float hp;
    float dis;
    float factor;
  };
  const Case cases[] = {
      {29.9f, 50, 30 / 29.9f},  // just below the power: just above 1
      {15, 90, 2},
      {10, 40, 3},  // a third of the power
      {1, 60, 3},   // capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    Start_Battle();
    Mosquito* m = Spawn(Vec2(300, 700), c.hp, c.dis);
    const Vec2 before = Pos(m);
    const float z = m->node()->World_Position().z;
    Use_And_Start();  // its first pull
    const Vec2 moved = Pos(m) - before;
    EXPECT_NEAR(moved.Length(), c.factor * DT * Define::VACUUM_DRAG_SPEED, 1e-3f);
    // Straight at the mouth, at the same depth.
    const Vec2 towards = (MOUTH - before).Normalized();
    EXPECT_NEAR(Vec2::Dot(moved.Normalized(), towards), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m->node()->World_Position().z, z);
    const float c_step = c.factor * DT * Define::VACUUM_DRAG_DIS_SPEED;
    EXPECT_NEAR(m->dis, c.dis < 75 ? c.dis + c_step : c.dis - c_step, 1e-4f);
  }
}

TEST_F(Vacuum_Test, Closeness_Settles_At_75) {
  Mosquito* m = Spawn(Vec2(0, 3000), 10, 74);  // 2.34 closeness a frame at factor 3
  Use_And_Start();
  EXPECT_FLOAT_EQ(m->dis, 75.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(m->dis, 75.0f);
}

TEST_F(Vacuum_Test, A_Swallow_Is_A_Kill_By_The_Vacuum_Without_A_Death_Effect) {
  ASSERT_TRUE(Add_Audio({"Vacuum", "Vacuum_Kill", "SE_Vacuum_Cleaner", "Mosquito_Die"}));
  Game_Data& data = Game_Data::Ins();
  const int32_t by_vacuum = data.Achieve_Kill_By_Skill.at(VACUUM);
  const int32_t by_kind = data.Achieve_Kill_Type["Normal_1"];
  // 3000 units a second at factor 3: 200 units take five frames.
  Mosquito* m = Spawn(MOUTH + Vec2(0, 200), 5);
  const size_t slot = static_cast<size_t>(m->in_list_id);
  Use_And_Start();
  Frames(3);
  EXPECT_GT(m->hp, 0);
  Frame();
  EXPECT_EQ(m->hp, 0);
  EXPECT_EQ(gm->kills_count, 1);
  EXPECT_EQ(gm->kill_reward, m->mosquito_data->Score);
  EXPECT_EQ(data.Achieve_Kill_By_Skill.at(VACUUM), by_vacuum + 1);
  EXPECT_EQ(data.Achieve_Kill_Type["Normal_1"], by_kind + 1);
  EXPECT_EQ(gm->mosquito_list[slot], nullptr);
  EXPECT_EQ(m->in_list_id, -1);
  EXPECT_FALSE(m->node()->active_self());
  EXPECT_TRUE(gm->effect_list.empty()) << "no death effect";
  const std::vector<std::string> sounds = Sounds();
  EXPECT_NE(std::ranges::find(sounds, "Vacuum_Kill"), sounds.end());
  EXPECT_EQ(std::ranges::find(sounds, "Mosquito_Die"), sounds.end());

  // A split copy is swallowed alike but counts for nobody's achievements.
  Mosquito* copy = Spawn(MOUTH + Vec2(0, 10), 5);
  copy->is_divide_body = true;
  Frames(2);
  EXPECT_EQ(copy->hp, 0);
  EXPECT_EQ(gm->kills_count, 1);
  EXPECT_EQ(data.Achieve_Kill_By_Skill.at(VACUUM), by_vacuum + 1);
}

TEST_F(Vacuum_Test, When_The_Run_Ends_Held_Mosquitoes_Fly_On_From_Where_They_Are) {
  Start_Battle(5);  // holds three, runs 7.5 s
  ASSERT_TRUE(Add_Audio({"Vacuum", "Vacuum_Kill", "SE_Vacuum_Cleaner", "Mosquito_Die"}));
  Mosquito* far = Spawn(Vec2(0, 9000), Power() - 1);
  Mosquito* swallowed = Spawn(MOUTH + Vec2(0, 5), 5);
  Mosquito* killed = Spawn(Vec2(0, 8000), Power() - 1);
  Use_And_Start();
  Frames(2);
  ASSERT_TRUE(Held(far));
  ASSERT_TRUE(Held(killed));
  ASSERT_LE(swallowed->hp, 0);
  killed->Lose_Hp(1000, "Swatter", false);
  EXPECT_TRUE(Audio_Manager::Ins()->vacuum_se->Is_Playing());

  while (vacuum->Buff_Timer > DT) Frame();
  const Vec2 there = Pos(far);
  Frame();
  EXPECT_LE(vacuum->Buff_Timer, 0);
  EXPECT_TRUE(vacuum->target_list.empty());
  EXPECT_EQ(far->stop_move_tag, 0);
  EXPECT_GT(far->hp, 0);
  EXPECT_EQ(Pos(far), there) << "let go where it is";
  // The pooled ones keep their hold; a new spawn starts with none.
  EXPECT_EQ(swallowed->stop_move_tag, 1);
  EXPECT_EQ(killed->stop_move_tag, 1);
  EXPECT_FLOAT_EQ(Audio_Manager::Ins()->vacuum_se->time(), Audio_Manager::VACUUM_WIND_DOWN);

  // Its own flight again; the vacuum no longer moves it.
  far->Do_Update();
  EXPECT_NE(Pos(far), there);
  const Vec2 after = Pos(far);
  Frames(10);
  EXPECT_EQ(Pos(far), after);
}

TEST_F(Vacuum_Test, A_Swallowed_Mosquito_Spawned_Anew_Is_Neither_Dragged_Nor_Released) {
  Start_Battle(5);
  Mosquito* m = Spawn(MOUTH + Vec2(0, 5), 5);
  Use_And_Start();
  ASSERT_LE(m->hp, 0);
  // Too strong for the vacuum this time: it must not be dragged as a leftover of the last life.
  Respawn(m, Vec2(0, 400), Power());
  Frame();
  EXPECT_FALSE(Held(m));
  EXPECT_EQ(Pos(m), Vec2(0, 400));

  // Swallowed on the run's last pulling frame and back before its end: it owes the vacuum nothing.
  while (vacuum->Buff_Timer > 2 * DT) Frame();
  Mosquito* last = Spawn(MOUTH + Vec2(0, 5), 5);
  Frame();
  ASSERT_LE(last->hp, 0);
  ASSERT_GT(vacuum->Buff_Timer, 0);
  Respawn(last, Vec2(0, 500), 5);
  Frame();
  ASSERT_LE(vacuum->Buff_Timer, 0);
  EXPECT_EQ(last->stop_move_tag, 0);
  EXPECT_EQ(m->stop_move_tag, 0);
}

TEST_F(Vacuum_Test, A_Use_While_Running_Extends_The_Run_And_Keeps_The_Held) {
  Mosquito* m = Spawn(Vec2(0, 9000), Power() - 1);
  Use_And_Start();
  Frames(64);
  ASSERT_TRUE(Held(m));
  vacuum->CD_Timer = 0;
  vacuum->Do_Skill();
  EXPECT_FLOAT_EQ(vacuum->Buff_Timer, vacuum->skill_power->Last_Time);
  EXPECT_EQ(vacuum->target_list, std::vector<Mosquito*>{m});
  EXPECT_EQ(m->stop_move_tag, 1);
  Frames(START_FRAMES);  // no second roll-in is waiting
  EXPECT_FLOAT_EQ(vacuum->Buff_Timer, vacuum->skill_power->Last_Time - START_FRAMES * DT);
}

// ---- on the battle screen ----

class Vacuum_Screen_Test : public Battle_Fixture {};

TEST_F(Vacuum_Screen_Test, The_Machine_Rolls_In_Swallows_And_Rolls_Out) {
  Game_Data::Ins().Equip_List = {"Hand", VACUUM, "NoUse", "NoUse", "NoUse"};
  Game_Data::Ins().Skill_Storage.at(VACUUM) = 5;
  ASSERT_TRUE(Load_Battle_Screen());
  Step();
  Game_Manager* gm = Game_Manager::Ins();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  ASSERT_TRUE(gm && ui && gm->is_game_start);
  auto* vacuum = dynamic_cast<Skill_Swallow*>(gm->skill_list[1]);
  ASSERT_NE(vacuum, nullptr);
  Node* row = ui->buff_container->node();
  EXPECT_FALSE(ui->vacuum_effect_obj->active_self());

  ui->btn_list[1]->Click();
  EXPECT_EQ(ui->vacuum_ani->current_state(), "Stop");
  EXPECT_TRUE(ui->vacuum_effect_obj->active_self());
  EXPECT_TRUE(Audio_Manager::Ins()->vacuum_se->Is_Playing());
  EXPECT_EQ(row->Child_Count(), 0u) << "no icon during the roll-in";
  // A second use during the roll-in starts the run twice but shows one icon.
  vacuum->CD_Timer = 0;
  ui->btn_list[1]->Click();
  Step(48);
  ASSERT_GT(vacuum->Buff_Timer, 0);
  ASSERT_EQ(row->Child_Count(), 1u);
  EXPECT_EQ(row->Child(0)->Get_Component<Buff_Element>(), vacuum->buff_ele);

  // A weak one at the mouth of the machine, which has rolled in by now.
  Mosquito* m = gm->Add_Mosquito(Sys_Data::Ins().Stage.at("1"), "Normal_1");
  ASSERT_NE(m, nullptr);
  m->hp = 1;
  m->dis = 50;
  m->mosquito_state = State::Come;
  m->node()->Set_World_Position(gm->vacuum_trans->World_Position() + Vec3(0, 20, 0));
  ASSERT_TRUE(Run_Until([&] { return m->hp <= 0; }, 1));
  EXPECT_EQ(ui->vacuum_ani->current_state(), "Swallow");

  ASSERT_TRUE(Run_Until([&] { return vacuum->Buff_Timer <= 0; }, 6));
  EXPECT_EQ(ui->vacuum_ani->current_state(), "Hide");
  EXPECT_FALSE(ui->vacuum_effect_obj->active_self());
  EXPECT_EQ(vacuum->buff_ele, nullptr);
  Step();  // the icon goes at the end of the frame
  EXPECT_EQ(row->Child_Count(), 0u);
}

// The machine as a person sees it (set BUZZOFF_SHOT_DIR to keep the pictures).
class Vacuum_Look_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Battle_Fixture::TearDown();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Vacuum_Look_Test, The_Machine_Shows_Up_At_The_Foot_Of_The_Screen_And_Gulps) {
  Game_Data::Ins().Equip_List = {"Hand", VACUUM, "NoUse", "NoUse", "NoUse"};
  Game_Data::Ins().Skill_Lv.at(VACUUM) = 5;  // room for one more than the field may hold already
  Game_Data::Ins().Skill_Storage.at(VACUUM) = 5;
  ASSERT_TRUE(Load_Battle_Screen());
  Step();
  Game_Manager* gm = Game_Manager::Ins();
  ASSERT_NE(gm, nullptr);
  auto* vacuum = dynamic_cast<Skill_Swallow*>(gm->skill_list[1]);
  ASSERT_NE(vacuum, nullptr);
  // Freeze the field so only the vacuum changes the picture; the item is driven by hand.
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("vacuum_0_before");
  const Vec2 canvas = Render_System::Ins().canvas_size();
  const Vec2 machine(0, -canvas.y / 2 + 200);  // body and nozzle, above the foot of the screen

  vacuum->Do_Skill();
  Step(40);  // rolled in and running
  ASSERT_GT(vacuum->Buff_Timer, 0);
  const Vec2 mouth = gm->vacuum_trans->World_Position().xy();
  const Screen_Shot running = Screen_Shot::Take("vacuum_1_running");
  EXPECT_GT(Screen_Shot::Changed(before, running, machine, Vec2(150, 150)), 0.3)
      << "the machine stands at the foot of the screen";
  EXPECT_GT(Screen_Shot::Changed(before, running, mouth + Vec2(0, 110), Vec2(80, 60)), 0.1)
      << "the suction above its mouth";

  Mosquito* m = gm->Add_Mosquito(Sys_Data::Ins().Stage.at("1"), "Normal_1");
  ASSERT_NE(m, nullptr);
  m->hp = 1;
  m->dis = 50;
  m->node()->Set_World_Position(Vec3(mouth + Vec2(0, 10), 150));
  vacuum->Do_Update();
  ASSERT_LE(m->hp, 0);
  Step(8);
  const Screen_Shot gulp = Screen_Shot::Take("vacuum_2_swallow");
  EXPECT_GT(Screen_Shot::Changed(running, gulp, mouth, Vec2(90, 60)), 0.1) << "the nozzle gulps";

  vacuum->Buff_End();
  Step(40);
  const Screen_Shot gone = Screen_Shot::Take("vacuum_3_gone");
  EXPECT_LT(Screen_Shot::Changed(before, gone, machine, Vec2(150, 150)), 0.02) << "rolled out again";
}

}  // namespace
