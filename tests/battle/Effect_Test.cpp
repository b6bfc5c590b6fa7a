// Pooled effects on a minimal battle: placements and layers, events and the end callback firing once,
// reuse, following a mosquito until it dies, the shake and light events of items, the camera shake and
// the blind-mode light switches, and the effect clips against the item table and the art.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/Camera_Manager.h"
#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Darkness_Overlay.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "services/config/Engine_Values.h"
#include "support/Battle_Fixture.h"

namespace {

// Follows pooled effects from placement to reuse in a battle with a single mosquito. Start builds
// the battle on the quiet stage that SetUp registers and runs its first frame; tests that need
// shakes or lights add a camera manager by hand. An effect placed through the manager takes a slot
// in effect_list, plays a clip whose events call back into it, and on ending empties the slot and
// joins the dead pool. The tests step frames and read the list, the pool and the nodes. The last
// one runs no battle: it holds the clips against the item table and the art.
class Effect_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Use_Reference_Areas();
    // One mosquito and then a long wait: the battle runs, and nothing else spawns.
    Rule::Stage_Data& sd = Add_Quiet_Stage();
    // Only the first of the two comes soon. The second is still due when a test kills the first,
    // so the stage has not run out of mosquitoes.
    sd.Monster_Amount = 2;
    sd.Generate_Speed = 1000;
  }

  // A failed ASSERT in here ends only Start, not the test that called it.
  void Start(const Battle_Options& options = {.stage = "Quiet"}) {
    gm = Make_Minimal_Battle(options);
    ASSERT_NE(gm, nullptr);
    Step();
    ASSERT_TRUE(gm->is_game_start);
    // About a million (1,048,576), so that bites do not use it up while a test steps through its
    // frames.
    gm->blood = 1 << 20;
  }

  // Slots can be null, so the list is searched for the first one filled; the result is null when
  // there is none.
  Mosquito* First_Mosquito() const {
    for (Mosquito* m : gm->mosquito_list)
      if (m) return m;
    return nullptr;
  }

  // A camera manager on its own camera node, with the blind-mode parts a battle screen gives it.
  Camera_Manager* Add_Camera_Manager() {
    // No Step happens in here: all the parts are linked before the manager's first frame, in which
    // it switches them on or off for the battle's mode.
    Node* cam = Battle_Node()->Create_Child("Camera");
    auto* cm = cam->Add_Component<Camera_Manager>();
    cm->camera = cam->Add_Component<Camera>();
    cm->camera_trans = cam;
    Node* light_cam = Battle_Node()->Create_Child("Light_Camera");
    cm->light_camera = light_cam->Add_Component<Camera>();
    cm->light_camera->output = Camera::Output::Darkness_Mask;
    cm->light_mask_render = Battle_Node()->Create_Child("Darkness")->Add_Component<Darkness_Overlay>();
    cm->light_obj = Battle_Node()->Create_Child("Lights");
    cm->light_sp = Battle_Node()->Create_Child("Light")->Add_Component<Sprite_Renderer>();
    return cm;
  }

  // A light is an ordinary effect in the same list as the others, and only its layer tells it
  // apart.
  const Effect* Find_Light() const {
    for (const Effect* e : gm->effect_list)
      if (e && e->node()->layer == Engine_Values::LAYER_LIGHT) return e;
    return nullptr;
  }

  // Points into the item table itself, so a test can compare an effect's skill_data by address. An
  // unknown key throws.
  static const Rule::Skill_Data* Item(const std::string& key) { return &Sys_Data::Ins().Skill.at(key); }

  Game_Manager* gm = nullptr;
};

