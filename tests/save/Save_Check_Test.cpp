// What a stored progress may hold: values edited outside the game are repaired when the progress is
// read (one warning line each), a progress the game wrote itself loads unchanged, and a save point
// never replaces the stored text with one that does not read back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "rules/fixtures/Rules_Fixture.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "save/Save_Load_Manager.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

class Save_Check_Test : public Rules_Fixture {
 protected:
  void SetUp() override {
    Rules_Fixture::SetUp();
    // The sink writes into this test object and fills both lists; errors has to be fed here too,
    // since the tests check both what it holds and that it is empty.
    Log::Set_Sink([this](Log::Level level, std::string_view message) {
      if (level == Log::Level::Error) errors.emplace_back(message);
      if (level == Log::Level::Warning) warnings.emplace_back(message);
    });
  }
  static Key_Value_Store& Store() { return Key_Value_Store::Ins(); }
  static Save_Load_Manager& Saves() { return Save_Load_Manager::Ins(); }
  static std::string Stored() { return Store().Get_String(Define::SAVE_NAME); }
  // The text the game writes for the record in use.
  static Json Written() { return Json::parse(JsonHelper::SerializeObject(Game_Data::Ins())); }

  std::vector<std::string> warnings;
};

TEST_F(Save_Check_Test, Edited_Values_Are_Repaired_When_Read_With_One_Line_Each) {
  const Json absent;  // the entry is dropped
  // Each case edits one member of a valid text, and loaded is what must stand there after the
  // load. Numbers out of range go to the nearest bound, as Skill_Lv 10 to 9 or Factory_Lv 7 to 6,
  // while unknown keys are dropped from maps and turned into NoUse in equipment slots and factory
  // lines. The key 01 is dropped because keys are text, not the number 1.
  const struct {
    const char* pointer;  // the member of a new game's text that is edited
    Json stored;
    Json loaded;
  } cases[] = {
      {"/Gold", -5, 0},
      {"/Kill_Record", -1, 0},
      {"/Strength_Lv", MAX, Math_Utils::GYM_MAX_STR_LV},
      {"/Constitution_Lv", MAX, Math_Utils::GYM_MAX_CON_LV},
      {"/Constitution_Lv", -3, 0},
      {"/Skill_Lv/Swatter", -1, 0},
      {"/Skill_Lv/Swatter", 10, 9},
      {"/Skill_Lv/Bogus", 2, absent},
      {"/Skill_Storage/Swatter", -30, 0},
      {"/Skill_Storage/Bogus", 5, absent},
      {"/Skill_Lock/Bogus", true, absent},
      {"/Stage_Lock/99", JsonHelper::To_Json(Stage_Lock{true}), absent},
      {"/Equip_List/2", "Bogus", "NoUse"},
      {"/Store_List/0", Json::parse(R"({"Item_Index": "Bogus", "Package_Count": 10})"), absent},
      {"/Store_List/0", Json::parse(R"({"Item_Index": "Swatter", "Package_Count": -10})"),
       Json::parse(R"({"Item_Index": "Swatter", "Package_Count": 0})")},
      {"/Factory_Lines/0/Item_Index", "Bogus", "NoUse"},
      {"/Factory_Lines/1/Produced_Count", -4, 0},
      {"/Factory_Lines/2/Storage_Limit_Lv", MAX, 23},
      {"/Factory_Lines/6", JsonHelper::To_Json(Factory_Line()), absent},
      {"/Factory_Lv", 7, 6},
      {"/Sign_In_Index", 8, 7},
      {"/Sign_In_Index", -1, 0},
      {"/Achieve_Kill_By_Skill/Swatter", -2, 0},
      {"/Achieve_Kill_Type/Bogus", 3, absent},
      {"/Achieve_Kill_Type/Normal_1", -1, 0},
      {"/Achieve_Produce_Skill/Bogus", 3, absent},
      {"/Achieve_Stage/46", 2, absent},
      {"/Achieve_Stage/01", 2, absent},
      {"/Achieve_Stage/1", 5, 4},
      {"/Achieve_Stage_Get/1", -2, -1},
      {"/Achieve_Stage_Get/1", 5, 4},
      {"/Achieve_Kill_Get/Normal_1", -1, 0},
      {"/Achieve_Kill_Get/Boss_1", 6, 5},
      {"/Achieve_Produce_Get/Swatter", 6, 5},
      {"/Achieve_Skill_Upgrade_Get/Firework", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.stored.dump());
    Reset_For_Tests();
    // Gives the store two entries, so that /Store_List/0 exists to be edited.
    Game_Data::Set_Store_Draw([] { return std::vector<Store_Item>{{"Swatter", 10}, {"Firework", 30}}; });
    Game_Data::New_Data();
    Json text = Written();
    const Json::json_pointer at(c.pointer);
    // Writing through the pointer replaces an existing member, adds a new key or, for
    // /Factory_Lines/6, appends a seventh line after the six.
    text[at] = c.stored;
    Store().Set_String(Define::SAVE_NAME, text.dump());
    warnings.clear();

    ASSERT_TRUE(Saves().Load_Game()) << Saves().load_error();
    const Json loaded = Written();
    if (c.loaded.is_null()) {
      // Presence alone proves nothing in a list: once the Bogus entry 0 is dropped, Firework moves
      // to index 0, so the value is compared too. contains() comes first because a const lookup
      // must not be made for a missing member.
      EXPECT_FALSE(loaded.contains(at) && loaded[at] == c.stored) << "kept: " << loaded.dump();
    } else {
      EXPECT_EQ(loaded.contains(at) ? loaded[at] : Json(), c.loaded);
    }
    // One line, naming the member's top-level field.
    const std::string field = std::string(c.pointer).substr(1, std::string(c.pointer).find('/', 1) - 1);
    EXPECT_EQ(warnings.size(), 1u);
    // EXPECT_EQ does not stop the test, so the list is checked before [0] is read. For
    // /Skill_Lv/Swatter the field is Skill_Lv; /Gold has no second slash, and the length then runs
    // to the end of the string.
    if (!warnings.empty()) { EXPECT_NE(warnings[0].find(field), std::string::npos) << warnings[0]; }
    EXPECT_TRUE(errors.empty()) << errors.front();
    Game_Data::Set_Store_Draw(nullptr);
  }
}

TEST_F(Save_Check_Test, A_Late_Game_Save_Reads_Back_Unchanged) {
  Game_Data::New_Data();
  Game_Data& d = Game_Data::Ins();
  d.Gold = MAX;
  d.Kill_Record = MAX;
  d.Strength_Lv = Math_Utils::GYM_MAX_STR_LV;
  d.Constitution_Lv = Math_Utils::GYM_MAX_CON_LV;
  // 9 is the top level, as the repair cases show by turning 10 into 9. The claims of 5 and results
  // of 4 below sit on their limits too, where a check that is one too strict would change them.
  for (auto& [item, level] : d.Skill_Lv) level = 9;
  for (auto& [item, count] : d.Skill_Storage) count = MAX;
  for (auto& [item, open] : d.Skill_Lock) open = true;
  for (auto& [stage, lock] : d.Stage_Lock) lock = Stage_Lock{true, true, true, true, true, true};
  d.Endless_Unlock = true;
  // An empty string and NoUse are both accepted in a slot and must come back as they were written.
  d.Equip_List = {"Hand", "Swatter", "Firework", "", "NoUse"};
  d.Store_List = {{"Swatter", 0}, {"Firework", 35}};
  for (auto* counts : {&d.Achieve_Kill_By_Skill, &d.Achieve_Kill_Type, &d.Achieve_Produce_Skill})
    for (auto& [key, count] : *counts) count = MAX;
  for (auto* claims : {&d.Achieve_Kill_Get, &d.Achieve_Produce_Get, &d.Achieve_Skill_Upgrade_Get})
    for (auto& [key, claimed] : *claims) claimed = 5;
  for (auto& [stage, best] : d.Achieve_Stage) best = 4;
  for (auto& [stage, claimed] : d.Achieve_Stage_Get) claimed = 4;
  // One stage stays at the lower bound of -1, so both ends of the range are covered.
  d.Achieve_Stage.at("45") = -1;
  d.Achieve_Stage_Get.at("45") = -1;
  d.Factory_Lv = Define::FACTORY_LINE_LIMIT;
  d.Factory_Lines[0] = Factory_Line{"Firework", *Date_Time::From_Parts(2026, 3, 1, 8, 30, 15), MAX, 23};
  d.Factory_Lines[5] = Factory_Line{"", Date_Time::Max_Value(), 0, 0};
  d.Sign_In_Index = Define::SIGN_IN_DAYS;
  const Game_Data before = d;

  ASSERT_TRUE(Saves().Save_Game());
  const std::string text = Stored();
  // Overwrites the record in use, so that equality with before can only come from the stored text.
  Game_Data::New_Data();
  ASSERT_TRUE(Saves().Load_Game()) << Saves().load_error();
  EXPECT_TRUE(Game_Data::Ins() == before);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  ASSERT_TRUE(Saves().Save_Game());
  EXPECT_EQ(Stored(), text);
}

TEST_F(Save_Check_Test, A_Text_That_Does_Not_Read_Back_Leaves_The_Stored_One) {
  // Each case puts a value into the record that the stored text cannot carry: JSON has no number
  // for NaN or infinity, and the byte ff never occurs in UTF-8. The lambdas capture nothing, so
  // they convert to plain function pointers.
  const struct {
    const char* what;
    void (*spoil)(Game_Data&);
    const char* field;
  } cases[] = {
      {"a position that is not a number", [](Game_Data& d) { d.Stage_Pos.x = std::nanf(""); }, "Stage_Pos"},
      {"an infinite position", [](Game_Data& d) { d.Stage_Pos.y = INFINITY; }, "Stage_Pos"},
      {"a key that is not UTF-8", [](Game_Data& d) { d.Equip_List[1] = "Swat\xff"; }, "Equip_List"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_For_Tests();
    Game_Data::New_Data();
    ASSERT_TRUE(Saves().Save_Game());
    const std::string good = Stored();
    c.spoil(Game_Data::Ins());
    // A second, valid change: a new game has 300 gold, so a save that went through would leave a
    // different stored text.
    Game_Data::Ins().Gold = 1;
    errors.clear();

    EXPECT_FALSE(Saves().Save_Game());
    EXPECT_TRUE(Stored() == good) << "the stored progress stays";
    EXPECT_EQ(errors.size(), 1u);
    if (!errors.empty()) { EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0]; }
  }
}
}  // namespace
