// The battle tutorial on the real battle screen: what each step shows, pauses and resumes, the events
// that move it on, the Firework's hand-over, the cover over the item button, the end that opens stage 1
// and saves; a whole run played with taps alone; and the panels' look in both languages.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "engine/anim/Timer_Service.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

using Tutorial_Step = Define::Tutorial_Step;

constexpr const char* OVERLAY = "Canvas/Tutorial";

class Tutorial_Test : public Battle_Fixture {
 protected:
  // The tutorial battle with its set-up done and step 0 shown.
  void Open() {
    Battle_Options tutorial;
    tutorial.tutorial = true;
    ASSERT_TRUE(Load_Battle_Screen(tutorial));
    Step();
    ui = Game_UI_Root::Ins();
    gm = Game_Manager::Ins();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(gm, nullptr);
    tm = ui->tutorial_mgr;
    ASSERT_NE(tm, nullptr);
    ASSERT_EQ(tm->tutorial_list.size(), 9u);
  }
  // Jumps to a step the way Tutorial_Go_Next lands on it.
  void Go_To(Tutorial_Step step) {
    gm->tutorial_step = step;
    tm->Do_Step();
  }
  // The panels shown, by index.
  std::vector<int32_t> Shown_Panels() const {
    std::vector<int32_t> shown;
    for (size_t i = 0; i < tm->tutorial_list.size(); ++i)
      if (tm->tutorial_list[i]->Active_In_Hierarchy()) shown.push_back(static_cast<int32_t>(i));
    return shown;
  }
  std::vector<Mosquito*> Alive() const {
    std::vector<Mosquito*> alive;
    for (Mosquito* m : gm->mosquito_list)
      if (m) alive.push_back(m);
    return alive;
  }
  // A tap on the living mosquito drawn largest, where the finger would land on it.
  bool Tap_Mosquito() {
    Mosquito* target = nullptr;
    for (Mosquito* m : Alive())
      if (!target || m->dis > target->dis) target = m;
    if (!target) return false;
    const Vec3 p = target->node()->World_Position();
    Tap(Vec2(p.x, p.y));
    return true;
  }
  static float Gap(const Vec3& a, const Vec3& b) { return (a - b).xy().Length(); }
  static bool Played(const std::string& clip) {
    for (const std::string& s : Sounds())
      if (s == clip) return true;
    return false;
  }
  bool Cover_Shown() const { return tm->item_cover->Active_In_Hierarchy(); }
  bool Point_Blocker() const { return ui->point_blocker->active_self(); }

  Game_UI_Root* ui = nullptr;
  Game_Manager* gm = nullptr;
  Tutorial_Mgr* tm = nullptr;
};

TEST_F(Tutorial_Test, Each_Step_Shows_Its_Panel_Blocks_And_Pauses_As_It_Needs) {
  struct Case {
    Tutorial_Step step;
    bool blocker;        // the overlay's own blocker
    bool running;        // the battle after the step began
    bool point_blocker;  // the HUD's blocker one second later
    int32_t added;       // mosquitoes brought in by the step
  };
  const Case cases[] = {
      {Tutorial_Step::Mosquito_Create, true, true, false, 0}, {Tutorial_Step::Mosquito_Bite, true, false, false, 0},
      {Tutorial_Step::Lose_Blood, true, true, false, 0},      {Tutorial_Step::Tap_Kill, false, true, false, 0},
      {Tutorial_Step::Show_Item, false, false, true, 30},     {Tutorial_Step::Item_CD, false, true, false, 0},
      {Tutorial_Step::Target_Show, false, false, true, 0},
  };
  for (const Case& c : cases) {
    const int32_t index = static_cast<int32_t>(c.step);
    SCOPED_TRACE(index);
    Open();
    const int32_t before = gm->total_alive;
    // Panels that wait for a second come up only then, over the HUD's blocker.
    const bool later = c.point_blocker;
    Go_To(c.step);
    EXPECT_EQ(tm->blocker_obj->active_self(), c.blocker);
    EXPECT_EQ(gm->is_game_start, c.running);
    EXPECT_EQ(gm->total_alive - before, c.added);
    EXPECT_EQ(Shown_Panels(), later ? std::vector<int32_t>{} : std::vector<int32_t>{index});
    // The field stands still while the second passes, so no landing or bite moves the step on.
    gm->is_game_start = false;
    Step(static_cast<int32_t>(Tutorial_Mgr::PANEL_DELAY / DT) + 1);
    EXPECT_EQ(Shown_Panels(), std::vector<int32_t>{index});
    EXPECT_EQ(Point_Blocker(), c.point_blocker);
    EXPECT_FALSE(Cover_Shown());
    TearDown();
    SetUp();
  }
}

