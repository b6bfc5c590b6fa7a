/*
 * Drives the title screen through start-ups that fail, either on a progress text that cannot be
 * read or on rules that are not JSON. Each test spoils the store or the resources first and then
 * shows the title, because start-up reads both at that point. It then taps the buttons of the
 * panel that appears and looks at the stored text, the live game data and the recorded exit
 * statuses. The quit hook, the clock overrides and the store are shared by the whole process, so
 * the fixture sets them up around each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Cover_Fixture.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Screen_Manager.h"
#include "menus/Cover_UI_Root.h"
#include "menus/Start_Error_Mgr.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/config/Init_Game.h"
#include "support/Offscreen_Renderer.h"
#include "support/Read_Bytes.h"
#include "support/Reset_For_Tests.h"
#include "support/Run_Game.h"
#include "support/Screen_Shot.h"

namespace {
// This is well-formed JSON whose Gold is text instead of a number, so parsing succeeds and reading
// the value fails. The first test expects the panel to mention "Gold".
const std::string BROKEN = R"({"Gold": "a great deal", "Skill_Storage": {"Swatter": 12}})";
constexpr const char* SAVE_PANEL = "Canvas/Start_Error/Save_Panel";
constexpr const char* RULES_PANEL = "Canvas/Start_Error/Rules_Panel";

class Start_Error_Test : public Cover_Fixture {
 protected:
  // With this hook in place a tap on Quit records its exit status and the test process lives on.
  void SetUp() override {
    Cover_Fixture::SetUp();
    Start_Error_Mgr::quit_app = [this](int32_t status) { quits.push_back(status); };
  }
  // The hook captures this fixture, so it is cleared before the fixture goes away. The directories
  // are deleted last, after the base class has torn down, because a test may have opened the store
  // or pointed the resources inside them.
  void TearDown() override {
    Start_Error_Mgr::quit_app = nullptr;
    Date_Time::Set_Utc_Now_Override(std::nullopt);
    Date_Time::Set_Local_Offset_Override(std::nullopt);
    Cover_Fixture::TearDown();
    for (const std::string& dir : temp_dirs) std::filesystem::remove_all(dir);
  }
  static Key_Value_Store& Store() { return Key_Value_Store::Ins(); }
  // Start-up has not run yet in this test: the store holds an unreadable progress when it does.
  static void Break_The_Save() { ASSERT_TRUE(Store().Set_String(Define::SAVE_NAME, BROKEN)); }
  // The rules text the game reads is not JSON; every other resource is the committed one.
  void Break_The_Rules() {
    // The directory with the cut-off rules.json goes in front of the default roots, so its copy is
    // found first and other resources still come from their usual place. The roots are set after
    // Reset_For_Tests so that the reset cannot undo them.
    const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_rules_");
    temp_dirs.push_back(dir);
    std::ofstream(dir + "/rules.json") << "{\"Monster\": {";
    Reset_For_Tests();
    std::vector<std::string> roots = {dir};
    for (const std::string& r : Resources::Default_Roots()) roots.push_back(r);
    Resources::Ins().Set_Roots(roots);
  }
  // The title ignores the field while a panel is up.
  void Expect_No_Swat(Cover_UI_Root* root) {
    // Tapping the field normally brings the swatter and then the menu. 64 frames leave time for a
    // late reaction, so a delayed load of "start" would be caught too.
    Tap(Field_Point());
    Step(64);
    EXPECT_FALSE(root->has_pia);
    EXPECT_EQ(Loads_Of("start"), 0);
  }

  void Keep_New_Against(const std::string& trigger, const std::string& message_term);
  static Cover_UI_Root* Cover() { return Find("Canvas")->Get_Component<Cover_UI_Root>(); }

  // Exit statuses in the order they were asked for; an empty list means nobody quit.
  std::vector<int32_t> quits;
  std::vector<std::string> temp_dirs;
};

// Showing the panel must not touch the store: the broken text is still there after a tap on the
// field and 64 more frames.
TEST_F(Start_Error_Test, Unreadable_Save_Waits_For_A_Choice_Without_Writing) {
  Break_The_Save();
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(Shown(SAVE_PANEL));
  EXPECT_FALSE(Shown(RULES_PANEL));
  EXPECT_NE(Text_Of(std::string(SAVE_PANEL) + "/Detail/Text").find("Gold"), std::string::npos)
      << "the panel names what is wrong: " << Text_Of(std::string(SAVE_PANEL) + "/Detail/Text");
  Expect_No_Swat(root);
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), BROKEN);
  EXPECT_TRUE(quits.empty());
}

TEST_F(Start_Error_Test, Keeping_The_Old_Save_Aside_Backs_It_Up_Then_Starts_A_New_Game) {
  Date_Time::Set_Local_Offset_Override(0);
  // With a local offset of 0, 18:30:05 on 24 December 2026 gives the key ending in
  // 20261224T183005. That key is already taken below, so the new backup has to move on to the same
  // key with "_2".
  Date_Time::Set_Utc_Now_Override(Date_Time::From_Parts(2026, 12, 24, 18, 30, 5, 0, Date_Time::Kind::Utc));
  // An earlier backup made in the same second must survive.
  const std::string earlier_key = "Save_Backup_20261224T183005";
  ASSERT_TRUE(Store().Set_String(earlier_key, "an older broken save"));
  Break_The_Save();
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  Start_Error_Mgr* mgr = root->start_error_mgr;

  ASSERT_TRUE(Tap_Node(std::string(SAVE_PANEL) + "/Keep_New"));
  EXPECT_EQ(mgr->backup_key, earlier_key + "_2");
  EXPECT_EQ(Store().Get_String(mgr->backup_key), BROKEN) << "the old text, byte for byte";
  EXPECT_EQ(Store().Get_String(earlier_key), "an older broken save");

  const std::string saved = Store().Get_String(Define::SAVE_NAME);
  ASSERT_TRUE(JsonHelper::DeserializeJsonToObject<Game_Data>(saved).has_value()) << saved;
  // Comparing with the live object shows that memory and store hold the same new game, not merely
  // that the stored text can be parsed.
  EXPECT_EQ(saved, JsonHelper::SerializeObject(Game_Data::Ins())) << "the new game is the one stored";
  EXPECT_EQ(Game_Data::Ins().Gold, 300) << "a new game's gold";
  EXPECT_FALSE(Save_Load_Manager::Ins().is_save_unreadable());
  EXPECT_TRUE(Save_Load_Manager::Ins().Save_Game()) << "later save points write again";

  EXPECT_FALSE(Shown(SAVE_PANEL));
  EXPECT_TRUE(Shown("Canvas/Float_Tip"));
  EXPECT_NE(Text_Of("Canvas/Float_Tip/Text").find(mgr->backup_key), std::string::npos);
  Check_Texts("after the backup");

  Tap(Field_Point());
  EXPECT_TRUE(root->has_pia) << "the title goes on";
  ASSERT_TRUE(Run_Until([] { return Screen_Manager::Ins().current_name() == "start"; }, 1));
  EXPECT_TRUE(quits.empty());
}

// The title over an unreadable save in a store file whose writes `trigger` spoils, after a tap on
// the button that keeps the old save aside: the panel stays and says which step failed.
void Start_Error_Test::Keep_New_Against(const std::string& trigger, const std::string& message_term) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_backup_");
  temp_dirs.push_back(dir);
  const std::string file = dir + "/save.db";
  // The store moves to a file of its own so that a second SQLite connection can add a trigger to
  // it. The broken save is written before the trigger exists, since a trigger on the 'Save' key
  // would reject that write as well.
  Store().Close();
  ASSERT_TRUE(Store().Open(file));
  Break_The_Save();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const int rc = sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr);
  // The connection is closed before the result is checked, so a failed statement does not leave it
  // open.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK);
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(Tap_Node(std::string(SAVE_PANEL) + "/Keep_New"));
  Step();
  EXPECT_TRUE(Shown(SAVE_PANEL));
  EXPECT_EQ(Text_Of(std::string(SAVE_PANEL) + "/Detail/Text"), Localization::Ins().Get(message_term));
  EXPECT_FALSE(Shown("Canvas/Float_Tip"));
  // Whichever step failed, the old text stays under its key and the save still counts as
  // unreadable.
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), BROKEN);
  EXPECT_TRUE(Save_Load_Manager::Ins().is_save_unreadable());
  Check_Texts("after a failed step");
  Expect_No_Swat(root);
}

TEST_F(Start_Error_Test, A_Backup_That_Cannot_Be_Written_Changes_Nothing_And_Says_So) {
  // The pattern matches the backup keys but not the plain 'Save' key, so the first of the two
  // writes is the one that fails.
  Keep_New_Against(
      "CREATE TRIGGER fault BEFORE INSERT ON store WHEN NEW.key LIKE 'Save_Backup_%' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
      "UI_Start_Error_Backup_Failed");
  EXPECT_EQ(Cover()->start_error_mgr->backup_key, "");
}

TEST_F(Start_Error_Test, A_New_Game_That_Cannot_Be_Stored_Keeps_The_Backup_And_Says_So) {
  // Here the backup goes through and the write of the new game is refused. The old text therefore
  // exists twice afterwards, under 'Save' and under the backup key.
  Keep_New_Against(
      "CREATE TRIGGER fault BEFORE INSERT ON store WHEN NEW.key = 'Save' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
      "UI_Start_Error_New_Failed");
  const std::string key = Cover()->start_error_mgr->backup_key;
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(Store().Get_String(key), BROKEN);
}

TEST_F(Start_Error_Test, Quitting_From_An_Unreadable_Save_Writes_Nothing_At_All) {
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_quit_");
  temp_dirs.push_back(dir);
  const std::string file = dir + "/save.db";
  Store().Close();
  ASSERT_TRUE(Store().Open(file));
  Break_The_Save();
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(Shown(SAVE_PANEL));
  // The title gets ten frames to settle before the snapshot, so the comparison covers just the tap
  // on Quit and what follows it.
  Step(10);
  const std::string before = Read_Bytes(file);
  ASSERT_FALSE(before.empty());

  ASSERT_TRUE(Tap_Node(std::string(SAVE_PANEL) + "/Quit"));
  Step(10);
  EXPECT_EQ(quits, std::vector<int32_t>{0});
  EXPECT_EQ(Read_Bytes(file), before) << "the store file is untouched";
  // An unfinished transaction or a write-ahead log shows in these side files and not necessarily
  // in the main one, so equal bytes alone would not be enough.
  EXPECT_FALSE(std::filesystem::exists(file + "-journal"));
  EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
  EXPECT_EQ(Store().Get_String(Define::SAVE_NAME), BROKEN);
}

TEST_F(Start_Error_Test, Bad_Rules_Show_Their_Message_And_Only_Let_The_Player_Quit) {
  Break_The_Rules();
  Cover_UI_Root* root = Show_Title();
  ASSERT_NE(root, nullptr);
  ASSERT_FALSE(Init_Game::Start_Error().empty());
  EXPECT_TRUE(Shown(RULES_PANEL));
  EXPECT_FALSE(Shown(SAVE_PANEL));
  EXPECT_NE(Text_Of(std::string(RULES_PANEL) + "/Detail/Text").find("Data/data"), std::string::npos)
      << Text_Of(std::string(RULES_PANEL) + "/Detail/Text");
  EXPECT_FALSE(Text_Of(std::string(RULES_PANEL) + "/Des").empty());
  Expect_No_Swat(root);
  EXPECT_FALSE(Store().Has_Key(Define::SAVE_NAME)) << "no game was made over missing rules";

  ASSERT_TRUE(Tap_Node(std::string(RULES_PANEL) + "/Quit"));
  // Quitting over an unreadable save gives status 0, while missing rules give 1.
  EXPECT_EQ(quits, std::vector<int32_t>{1}) << "a run without rules ends as a failure";
}

TEST_F(Start_Error_Test, Both_Panels_Read_Well_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  const struct {
    const char* name;
    const char* panel;
    bool rules;
  } cases[] = {{"save", SAVE_PANEL, false}, {"rules", RULES_PANEL, true}};
  for (const auto& c : cases) {
    for (const std::string language : {"English", "简体中文"}) {
      SCOPED_TRACE(std::string(c.name) + " " + language);
      // The old screen is unloaded before the shared state is reset under it. The store is then
      // emptied because the pass before may have left a new game and a backup in it.
      Screen_Manager::Ins().Unload_All();
      Reset_For_Tests();
      Store().Delete_All();
      if (c.rules) {
        Break_The_Rules();
      } else {
        Resources::Ins().Set_Roots(Resources::Default_Roots());
        Break_The_Save();
      }
      ASSERT_NE(Show_Title(language), nullptr);
      ASSERT_TRUE(Shown(c.panel));
      Step(30);
      const std::string tag = std::string(c.name) + "_" + (language == "English" ? "en" : "zh");
      Screen_Shot::Take("start_error_" + tag);
      Check_Texts(tag);
      // Keeping the old save aside belongs to the save panel, so the rules pass ends with its
      // first picture.
      if (c.rules) continue;
      ASSERT_TRUE(Tap_Node(std::string(SAVE_PANEL) + "/Keep_New"));
      Step(20);
      Screen_Shot::Take("start_error_" + tag + "_kept");
      Check_Texts(tag + " kept");
    }
  }
}
}  // namespace
