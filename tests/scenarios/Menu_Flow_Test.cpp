// The game as one piece, driven by taps and keys alone: a new player's way from the title through the
// tutorial to the first won stage and back to the map with the gold kept, the back key on the menus,
// and what quitting writes from the main menu and from a battle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/runtime/App.h"
#include "engine/scene/Component.h"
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
#include "rules/Skill_Data.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Player.h"
#include "services/clock/Game_Timer.h"
#include "startup/Service_Hooks.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"

namespace {

using Tutorial_Step = Define::Tutorial_Step;

constexpr const char* MAIN = "Canvas/Main";
constexpr const char* STAGES = "Canvas/Windows/Stage_Select";
constexpr const char* PREPAIR = "Canvas/Windows/Prepair_Game";
constexpr const char* TUTORIAL = "Canvas/Tutorial";

// The keyboard of these tests. Made before any screen, it updates first in every frame, so a key it
// presses is in the frame's input by the time a screen reads it, as one from the device would be.
class Key_Finger : public Component {
 public:
  void Press(Key key) { pending_.push_back(key); }
  void Update() override {
    for (Key key : pending_) Input::Ins().Press(key);
    pending_.clear();
  }

 private:
  std::vector<Key> pending_;
};

class Menu_Flow_Test : public Screen_Fixture {
 protected:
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
  // scrolled list that lie outside its viewport are clipped away and not shown.
  void Shot(const std::string& frame) {
    const std::string name = frame + shot_suffix;
    Step();
    Screen_Shot::Take(name);
    std::vector<Text*> texts;
    for (Node* root : Screen_Manager::Ins().Roots()) root->Get_Components_In_Children(texts);
    for (Text* text : texts) {
      if (!text->node()->Active_In_Hierarchy() || Clipped(text->node())) continue;
      Check_Texts(name, text->node());
    }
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

// The new player's way in each language the game offers: the start-up default, and the one the
// settings stored on an earlier run.
class Menu_Flow_Language_Test : public Menu_Flow_Test, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Menu_Flow_Test::SetUp();
    const std::string language = GetParam();
    shot_suffix = language == "English" ? "_en" : "_zh";
    Configure_Data::Ins().Language = language;
    ASSERT_TRUE(Save_Load_Manager::Ins().Save_Configure());
  }
};

// A new player, from the first picture to the second stage on the map, with nothing but taps: the
// title, the main menu on its main view, the tutorial straight from the story button, the map with
// stage 1 open, the preparation with the Swatter the new game holds, a won stage 1 (played by the
// built-in player), the results, and the map again by itself with stage 2 open and the gold saved.
TEST_P(Menu_Flow_Language_Test, A_New_Player_Goes_From_The_Title_Through_The_Tutorial_To_Stage_2) {
  ASSERT_TRUE(Stored().empty() ||
              !nlohmann::json::parse(Stored()).at("Stage_Lock").at("1").at("Unlock_Normal").get<bool>());

  Enter_From_Title("01_title");
  EXPECT_EQ(Localization::Ins().language(), GetParam());
  EXPECT_TRUE(Shown(MAIN)) << "the title opens the main view";
  EXPECT_EQ(Top_Window(), "") << "not the stage map, though a battle was the last thing the run saw";
  Shot("02_menu_fresh");
  Check_Buttons("menu", MAIN);
  EXPECT_TRUE(Shown("Canvas/Main/Row_1/Factory/Lock"));
  EXPECT_FALSE(Shown("Canvas/Main/Row_2/Handbook"));

  // Stage 1 is still closed: the story button is the tutorial.
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  ASSERT_TRUE(Arrive("game"));
  EXPECT_TRUE(Game_Manager::Is_Tutorial);
  EXPECT_EQ(Game_Manager::Stage_Index, "Tutorial");
  ASSERT_NO_FATAL_FAILURE(Play_Tutorial());

  ASSERT_TRUE(Arrive("start"));
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal);
  EXPECT_TRUE(nlohmann::json::parse(Stored()).at("Stage_Lock").at("1").at("Unlock_Normal").get<bool>());
  EXPECT_EQ(Top_Window(), "") << "the tutorial comes home to the main view";
  EXPECT_FALSE(Shown("Canvas/Main/Row_1/Factory/Lock"));
  EXPECT_TRUE(Shown("Canvas/Main/Row_2/Handbook"));
  Shot("06_menu_after_tutorial");
  Check_Buttons("menu after tutorial", MAIN);

  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(30);
  ASSERT_EQ(Top_Window(), STAGES);
  EXPECT_FALSE(Shown(MAIN));
  const std::string stage_1 = std::string(STAGES) + "/View/Content/Stage_1";
  const std::string stage_2 = std::string(STAGES) + "/View/Content/Stage_2";
  EXPECT_FALSE(Shown(stage_1 + "/Lock"));
  EXPECT_TRUE(Shown(stage_2 + "/Lock"));
  Shot("07_stage_map");
  Check_Buttons("map", STAGES);
  // A closed stage answers with a tip and keeps the map.
  ASSERT_TRUE(Tap_Node(stage_2));
  Step(10);
  EXPECT_EQ(Top_Window(), STAGES);
  EXPECT_TRUE(Shown("Canvas/Float_Tip"));
  EXPECT_EQ(Text_Of("Canvas/Float_Tip/Text"), Localization::Ins().Get("UI_Stage_Unlock_Tip"));
  Shot("07_stage_map_locked_tip");

