/*
 * Builds a title screen by hand and checks what the start-up component leaves behind in the
 * key-value store, the game and configuration singletons and the start-up error text. A test
 * prepares the store or the resource roots first and then calls Show_Title_Screen, because the
 * sequence has finished by the time that call returns. The results live in process-wide
 * singletons, so the fixture clears screens and localization as part of its set-up and tear-down.
 */
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "rules/Sys_Data.h"
#include "rules/fixtures/Rules_Fixture.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/config/Init_Game.h"

namespace {
class Init_Game_Test : public Rules_Fixture {
 protected:
  void SetUp() override {
    Rules_Fixture::SetUp();
    Localization::Ins().Clear();
    // The table holds both languages and English is selected afterwards, so the first-start test
    // can see the sequence switch to 简体中文 instead of finding it already set.
    ASSERT_TRUE(Localization::Ins().Load_Text("Key,简体中文,English\nUI_OK,好,OK\n", "test.csv"));
    Localization::Ins().Set_Language("English");
    Init_Game::Set_Service_Hooks({[this] { calls.push_back("templates"); }, [this] { calls.push_back("ads"); }});
  }
  void TearDown() override {
    // Fixture members outlive TearDown, so the screens are dropped by hand here, before the
    // singletons are cleared.
    screens.clear();
    Screen_Manager::Ins().Unload_All();
    Localization::Ins().Clear();
    Rules_Fixture::TearDown();
  }
  // Shows a screen that holds a start-up object, the way the title screen does.
  Node* Show_Title_Screen() {
    screens.push_back(std::make_unique<Node>("Cover"));
    Node* start_up = screens.back()->Create_Child("Init");
    // Nothing else is called before the tests look at the results, so the sequence has to run
    // inside this call. The returned pointer does not own the node.
    start_up->Add_Component<Init_Game>();
    return start_up;
  }
  static Key_Value_Store& Store() { return Key_Value_Store::Ins(); }

  std::vector<std::string> calls;
  std::vector<std::unique_ptr<Node>> screens;
};

TEST_F(Init_Game_Test, First_Start_Makes_And_Saves_A_New_Game) {
  Node* start_up = Show_Title_Screen();
  EXPECT_EQ(Init_Game::DDgo, start_up);
  EXPECT_EQ(start_up->parent(), Screen_Manager::Ins().Persistent_Root()) << "kept across screen changes";
  EXPECT_EQ(calls, (std::vector<std::string>{"templates", "ads"}));
  EXPECT_EQ(Localization::Ins().language(), "简体中文");
  EXPECT_EQ(Sys_Data::Ins().Skill.size(), 4u);
  EXPECT_EQ(Configure_Data::Ins().Bgm_Volume, 0.35f);
  EXPECT_TRUE(Store().Has_Key(Define::CONFIGURE_NAME));
  ASSERT_TRUE(Store().Has_Key(Define::SAVE_NAME));
  // Equal texts show that the game was not changed after it was written.
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), JsonHelper::SerializeObject(Game_Data::Ins()));
  EXPECT_EQ(Game_Data::Ins().Gold, 300);
  EXPECT_TRUE(Init_Game::Start_Error().empty());
}

TEST_F(Init_Game_Test, Start_With_A_Save_Loads_It) {
  Store().Set_String(Define::SAVE_NAME, R"({"Gold": 4000, "Skill_Storage": {"Swatter": 2}})");
  Store().Set_String(Define::CONFIGURE_NAME, R"({"Bgm_Volume": 0.1, "Se_Volume": 0.2})");
  Show_Title_Screen();
  EXPECT_EQ(Game_Data::Ins().Gold, 4000);
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), 2);
  // The stored text names Swatter alone; the Firework entry is added while loading, with a count
  // of 0.
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Firework"), 0) << "completed for the current rules";
  EXPECT_EQ(Configure_Data::Ins().Se_Volume, 0.2f);
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), R"({"Gold": 4000, "Skill_Storage": {"Swatter": 2}})")
      << "loading does not write";
  EXPECT_TRUE(Init_Game::Start_Error().empty());
}

TEST_F(Init_Game_Test, Unreadable_Save_Is_Reported_Not_Replaced) {
  const std::string broken = R"({"Gold": "many"})";
  Store().Set_String(Define::SAVE_NAME, broken);
  Show_Title_Screen();
  EXPECT_NE(Init_Game::Start_Error().find("Gold is not an integer"), std::string::npos) << Init_Game::Start_Error();
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), broken);
  // A new game would hold 300 gold, as the first-start test shows.
  EXPECT_EQ(Game_Data::Ins().Gold, 0) << "no new game was made";
  // Saving is refused after a failed load; otherwise the next save would overwrite the player's
  // unreadable but perhaps recoverable text.
  EXPECT_FALSE(Save_Load_Manager::Ins().Save_Game());
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), broken);
}

TEST_F(Init_Game_Test, Missing_Rules_Are_Reported_And_No_Game_Is_Saved) {
  Resources::Ins().Set_Roots({Temp_Dir().string()});
  Show_Title_Screen();
  EXPECT_NE(Init_Game::Start_Error().find("Data/data"), std::string::npos) << Init_Game::Start_Error();
  EXPECT_FALSE(Store().Has_Key(Define::SAVE_NAME));
}

TEST_F(Init_Game_Test, Showing_The_First_Screen_Again_Keeps_One_Start_Up_Object) {
  Node* kept = Show_Title_Screen();
  // 55 is neither the 300 of a new game nor a stored value, so a second load or a second new game
  // would show.
  Game_Data::Ins().Gold = 55;
  screens.front().reset();  // the title screen is left

  Node* copy = Show_Title_Screen();
  EXPECT_TRUE(copy->is_destroy_pending());
  Node::Flush_Destroyed();
  EXPECT_EQ(Init_Game::DDgo, kept);
  EXPECT_EQ(calls.size(), 2u) << "the start-up sequence ran once";
  EXPECT_EQ(Game_Data::Ins().Gold, 55) << "nothing was loaded again";
  std::vector<Init_Game*> start_ups;
  // Counts under the persistent root and in the remaining screens together. The first screen was
  // reset above, which leaves a null entry that the loop has to skip.
  Screen_Manager::Ins().Persistent_Root()->Get_Components_In_Children(start_ups, true);
  for (const auto& screen : screens)
    if (screen) screen->Get_Components_In_Children(start_ups, true);
  EXPECT_EQ(start_ups.size(), 1u);
}
}  // namespace
