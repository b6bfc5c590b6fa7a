#pragma once
// The game as one piece, driven by taps and keys alone: an offline device, the game's service hooks,
// a renderer for pictures, a keyboard, and the ways a person goes through the title, the menus and a
// battle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/runtime/App.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input_Router.h"
#include "engine/ui/Rect_Mask.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "menus/Start_UI_Root.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "scenarios/Key_Finger.h"
#include "services/clock/Game_Timer.h"
#include "startup/Service_Hooks.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"
#include "windows/Menu_Manager.h"

class Menu_Flow_Fixture : public Screen_Fixture {
 protected:
  using Tutorial_Step = Define::Tutorial_Step;

  static constexpr const char* MAIN = "Canvas/Main";
  static constexpr const char* STAGES = "Canvas/Windows/Stage_Select";
  static constexpr const char* PREPAIR = "Canvas/Windows/Prepair_Game";
  static constexpr const char* TUTORIAL = "Canvas/Tutorial";

  void SetUp() override {
    Screen_Fixture::SetUp();
    // What battles earlier in the same run leave behind; the title has to clear it.
    Game_Manager::Auto_Enter_Stage = true;
    Start_UI_Root::Is_Login = false;
    // As the game does before its first screen.
    Install_Service_Hooks();
    // An offline device unless a test sets the clock: no time query leaves the machine.
    Game_Timer::Set_Reachability_Check([] { return false; });
    keys = Screen_Manager::Ins().Persistent_Root()->Create_Child("Keys")->Add_Component<Key_Finger>();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Screen_Fixture::TearDown();
    Game_Manager::Auto_Enter_Stage = true;
    Game_Manager::Is_Tutorial = false;
    Game_Manager::Is_Endless = false;
    Game_Manager::Stage_Index.clear();
    Start_UI_Root::Is_Login = false;
  }

  static std::string Screen() { return Screen_Manager::Ins().current_name(); }
  static std::string Stored() { return Key_Value_Store::Ins().Get_String(Define::SAVE_NAME); }
  static Start_UI_Root& Root() { return *Start_UI_Root::Ins(); }