  ASSERT_TRUE(Tap_Node(stage_1));
  Step(30);
  ASSERT_EQ(Top_Window(), PREPAIR);
  EXPECT_EQ(Game_Manager::Stage_Index, "1");
  const std::string swatter = std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter";
  ASSERT_TRUE(Shown(swatter)) << "a new game holds Swatters";
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Equip_Tip"));
  ASSERT_TRUE(Tap_Node(swatter));
  Step(10);
  EXPECT_EQ(Game_Data::Ins().Equip_List.at(1), "Swatter");
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Slots/Slot_1/Tile"));
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Equip_Tip"));
  Shot("08_preparation");
  Check_Buttons("preparation", PREPAIR);

  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  EXPECT_FALSE(Game_Manager::Is_Tutorial);
  EXPECT_EQ(Game_Manager::Stage_Index, "1");
  Game_Manager* gm = Game_Manager::Ins();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->skill_list[1], nullptr) << "the Swatter came along";
  EXPECT_EQ(gm->skill_list[1]->skill_data->Index, "Swatter");
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());
  Step(120);
  // One Swatter by hand: it strikes the nearest mosquito and comes out of the storage.
  ASSERT_TRUE(Run_Until([&] { return gm->skill_list[1]->Can_Use(); }, 10));
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
  Step(4);
  EXPECT_EQ(gm->skill_list[1]->equip_count, 29);
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), 29);
  Shot("10_battle");
  Check_Buttons("battle", "Canvas/Hud_Top");
  Check_Buttons("battle", "Canvas/Hud_Bottom");

  const int32_t gold_before = Game_Data::Ins().Gold;
  ASSERT_TRUE(Play_To_The_Result()) << "stage 1 did not end";
  ASSERT_TRUE(Shown("Canvas/Victory_Stage")) << "the built-in player lost stage 1";
  auto* victory = Find("Canvas/Victory_Stage")->Get_Component<Victory_Stage>();
  ASSERT_NE(victory, nullptr);
  Step(static_cast<int32_t>(2.5f / DT));  // the gold counts up
  Shot("11_victory");
  Check_Buttons("victory", "Canvas/Victory_Stage");
  EXPECT_GT(victory->gold, 0);
  EXPECT_EQ(Game_Data::Ins().Gold, gold_before + victory->gold) << "credited when the results show";
  EXPECT_EQ(Text_Of("Canvas/Victory_Stage/Gold/Result"), std::to_string(victory->gold));
  const int32_t gold_after = Game_Data::Ins().Gold;
  const int32_t swatters = 30 - (gm->skill_list[1]->equip_limit - gm->skill_list[1]->equip_count);
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), swatters);

  ASSERT_TRUE(Tap_Node("Canvas/Victory_Stage/Close"));
  ASSERT_TRUE(Arrive("start"));
  Step(30);
  EXPECT_EQ(Top_Window(), STAGES) << "the map opens again by itself after a story stage";
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("2").Unlock_Normal);
  EXPECT_FALSE(Shown(stage_2 + "/Lock"));
  EXPECT_TRUE(Shown(std::string(STAGES) + "/View/Content/Stage_3/Lock"));
  Shot("12_stage_map_after_win");
  Check_Buttons("map after win", STAGES);

  // The store holds the win: read back into a game record that forgot it.
  const nlohmann::json saved = nlohmann::json::parse(Stored());
  EXPECT_EQ(saved.at("Gold").get<int32_t>(), gold_after);
  EXPECT_TRUE(saved.at("Stage_Lock").at("2").at("Unlock_Normal").get<bool>());
  EXPECT_EQ(saved.at("Skill_Storage").at("Swatter").get<int32_t>(), swatters) << "the swatters used stay used";
  Game_Data::Ins().Gold = -1;
  Game_Data::Ins().Stage_Lock.at("2").Unlock_Normal = false;
  ASSERT_TRUE(Save_Load_Manager::Ins().Load_Game()) << Save_Load_Manager::Ins().load_error();
  EXPECT_EQ(Game_Data::Ins().Gold, gold_after);
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("2").Unlock_Normal);
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Double_Amount);
  EXPECT_EQ(Game_Data::Ins().Equip_List.at(1), "Swatter");

  // Back on the main view the counter shows the new total.
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/Close"));
  Step(10);
  EXPECT_EQ(Top_Window(), "");
  EXPECT_EQ(Text_Of("Canvas/Main/Gold_Bar/Value"), std::to_string(gold_after));
  Shot("13_menu_after_win");

  // The first win is a trophy to claim: the dot calls, the top row pays, and leaving the window saves.
  EXPECT_TRUE(Shown("Canvas/Main/Row_2/Achievement/Red_Dot"));
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_2/Achievement"));
  Step(30);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Achievement");
  Node* top_row = Find("Canvas/Windows/Achievement/Frame/List/View/Content")->Child(0);
  ASSERT_NE(top_row, nullptr);
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Achievement/Frame/List/View/Content/" + top_row->name() + "/Claim"));
  Step(30);
  const int32_t gold_claimed = Game_Data::Ins().Gold;
  EXPECT_GT(gold_claimed, gold_after) << "the stage 1 trophy pays";
  Shot("13_trophy_claimed");
  Press(Key::Escape);
  Step(20);
  EXPECT_EQ(Top_Window(), "");
  EXPECT_FALSE(Shown("Canvas/Main/Row_2/Achievement/Red_Dot"));
  EXPECT_EQ(Stored_Gold(), gold_claimed);

  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

