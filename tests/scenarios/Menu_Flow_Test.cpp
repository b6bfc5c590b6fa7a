// The game as one piece, driven by taps alone: a new player's way from the title through the tutorial
// to the first won stage and back to the map with the gold kept, and the ways on from there: the
// results' video, a stage given up or lost, the map's place, a challenge, the tutorial replayed,
// endless mode and the login report.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "battle/Skill.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Localization.h"
#include "rules/Skill_Data.h"
#include "save/Configure_Data.h"
#include "scenarios/Menu_Flow_Fixture.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Player.h"

namespace {

class Menu_Flow_Test : public Menu_Flow_Fixture {};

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

}  // namespace