TEST_F(Tutorial_Test, Steps_Past_The_End_Change_Nothing) {
  Open();
  Go_To(Tutorial_Step::Tap_Kill);
  gm->tutorial_step = static_cast<Tutorial_Step>(10);
  tm->Do_Step();
  EXPECT_TRUE(Shown_Panels().empty()) << "the panels close, nothing else happens";
  EXPECT_TRUE(gm->is_game_start);
  EXPECT_FALSE(Screen_Manager::Ins().has_pending_load());
  EXPECT_FALSE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal);
}

TEST_F(Tutorial_Test, The_First_Mosquito_Lands_Then_Bites_And_Each_Moves_The_Tutorial_On) {
  Open();
  EXPECT_EQ(Shown_Panels(), std::vector<int32_t>{0});
  // A call of the services outside the battle (a video being loaded) is not the tutorial's to cancel.
  const Timer_Service::Id service_call = Timer_Service::Ins().Call_After(600, [] {});
  // Until it lands it is step 0; 0.2 s after it starts drinking, step 1 pauses the battle.
  Mosquito* first = nullptr;
  ASSERT_TRUE(Run_Until(
      [&] {
        for (Mosquito* m : Alive())
          if (m->mosquito_state == Define::Mosquito_State::Drink) first = m;
        return first != nullptr;
      },
      30));
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Mosquito_Create);
  Step(static_cast<int32_t>(0.2f / DT) - 1);
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Mosquito_Create);
  Step(2);
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Mosquito_Bite);
  EXPECT_FALSE(gm->is_game_start);
  EXPECT_EQ(Shown_Panels(), std::vector<int32_t>{1});
  EXPECT_TRUE(Timer_Service::Ins().Cancel(service_call)) << "the step cancelled a call that was not the battle's";

  // Step 2 lets it bite; half a second after the bite it is step 3 and the player may tap.
  ASSERT_TRUE(Tap_Node(std::string(OVERLAY) + "/Step_1/Next"));
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Lose_Blood);
  EXPECT_TRUE(gm->is_game_start);
  ASSERT_TRUE(Run_Until([&] { return gm->blood < gm->blood_limit; }, 10)) << "the bite drew blood";
  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Tap_Kill; }, 10));
  EXPECT_FALSE(tm->blocker_obj->active_self());
  EXPECT_EQ(Shown_Panels(), std::vector<int32_t>{3});
}

