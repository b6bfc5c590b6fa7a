/*
 * Follows the title screen from its first frame to the hand-over to the main menu: the tips it
 * deals, the single swat, the mosquito's flight and the look in two languages. Each test calls
 * Show_Title, advances time with Step, 64 frames to the second, and reads the outcome from the
 * returned root, the node tree or the fixture's records. Show_Title returns null when the screen
 * fails to load, hence the ASSERT_NE before root is used. The tips depend on the kill counts in
 * Game_Data, so the tests call Reset_Tips after changing a count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Cover_Fixture.h"
#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Text.h"
#include "menus/Cover_Effect.h"
#include "menus/Cover_Mosquito.h"
#include "menus/Cover_UI_Root.h"
#include "menus/Start_UI_Root.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {
using State = Define::Mosquito_State;

class Cover_Test : public Cover_Fixture {};

// A tip lasts 3 * 64 = 192 frames, so the text must be unchanged after 191 and new after one more.
// Sixteen such turns walk through the list and come back to its start.
TEST_F(Cover_Test, Tips_Show_All_Sixteen_Once_Every_Three_Seconds_Then_Wrap) {
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  for (auto& [kind, kills] : Game_Data::Ins().Achieve_Kill_Type) kills = 1;  // every kind met: every tip applies
  // Show_Title dealt the tips while no kind had been met, so they are dealt again now that the
  // counts are set.
  root->Reset_Tips();
  std::vector<std::string> sorted = root->tips_list;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> keys;
  for (int i = 1; i <= Define::TIPS_COUNT; ++i) keys.push_back("Tips_" + std::to_string(i));
  // Sorted as strings, like the list above: Tips_10 comes before Tips_2, so counting order would
  // not match.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(sorted, keys) << "a permutation of the sixteen keys";

  std::vector<std::string> shown = {Text_Of("Canvas/Tip_Box/Text")};
  std::set<std::string> distinct = {shown.front()};
  int32_t frames_shown = 0;  // the tips were dealt again after the first frame
  for (int i = 1; i <= Define::TIPS_COUNT; ++i) {
    const std::string before = shown.back();
    Step(3 * 64 - 1 - frames_shown);
    frames_shown = 0;
    EXPECT_EQ(Text_Of("Canvas/Tip_Box/Text"), before) << "tip " << i << " changed before its 3 s";
    Step();
    shown.push_back(Text_Of("Canvas/Tip_Box/Text"));
    distinct.insert(shown.back());
    // After i changes entry i is up; for i = 16 the index is 16 % 16 = 0, the first key again.
    EXPECT_EQ(shown.back(), Localization::Ins().Get(root->tips_list[i % Define::TIPS_COUNT]));
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(Define::TIPS_COUNT)) << "no repeat before all were shown";
  EXPECT_EQ(shown.back(), shown.front()) << "after the sixteenth the first comes again";
  for (const std::string& tip : distinct) EXPECT_EQ(tip.rfind("Tips_", 0), std::string::npos) << "a missing term";

  // Another run of the game shuffles another order.
  const std::vector<std::string> first_order = root->tips_list;
  Random::Ins().Seed(SEED + 1);
  root->Reset_Tips();
  EXPECT_NE(root->tips_list, first_order);
}

// Compares sets, so the dealt order does not matter. Eight tips are general and eight belong to
// one kind each: a new player is dealt 8, and one who has met a single kind 9.
TEST_F(Cover_Test, Tips_Name_Only_Kinds_The_Player_Has_Met) {
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  const std::set<std::string> fresh(root->tips_list.begin(), root->tips_list.end());
  const std::set<std::string> general = {"Tips_1",  "Tips_5",  "Tips_8",  "Tips_9",
                                         "Tips_10", "Tips_11", "Tips_15", "Tips_16"};
  EXPECT_EQ(fresh, general) << "a new player has met no kind a tip names";

  struct Case {
    const char* kind;
    const char* tip;
  };
  const Case cases[] = {{"Africa_2", "Tips_2"},   {"Japan_1", "Tips_3"}, {"Africa_1", "Tips_4"},
                        {"Egypt_3", "Tips_6"},    {"Egypt_1", "Tips_7"}, {"Russia_2", "Tips_12"},
                        {"Britain_2", "Tips_13"}, {"Japan_3", "Tips_14"}};
  for (const Case& c : cases) {
    for (auto& [kind, kills] : Game_Data::Ins().Achieve_Kill_Type) kills = 0;
    Game_Data::Ins().Achieve_Kill_Type.at(c.kind) = 1;
    root->Reset_Tips();
    const std::set<std::string> now(root->tips_list.begin(), root->tips_list.end());
    std::set<std::string> expected = general;
    expected.insert(c.tip);
    EXPECT_EQ(now, expected) << c.kind;
  }
}

TEST_F(Cover_Test, Two_Quick_Taps_Swat_Once_And_Enter_The_Menu_Once_On_Its_Main_View) {
  // Both flags start as the opposite of what entering the menu must leave, so the checks at the
  // end cannot pass on a leftover value.
  Start_UI_Root::Is_Login = false;
  Game_Manager::Auto_Enter_Stage = true;  // as a battle left it earlier in the run
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  Step(60);
  Node* mosquito = Find("World/Mosquito");
  ASSERT_TRUE(mosquito && Shown("Canvas/Tap_Hint"));

  Tap(Field_Point());
  // Copied between the two taps, so nothing the second tap does to the node can change the values
  // compared below.
  const Vec3 at = mosquito->local_position;
  const Vec3 size = mosquito->local_scale;
  Tap(Field_Point());

  EXPECT_TRUE(root->has_pia);
  EXPECT_FALSE(root->has_mosquito);
  EXPECT_FALSE(Shown("World/Mosquito"));
  EXPECT_FALSE(Shown("Canvas/Tap_Hint"));
  EXPECT_FALSE(root->ani->enabled()) << "the title animation stops";
  const std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Mosquito_Die"), 1);

  Node* pia = Find("World/Pia_Effect");
  Node* blood = Find("World/Blood_Effect");
  ASSERT_TRUE(pia && blood);
  EXPECT_TRUE(pia->Active_In_Hierarchy());
  EXPECT_EQ(pia->local_position.x, at.x);
  EXPECT_EQ(pia->local_position.y, at.y);
  // A smaller z is nearer the viewer, as with the mosquito, whose z falls from 170 to 100 as dis
  // grows from 30 to 100.
  EXPECT_EQ(pia->local_position.z, at.z - 1) << "the slipper in front of the mosquito";
  EXPECT_EQ(pia->local_scale, size);
  EXPECT_EQ(blood->local_position, at);
  EXPECT_EQ(blood->local_scale, size);
  EXPECT_EQ(pia->Get_Component<Animator>()->current_state(), "slipper_attack");
  EXPECT_EQ(blood->Get_Component<Animator>()->current_state(), "normal_dead");

  // Two waits in a row prove the order: the slipper is gone while the title is still current, and
  // then the menu arrives.
  ASSERT_TRUE(Run_Until([&] { return !pia->Active_In_Hierarchy(); }, 1));
  EXPECT_EQ(Screen_Manager::Ins().current_name(), "cover") << "the menu waits for the splash";
  ASSERT_TRUE(Run_Until([] { return Screen_Manager::Ins().current_name() == "start"; }, 1));
  Step(30);
  EXPECT_EQ(Loads_Of("start"), 1);
  EXPECT_TRUE(Start_UI_Root::Is_Login);
  EXPECT_FALSE(Game_Manager::Auto_Enter_Stage) << "the menu opens on its main view";
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Samples a minute of flight, 64 * 60 = 3840 frames, with size and depth tied to dis: at 30 the
// scale is 22.5 and z is 170, at 100 they are 75 and 100. The speed may vary by 15 percent around
// 30, from 25.5 to 34.5.
TEST_F(Cover_Test, Mosquito_Starts_Small_Turns_Back_At_Full_Closeness_And_Never_Hovers_Below_Ten) {
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  Cover_Mosquito* m = root->mosquito;
  EXPECT_NEAR(m->dis, 30, 1) << "starts small";
  EXPECT_TRUE(m->ani_key == "Normal_1" || m->ani_key == "Normal_2");
  EXPECT_EQ(m->ani->current_state(), m->ani_key + "_fly");
  EXPECT_GE(m->close_speed, 0.85f * 30);
  EXPECT_LE(m->close_speed, 1.15f * 30);
  EXPECT_FLOAT_EQ(m->acceleration, m->dodge_speed * 7.5f);

  std::set<State> seen;
  int turns = 0;
  float lowest_hover = 100;
  State last = m->mosquito_state;
  for (int frame = 0; frame < 64 * 60; ++frame) {
    Step();
    const Node* n = m->node();
    // dis may pass 100 by one frame's travel before the turn: at a speed of 34.5 that is about
    // 0.54. The 0.01 covers rounding.
    ASSERT_LE(m->dis, 100 + m->close_speed / 64 + 0.01f) << "frame " << frame;
    EXPECT_FLOAT_EQ(n->local_scale.x, m->dis * 0.75f);
    EXPECT_FLOAT_EQ(n->local_position.z, 200 - m->dis);
    ASSERT_LT(std::abs(n->local_position.x), 320) << "stays on the screen, frame " << frame;
    ASSERT_GT(n->local_position.y, -300) << "frame " << frame;
    ASSERT_LT(n->local_position.y, 568) << "frame " << frame;
    // lowest_hover begins at 100 and would pass the last check untouched; the check of seen makes
    // sure that Hung did occur.
    if (m->mosquito_state == State::Hung) lowest_hover = std::min(lowest_hover, m->dis);
    if (last == State::Come && m->mosquito_state == State::Leave) {
      ++turns;
      EXPECT_GE(m->dis, 100);
    }
    last = m->mosquito_state;
    seen.insert(m->mosquito_state);
  }
  EXPECT_EQ(seen, (std::set<State>{State::Come, State::Leave, State::Hung}));
  EXPECT_GE(turns, 5) << "it keeps coming back";
  EXPECT_GE(lowest_hover, 10);
}

TEST_F(Cover_Test, Title_Looks_Finished_In_Both_Languages_Before_And_During_The_Swat) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  for (const std::string language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    const std::string tag = language == "English" ? "en" : "zh";
    Cover_UI_Root* root = Show_Title(language);
    ASSERT_NE(root, nullptr);
    const std::string logo = language == "English" ? "ui/Logo_en" : "ui/Logo_zh";
    EXPECT_EQ(root->logo_sp->sprite, Find("World/Title/Logo")->Get_Component<Sprite_Renderer>()->sprite);
    ASSERT_NE(root->logo_sp->sprite, nullptr);
    Step(90);
    const Screen_Shot before = Screen_Shot::Take("cover_" + tag);
    Check_Texts("title " + tag);
    // Every tip fits the box, not only the ones shown so far.
    for (int32_t i = 1; i <= Define::TIPS_COUNT; ++i) {
      const std::string key = "Tips_" + std::to_string(i);
      root->tips_txt->Set_Text(Localization::Ins().Get(key));
      Check_Texts(key + " " + tag, Find("Canvas/Tip_Box"));
    }
    Step(40);
    const Screen_Shot later = Screen_Shot::Take("cover_" + tag + "_later");
    EXPECT_GT(Screen_Shot::Changed(before, later, Vec2(0, 200), Vec2(300, 300)), 0.002) << "the title is alive";

    Tap(Field_Point());
    Step(6);
    const Screen_Shot swat = Screen_Shot::Take("cover_" + tag + "_swat");
    EXPECT_FALSE(Shown("Canvas/Tap_Hint"));
    Check_Texts("swat " + tag);
    EXPECT_GT(Screen_Shot::Changed(later, swat, Vec2(0, -150), Vec2(200, 100)), 0.05) << "the tap hint went";
    ASSERT_TRUE(Run_Until([] { return Screen_Manager::Ins().current_name() == "start"; }, 1));
    // The next language builds the title anew, so the screens of this pass are unloaded first.
    Screen_Manager::Ins().Unload_All();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace
