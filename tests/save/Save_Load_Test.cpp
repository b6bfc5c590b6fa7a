/*
 * Checks how the progress record and the settings travel between memory and the key-value store,
 * as exact text wherever the form matters. A test typically fills the global record or plants raw
 * text in the store, calls the save manager, then inspects both the record and the stored text.
 * The manager, record, store and clock are shared by the whole process, so fixtures and tests must
 * put back what they change. A failed load marks the progress unreadable, and that mark blocks
 * saving until a clean-up or a backup lifts it; the second fixture starts from that state and
 * makes the store's writes fail through SQLite triggers.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Date_Time.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "rules/fixtures/Rules_Fixture.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/Game_Timer.h"

namespace {
class Save_Load_Test : public Rules_Fixture {
 protected:
  static Key_Value_Store& Store() { return Key_Value_Store::Ins(); }
  static Save_Load_Manager& Saves() { return Save_Load_Manager::Ins(); }
  // Reads the raw text past the manager, so a test sees what was really written and not what
  // loading would make of it.
  static std::string Stored_Save() { return Store().Get_String(Define::SAVE_NAME); }
  // A played-looking record: values of every form, times with and without a zone.
  static void Play_A_Little() {
    // Starting from a new game gives every field not set below a known value, so the saved text
    // depends on these lines alone.
    Game_Data::New_Data();
    Game_Data& d = Game_Data::Ins();
    d.Gold = 4321;
    d.Stage_Pos = Vec2(0.35f, -120.5f);
    d.Skill_Lv["Swatter"] = 3;
    d.Stage_Lock["1"].Unlock_Normal = true;
    d.Store_List = {{"Swatter", 15}, {"Firework", 25}};
    d.Store_Open_Time = *Date_Time::From_Parts(2026, 12, 24, 18, 0, 0);
    // The seventh argument counts ticks of a ten-millionth of a second: 1234567 is saved as
    // ".1234567". Only index 2 is filled, so the other lines keep their unused form, which
    // Save_Text_Forms looks for.
    d.Factory_Lines[2] = Factory_Line{"Swatter", *Date_Time::From_Parts(2026, 3, 1, 8, 30, 15, 1234567), 4, 1};
    // 5000000 ticks are half a second and are saved as ".5", without trailing zeros. The Utc kind
    // adds the "Z" that the zoneless times above lack.
    d.Sign_In_Time = *Date_Time::From_Parts(2026, 5, 6, 7, 8, 9, 5000000, Date_Time::Kind::Utc);
  }
};

TEST_F(Save_Load_Test, Save_Load_Save_Gives_The_Same_Text) {
  Play_A_Little();
  ASSERT_TRUE(Saves().Save_Game());
  const std::string first = Stored_Save();
  // Wipes the played values from memory, so the 4321 checked below can only have come from the
  // store.
  Game_Data::New_Data();
  ASSERT_TRUE(Saves().Load_Game()) << Saves().load_error();
  EXPECT_EQ(Game_Data::Ins().Gold, 4321);
  ASSERT_TRUE(Saves().Save_Game());
  // Comparing whole texts covers every saved member at once: a played value lost or altered by
  // loading shows up as a difference.
  EXPECT_EQ(Stored_Save(), first);
}

TEST_F(Save_Load_Test, Save_Text_Forms) {
  Play_A_Little();
  Saves().Save_Game();
  const std::string text = Stored_Save();
  // rfind with position 0 can match only at the start, which makes this a "begins with" test and
  // pins the order of the first members.
  EXPECT_EQ(text.rfind("{\"Gold\":4321,\"Kill_Record\":0,\"Strength_Lv\":1,", 0), 0u) << text.substr(0, 80);
  // Each part is searched for on its own, so their order here proves nothing. The closing brace in
  // the last part does show that Sign_In_Time ends the record. Adjacent literals without a comma
  // between them form one part.
  for (const char* part : {
           "\"Skill_Lv\":{\"Hand\":0,\"NoUse\":0,\"Swatter\":3,\"Firework\":0}",
           "\"Stage_Pos\":{\"x\":0.35,\"y\":-120.5}",
           "\"Equip_List\":[\"Hand\",\"NoUse\",\"NoUse\",\"NoUse\",\"NoUse\"]",
           "\"Store_List\":[{\"Item_Index\":\"Swatter\",\"Package_Count\":15},",
           "\"Store_Open_Time\":\"2026-12-24T18:00:00\"",
           "\"Item_Chest_Get_Time\":\"0001-01-01T00:00:00\"",
           "{\"Item_Index\":\"NoUse\",\"Start_Produce_Time\":\"9999-12-31T23:59:59.9999999\",\"Produced_Count\":0,"
           "\"Storage_Limit_Lv\":0}",
           "\"Start_Produce_Time\":\"2026-03-01T08:30:15.1234567\"",
           "\"Stage_Lock\":{\"Tutorial\":{\"Unlock_Normal\":false,",
           "\"Sign_In_Time\":\"2026-05-06T07:08:09.5Z\"}",
       })
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(Save_Load_Test, Members_Extra_Or_Missing) {
  // Future_Field is unknown to the record and must be skipped, nested values included, without
  // failing the load.
  Store().Set_String(Define::SAVE_NAME, R"({"Gold": 77, "Future_Field": {"a": [1, 2]}, "Skill_Lock": {"Hand": true}})");
  ASSERT_TRUE(Saves().Load_Game()) << Saves().load_error();
  const Game_Data& d = Game_Data::Ins();
  EXPECT_EQ(d.Gold, 77);
  // The empty value differs from a new game's: Save_Text_Forms shows a new game storing
  // Strength_Lv as 1, while a save lacking the member loads as 0. Only the tables checked below
  // are filled up from the rules.
  EXPECT_EQ(d.Strength_Lv, 0) << "a missing member leaves the empty value";
  EXPECT_TRUE(d.Skill_Lock.at("Hand")) << "stored entries are kept";
  EXPECT_TRUE(d.Skill_Lock.at("Swatter")) << "entries the rules have are completed with new-game values";
  EXPECT_EQ(d.Skill_Storage.at("Swatter"), 30);
  EXPECT_EQ(d.Factory_Lines.size(), 6u);
}

TEST_F(Save_Load_Test, Date_Times_With_An_Offset_Read_As_Local_Time) {
  // Fixes the local zone at two hours ahead of UTC, in ticks. 10:00 at +08:00 is 02:00 UTC, which
  // is 04:00 local, so the expected hour is 4 on a machine in any zone.
  Date_Time::Set_Local_Offset_Override(2 * 3600 * Date_Time::TICKS_PER_SECOND);
  Store().Set_String(Define::SAVE_NAME, R"({"Sign_In_Time": "2026-01-01T10:00:00+08:00"})");
  ASSERT_TRUE(Saves().Load_Game()) << Saves().load_error();
  const Date_Time t = Game_Data::Ins().Sign_In_Time;
  // The override is static and would otherwise shift local times in later tests.
  Date_Time::Set_Local_Offset_Override(std::nullopt);
  EXPECT_EQ(t.Hour(), 4);
}

TEST_F(Save_Load_Test, Network_Time_Stamps_The_Save_Only_When_There_Is_One) {
  Game_Data::New_Data();
  // A plausible time alone must not be used. Has_Update_Time decides whether a save is stamped,
  // and the first save still succeeds without a stamp.
  Game_Timer::GameTimer = *Date_Time::From_Parts(2026, 7, 1, 12, 0, 0, 0, Date_Time::Kind::Utc);
  ASSERT_TRUE(Saves().Save_Game()) << "the clock is not from the network";
  EXPECT_EQ(Game_Data::Ins().Last_Save_Time, Date_Time::Min_Value());

  Game_Timer::Has_Update_Time = true;
  ASSERT_TRUE(Saves().Save_Game());
  EXPECT_EQ(Game_Data::Ins().Last_Save_Time, Game_Timer::GameTimer);
  EXPECT_NE(Stored_Save().find("\"Last_Save_Time\":\"2026-07-01T12:00:00Z\""), std::string::npos);
}

TEST_F(Save_Load_Test, Unreadable_Save_Is_Reported_And_Left_Untouched) {
  // Pairs of stored text and a fragment of the expected error. The first is not JSON at all, the
  // second has the wrong outermost type, and the others hold one bad member, named by its path.
  // The last number, 3000000000, is above the 32-bit maximum of 2147483647 and must be refused,
  // not wrapped.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"Gold\": 12,", "not JSON"},
      {"[1, 2, 3]", "is not an object"},
      {"{\"Gold\": \"lots\"}", "Gold is not an integer"},
      {"{\"Skill_Lv\": {\"Hand\": 1.5}}", "Skill_Lv.Hand is not an integer"},
      {"{\"Equip_List\": \"Hand\"}", "Equip_List is not an array"},
      {"{\"Sign_In_Time\": \"yesterday\"}", "Sign_In_Time is not an ISO 8601"},
      {"{\"Factory_Lines\": [{\"Produced_Count\": 3000000000}]}", "Factory_Lines[0].Produced_Count"},
  };
  for (const auto& [text, reason] : cases) {
    // The case before leaves the save marked unreadable; starting afresh keeps that mark from
    // satisfying this case's check.
    Reset_For_Tests();
    Game_Data::New_Data();
    // 999 is neither a new game's gold nor a number in the texts, so finding it afterwards shows
    // that a failed load changed nothing, not even halfway.
    Game_Data::Ins().Gold = 999;
    Store().Set_String(Define::SAVE_NAME, text);
    errors.clear();

    EXPECT_FALSE(Saves().Load_Game()) << text;
    EXPECT_NE(Saves().load_error().find(reason), std::string::npos) << Saves().load_error();
    EXPECT_NE(Saves().load_error().find("Save"), std::string::npos);
    EXPECT_EQ(errors.size(), 1u) << text;
    EXPECT_TRUE(Saves().is_save_unreadable());
    EXPECT_EQ(Game_Data::Ins().Gold, 999) << "the record in use is unchanged";

    // Saving is refused because of the mark, although the record in memory is valid; writing it
    // would destroy the text a player might still recover.
    EXPECT_FALSE(Saves().Save_Game()) << "no save point may write over it";
    EXPECT_EQ(Stored_Save(), text);
  }
}

TEST_F(Save_Load_Test, Loading_Without_A_Save_Fails_Without_Marking_It_Unreadable) {
  // An absent save also fails to load, but leaves no mark, so a first save is not blocked. Loading
  // must not create the key either.
  EXPECT_FALSE(Saves().Load_Game());
  EXPECT_FALSE(Saves().is_save_unreadable());
  EXPECT_FALSE(Store().Has_Key(Define::SAVE_NAME));
}

TEST_F(Save_Load_Test, Clean_All_Removes_Progress_And_Settings) {
  // Text that cannot be read sets the mark, so the test can tell whether Clean_All lifts it along
  // with removing the keys.
  Store().Set_String(Define::SAVE_NAME, "garbage");
  // With no settings stored, this call writes the first-run ones, which gives Clean_All a settings
  // key to remove.
  Saves().Load_Configure();
  Saves().Load_Game();
  ASSERT_TRUE(Saves().Clean_All());
  EXPECT_FALSE(Store().Has_Key(Define::SAVE_NAME));
  EXPECT_FALSE(Store().Has_Key(Define::CONFIGURE_NAME));
  EXPECT_FALSE(Saves().is_save_unreadable());
  Game_Data::New_Data();
  EXPECT_TRUE(Saves().Save_Game());
}

TEST_F(Save_Load_Test, Settings_First_Run_Then_Stored) {
  // Before loading, the object holds plain defaults with silent volumes. The first-run volumes,
  // 0.35 and 0.5, come from Load_Configure when it finds no stored settings, and it stores them at
  // once.
  EXPECT_EQ(Configure_Data::Ins().Bgm_Volume, 0.0f);
  EXPECT_EQ(Configure_Data::Ins().Language, "Simple Chinese");
  ASSERT_TRUE(Saves().Load_Configure());
  EXPECT_EQ(Store().Get_String(Define::CONFIGURE_NAME),
            "{\"Bgm_Volume\":0.35,\"Se_Volume\":0.5,\"Language\":\"Simple Chinese\"}");

  // Once settings exist, a missing Bgm_Volume loads as 0 and neither as the first-run 0.35 nor as
  // the value in use. The unknown member is ignored, and the next save drops it.
  Store().Set_String(Define::CONFIGURE_NAME, "{\"Se_Volume\":1.0,\"Other\":true}");
  ASSERT_TRUE(Saves().Load_Configure());
  EXPECT_EQ(Configure_Data::Ins().Se_Volume, 1.0f);
  EXPECT_EQ(Configure_Data::Ins().Bgm_Volume, 0.0f) << "missing member: the value of a new object";
  Configure_Data::Ins().Bgm_Volume = 0.7f;
  ASSERT_TRUE(Saves().Save_Configure());
  EXPECT_EQ(Store().Get_String(Define::CONFIGURE_NAME),
            "{\"Bgm_Volume\":0.7,\"Se_Volume\":1.0,\"Language\":\"Simple Chinese\"}");
}

TEST_F(Save_Load_Test, Unreadable_Settings_Are_Kept_And_The_Run_Uses_First_Volumes) {
  Store().Set_String(Define::CONFIGURE_NAME, "{\"Bgm_Volume\":\"loud\"}");
  // A failed load still leaves usable volumes in memory, but unlike a first run it does not store
  // them, so the player's text survives.
  EXPECT_FALSE(Saves().Load_Configure());
  EXPECT_EQ(Configure_Data::Ins().Bgm_Volume, 0.35f);
  EXPECT_EQ(Store().Get_String(Define::CONFIGURE_NAME), "{\"Bgm_Volume\":\"loud\"}");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Save_Load_Test, Generic_Object_List_And_Map_Storage) {
  ASSERT_TRUE(Saves().saveObject("Lines", std::vector<Store_Item>{{"Swatter", 5}}));
  // The extra parentheses are needed: the preprocessor would take the comma inside the braces as a
  // separator between macro arguments.
  EXPECT_EQ(Saves().GetList<Store_Item>("Lines"), (std::vector<Store_Item>{{"Swatter", 5}}));
  ASSERT_TRUE(Saves().saveObject("Map", Ordered_Map<float>{{"b", 0.1f}, {"a", 2.0f}}));
  // "b" stays before "a" because the map keeps insertion order; a sorted map would swap them.
  EXPECT_EQ(Store().Get_String("Map"), "{\"b\":0.1,\"a\":2.0}");
  EXPECT_EQ(Saves().GetDictionary<float>("Map"), (Ordered_Map<float>{{"b", 0.1f}, {"a", 2.0f}}));
  EXPECT_FALSE(Saves().GetObject<Store_Item>("Lines")) << "a list is not a record";
  EXPECT_FALSE(Saves().GetObject<Store_Item>("Absent"));
}

// Setting an unreadable progress aside, on a store file whose writes a trigger can refuse or spoil as
// a full disk or failing storage would; the clock stands at 2026-12-24 18:30:05.
class Save_Backup_Test : public Save_Load_Test {
 protected:
  // Not JSON the game can read, with bytes a careless copy would change: CR LF, a tab, trailing
  // blanks, non-ASCII text.
  static inline const std::string OLD_TEXT =
      "{\"Gold\": \"a great deal\",\r\n\t\"Name\": \"\xe8\x9a\x8a\xe5\xad\x90\"}  \n";
  // The prefix followed by the fixed clock's date and time. A backup taken in the same second as
  // another gets a numbered suffix.
  static inline const std::string KEY = "Save_Backup_20261224T183005";

  // Brings the manager to the state a backup needs: a store on a real file that other connections
  // can open, and a load that has failed and set the mark. The settings are stored as a bystander
  // that must come through unchanged. The errors logged by the failed load are cleared at the end,
  // so tests see only their own.
  void SetUp() override {
    Save_Load_Test::SetUp();
    // A zero offset makes local time equal UTC, so the key's time is the same on every machine.
    Date_Time::Set_Local_Offset_Override(0);
    Date_Time::Set_Utc_Now_Override(Date_Time::From_Parts(2026, 12, 24, 18, 30, 5, 0, Date_Time::Kind::Utc));
    file = (Temp_Dir() / "save.db").string();
    Store().Close();
    ASSERT_TRUE(Store().Open(file)) << Store().error();
    ASSERT_TRUE(Store().Set_String(Define::SAVE_NAME, OLD_TEXT));
    ASSERT_TRUE(Store().Set_String(Define::CONFIGURE_NAME, "{\"Bgm_Volume\":0.35}"));
    ASSERT_FALSE(Saves().Load_Game());
    ASSERT_TRUE(Saves().is_save_unreadable());
    errors.clear();
  }
  void TearDown() override {
    Date_Time::Set_Utc_Now_Override(std::nullopt);
    Date_Time::Set_Local_Offset_Override(std::nullopt);
    Save_Load_Test::TearDown();
  }
  // Runs SQL on the store file through a connection of its own, as another program would.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied, then freed, and the connection closed before the result is asserted,
    // because a failing ASSERT returns at once and would skip the clean-up. The pointer is null on
    // success, which std::string cannot be built from.
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
  }
  // Every key and value in the file.
  std::map<std::string, std::string> Contents() {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    // EXPECT stands here because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &rows, nullptr), SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      // Taking the bytes with their length keeps a value whole even if it contains a zero byte.
      // SQLite returns a null pointer for an empty blob, hence the fallback.
      const auto* value = static_cast<const char*>(sqlite3_column_blob(rows, 1));
      out[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
          std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(rows, 1)));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return out;
  }

  std::string file;
};

TEST_F(Save_Backup_Test, The_Backup_Holds_The_Old_Text_Byte_For_Byte_And_A_New_Game_Takes_Its_Place) {
  // Occupies the key this second would give, so the backup has to move on to the "_2" key and
  // leave the earlier one alone.
  ASSERT_TRUE(Store().Set_String(KEY, "an earlier backup of the same second"));
  const Save_Load_Manager::Backup_Result result = Saves().Back_Up_And_Start_New();
  EXPECT_EQ(result.backup_key, KEY + "_2");
  EXPECT_TRUE(result.new_game_stored);

  std::map<std::string, std::string> stored = Contents();
  EXPECT_EQ(stored.at(KEY + "_2"), OLD_TEXT);
  EXPECT_EQ(stored.at(KEY), "an earlier backup of the same second");
  EXPECT_EQ(stored.at(Define::CONFIGURE_NAME), "{\"Bgm_Volume\":0.35}");
  // The four are the progress, the settings, the earlier backup and the new one; nothing temporary
  // may remain.
  EXPECT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored.at(Define::SAVE_NAME), JsonHelper::SerializeObject(Game_Data::Ins())) << "the new game is stored";
  EXPECT_EQ(Game_Data::Ins().Gold, 300) << "a new game's gold";
  EXPECT_FALSE(Saves().is_save_unreadable());
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(Saves().Save_Game()) << "save points write again";

  // A readable progress is nothing to set aside.
  stored = Contents();
  // The successful call lifted the mark, so a second one returns an empty key and must not touch
  // the store. The contents are taken again just before, since Save_Game has written in between.
  EXPECT_TRUE(Saves().Back_Up_And_Start_New().backup_key.empty());
  EXPECT_EQ(Contents(), stored);
}

TEST_F(Save_Backup_Test, A_Failed_Step_Leaves_The_Old_Progress_In_Place) {
  // One fault for each step: writing the backup, verifying it, storing the new game. In the second
  // the insert succeeds and the value is spoilt afterwards, so only reading it back can reveal the
  // damage. backed_up tells whether a good backup should remain.
  const struct {
    const char* what;
    const char* trigger;
    bool backed_up;
  } cases[] = {
      {"the backup write is refused",
       "CREATE TRIGGER fault BEFORE INSERT ON store WHEN NEW.key LIKE 'Save_Backup_%' "
       "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
       false},
      {"the backup reads back wrong",
       "CREATE TRIGGER fault AFTER INSERT ON store WHEN NEW.key LIKE 'Save_Backup_%' "
       "BEGIN UPDATE store SET value = 'spoilt' WHERE key = NEW.key; END",
       false},
      {"the new game is refused",
       "CREATE TRIGGER fault BEFORE INSERT ON store WHEN NEW.key = 'Save' BEGIN SELECT RAISE(ABORT, 'disk full'); END",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The trigger goes first, as its name is reused and it must not act while the store is being
    // reset.
    Exec("DROP TRIGGER IF EXISTS fault");
    // Contents returns a copy, so keys can be deleted from the store while looping over it.
    for (const auto& [key, value] : Contents()) {
      if (key.rfind(Save_Load_Manager::BACKUP_PREFIX, 0) == 0) { ASSERT_TRUE(Store().Delete_Key(key)); }
    }
    Exec(c.trigger);
    // Triggers are not rows of the store table, so the one just created does not appear in this
    // picture.
    const std::map<std::string, std::string> before = Contents();
    errors.clear();

    const Save_Load_Manager::Backup_Result result = Saves().Back_Up_And_Start_New();
    EXPECT_FALSE(result.new_game_stored);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(KEY), std::string::npos) << "the log names the backup key: " << errors.back();
    std::map<std::string, std::string> after = Contents();
    if (c.backed_up) {
      EXPECT_EQ(result.backup_key, KEY);
      EXPECT_EQ(after[KEY], OLD_TEXT);
      // With the one permitted addition removed, the same comparison serves all cases; in the
      // second it also proves that the spoilt backup was deleted.
      after.erase(KEY);
    } else {
      EXPECT_EQ(result.backup_key, "");
    }
    EXPECT_EQ(after, before) << "nothing else is written";
    EXPECT_EQ(after.at(Define::SAVE_NAME), OLD_TEXT);
    // The mark must outlast a failure so that saving stays blocked and the player can try again.
    // The next case relies on it too, as nothing here loads the save anew.
    EXPECT_TRUE(Saves().is_save_unreadable());
    EXPECT_FALSE(Saves().Save_Game());
  }
}

// Floats are written with the fewest digits that identify the float itself. Widened to double,
// 0.1f would come out as 0.10000000149011612. Whole values keep ".0", so they still read as
// floating-point numbers.
TEST(JsonHelper_Test, Floats_Are_Written_In_Their_Shortest_Form) {
  const std::vector<std::pair<float, std::string>> cases = {
      {0.35f, "0.35"},
      {1.0f, "1.0"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {16777216.0f, "16777216.0"},
      {0.3f, "0.3"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(JsonHelper::SerializeObject(value), text);
    // Exact equality is intended: the short text must give back the very same float, even at the
    // largest finite value.
    EXPECT_EQ(JsonHelper::DeserializeJsonToObject<float>(text), value) << text;
  }
}
}  // namespace
