/*
 * Drives the game into its save points while the SQLite store refuses inserts, and checks that a
 * notice tells the player without undoing what the game holds in memory. The fixture opens a store
 * file in a temporary folder and makes one good save; after that a test adds a trigger to the
 * file, closes a window or menu, and reads the notice panel. Dropping the trigger lets the next
 * save land. The language, the notice's state and the auto-enter flag outlive a test, so the
 * teardown sets them back.
 */
#include "windows/Save_Alert.h"
#include "support/Read_Bytes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Screen_Manager.h"
#include "menus/Start_UI_Root.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Run_Game.h"
#include "support/Screen_Shot.h"

namespace {
constexpr const char* PANEL = "Save_Alert/Panel";

// A store file holding the new game, whose writes a trigger can refuse the way a full disk would.
class Save_Alert_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Save_Alert::Reset();
    House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Never);
    // The main menu as a player past the tutorial comes back to it from the title.
    Game_Manager::Auto_Enter_Stage = false;
    Start_UI_Root::Is_Login = false;
    Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal = true;
    dir = Run_Game::Make_Temp_Dir("buzzoff_alert_");
    file = dir + "/save.db";
    // The store is one shared object, so it is closed before it is pointed at this test's own
    // file.
    Key_Value_Store::Ins().Close();
    ASSERT_TRUE(Key_Value_Store::Ins().Open(file));
    // This save has to come before any trigger: it shows that the file takes writes, so a later
    // failure can only come from the trigger.
    ASSERT_TRUE(Save_Load_Manager::Ins().Save_Game());
  }
  void TearDown() override {
    Game_Manager::Auto_Enter_Stage = true;
    Save_Alert::Reset();
    Localization::Ins().Set_Language("English");
    Battle_Fixture::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Runs a statement over a second connection to the same file, beside the game's own. The
  // connection is closed before the result is checked, because a failed ASSERT returns at once and
  // would leave it open.
  void Exec(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
  }
  // A trigger is part of the file's schema, so it also stops inserts made over the game's
  // connection. RAISE(ABORT) undoes the statement and hands its text back as the SQLite error
  // message, which is the text the tests look for in the notice.
  void Refuse_Writes() {
    Exec("CREATE TRIGGER fault BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  }
  void Take_Writes() { Exec("DROP TRIGGER fault"); }
  static std::string Detail() { return Text_Of(std::string(PANEL) + "/Detail"); }
  static std::string Title() { return Text_Of(std::string(PANEL) + "/Title"); }

  std::string dir;
  std::string file;
};

TEST_F(Save_Alert_Test, A_Refused_Save_On_The_Results_Says_So_Over_The_Battle_And_Keeps_The_Win) {
  Battle_Options stage_3;
  stage_3.stage = "3";
  ASSERT_TRUE(Load_Battle_Screen(stage_3));
  Step();
  Game_Manager* gm = Game_Manager::Ins();
  gm->kill_reward = 500;
  gm->kills_count = 40;
  gm->Pause();
  gm->is_game_end = true;
  Game_UI_Root* ui = Game_UI_Root::Ins();
  ui->Show_Menu(Game_UI_Root::MENU_VICTORY);
  auto* victory = dynamic_cast<Victory_Stage*>(ui->window_menus.at(Game_UI_Root::MENU_VICTORY));
  ASSERT_NE(victory, nullptr);
  // Read after the victory menu is shown, so whatever the showing paid out is already in it and
  // the later comparison covers only the refused save.
  const int32_t gold = Game_Data::Ins().Gold;
  ASSERT_TRUE(Game_Data::Ins().Stage_Lock.at("4").Unlock_Normal) << "the win opened stage 4";

  Refuse_Writes();
  // Taken once the trigger is in, since adding the trigger changes the file too. Equal bytes later
  // mean the refused save left nothing half written.
  const std::string before = Read_Bytes(file);
  victory->Close();
  EXPECT_TRUE(Shown(PANEL)) << "the player is told";
  EXPECT_EQ(Title(), "Progress could not be saved");
  EXPECT_NE(Detail().find("database or disk is full"), std::string::npos) << Detail();
  EXPECT_NE(Detail().find(Localization::Ins().Get("UI_Save_Failed_Retry")), std::string::npos) << Detail();
  EXPECT_TRUE(Save_Alert::Any_Failed());
  EXPECT_EQ(Read_Bytes(file), before);
  EXPECT_EQ(Game_Data::Ins().Gold, gold) << "the game keeps what was won";
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("4").Unlock_Normal);
  // No frame runs after Close, so the change of screen is still waiting and the notice is seen
  // over the battle.
  EXPECT_TRUE(Screen_Manager::Ins().has_pending_load()) << "and goes on to the main menu";
}

TEST_F(Save_Alert_Test, The_Main_Menu_Keeps_Unsaved_Changes_Pending_Until_A_Save_Lands) {
  ASSERT_TRUE(Load_Screen("start"));
  Step(2);
  Start_UI_Root* root = Start_UI_Root::Ins();
  ASSERT_NE(root, nullptr);
  Save_Load_Manager& saves = Save_Load_Manager::Ins();
  Game_Data::Ins().Gold += 25;
  // Marks one change as unsaved. The count has to stay at 1 through the refused save and drop to 0
  // only after the one that lands.
  saves.Need_Save_Count = 1;

  Refuse_Writes();
  root->setting();
  root->Close_Menu();
  EXPECT_TRUE(Shown(PANEL));
  EXPECT_EQ(saves.Need_Save_Count, 1) << "the change waits for the next save point";
  // The notice follows a change of language while it is up.
  ASSERT_TRUE(Localization::Ins().Set_Language("简体中文"));
  Step();
  EXPECT_EQ(Title(), "进度未能保存");
  EXPECT_NE(Detail().find("到下一个存档点会再试一次"), std::string::npos) << Detail();

  Take_Writes();
  root->setting();
  root->Close_Menu();
  EXPECT_FALSE(Shown(PANEL)) << "a save that lands takes the notice away";
  EXPECT_EQ(saves.Need_Save_Count, 0);
  // The gold is compared with the game read back under its save name, so a cleared notice alone
  // does not pass for a save.
  const auto stored = saves.GetObject<Game_Data>(Define::SAVE_NAME);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Gold, Game_Data::Ins().Gold);
}