TEST_F(Tutorial_Test, Kills_Move_The_Tutorial_On_Only_At_The_Steps_That_Await_Them) {
  struct Case {
    const char* name;
    Tutorial_Step step;
    const char* skill;
    int32_t others_alive;  // mosquitoes left alive after the kill
    Tutorial_Step after;
  };
  const Case cases[] = {
      {"hand at Tap_Kill", Tutorial_Step::Tap_Kill, "Hand", 0, Tutorial_Step::Show_Item},
      {"item at Tap_Kill", Tutorial_Step::Tap_Kill, "Firework", 0, Tutorial_Step::Tap_Kill},
      {"hand clearing the swarm", Tutorial_Step::Item_Kill, "Hand", 0, Tutorial_Step::Item_Kill},
      {"item with others left", Tutorial_Step::Item_Kill, "Firework", 2, Tutorial_Step::Item_Kill},
      // The item's step ends at its use, not at its kills (see the cover's test).
      {"item clearing the swarm", Tutorial_Step::Item_Kill, "Firework", 0, Tutorial_Step::Item_Kill},
      {"hand at Item_CD", Tutorial_Step::Item_CD, "Hand", 2, Tutorial_Step::Target_Show},
      // Later kills of the blast that ended the item's step must not skip the recharge panel.
      {"item at Item_CD", Tutorial_Step::Item_CD, "Firework", 2, Tutorial_Step::Item_CD},
      {"hand at Lose_Blood", Tutorial_Step::Lose_Blood, "Hand", 0, Tutorial_Step::Lose_Blood},
      {"item at Target_Show", Tutorial_Step::Target_Show, "Firework", 0, Tutorial_Step::Target_Show},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    const Rule::Stage_Data& sd = Sys_Data::Ins().Stage.at("Tutorial");
    for (Mosquito* m : Alive()) gm->Kill_Mosquito(m);
    Mosquito* victim = gm->Add_Mosquito(sd, "Normal_1");
    ASSERT_NE(victim, nullptr);
    for (int32_t i = 0; i < c.others_alive; ++i) ASSERT_NE(gm->Add_Mosquito(sd, "Normal_1"), nullptr);
    gm->tutorial_step = c.step;
    victim->Dead(c.skill);
    EXPECT_EQ(gm->tutorial_step, c.after);
    TearDown();
    SetUp();
  }
}

TEST_F(Tutorial_Test, The_Firework_Flies_To_Its_Button_And_Joins_The_Battle_In_Slot_1) {
  Open();
  Go_To(Tutorial_Step::Show_Item);
  Step(static_cast<int32_t>(Tutorial_Mgr::PANEL_DELAY / DT) + 1);
  EXPECT_FALSE(Shown(std::string("Canvas/Hud_Bottom/Skill_1"))) << "no item button before the hand-over";
  EXPECT_EQ(gm->skill_list[1], nullptr);

  ASSERT_TRUE(Tap_Node(std::string(OVERLAY) + "/Step_4/Next"));
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Get_Item);
  EXPECT_EQ(Shown_Panels(), std::vector<int32_t>{5});
  EXPECT_TRUE(tm->item_obj->active_self());
  EXPECT_TRUE(Point_Blocker()) << "nothing to tap while it flies";
  const Vec3 target = tm->skill_trans->World_Position();
  const float start_gap = Gap(tm->item_obj->World_Position(), target);
  EXPECT_GT(start_gap, 300) << "it starts far from the button";

  // 0.3 s in: grown to 1.3 and on its way; 0.5 s: at the button, with the purchase chime.
  Step(static_cast<int32_t>(0.3f / DT) - 2);
  EXPECT_NEAR(tm->item_obj->local_scale.x, 1.3f, 0.01f);
  const float half_gap = Gap(tm->item_obj->World_Position(), target);
  EXPECT_GT(half_gap, 1);
  EXPECT_LT(half_gap, start_gap);
  EXPECT_TRUE(Run_Until([&] { return Gap(tm->item_obj->World_Position(), target) < 0.5f; }, 0.3f));
  Step();
  EXPECT_TRUE(Played("Purchase"));
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Get_Item);

  // Then it bounces back to its size and the item is in the battle.
  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Item_Kill; }, 0.5f));
  EXPECT_FALSE(tm->item_obj->active_self());
  EXPECT_FALSE(Point_Blocker());
  EXPECT_TRUE(gm->is_game_start);
  ASSERT_NE(gm->skill_list[1], nullptr);
  EXPECT_EQ(gm->skill_list[1]->skill_data->Index, "Firework");
  EXPECT_EQ(gm->skill_list[1]->equip_count, Skill::TUTORIAL_STOCK);
  EXPECT_TRUE(Shown("Canvas/Hud_Bottom/Skill_1"));
  EXPECT_EQ(ui->btn_list[1]->skill, gm->skill_list[1]);
  EXPECT_EQ(Shown_Panels(), std::vector<int32_t>{6});
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Tutorial_Test, The_Cover_Comes_After_Three_Seconds_Unless_The_Item_Was_Used) {
  // The item used in time, with most of the swarm left: the step is done at once, no cover comes,
  // and the battle goes on at step 7.
  Open();
  gm->Add_Mosquito_Group();
  gm->skill_list[1] = gm->Create_Skill("Firework", 1);
  ui->Init_Skill_Btn();
  Go_To(Tutorial_Step::Item_Kill);
  Step(static_cast<int32_t>(2.5f / DT));
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Item_Kill) << "the step waits for the item";
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Item_CD);
  EXPECT_GT(gm->total_alive, 0) << "a swarm the blast could not clear";
  Step(static_cast<int32_t>(1.0f / DT));
  EXPECT_FALSE(Cover_Shown());
  EXPECT_TRUE(gm->is_game_start);

  // Not cleared: after 3 s the battle stops and the cover points at the item button.
  struct Case {
    const char* name;
    const char* tap;  // what the player taps on the cover
    bool item_used;
  };
  const Case cases[] = {
      {"the dimmed field", "Canvas/Tutorial/Item_Cover/Bubble", false},
      {"the ring over the item", "Canvas/Tutorial/Item_Cover/Ring", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Open();
    gm->Add_Mosquito_Group();
    gm->skill_list[1] = gm->Create_Skill("Firework", 1);
    ui->Init_Skill_Btn();
    Go_To(Tutorial_Step::Item_Kill);
    Step(static_cast<int32_t>(Tutorial_Mgr::COVER_DELAY / DT) - 1);
    EXPECT_FALSE(Cover_Shown());
    Step(2);
    EXPECT_TRUE(Cover_Shown());
    EXPECT_FALSE(gm->is_game_start);
    const int32_t uses = gm->skill_list[1]->equip_count;
    ASSERT_TRUE(Tap_Node(c.tap));
    EXPECT_FALSE(Cover_Shown());
    EXPECT_TRUE(gm->is_game_start);
    EXPECT_EQ(gm->skill_list[1]->CD_Timer > 0, c.item_used);
    EXPECT_EQ(gm->skill_list[1]->equip_count, uses) << "the tutorial spends nothing";
    Step(static_cast<int32_t>(4.0f / DT));
    EXPECT_FALSE(Cover_Shown()) << "once per step";
  }
}