TEST_F(Effect_Test, Placements_Set_Layer_Transform_And_Item) {
  Start();
  gm->effect_trans = Battle_Node()->Create_Child("Bottom");
  // A bottom effect takes only x and y from this node: the z of 7 is there to show that it is
  // replaced, since the effect is expected at (12, -480, 500).
  gm->effect_trans->local_position = Vec3(12, -480, 7);
  Mosquito* m = First_Mosquito();
  ASSERT_NE(m, nullptr);
  m->node()->local_position = Vec3(-30, 90, 140);
  // A follow effect starts at the mosquito's own scale. The factor of 2 given below does not show
  // yet, so (40, 40, 0) is expected here; it is applied once the effect updates, as the follow
  // test checks with 30 becoming 60.
  m->node()->local_scale = Vec3(40, 40, 0);
  const Vec3 angle(0, 0, 45), scale(2, 3, 1);
  struct Case {
    const char* name;
    std::function<Effect*()> place;
    const char* state;
    int32_t layer;
    Vec3 position, euler, scale;
    const Rule::Skill_Data* item;
  };
  const Case cases[] = {
      {"normal",
       [&] { return gm->Add_Effect(false, Vec3(1, 2, 3), angle, scale, "hit_air", Item("Hand"), nullptr, {}); },
       "hit_air", Engine_Values::LAYER_WORLD, Vec3(1, 2, 3), angle, scale, Item("Hand")},
      {"break-dark", [&] { return gm->Add_Effect(true, Vec3(1, 2, 3), angle, scale, "hit_air", nullptr, nullptr, {}); },
       "hit_air", Engine_Values::LAYER_BREAK_DARK, Vec3(1, 2, 3), angle, scale, nullptr},
      {"bottom",
       [&] { return gm->Add_Buttom_Effect(false, angle, scale, "Effect_Gas_Tank", Item("Gas_Tank"), nullptr, {}); },
       "Effect_Gas_Tank", Engine_Values::LAYER_WORLD, Vec3(12, -480, 500), angle, scale, Item("Gas_Tank")},
      {"light", [&] { return gm->Add_Light_Effect(Vec3(4, 5, 6), angle, scale, "Light_Firework"); }, "Light_Firework",
       Engine_Values::LAYER_LIGHT, Vec3(4, 5, 6), angle, scale, nullptr},
      {"follow", [&] { return gm->Add_Follow_Effect(m, 2, "heal", nullptr, {}); }, "heal", Engine_Values::LAYER_WORLD,
       Vec3(-30, 90, 140), Vec3(), Vec3(40, 40, 0), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Effect* e = c.place();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(gm->effect_list.at(e->in_list_id), e);
    // Bottom and follow effects also hang under the manager's node, not under the node or mosquito
    // they are placed by, so the local positions below are all in the manager's space.
    EXPECT_EQ(e->node()->parent(), gm->node());
    EXPECT_EQ(e->node()->layer, c.layer);
    EXPECT_EQ(e->sp->node()->layer, c.layer) << "the picture is drawn on the effect's layer";
    EXPECT_EQ(e->node()->local_position, c.position);
    EXPECT_EQ(e->node()->local_euler, c.euler);
    EXPECT_EQ(e->node()->local_scale, c.scale);
    EXPECT_EQ(e->skill_data, c.item);
    EXPECT_EQ(e->ani->current_state(), c.state);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Effect_Test, Events_And_The_End_Fire_Once_And_The_Effect_Goes_Back_To_The_Pool) {
  Start();
  int32_t ended = 0, hits = 0, second = 0;
  Effect* e = gm->Add_Effect(false, Vec3(), Vec3(), Vec3(50, 50, 1), "hand_attack", nullptr, [&] { ++ended; },
                             {[&] { ++hits; }, [&] { ++second; }});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ani->current_state(), "hand_attack");
  const int32_t slot = e->in_list_id;
  // Spoils the colour on purpose, so that the reset on ending can be seen.
  e->sp->color = Color(1, 0, 0, 0.5f);
  ASSERT_TRUE(Run_Until([&] { return ended > 0; }, 1));
  EXPECT_EQ(hits, 1) << "the hit event of the clip";
  EXPECT_EQ(second, 0) << "the clip fires no event 1";
  // The slot is emptied, not erased: erasing would shift later effects and make their in_list_id
  // wrong.
  EXPECT_EQ(gm->effect_list[slot], nullptr);
  EXPECT_EQ(e->in_list_id, -1);
  EXPECT_FALSE(e->node()->active_self());
  EXPECT_EQ(e->sp->color, Color::White()) << "the picture is reset for its next use";
  // A second of further frames would show a clip or callback that is still alive in the pooled
  // object.
  Step(64);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(hits, 1);
  // Ending an effect that has already ended must change nothing. Were it pooled twice, two later
  // placements would share one object.
  e->Effect_End();
  EXPECT_EQ(gm->dead_effect_pool.size(), 1u) << "an effect is pooled once";

  // Events fire by index, each at most once; an index outside the list does nothing.
  Effect* again = gm->Add_Effect(true, Vec3(), Vec3(), Vec3(1, 1, 1), "hit_air", nullptr, nullptr,
                                 {[&] { ++hits; }, [&] { ++second; }});
  EXPECT_EQ(again, e) << "the pooled object comes back";
  EXPECT_TRUE(again->node()->active_self());
  EXPECT_EQ(again->in_list_id, slot + 1) << "the list only grows";
  again->Do_Event(1);
  again->Do_Event(1);
  again->Do_Event(7);
  again->Do_Event(-1);
  EXPECT_EQ(second, 1);
  // No frame has run since the second placement, so its clip has not fired event 0, and neither 7
  // nor -1 was taken for it.
  EXPECT_EQ(hits, 1);
}

TEST_F(Effect_Test, A_Follow_Effect_Tracks_Its_Mosquito_And_Ends_In_The_Next_Running_Frame_After_Its_Death) {
  Start();
  Mosquito* m = First_Mosquito();
  ASSERT_NE(m, nullptr);
  int32_t ended = 0;
  Effect* e = gm->Add_Follow_Effect(m, 2, "convert", [&] { ++ended; }, {});
  ASSERT_NE(e, nullptr);
  m->summon_timer = 100;  // held still, so the test moves it
  m->node()->local_position = Vec3(-70, 130, 120);
  m->node()->local_scale = Vec3(30, 30, 0);
  Step();
  EXPECT_EQ(e->node()->World_Position(), m->node()->World_Position());
  // The mosquito's 30 times the factor of 2; z stays 0.
  EXPECT_EQ(e->node()->local_scale, Vec3(60, 60, 0));

  m->hp = 0;
  gm->Kill_Mosquito(m);
  // Pausing straight after the kill shows that Kill_Mosquito does not end the effect itself: the
  // effect notices the death in its own update.
  gm->Pause();
  Step(5);
  EXPECT_EQ(ended, 0) << "a paused battle updates no effect";
  gm->Pause_Resume();
  Step();
  EXPECT_EQ(ended, 1);
  // The pointer is dropped on ending, so the pooled effect does not keep hold of a mosquito object
  // that may be reused.
  EXPECT_EQ(e->mos_target, nullptr);
  EXPECT_FALSE(e->node()->active_self());
  Step(64);
  EXPECT_EQ(ended, 1);
}

TEST_F(Effect_Test, A_Follow_Effect_Ends_Even_When_Its_Dead_Mosquito_Came_Back_From_The_Pool) {
  Start();
  Mosquito* m = First_Mosquito();
  int32_t ended = 0;
  Effect* e = gm->Add_Follow_Effect(m, 1, "heal", [&] { ++ended; }, {});
  ASSERT_NE(e, nullptr);
  m->hp = 0;
  gm->Kill_Mosquito(m);
  Mosquito* back = gm->Add_Mosquito(Sys_Data::Ins().Stage.at("Quiet"), "Normal_1");
  ASSERT_EQ(back, m);
  // The body is alive again before the effect has had a frame to notice the death. Checking the
  // mosquito's health alone would keep the effect on the newcomer, so it has to tell the two lives
  // apart.
  back->hp = back->max_hp = 10;
  Step();
  EXPECT_EQ(ended, 1) << "the new mosquito in the old object is someone else";
}

TEST_F(Effect_Test, A_Second_Shake_Restarts_From_The_Centre_And_The_Camera_Ends_There) {
  Start();
  Camera_Manager* cm = Add_Camera_Manager();
  Node* cam = cm->camera_trans;
  cm->Shake_Screen(1, 40, 20);
  float moved = 0;
  for (int32_t i = 0; i < 32; ++i) {
    Step();
    moved = std::max(moved, std::abs(cam->local_position.x) + std::abs(cam->local_position.y));
  }
  EXPECT_GT(moved, 5) << "it shakes";
  // The sum covers both axes, each up to the strength of 40, plus 1 for tolerance: at most 81.
  EXPECT_LE(moved, 2 * 40 + 1);
  // The first shake began at frame 0 and would end at 64; this one begins at 32 and ends at 96.
  // The 40 frames below reach 72, between the two ends, and 26 more reach 98, past both.
  cm->Shake_Screen(1, 40, 20);
  EXPECT_EQ(cam->local_position, Vec3(0, 0, 0));
  Step(40);  // past the end of the first shake
  EXPECT_TRUE(Tween_Engine::Ins().Is_Tweening(cam)) << "the first shake's end does not cut the second";
  Step(26);
  EXPECT_FALSE(Tween_Engine::Ins().Is_Tweening(cam));
  EXPECT_EQ(cam->local_position, Vec3(0, 0, 0));
}

TEST_F(Effect_Test, Item_Clips_Shake_The_Screen_And_Light_The_Dark_As_Their_Items_Say) {
  struct Case {
    const char* item;
    bool shakes;
    float light_scale;  // 0: no light
  };
  const Case cases[] = {
      {"Firework", true, 1}, {"Nunchucks", true, 0}, {"Electric_Racket", false, 1.5f}, {"Swatter", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each item gets a fresh battle, so no shake or light of the item before can be taken for its
    // own. The closing TearDown of the test then pairs with the last SetUp made here.
    TearDown();
    SetUp();
    Start();
    Camera_Manager* cm = Add_Camera_Manager();
    const Rule::Skill_Data* sd = Item(c.item);
    bool shook = false;
    const Effect* light = nullptr;
    int32_t ended = 0;
    gm->Add_Effect(sd->Is_Break_Dark, Vec3(10, 20, -3), Vec3(0, 0, 30), Vec3(100, 100, 1), sd->Effect_Name, sd,
                   [&] { ++ended; }, {});
    Run_Until(
        [&] {
          // Shake and light are sampled in every frame and remembered, because either may be over
          // by the time the effect ends.
          shook = shook || Tween_Engine::Ins().Is_Tweening(cm->camera_trans);
          light = light ? light : Find_Light();
          return ended > 0;
        },
        2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shook, c.shakes);
    ASSERT_EQ(light != nullptr, c.light_scale > 0);
    if (!light) continue;
    EXPECT_EQ(light->ani->current_state(), sd->Light_Effect_Name);
    EXPECT_EQ(light->node()->local_position, Vec3(10, 20, -3));
    // The light takes the item's position but not its angle: the 30 degrees given above must not
    // reach it.
    EXPECT_EQ(light->node()->local_euler, Vec3(0, 0, 0));
    // Only x and y grow: the Electric_Racket's 1.5 makes 150 by 150, with z still 1.
    EXPECT_EQ(light->node()->local_scale, Vec3(100 * c.light_scale, 100 * c.light_scale, 1));
    EXPECT_EQ(light->skill_data, nullptr);
  }
}

TEST_F(Effect_Test, Lights_Count_Their_Requests_And_The_Darkness_Exists_Only_In_Blind_Mode) {
  // Built without Start, so that the camera manager exists before the battle's first frame and
  // that frame sets up the darkness.
  gm = Make_Minimal_Battle({.stage = "Quiet", .blind = true});
  Camera_Manager* cm = Add_Camera_Manager();
  Step();
  EXPECT_TRUE(cm->light_camera->enabled());
  EXPECT_TRUE(cm->light_mask_render->enabled());
  EXPECT_TRUE(cm->light_obj->active_self());
  EXPECT_EQ(cm->light_sp->color, Color(0, 0, 0, 0));

  cm->Set_Light_State(true);
  cm->Set_Light_State(true);
  EXPECT_EQ(cm->light_sp->color, Color::White());
  // Two requests are open, so this brings the count to 1 and the light stays full. Only the second
  // release starts the fade.
  cm->Set_Light_State(false);
  Step(32);
  EXPECT_EQ(cm->light_sp->alpha(), 1) << "one request still holds the light";
  cm->Set_Light_State(false);
  Step(32);
  EXPECT_GT(cm->light_sp->alpha(), 0);
  EXPECT_LT(cm->light_sp->alpha(), 1);
  // 32 and 33 frames make 65, one more than the 64 of the fade's second, so that rounding cannot
  // leave a trace of light.
  Step(33);
  EXPECT_EQ(cm->light_sp->alpha(), 0) << "faded out over a second";

  // A battle that is not blind takes the darkness away and forgets the requests.
  cm->Set_Light_State(true);
  // A request is still open at this point, so a count of 0 afterwards shows that it was thrown
  // away and not released.
  cm->Set_LightMask(false);
  EXPECT_EQ(cm->light_on_count, 0);
  EXPECT_EQ(cm->light_sp->color, Color(0, 0, 0, 0));
  EXPECT_FALSE(cm->light_camera->enabled());
  EXPECT_FALSE(cm->light_mask_render->enabled());
  EXPECT_FALSE(cm->light_obj->active_self());
  EXPECT_TRUE(cm->camera->enabled()) << "the battle camera stays";
  Game_Manager::Is_Blind = false;
  cm->Set_Light_State(true);
  EXPECT_EQ(cm->light_on_count, 0) << "light requests mean nothing outside blind mode";
}

TEST_F(Effect_Test, A_Battle_That_Is_Not_Blind_Starts_Without_The_Darkness) {
  gm = Make_Minimal_Battle({.stage = "Quiet"});
  Camera_Manager* cm = Add_Camera_Manager();
  // The parts were added without being switched off, so the manager's first frame has to do it.
  Step();
  EXPECT_FALSE(cm->light_camera->enabled());
  EXPECT_FALSE(cm->light_mask_render->enabled());
  EXPECT_FALSE(cm->light_obj->active_self());
}

TEST_F(Effect_Test, Every_Effect_The_Game_Plays_Has_A_Four_Frame_Clip_That_Hits_And_Ends) {
  // These hold clip names, not item names, as the check at the end goes clip by clip.
  std::set<std::string> shaking, lighting;
  // Names listed by hand; the loop adds those from the item table. A name found in both is merely
  // checked twice.
  std::vector<std::string> names = {"hand_attack",    "hit_air", "normal_dead", "dodge",
                                    "slipper_attack", "heal",    "convert",     "spore",
                                    "summon",         "poison",  "slow"};
  for (const auto& [key, sd] : Sys_Data::Ins().Skill) {
    if (!sd.Effect_Name.empty()) {
      names.push_back(sd.Effect_Name);
      if (sd.Shake_Screen) shaking.insert(sd.Effect_Name);
      if (!sd.Light_Effect_Name.empty()) lighting.insert(sd.Effect_Name);
    }
    if (!sd.Light_Effect_Name.empty()) names.push_back(sd.Light_Effect_Name);
  }
  // With an empty set, the comparison at the end could no longer show that any clip has the event.
  ASSERT_FALSE(shaking.empty());
  ASSERT_FALSE(lighting.empty());
  std::string error;
  std::unique_ptr<Node> effect = Layout::Instantiate("Prefabs/Effect", error);
  ASSERT_NE(effect, nullptr) << error;
  const Animator* ani = effect->Get_Component<Animator>();
  ASSERT_NE(ani, nullptr);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto clip = Animation_Library::Ins().Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(ani->Check(name, error)) << error;
    EXPECT_FALSE(clip->loop);
    std::vector<const Animation_Clip::Key*> frames;
    for (const Animation_Clip::Track& t : clip->tracks)
      if (t.property == Animation_Clip::Property::Sprite)
        for (const Animation_Clip::Key& k : t.keys) frames.push_back(&k);
    ASSERT_EQ(frames.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
      // For hit_air the pictures run from effects/hit_air_0 to effects/hit_air_3, in the order of
      // the keys.
      EXPECT_EQ(frames[i]->sprite, "effects/" + name + "_" + std::to_string(i));
      EXPECT_TRUE(Resources::Ins().Find("art/" + frames[i]->sprite, {".svg"}).has_value()) << frames[i]->sprite;
    }
    std::map<std::string, float> events;
    // Name and argument are joined, so Do_Event with argument 0 is found as Do_Event0, and an
    // event without an argument keeps its bare name.
    for (const Animation_Clip::Event& e : clip->events) events[e.name + e.argument] = e.time;
    ASSERT_TRUE(events.count("Do_Event0"));
    EXPECT_EQ(events["Do_Event0"], frames[1]->time) << "the hit comes with the second frame";
    ASSERT_TRUE(events.count("Effect_End"));
    EXPECT_GT(events["Effect_End"], frames[3]->time);
    // The end event sits on the clip's very last moment, so the fourth picture gets its full time
    // before the effect is pooled.
    EXPECT_EQ(events["Effect_End"], clip->length);
    // Checked both ways: a clip whose item shakes the screen must have the event, and any other
    // clip must not. The next line does the same for light.
    EXPECT_EQ(events.count("Do_Shake_Screen") > 0, shaking.count(name) > 0);
    EXPECT_EQ(events.count("Do_Light_On") > 0, lighting.count(name) > 0);
  }
}

}  // namespace