TEST_F(Save_Alert_Test, The_Notice_Reads_Well_Over_Each_Screen_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  Refuse_Writes();
  // Three screens in two languages make six rounds, all with the trigger in place, so each round
  // meets a failed save of its own.
  for (const char* screen : {"start", "game", "cover"}) {
    for (const std::string language : {"English", "简体中文"}) {
      const std::string tag = std::string(screen) + "_" + (language == "English" ? "en" : "zh");
      SCOPED_TRACE(tag);
      if (std::string(screen) == "game") {
        ASSERT_TRUE(Load_Battle_Screen());
      } else {
        ASSERT_TRUE(Load_Screen(screen));
      }
      ASSERT_TRUE(Localization::Ins().Set_Language(language));
      Step(2);
      // Report gets the result of the save and hands the failure on, so a caller can wrap the save
      // in it. The thirty frames that follow must not take the notice away.
      EXPECT_FALSE(Save_Alert::Report(Save_Load_Manager::Ins().Save_Game()));
      Step(30);
      ASSERT_TRUE(Shown(PANEL));
      Check_Texts(tag, Save_Alert::Ins()->node());
      Screen_Shot::Take("save_alert_" + tag);
      // A tap on the notice puts it away; the next failure brings it back.
      ASSERT_TRUE(Tap_Node(PANEL));
      EXPECT_FALSE(Shown(PANEL));
    }
  }
}
}  // namespace