// The whole tutorial, from a new game, with nothing but taps: the mosquito lands and bites, the hand
// slaps it, the Firework is handed over and clears the swarm, one more kill, the goal, and home.
TEST_F(Tutorial_Test, A_Whole_Run_By_Taps_Opens_Stage_1_And_Saves) {
  ASSERT_FALSE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal);
  Open();
  const std::string overlay = OVERLAY;

  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Mosquito_Bite; }, 30))
      << "the first one lands";
  ASSERT_TRUE(Tap_Node(overlay + "/Step_1/Next"));
  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Tap_Kill; }, 10)) << "it bites";

  for (int32_t taps = 0; gm->tutorial_step == Tutorial_Step::Tap_Kill && taps < 60; ++taps) {
    ASSERT_TRUE(Tap_Mosquito());
    Step(8);
  }
  ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Show_Item) << "the hand kills it";

  ASSERT_TRUE(Run_Until([&] { return Shown(overlay + "/Step_4/Next"); }, 2));
  ASSERT_TRUE(Tap_Node(overlay + "/Step_4/Next"));
  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Item_Kill; }, 2)) << "the hand-over";
  ASSERT_NE(gm->skill_list[1], nullptr);
  EXPECT_EQ(gm->skill_list[1]->skill_data->Index, "Firework");

  bool covered = false;
  for (int32_t tries = 0; gm->tutorial_step == Tutorial_Step::Item_Kill && tries < 600; ++tries) {
    if (Cover_Shown()) {
      covered = true;
      ASSERT_TRUE(Tap_Node(overlay + "/Item_Cover/Ring"));
    } else {
      ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
    }
    Step(14);
  }
  ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Item_CD) << gm->total_alive << " left of the swarm";
  EXPECT_FALSE(covered) << "the first use ends the step before the cover is due";

  for (int32_t taps = 0; gm->tutorial_step == Tutorial_Step::Item_CD && taps < 200; ++taps) {
    if (!Tap_Mosquito()) Step();
    Step(8);
  }
  ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Target_Show);
  ASSERT_TRUE(Run_Until([&] { return Shown(overlay + "/Step_8/Next"); }, 2));
  EXPECT_FALSE(gm->is_game_start);
  EXPECT_EQ(gm->skill_list[1]->skill_data->Index, "Firework") << "kept to the end";

  ASSERT_TRUE(Tap_Node(overlay + "/Step_8/Next"));
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal);
  const std::string saved = Key_Value_Store::Ins().Get_String(Define::SAVE_NAME);
  ASSERT_FALSE(saved.empty()) << "the progress is written";
  EXPECT_TRUE(nlohmann::json::parse(saved).at("Stage_Lock").at("1").at("Unlock_Normal").get<bool>());
  // The battle screen is gone for the main menu (whose screen may not be in this tree yet).
  EXPECT_EQ(Game_Manager::Ins(), nullptr);
  bool went_home = Screen_Manager::Ins().current_name() == "start";
  for (const std::string& e : errors) went_home = went_home || e.find("screen \"start\"") != std::string::npos;
  EXPECT_TRUE(went_home);
}