INSTANTIATE_TEST_SUITE_P(Both, Menu_Flow_Language_Test, ::testing::Values("简体中文", "English"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Chinese" : "English");
                         });

// The back key closes one window at a time down to the main view, where it changes nothing; a gym
// purchase left pending in an open window is written when the player quits the game from there.
TEST_F(Menu_Flow_Test, The_Back_Key_Closes_The_Top_Window_And_Quitting_The_Menu_Writes_A_Purchase) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000));
  // An earlier test of the same process may have ended the frame loop already.
  const bool quitting = App::Ins().quitting();
  // On the title the key does nothing: the tap still enters the game.
  ASSERT_TRUE(Load_Screen("cover"));
  Step(30);
  Press(Key::Escape);
  Step(30);
  EXPECT_EQ(Screen(), "cover");
  EXPECT_EQ(App::Ins().quitting(), quitting);
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_EQ(Game_Data::Ins().Gold, 5000) << "the title read the stored progress";
  const std::string stored = Stored();

  // On the main view: nothing to close, nothing written, no scene change.
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Screen(), "start");
  EXPECT_EQ(App::Ins().quitting(), quitting);
  EXPECT_TRUE(Shown(MAIN));
  EXPECT_EQ(Top_Window(), "");
  EXPECT_EQ(Stored(), stored);

  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_EQ(Top_Window(), PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Mode_Select") << "stage 1 was won once: its modes open";
  Shot("20_modes");
  Check_Buttons("modes", "Canvas/Windows/Mode_Select");
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), PREPAIR);
  EXPECT_TRUE(Shown(PREPAIR)) << "the window under it shows again";
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), STAGES);
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), "");
  EXPECT_TRUE(Shown(MAIN));
  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown(MAIN));
  EXPECT_EQ(Screen(), "start");

  // A purchase in the gym waits for the window to close, or for the game to end.
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  Step(20);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Gym");
  const int32_t level = Game_Data::Ins().Strength_Lv;
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Strength/Buy"));
  Step(10);
  ASSERT_EQ(Game_Data::Ins().Strength_Lv, level + 1);
  const int32_t gold = Game_Data::Ins().Gold;
  ASSERT_LT(gold, 5000);
  Shot("21_gym_bought");
  Check_Buttons("gym", "Canvas/Windows/Gym");
  EXPECT_EQ(nlohmann::json::parse(Stored()).at("Gold").get<int32_t>(), 5000) << "not written yet";

  Quit_Game();
  const nlohmann::json saved = nlohmann::json::parse(Stored());
  EXPECT_EQ(saved.at("Gold").get<int32_t>(), gold);
  EXPECT_EQ(saved.at("Strength_Lv").get<int32_t>(), level + 1);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// In a battle the back key pauses; the game closed from there leaves the stored progress as it was
// when the battle began, whatever the battle had counted so far.
TEST_F(Menu_Flow_Test, Quitting_During_A_Battle_Writes_Nothing) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(2, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_2"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  const std::string stored = Stored();
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());

  Game_Manager* gm = Game_Manager::Ins();
  for (int32_t taps = 0; gm->kills_count < 3 && taps < 600; ++taps) {
    if (!Tap_Mosquito()) Step();
    Step(6);
  }
  ASSERT_GE(gm->kills_count, 3) << "three mosquitoes slapped";

  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown("Canvas/Pause_Panel")) << "the back key pauses a battle";
  Shot("30_battle_paused");
  Check_Buttons("pause", "Canvas/Pause_Panel");

  Quit_Game();
  EXPECT_EQ(Stored(), stored);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// The results' video offer: watched to its end over the battle screen, it doubles the gold, and