  void Press(Key key) {
    keys->Press(key);
    Step();
  }
  // A picture of the frame for a person to look at, with every shown text checked; texts of a
  // scrolled list that its viewport cuts are skipped.
  void Shot(const std::string& frame) {
    const std::string name = frame + shot_suffix;
    Step();
    Screen_Shot::Take(name);
    Check_Texts(name, nullptr, Clipped);
  }
  // Every shown button under `path` takes a tap at its centre: none hides behind another control,
  // a panel or a blocker.
  static void Check_Buttons(const std::string& frame, const std::string& path) {
    Node* root = Find(path);
    ASSERT_NE(root, nullptr) << path;
    std::vector<Button*> buttons;
    root->Get_Components_In_Children(buttons);
    int32_t checked = 0;
    for (Button* b : buttons) {
      Node* n = b->node();
      if (!n->Active_In_Hierarchy() || Clipped(n)) continue;
      ++checked;
      Node* hit = Input_Router::Ins().Raycast(Centre_Of(n), Screen_Manager::Ins().Roots());
      bool reached = false;
      for (Node* h = hit; h && !reached; h = h->parent()) reached = h == n;
      EXPECT_TRUE(reached) << frame << ": " << n->Path() << " lies under " << (hit ? hit->Path() : "nothing");
    }
    EXPECT_GT(checked, 0) << frame << ": no button under " << path;
  }
  static bool Clipped(Node* node) {
    Rect_Transform* rt = Rect_Transform::Of(node);
    if (!rt) return false;
    Vec2 c[4];
    rt->World_Corners(c);
    for (Node* n = node->parent(); n; n = n->parent()) {
      const Rect_Mask* mask = n->Get_Component<Rect_Mask>();
      if (!mask) continue;
      Vec2 m[4];
      mask->Corners(m);
      if (c[0].x < m[0].x - 0.5f || c[2].x > m[2].x + 0.5f || c[0].y < m[0].y - 0.5f || c[2].y > m[2].y + 0.5f)
        return true;
    }
    return false;
  }
  // Waits for a scene and its first frames.
  ::testing::AssertionResult Arrive(const std::string& scene, float seconds = 5) {
    if (!Run_Until([&] { return Screen() == scene && !Screen_Manager::Ins().has_pending_load(); }, seconds)) {
      ::testing::AssertionResult failure = ::testing::AssertionFailure();
      failure << "still on \"" << Screen() << "\", not \"" << scene << "\"";
      for (const std::string& e : errors) failure << "\n  " << e;
      return failure;
    }
    Step(4);
    return ::testing::AssertionSuccess();
  }
  // The title, tapped, and the main menu that follows.
  void Enter_From_Title(const std::string& shot = "") {
    ASSERT_TRUE(Load_Screen("cover"));
    Step(30);
    if (!shot.empty()) Shot(shot);
    ASSERT_TRUE(Tap_Node("Canvas/Tap_Field"));
    ASSERT_TRUE(Arrive("start"));
    ASSERT_NE(Start_UI_Root::Ins(), nullptr);
  }
  // The path of the window menu on top of the main menu's stack, from the screen root's children
  // ("Canvas/Windows/Gym"); "" when the main view shows.
  static std::string Top_Window() {
    if (Root().active_menus.empty()) return "";
    std::string path;
    for (const Node* n = Root().active_menus.top()->node(); n && n->parent(); n = n->parent())
      path = path.empty() ? n->name() : n->name() + "/" + path;
    return path;
  }
  // A finger on the living mosquito drawn largest.
  bool Tap_Mosquito() {
    Mosquito* target = nullptr;
    for (Mosquito* m : Game_Manager::Ins()->mosquito_list)
      if (m && m->hp > 0 && (!target || m->dis > target->dis)) target = m;
    if (!target) return false;
    const Vec3 p = target->node()->World_Position();
    Tap(Vec2(p.x, p.y));
    return true;
  }
  // The way the frame loop ends when the player closes the game: its quit services run, the main
  // menu's among them as the game registers it.
  static void Quit_Game() {
    static const bool registered = [] {
      App::Ins().Add_Quit_Service(&Start_UI_Root::On_App_Quit);
      return true;
    }();
    (void)registered;
    App::Ins().Quit(0);
    App::Ins().Run();
  }
  // A stored progress a player has after a few stages, read by the title on the next start.
  static void Store_Progress(int32_t open_up_to, int32_t gold, const std::function<void(Game_Data&)>& more = nullptr) {
    Game_Data& d = Game_Data::Ins();
    if (more) more(d);
    for (int32_t i = 1; i <= open_up_to; ++i) d.Stage_Lock.at(std::to_string(i)).Unlock_Normal = true;
    for (int32_t i = 1; i < open_up_to; ++i) d.Stage_Lock.at(std::to_string(i)).Unlock_Double_Amount = true;
    d.Gold = gold;
    ASSERT_TRUE(Save_Load_Manager::Ins().Save_Game());
    Game_Data::New_Data();
  }
  void Play_Tutorial() {
    Game_Manager* gm = Game_Manager::Ins();
    ASSERT_NE(gm, nullptr);
    const std::string overlay = TUTORIAL;
    ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Mosquito_Bite; }, 30));
    ASSERT_TRUE(Run_Until([&] { return Shown(overlay + "/Step_1/Next"); }, 2));
    Shot("03_tutorial_bite");
    Check_Buttons("tutorial bite", overlay + "/Step_1");
    ASSERT_TRUE(Tap_Node(overlay + "/Step_1/Next"));
    ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Tap_Kill; }, 10));
    for (int32_t taps = 0; gm->tutorial_step == Tutorial_Step::Tap_Kill && taps < 60; ++taps) {
      if (!Tap_Mosquito()) Step();
      Step(8);
    }
    ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Show_Item);
    ASSERT_TRUE(Run_Until([&] { return Shown(overlay + "/Step_4/Next"); }, 2));
    Shot("04_tutorial_item");
    Check_Buttons("tutorial item", overlay + "/Step_4");
    ASSERT_TRUE(Tap_Node(overlay + "/Step_4/Next"));
    ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Item_Kill; }, 3));
    for (int32_t tries = 0; gm->tutorial_step == Tutorial_Step::Item_Kill && tries < 600; ++tries) {
      if (Shown(overlay + "/Item_Cover")) {
        ASSERT_TRUE(Tap_Node(overlay + "/Item_Cover/Ring"));
      } else {
        ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
      }
      Step(14);
    }
    ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Item_CD);
    for (int32_t taps = 0; gm->tutorial_step == Tutorial_Step::Item_CD && taps < 200; ++taps) {
      if (!Tap_Mosquito()) Step();
      Step(8);
    }
    ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Target_Show);
    ASSERT_TRUE(Run_Until([&] { return Shown(overlay + "/Step_8/Next"); }, 2));
    Shot("05_tutorial_goal");
    Check_Buttons("tutorial goal", overlay + "/Step_8");
    ASSERT_TRUE(Tap_Node(overlay + "/Step_8/Next"));
  }
  // The battle offer before the first wave, declined like a person would.
  void Decline_Battle_Offer() {
    Step(10);
    if (Shown("Canvas/Ad_On_Start")) {
      Shot("09_battle_offer");
      Check_Buttons("battle offer", "Canvas/Ad_On_Start");
      ASSERT_TRUE(Tap_Node("Canvas/Ad_On_Start/Close"));
      Step(4);
      EXPECT_FALSE(Shown("Canvas/Ad_On_Start"));
    }
  }

  // From the main view to a battle on an open stage with the Swatter along.
  void Start_Stage(const std::string& stage) {
    ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
    Step(20);
    ASSERT_EQ(Top_Window(), STAGES);
    ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_" + stage));
    Step(20);
    ASSERT_EQ(Top_Window(), PREPAIR);
    ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
    ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
    ASSERT_TRUE(Arrive("game"));
    ASSERT_EQ(Game_Manager::Stage_Index, stage);
    ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());
  }
  // The built-in player plays until a result window shows, which it leaves to the test.
  bool Play_To_The_Result() {
    Autoplayer* player = Autoplayer::Enable("");
    const bool ended = Run_Until([] { return Shown("Canvas/Victory_Stage") || Shown("Canvas/Failure_Stage"); }, 900);
    player->node()->Set_Active(false);
    return ended;
  }
  // A finger that presses, moves over a few frames, holds still so the list stops, and lets go.
  void Drag(Vec2 from, Vec2 to) {
    Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, from, 0});
    Step();
    constexpr int32_t MOVES = 12;
    for (int32_t i = 1; i <= MOVES; ++i) {
      Input::Ins().Queue_Pointer({Pointer_Event::Type::Move, from + (to - from) * (static_cast<float>(i) / MOVES), 0});
      Step();
    }
    Step(20);
    Input::Ins().Queue_Pointer({Pointer_Event::Type::Up, to, 0});
    Step(30);
  }
  static Vec2 Map_Scroll() {
    return Rect_Transform::Of(Find(std::string(STAGES) + "/View/Content"))->anchored_position();
  }
  static int32_t Stored_Gold() { return nlohmann::json::parse(Stored()).at("Gold").get<int32_t>(); }

  Key_Finger* keys = nullptr;
  std::string shot_suffix;                     // tells the languages' pictures apart
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};