// While the tap panel asks for the slap, its mosquito stays where it bit, does not bite again, and
// the panel's pointer lies on it.
TEST_F(Tutorial_Test, The_Mosquito_The_Tap_Panel_Points_At_Waits_For_The_Slap_Without_Biting) {
  Open();
  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Mosquito_Bite; }, 30));
  ASSERT_TRUE(Tap_Node(std::string(OVERLAY) + "/Step_1/Next"));
  ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Tap_Kill; }, 10));
  ASSERT_EQ(Alive().size(), 1u);
  Mosquito* waiting = Alive().front();
  const int32_t blood = gm->blood;
  for (int32_t second = 0; second < 10; ++second) {
    SCOPED_TRACE(second);
    Step(static_cast<int32_t>(1 / DT));
    EXPECT_EQ(gm->blood, blood) << "it bit while the panel waited";
    EXPECT_EQ(waiting->mosquito_state, Define::Mosquito_State::Drink) << "it left the skin";
    const Node* pointer = Find(std::string(OVERLAY) + "/Step_3/Pointer");
    ASSERT_NE(pointer, nullptr) << "the panel has no pointer";
    ASSERT_TRUE(pointer->Active_In_Hierarchy());
    const Vec2 w = waiting->node()->World_Position().xy();
    const Vec2 on_screen = ui->cam ? ui->cam->World_To_Canvas(w) : w;
    EXPECT_LT((Centre_Of(pointer) - on_screen).Length(), 2.0f) << "the pointer is off the mosquito";
  }
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Tap_Kill);
}

// ---- the look in both languages ----

class Tutorial_Look_Test : public Tutorial_Test {
 protected:
  void SetUp() override {
    Tutorial_Test::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Tutorial_Test::TearDown();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Tutorial_Look_Test, Every_Panel_And_The_Cover_Fit_Their_Texts_In_Both_Languages) {
  for (const char* language : {"简体中文", "English"}) {
    const std::string tag = std::string(language) == "English" ? "en" : "zh";
    SCOPED_TRACE(language);
    Localization::Ins().Set_Language(language);
    Open();
    // The first mosquito on the face, so the panels are seen over a real field.
    ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Mosquito_Bite; }, 30));
    for (int32_t i = 0; i < 9; ++i) {
      const std::string frame = "tutorial_" + tag + "_" + std::to_string(i);
      Go_To(static_cast<Tutorial_Step>(i));
      // A frozen field: no bite or kill may move the step on under the picture.
      gm->is_game_start = false;
      // The hand-over is caught in mid-flight.
      const float wait = i == static_cast<int32_t>(Tutorial_Step::Get_Item) ? 0.25f : Tutorial_Mgr::PANEL_DELAY + 0.05f;
      Step(static_cast<int32_t>(wait / DT));
      ASSERT_EQ(Shown_Panels(), std::vector<int32_t>{i}) << frame;
      EXPECT_FALSE(Text_Of(std::string(OVERLAY) + "/Step_" + std::to_string(i) + "/Text").empty()) << frame;
      Check_Texts(frame, tm->node());
      Screen_Shot::Take(frame);
      if (i == static_cast<int32_t>(Tutorial_Step::Get_Item)) {
        ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Item_Kill; }, 1)) << "landed";
      }
    }
    // The cover over the swarm's step, the way a slow player meets it.
    Go_To(Tutorial_Step::Item_Kill);
    gm->is_game_start = false;
    Step(static_cast<int32_t>((Tutorial_Mgr::COVER_DELAY + 0.3f) / DT));
    ASSERT_TRUE(Cover_Shown());
    Check_Texts("tutorial_" + tag + "_cover", tm->node());
    Screen_Shot::Take("tutorial_" + tag + "_cover");
    TearDown();
    SetUp();
  }
}