// the double is what the store keeps after the results close.
TEST_F(Menu_Flow_Test, A_Watched_Video_On_The_Results_Doubles_The_Gold_That_Is_Saved) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(1, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_NO_FATAL_FAILURE(Start_Stage("1"));
  ASSERT_TRUE(Play_To_The_Result());
  ASSERT_TRUE(Shown("Canvas/Victory_Stage")) << "the built-in player lost stage 1";
  auto* victory = Find("Canvas/Victory_Stage")->Get_Component<Victory_Stage>();
  const int32_t credited = Game_Data::Ins().Gold;
  // The results leave only through their own buttons, which save.
  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown("Canvas/Victory_Stage"));
  EXPECT_EQ(Screen(), "game");
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Victory_Stage/Double_Gold"); }, 5)) << "no video was offered";
  ASSERT_TRUE(Tap_Node("Canvas/Victory_Stage/Double_Gold"));
  Step(static_cast<int32_t>(6.0f / DT));
  ASSERT_NE(House_Video_Player::instance, nullptr) << "the video plays";
  Shot("14_results_video");
  ASSERT_TRUE(Run_Until([] { return House_Video_Player::instance == nullptr; }, 20)) << "the video never ends";
  Step(static_cast<int32_t>(2.5f / DT));  // the doubled gold counts up
  EXPECT_EQ(Game_Data::Ins().Gold, credited + victory->gold);
  EXPECT_FALSE(Shown("Canvas/Victory_Stage/Double_Gold")) << "once per win";
  EXPECT_TRUE(Shown("Canvas/Victory_Stage/Gold/Double"));
  EXPECT_EQ(Text_Of("Canvas/Victory_Stage/Gold/Double"), std::to_string(2 * victory->gold));
  Shot("15_results_doubled");
  const int32_t gold = Game_Data::Ins().Gold;

  ASSERT_TRUE(Tap_Node("Canvas/Victory_Stage/Close"));
  ASSERT_TRUE(Arrive("start"));
  EXPECT_EQ(Stored_Gold(), gold);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// Giving up from the pause panel ends a story stage as a loss: the failure panel credits the score's
