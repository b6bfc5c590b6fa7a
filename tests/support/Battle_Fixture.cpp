/*
 * Sets up battles for tests through Game_Manager's static choice fields and its current instance.
 * A test either loads the full screen or builds a two-node tree, and both routes write the choice
 * first, so it is in place before the manager is made. The helpers for sounds, skills, templates
 * and mosquitoes hang their results on the manager's node, so they need a battle made beforehand.
 * Frames then moves the clock and steps the skills by hand.
 */
#include "support/Battle_Fixture.h"

#include <memory>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill_Registry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "services/assets/Audio_Manager.h"

void Battle_Fixture::TearDown() {
  Screen_Fixture::TearDown();
  // Static fields outlive the test, so default options put back stage "1" with all modes off.
  // Auto_Enter_Stage is no part of the options and needs its own reset.
  Choose_Battle({});
  Game_Manager::Auto_Enter_Stage = true;
}

void Battle_Fixture::Choose_Battle(const Battle_Options& options) {
  // The tutorial flag wins over the stage: stage "3" with tutorial set gives "Tutorial".
  Game_Manager::Stage_Index = options.tutorial ? "Tutorial" : options.stage;
  Game_Manager::Is_Tutorial = options.tutorial;
  Game_Manager::Is_Endless = options.endless;
  Game_Manager::Is_One_Blood = options.one_blood;
  Game_Manager::Is_Double_Hp = options.double_hp;
  Game_Manager::Is_Double_Amount = options.double_amount;
  Game_Manager::Is_Blind = options.blind;
}

::testing::AssertionResult Battle_Fixture::Load_Battle_Screen(const Battle_Options& options) {
  Choose_Battle(options);
  std::string error;
  if (!Screen_Manager::Ins().Load_Screen_Now("game", error)) return ::testing::AssertionFailure() << error;
  if (!Game_Manager::Ins()) return ::testing::AssertionFailure() << "the screen \"game\" holds no Game_Manager";
  return ::testing::AssertionSuccess();
}

Game_Manager* Battle_Fixture::Make_Minimal_Battle(const Battle_Options& options) {
  Choose_Battle(options);
  auto root = std::make_unique<Node>("Game");
  Node* battle = root->Create_Child("Battle");
  // The screen takes over the tree, but the nodes stay where they are on the heap, so the battle
  // pointer is still good for adding the manager.
  Screen_Manager::Ins().Set_Screen("game", std::move(root));
  return battle->Add_Component<Game_Manager>();
}

Node* Battle_Fixture::Battle_Node() const {
  Game_Manager* gm = Game_Manager::Ins();
  return gm ? gm->node() : nullptr;
}

void Battle_Fixture::Use_Reference_Areas() {
  // The sizes come to 460 by 536 here and 610 by 836 below.
  Define::SAVE_AREA = Rect::From_Center(Vec2(0, 200), Vec2(640 - 180, 1136 - 600));
  Define::CREATE_AREA = Rect::From_Center(Vec2(0, 0), Vec2(640 - 30, 1136 - 300));
}

Rule::Stage_Data& Battle_Fixture::Add_Quiet_Stage() {
  // Works on a copy, so stage "1" keeps its mosquitoes and boss. Calling this again overwrites
  // "Quiet" and drops changes made through an earlier reference.
  Rule::Stage_Data sd = Sys_Data::Ins().Stage.at("1");
  sd.Index = "Quiet";
  sd.Monster_Amount = 0;
  sd.Boss = "";
  Sys_Data::Ins().Stage.insert_or_assign("Quiet", sd);
  return Sys_Data::Ins().Stage.at("Quiet");
}

::testing::AssertionResult Battle_Fixture::Add_Audio(const std::vector<std::string>& clips) {
  const Layout::Json layout = {
      {"name", "Audio"}, {"components", Layout::Json::array({{{"type", "Audio_Manager"}, {"audio_list", clips}}})}};
  std::string error;
  std::unique_ptr<Node> made = Layout::Build(layout, "test sound manager", error);
  if (!made) return ::testing::AssertionFailure() << error;
  Battle_Node()->Add_Child(std::move(made));
  if (!Audio_Manager::Ins()) return ::testing::AssertionFailure() << "no sound manager registered";
  return ::testing::AssertionSuccess();
}

Skill* Battle_Fixture::Make_Skill(const std::string& key) {
  const Rule::Skill_Data& sd = Sys_Data::Ins().Skill.at(key);
  std::unique_ptr<Skill> made = Skill_Registry::Ins().Make(sd.Class_Name);
  // An expectation does not end the function, hence the separate null check before the skill is
  // used.
  EXPECT_NE(made, nullptr) << sd.Class_Name;
  if (!made) return nullptr;
  Skill* skill = static_cast<Skill*>(Battle_Node()->Attach(std::move(made)));
  skill->On_Begin(sd);
  return skill;
}

Node* Battle_Fixture::Add_Template(const std::string& path) {
  std::string error;
  std::unique_ptr<Node> made = Layout::Instantiate(path, error);
  EXPECT_NE(made, nullptr) << error;
  return made ? Battle_Node()->Add_Child(std::move(made)) : nullptr;
}

Mosquito* Battle_Fixture::Add_Mosquito(float x, float y, float dis, const Rule::Monster_Data* kind) {
  Game_Manager* gm = Game_Manager::Ins();
  Node* n = Add_Template("Prefabs/Mosquito");
  // The depth falls as dis grows: the default 60 gives z = 140.
  n->local_position = Vec3(x, y, 200 - dis);
  Mosquito* m = n->Get_Component<Mosquito>();
  m->mosquito_state = Define::Mosquito_State::Drink;
  m->mosquito_data = kind ? kind : &Sys_Data::Ins().Monster.at("Normal_1");
  m->ani_key = m->mosquito_data->Ani_Key;
  m->hp = m->max_hp = 100000;
  m->dis = dis;
  m->close_speed = 20;
  // The id is the list's size before the push, so it equals the mosquito's own index: the first
  // gets 0, the second 1.
  m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
  gm->mosquito_list.push_back(m);
  return m;
}

void Battle_Fixture::Advance_Clock(float dt) {
  real_time += dt;
  Time::Advance(dt, real_time);
}

void Battle_Fixture::Frames(const std::vector<Skill*>& items, int32_t frames, float dt) {
  for (int32_t i = 0; i < frames; ++i) {
    // The clock moves before the skills run, so each update sees the new frame's time. Three
    // frames of 0.5 move it on by 1.5 in all.
    Advance_Clock(dt);
    for (Skill* s : items) s->Do_Update();
  }
}