// A newcomer who does exactly what each panel says, once: one slap where the tap panel points, one
// use of the Firework, one slap while it recharges. Every step passes on that first try, and the only
// blood lost is the lesson's own bite. A picture of each step as the newcomer meets it.
TEST_F(Tutorial_Look_Test, Doing_What_Each_Panel_Says_Once_Passes_Every_Step_With_Only_The_Lesson_Bite) {
  Open();
  const std::string overlay = OVERLAY;
  // The tutorial fills an empty bar again, so a refill shows as blood that rose.
  int32_t lowest = gm->blood;
  int32_t last = gm->blood;
  bool refilled = false;
  const auto play_until = [&](const std::function<bool()>& done, float seconds) {
    return Run_Until(
        [&] {
          refilled = refilled || gm->blood > last;
          last = gm->blood;
          lowest = std::min(lowest, gm->blood);
          return done();
        },
        seconds);
  };
  const auto at = [&](Tutorial_Step step) { return [this, step] { return gm->tutorial_step == step; }; };
  const auto shot = [&] {
    Screen_Shot::Take("tutorial_play_" + std::to_string(static_cast<int32_t>(gm->tutorial_step)));
  };

  ASSERT_TRUE(play_until([&] { return !Alive().empty() && Alive().front()->dis > 70; }, 30));
  shot();

  ASSERT_TRUE(play_until(at(Tutorial_Step::Mosquito_Bite), 30));
  shot();
  ASSERT_TRUE(Tap_Node(overlay + "/Step_1/Next"));
  ASSERT_TRUE(play_until([&] { return Alive().front()->mosquito_state == Define::Mosquito_State::Bite; }, 10));
  shot();
  ASSERT_TRUE(play_until(at(Tutorial_Step::Tap_Kill), 10));
  Step(32);  // a newcomer reads the panel first
  shot();
  ASSERT_TRUE(Shown(overlay + "/Step_3/Pointer")) << "the panel points at the mosquito";
  Tap(Centre_Of(Find(overlay + "/Step_3/Pointer")));
  Step(2);
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Show_Item) << "one slap where the panel points";

  ASSERT_TRUE(play_until([&] { return Shown(overlay + "/Step_4/Next"); }, 2));
  shot();
  ASSERT_TRUE(Tap_Node(overlay + "/Step_4/Next"));
  Step(16);
  shot();
  ASSERT_TRUE(play_until(at(Tutorial_Step::Item_Kill), 2));
  Step(32);
  shot();
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
  EXPECT_TRUE(play_until(at(Tutorial_Step::Item_CD), 1)) << "one use of the Firework";
  ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Item_CD) << gm->total_alive << " of the swarm alive";

  Step(32);
  shot();
  ASSERT_TRUE(Tap_Mosquito());
  Step(2);
  EXPECT_EQ(gm->tutorial_step, Tutorial_Step::Target_Show) << "one slap while the item recharges";
  ASSERT_TRUE(play_until([&] { return Shown(overlay + "/Step_8/Next"); }, 2));
  shot();
  lowest = std::min(lowest, gm->blood);
  ASSERT_TRUE(Tap_Node(overlay + "/Step_8/Next"));
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal);
  EXPECT_FALSE(refilled) << "the bar ran empty";
  EXPECT_EQ(lowest, Define::PLAYER_BASIC_HP + Game_Data::Ins().Constitution_Lv - 1) << "blood beyond the lesson's bite";
}

}  // namespace