// gold, and closing it brings the player back to the map, with the gold saved.
TEST_F(Menu_Flow_Test, Giving_Up_A_Story_Stage_Credits_Its_Gold_And_Returns_To_The_Map) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(1, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_NO_FATAL_FAILURE(Start_Stage("1"));
  Game_Manager* gm = Game_Manager::Ins();
  for (int32_t taps = 0; gm->kill_reward < 100 && taps < 600; ++taps) {
    if (!Tap_Mosquito()) Step();
    Step(6);
  }
  ASSERT_GE(gm->kill_reward, 100) << "a score worth a panel";
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Top/Pause"));
  Step(4);
  ASSERT_TRUE(Shown("Canvas/Pause_Panel"));
  ASSERT_TRUE(Tap_Node("Canvas/Pause_Panel/Give_Up"));
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Failure_Stage"); }, 5));
  Step(static_cast<int32_t>(1.0f / DT));
  Shot("16_failure");
  Check_Buttons("failure", "Canvas/Failure_Stage");
  const int32_t score = gm->kill_reward;
  EXPECT_EQ(Game_Data::Ins().Gold, 300 + score / 10);
  EXPECT_EQ(Text_Of("Canvas/Failure_Stage/Gold/Result"), std::to_string(score / 10));
  EXPECT_FALSE(Game_Data::Ins().Stage_Lock.at("2").Unlock_Normal);

  ASSERT_TRUE(Tap_Node("Canvas/Failure_Stage/Close"));
  ASSERT_TRUE(Arrive("start"));
  Step(20);
  EXPECT_EQ(Top_Window(), STAGES) << "a lost story stage also comes back to the map";
  EXPECT_EQ(Stored_Gold(), 300 + score / 10);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// A stage left to the mosquitoes: the blood runs out, the failure banner shows, and with nothing
// scored the game goes straight back to the map without a panel, the progress unchanged.
TEST_F(Menu_Flow_Test, A_Stage_Lost_Untouched_Goes_Straight_Back_To_The_Map) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(1, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_NO_FATAL_FAILURE(Start_Stage("1"));
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Banner/Failure_Word"); }, 600)) << "the blood never ran out";
  Step(20);
  Shot("27_failure_banner");
  ASSERT_TRUE(Arrive("start", 10));
  Step(20);
  EXPECT_EQ(Top_Window(), STAGES);
  EXPECT_EQ(Game_Data::Ins().Gold, 300);
  EXPECT_FALSE(Game_Data::Ins().Stage_Lock.at("2").Unlock_Normal);
  EXPECT_FALSE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Double_Amount);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// The map reopens where the player left it, also after a battle that was given up at once.
TEST_F(Menu_Flow_Test, The_Map_Reopens_At_The_Place_Left_For_A_Battle) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(10, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  const Vec2 top = Map_Scroll();
  Drag(Vec2(0, -350), Vec2(0, 350));
  Drag(Vec2(0, -350), Vec2(0, 350));
  const Vec2 scrolled = Map_Scroll();
  ASSERT_GT(scrolled.y, top.y + 500) << "the list follows the finger";
  const std::string stage_8 = std::string(STAGES) + "/View/Content/Stage_8";
  ASSERT_FALSE(Clipped(Find(stage_8))) << "stage 8 in view after two drags";
  Shot("17_map_scrolled");
  ASSERT_TRUE(Tap_Node(stage_8));
  Step(20);
  ASSERT_EQ(Top_Window(), PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  ASSERT_EQ(Game_Manager::Stage_Index, "8");
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Top/Pause"));
  Step(4);
  ASSERT_TRUE(Tap_Node("Canvas/Pause_Panel/Give_Up"));
  // Nothing scored: no panel, straight home.
  ASSERT_TRUE(Arrive("start"));
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  EXPECT_NEAR(Map_Scroll().y, scrolled.y, 1.0f);
  EXPECT_FALSE(Clipped(Find(stage_8)));
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// A challenge chosen on the way is carried into the battle and paid for at its end: double amount
// picked in the mode window shows its factor in the preparation, the battle runs with it, and the win
// pays the factor's gold and opens the next challenge of the stage.
TEST_F(Menu_Flow_Test, A_Challenge_Chosen_Before_The_Battle_Is_Played_And_Paid) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(2, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  Step(20);
  const std::string modes = "Canvas/Windows/Mode_Select";
  ASSERT_EQ(Top_Window(), modes);
  ASSERT_TRUE(Tap_Node(modes + "/Amount"));
  Step(10);
  Shot("24_mode_chosen");
  ASSERT_TRUE(Tap_Node(modes + "/Confirm"));
  Step(20);
  EXPECT_TRUE(Game_Manager::Is_Double_Amount) << "the choice is kept at the confirmation";
  ASSERT_EQ(Top_Window(), PREPAIR);
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Selected"));
  EXPECT_NE(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Factor").find("135"), std::string::npos)
      << Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Factor");
  Shot("25_preparation_with_mode");
  Check_Buttons("preparation with a mode", PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  EXPECT_TRUE(Game_Manager::Is_Double_Amount) << "the choice reaches the battle";
  EXPECT_FALSE(Game_Manager::Is_Double_Hp);
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());
  const int32_t gold_before = Game_Data::Ins().Gold;
  ASSERT_TRUE(Play_To_The_Result());
  ASSERT_TRUE(Shown("Canvas/Victory_Stage")) << "the built-in player lost stage 1 with double amount";
  auto* victory = Find("Canvas/Victory_Stage")->Get_Component<Victory_Stage>();
  const int32_t raw = Game_Manager::Ins()->kill_reward / 10;
  EXPECT_FLOAT_EQ(victory->gold_factor, 1.35f);
  EXPECT_EQ(victory->gold, static_cast<int32_t>(std::ceil(1.35f * static_cast<float>(raw))));
  EXPECT_EQ(Game_Data::Ins().Gold, gold_before + victory->gold);
  Step(static_cast<int32_t>(2.0f / DT));
  Shot("26_victory_with_mode");
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("1").Unlock_Double_Hp);
  ASSERT_TRUE(Tap_Node("Canvas/Victory_Stage/Close"));
  ASSERT_TRUE(Arrive("start"));
  EXPECT_TRUE(nlohmann::json::parse(Stored()).at("Stage_Lock").at("1").at("Unlock_Double_Hp").get<bool>());

  // The next stage from the map starts plain: the challenge stayed with stage 1's battle.
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_2"));
  Step(20);
  ASSERT_EQ(Top_Window(), PREPAIR);
  EXPECT_FALSE(Game_Manager::Is_Double_Amount);
  EXPECT_NE(Text_Of(std::string(PREPAIR) + "/Stage_Title").find('2'), std::string::npos)
      << Text_Of(std::string(PREPAIR) + "/Stage_Title");
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Selected"));
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Lock")) << "stage 2 was never won";
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// The tutorial replayed from the map is a lesson only: it plays with the hand and the Firework it
// hands over, whatever the player has equipped, and leaves equipment, storage and progress as they were.
TEST_F(Menu_Flow_Test, The_Tutorial_Replayed_From_The_Map_Leaves_The_Progress_As_It_Was) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(3, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Frame/Close"));
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  const std::string before = nlohmann::json::parse(Stored()).dump();
  const auto storage = Game_Data::Ins().Skill_Storage;
  const auto equip = Game_Data::Ins().Equip_List;
  ASSERT_EQ(equip.at(1), "Swatter");

  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_Tutorial"));
  ASSERT_TRUE(Arrive("game"));
  ASSERT_TRUE(Game_Manager::Is_Tutorial);
  EXPECT_FALSE(Shown("Canvas/Hud_Bottom/Skill_1")) << "no item before the hand-over";
  ASSERT_NO_FATAL_FAILURE(Play_Tutorial());
  ASSERT_TRUE(Arrive("start"));
  Step(20);
  EXPECT_EQ(Game_Data::Ins().Skill_Storage, storage);
  EXPECT_EQ(Game_Data::Ins().Equip_List, equip);
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("3").Unlock_Normal);
  EXPECT_FALSE(Game_Data::Ins().Stage_Lock.at("4").Unlock_Normal);
  nlohmann::json after = nlohmann::json::parse(Stored());
  EXPECT_EQ(after.at("Skill_Storage"), nlohmann::json::parse(before).at("Skill_Storage"));
  EXPECT_EQ(after.at("Gold"), nlohmann::json::parse(before).at("Gold"));
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// Endless mode opened by a video on the main menu and saved at once; an endless run given up comes
// back to the main view (not the map) with the kill record kept and shown on the endless button.
TEST_F(Menu_Flow_Test, Endless_Mode_Opens_By_Video_And_An_Endless_Run_Comes_Home_With_Its_Record) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(2, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 5)) << "no video came";
  ASSERT_TRUE(Tap_Node("Canvas/Main/Endless_Btn"));
  Step(10);
  ASSERT_TRUE(Shown("Canvas/Ad_Pop"));
  Shot("18_endless_offer");
  Check_Buttons("endless offer", "Canvas/Ad_Pop");
  ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Watch"));
  Step(30);
  ASSERT_NE(House_Video_Player::instance, nullptr) << "the video plays";
  ASSERT_TRUE(Run_Until([] { return House_Video_Player::instance == nullptr; }, 25));
  Step(10);
  EXPECT_FALSE(Shown("Canvas/Ad_Pop"));
  EXPECT_TRUE(Game_Data::Ins().Endless_Unlock);
  EXPECT_TRUE(nlohmann::json::parse(Stored()).at("Endless_Unlock").get<bool>()) << "saved at once";
  EXPECT_FALSE(Shown("Canvas/Main/Endless_Btn/Lock"));

  ASSERT_TRUE(Tap_Node("Canvas/Main/Endless_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), PREPAIR);
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Endless_Area"));
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Mode_Area"));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
  Shot("19_endless_preparation");
  Check_Buttons("endless preparation", PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  EXPECT_TRUE(Game_Manager::Is_Endless);
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());
  Game_Manager* gm = Game_Manager::Ins();
  for (int32_t taps = 0; gm->kill_reward < 100 && taps < 600; ++taps) {
    if (!Tap_Mosquito()) Step();
    Step(6);
  }
  ASSERT_GE(gm->kill_reward, 100);
  Step(static_cast<int32_t>(1.0f / DT));
  Shot("20_endless_battle");
  const int32_t kills = gm->kills_count;
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Top/Pause"));
  Step(4);
  ASSERT_TRUE(Tap_Node("Canvas/Pause_Panel/Give_Up"));
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Failure_Stage"); }, 5));
  Step(static_cast<int32_t>(1.0f / DT));
  EXPECT_TRUE(Shown("Canvas/Failure_Stage/Record")) << "the first endless run sets a record";
  Shot("22_endless_failure");
  Check_Buttons("endless failure", "Canvas/Failure_Stage");
  EXPECT_EQ(Game_Data::Ins().Kill_Record, kills);

  ASSERT_TRUE(Tap_Node("Canvas/Failure_Stage/Close"));
  ASSERT_TRUE(Arrive("start"));
  Step(20);
  EXPECT_EQ(Top_Window(), "") << "an endless run comes home to the main view";
  EXPECT_EQ(nlohmann::json::parse(Stored()).at("Kill_Record").get<int32_t>(), kills);
  EXPECT_NE(Text_Of("Canvas/Main/Endless_Btn/Record").find(std::to_string(kills)), std::string::npos)
      << Text_Of("Canvas/Main/Endless_Btn/Record");
  Shot("23_menu_after_endless");
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// On the main menu, too, the back key during a video leaves the window under the video open.
TEST_F(Menu_Flow_Test, The_Back_Key_During_A_Video_Leaves_The_Window_Beneath_Open) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 9000));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  Step(20);
  ASSERT_EQ(Top_Window(), "Canvas/Windows/Gym");
  ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 5)) << "no video came";
  const int32_t level = Game_Data::Ins().Strength_Lv;
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Gym/Frame/Strength/Video"));
  Step(30);
  ASSERT_NE(House_Video_Player::instance, nullptr) << "the video plays";
  Press(Key::Escape);
  Step(10);
  EXPECT_EQ(Top_Window(), "Canvas/Windows/Gym") << "the gym stays under the video";
  ASSERT_TRUE(Run_Until([] { return House_Video_Player::instance == nullptr; }, 25));
  Step(10);
  EXPECT_EQ(Game_Data::Ins().Strength_Lv, level + 1) << "the video paid for a level";
  EXPECT_EQ(Top_Window(), "Canvas/Windows/Gym");
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// Every window of the main view opens from its button on a save that has them all open, shows its
// controls where a finger reaches them, and the back key brings the main view back.
TEST_F(Menu_Flow_Test, Each_Window_Of_The_Main_View_Opens_From_Its_Button_And_Closes_With_The_Back_Key) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  struct Window {
    const char* button;
    const char* window;
  };
  const Window windows[] = {
      {"Canvas/Main/Row_1/Factory", "Canvas/Windows/Factory"},
      {"Canvas/Main/Row_1/Gym", "Canvas/Windows/Gym"},
      {"Canvas/Main/Row_1/Setting", "Canvas/Windows/Setting"},
      {"Canvas/Main/Row_2/Handbook", "Canvas/Windows/Handbook"},
      {"Canvas/Main/Row_2/Achievement", "Canvas/Windows/Achievement"},
      {"Canvas/Main/Row_2/Sign_In", "Canvas/Windows/Sign_In"},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.window);
    ASSERT_TRUE(Tap_Node(w.button));
    Step(30);
    EXPECT_EQ(Top_Window(), w.window);
    EXPECT_FALSE(Shown(MAIN));
    const std::string name = std::string(w.window).substr(std::string("Canvas/Windows/").size());
    Shot("40_window_" + name);
    Check_Buttons(name, w.window);
    Press(Key::Escape);
    Step(20);
    EXPECT_EQ(Top_Window(), "");
    EXPECT_TRUE(Shown(MAIN));
  }
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// The back key over a window's pop-up closes the pop-up and its cover first, the way its own close
// button would, and the window only at the next press; an opened chest hands over its prizes. The
// next visit shows neither the pop-up nor its cover.
TEST_F(Menu_Flow_Test, The_Back_Key_Closes_A_Windows_Pop_Up_Before_The_Window) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000, [](Game_Data& d) {
    d.Achieve_Kill_Type.at("India_1") = 1;
    d.Skill_Storage.at("Swatter") = 5;
    d.Stage_Lock.at("11").Unlock_Normal = true;  // upgrades open
  }));
  // Choosing a product and the free gold chest of the morning need the network clock.
  Game_Timer::Set_Manual_Clock(*Date_Time::From_Parts(2026, 12, 23, 10, 0, 0, 0, Date_Time::Kind::Local));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  const std::string factory = "Canvas/Windows/Factory/";
  const std::string handbook = "Canvas/Windows/Handbook/";
  const std::string shop = "Canvas/Windows/Shop/";
  struct Window_Pop {
    const char* name;
    std::string button;
    std::string window;
    std::vector<std::string> taps;  // from the opened window to its pop-up
    std::string pop;
    std::string cover;
    bool pays = false;  // the pop-up holds a prize the back key must hand over
  };
  const Window_Pop cases[] = {
      {"factory: production choice",
       "Canvas/Main/Row_1/Factory",
       factory,
       {factory + "Panel/Factory_Tab/View/Content/Line_0/Unlock/Inactive/Choose"},
       factory + "Pops/Produce_Select_Pop",
       factory + "Pop_Cover"},
      {"factory: item details",
       "Canvas/Main/Row_1/Factory",
       factory,
       {factory + "Panel/Tab_Storage", factory + "Panel/Storage_Tab/View/Content/Swatter"},
       factory + "Pops/Package_Pop",
       factory + "Pop_Cover"},
      {"factory: upgrade",
       "Canvas/Main/Row_1/Factory",
       factory,
       {factory + "Panel/Tab_Upgrade", factory + "Panel/Upgrade_Tab/View/Content/Swatter/Upgrade"},
       factory + "Pops/Upgrade_Pop",
       factory + "Pop_Cover"},
      {"handbook: a kind met",
       "Canvas/Main/Row_2/Handbook",
       handbook,
       {handbook + "Frame/List/View/Content/Card_India_1"},
       handbook + "Pop",
       handbook + "Pop_Cover"},
      {"shop: the free gold chest",
       "Canvas/Main/Row_1/Shop",
       shop,
       {shop + "Panel/Tab_Chest", shop + "Panel/Chest_Tab/Gold_Chest/Free"},
       shop + "Pops/Chest_Pop",
       shop + "Pop_Cover",
       true},
  };
  for (const Window_Pop& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string window = c.window.substr(0, c.window.size() - 1);
    ASSERT_TRUE(Tap_Node(c.button));
    Step(20);
    ASSERT_EQ(Top_Window(), window);
    for (const std::string& tap : c.taps) {
      ASSERT_TRUE(Tap_Node(tap));
      Step(10);
    }
    ASSERT_TRUE(Shown(c.pop));
    ASSERT_TRUE(Shown(c.cover));
    const int32_t gold = Game_Data::Ins().Gold;
    Press(Key::Escape);
    Step(10);
    EXPECT_EQ(Top_Window(), window) << "the window stays under its pop-up";
    EXPECT_FALSE(Shown(c.pop));
    EXPECT_FALSE(Shown(c.cover));
    if (c.pays) { EXPECT_GT(Game_Data::Ins().Gold, gold) << "the prize was handed over"; }
    Press(Key::Escape);
    Step(10);
    EXPECT_EQ(Top_Window(), "");
    EXPECT_TRUE(Shown(MAIN));

    ASSERT_TRUE(Tap_Node(c.button));
    Step(20);
    ASSERT_EQ(Top_Window(), window);
    EXPECT_FALSE(Shown(c.pop)) << "the next visit starts clean";
    EXPECT_FALSE(Shown(c.cover));
    Press(Key::Escape);
    Step(10);
    EXPECT_EQ(Top_Window(), "");
  }
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// With the network clock the first main menu after the title greets the player with the offline
// report; it goes with its close button and comes back neither on the map nor after a battle.
TEST_F(Menu_Flow_Test, The_Login_Report_Shows_Once_And_The_Story_Goes_On_Past_It) {
  const Date_Time now = *Date_Time::From_Parts(2026, 12, 23, 10, 0, 0, 0, Date_Time::Kind::Local);
  // Three hours away with a line making Swatters.
  ASSERT_NO_FATAL_FAILURE(Store_Progress(2, 300, [&](Game_Data& d) {
    d.Factory_Lines.at(0).Item_Index = "Swatter";
    d.Factory_Lines.at(0).Start_Produce_Time = now.Add_Seconds(-3 * 3600);
    d.Last_Save_Time = now.Add_Seconds(-3 * 3600);
  }));
  Game_Timer::Set_Manual_Clock(now);
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Hang_Up_Pop"); }, 2)) << "the report greets the player";
  Shot("41_login_report");
  Check_Buttons("login report", "Canvas/Hang_Up_Pop");
  ASSERT_TRUE(Tap_Node("Canvas/Hang_Up_Pop/Panel/Close"));
  Step(20);
  EXPECT_FALSE(Shown("Canvas/Hang_Up_Pop"));
  EXPECT_FALSE(Start_UI_Root::Is_Login);
  ASSERT_NO_FATAL_FAILURE(Start_Stage("1"));
  ASSERT_TRUE(Tap_Node("Canvas/Hud_Top/Pause"));
  Step(4);
  ASSERT_TRUE(Tap_Node("Canvas/Pause_Panel/Give_Up"));
  ASSERT_TRUE(Arrive("start"));
  Step(30);
  EXPECT_EQ(Top_Window(), STAGES);
  EXPECT_FALSE(Shown("Canvas/Hang_Up_Pop")) << "once per login";
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

// The back key while a video plays over a battle belongs to the video, not to what lies beneath: the
// offer under its video stays open and the battle waits until the video ends.
TEST_F(Menu_Flow_Test, The_Back_Key_During_The_Battle_Offer_Video_Keeps_The_Battle_Waiting) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(1, 300));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
  ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 5)) << "no video came";
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  ASSERT_TRUE(Run_Until([] { return Shown("Canvas/Ad_On_Start"); }, 5)) << "no battle offer";
  ASSERT_TRUE(Tap_Node("Canvas/Ad_On_Start/Damage"));
  Step(30);
  ASSERT_NE(House_Video_Player::instance, nullptr) << "the video plays";
  Press(Key::Escape);
  Step(10);
  EXPECT_TRUE(Shown("Canvas/Ad_On_Start")) << "the offer stays under its video";
  EXPECT_FALSE(Game_Manager::Ins()->is_game_start) << "no battle runs behind the video";
  ASSERT_TRUE(Run_Until([] { return House_Video_Player::instance == nullptr; }, 25));
  Step(10);
  EXPECT_FALSE(Shown("Canvas/Ad_On_Start"));
  EXPECT_TRUE(Game_Manager::Ins()->is_game_start);
  EXPECT_EQ(Game_Manager::Ins()->Damage_Factor, 2) << "the boost was earned";
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
