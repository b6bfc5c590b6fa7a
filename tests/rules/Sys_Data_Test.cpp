/*
 * Drives Sys_Data through its two sources: csv tables turned into a registry by load_res_data, and
 * rules.json read by the shared instance behind Ins(). Conversion tests build local registries
 * from the fixture tables or from altered copies in the scratch folder, and the text tests take
 * such a registry to JSON and back. Tests of the shared instance depend on order: the roots must
 * be set before the first Ins(), and a second load within one test needs Reset_For_Tests(),
 * because the outcome of the first is kept.
 */
#include <gtest/gtest.h>

#include "rules/JsonHelper.h"
#include "rules/Sys_Data.h"
#include "rules/fixtures/Rules_Fixture.h"

namespace {
using Ability = Define::Mosquito_Ability;
using Target = Define::Skill_Target_Type;

class Sys_Data_Test : public Rules_Fixture {
 protected:
  // Reads the fixture tables through the roots the base fixture leaves in place. The check is
  // EXPECT because gtest's ASSERT macros return no value and so compile only in void functions.
  Sys_Data Convert_Fixture() {
    Sys_Data rules;
    std::string error;
    EXPECT_TRUE(rules.load_res_data(&error)) << error;
    return rules;
  }
  // Converts tables written to the scratch folder; returns the error ("" on success).
  std::string Convert_Temp(Sys_Data& rules) {
    Resources::Ins().Set_Roots({Temp_Dir().string()});
    std::string error;
    const bool converted = rules.load_res_data(&error);
    EXPECT_EQ(converted, error.empty());
    return error;
  }
  // Gives a full valid set of the four tables, so that a test can spoil one of them and know which
  // one the error must name.
  void Write_Good_Tables() {
    for (const char* name : {"Monster", "Skill", "Stage", "Weight"})
      Write_File(std::string("csv/") + name + ".csv", Read_File(Fixture_Dir() + "/csv/" + name + ".csv"));
  }
};

TEST_F(Sys_Data_Test, Converts_Kinds_With_Abilities_And_Defaults) {
  const Sys_Data rules = Convert_Fixture();
  ASSERT_EQ(rules.Monster.size(), 3u);
  // The first kind follows the table's row order; sorted keys would put Boss_1 first.
  EXPECT_EQ(rules.Monster.begin()->first, "Normal_1");

  const Rule::Monster_Data& normal = rules.Monster.at("Normal_1");
  EXPECT_EQ(normal.Remark, "grey, plain");
  EXPECT_EQ(normal.Size, 100) << "empty cell gives the default";
  EXPECT_EQ(normal.HP, 10);
  EXPECT_EQ(normal.Charge_Speed, 20) << "missing column gives the default";
  EXPECT_FLOAT_EQ(normal.Dodge_Rate, 0.05f);
  EXPECT_FLOAT_EQ(normal.Attack_Delay, 3.0f);
  EXPECT_EQ(normal.Be_Hit_Ability, Rule::Monster_Ability());

  const Rule::Monster_Data& india = rules.Monster.at("India_1");
  EXPECT_EQ(india.Remark, "says \"hi\"");
  EXPECT_EQ(india.HP, 25);
  // EXPECT_EQ on floats is exact, so the cell must parse to the same float as the literal;
  // EXPECT_FLOAT_EQ above allows a few units in the last place.
  EXPECT_EQ(india.Dodge_Rate, 0.35f);
  EXPECT_TRUE(india.Has_Fury);
  EXPECT_FALSE(india.Is_Command);
  EXPECT_EQ(india.Be_Hit_Ability.Summon_Id, "Normal_1");
  EXPECT_EQ(india.Be_Hit_Ability.Summon_Amount, 2);
  EXPECT_EQ(india.Be_Hit_Ability.Special_Ability, Ability::Random_Summon);
  EXPECT_FLOAT_EQ(india.Dead_Ability.Heal, 0.5f);
  EXPECT_TRUE(india.Dead_Ability.Summon_On_Same_Position);

  const Rule::Monster_Data& boss = rules.Monster.at("Boss_1");
  EXPECT_EQ(boss.Achieve_Type, -1);
  EXPECT_EQ(boss.Be_Hit_Ability.Special_Ability, Ability::Spore) << "enumeration written as a number";
  EXPECT_EQ(boss.Be_Hit_Ability.Counter_Damage, 1);
  EXPECT_EQ(boss.Dead_Ability.Convert_Id, "India_1");
}

TEST_F(Sys_Data_Test, Converts_Items_With_Ten_Levels) {
  const Sys_Data rules = Convert_Fixture();
  ASSERT_EQ(rules.Skill.size(), 4u);
  const Rule::Skill_Data& hand = rules.Skill.at("Hand");
  EXPECT_EQ(hand.Target_Type, Target::Tap);
  EXPECT_FALSE(hand.Is_Item);
  EXPECT_TRUE(hand.Is_Always_Hit);
  EXPECT_EQ(hand.Level_Power.size(), 10u);
  EXPECT_EQ(rules.Skill.at("NoUse").Level_Power.size(), 10u);

  const Rule::Skill_Data& swatter = rules.Skill.at("Swatter");
  EXPECT_EQ(swatter.Target_Type, Target::Point);
  EXPECT_TRUE(swatter.Is_Item);
  EXPECT_EQ(swatter.Effect_Scale, 1.25f);
  EXPECT_EQ(swatter.Cost, 10);
  // ASSERT stops the test before the indexing below could run past a shorter list. Levels count
  // from 0 here, so [9] is the tenth.
  ASSERT_EQ(swatter.Level_Power.size(), 10u);
  EXPECT_EQ(swatter.Level_Power[0].Damage, 20);
  EXPECT_EQ(swatter.Level_Power[9].Damage, 65);
  EXPECT_EQ(swatter.Level_Power[9].Upgrade_Cost, 1000);
  EXPECT_EQ(swatter.Level_Power[3].Radius, 0) << "empty level column gives zeros";

  const Rule::Skill_Data& firework = rules.Skill.at("Firework");
  EXPECT_EQ(firework.Target_Type, Target::Area) << "enumeration written as a number";
  ASSERT_EQ(firework.Level_Power.size(), 10u);
  EXPECT_EQ(firework.Level_Power[2].Radius, 170);
  EXPECT_EQ(firework.Level_Power[0].Last_Time, 1.5f);
  // The level power's Special_Ability, not a field of the item.
  EXPECT_EQ(firework.Level_Power[0].Special_Ability, 0.35f);
  EXPECT_EQ(firework.Level_Power[1].Special_Ability, 0.4f);
}

TEST_F(Sys_Data_Test, Converts_Stages_And_Weights_In_Table_Order) {
  const Sys_Data rules = Convert_Fixture();
  std::vector<std::string> keys;
  for (const auto& [key, stage] : rules.Stage) keys.push_back(key);
  // Sorted keys would read 1, 1001, 2, Tutorial; the expected list shows that the order of the
  // table is kept.
  EXPECT_EQ(keys, (std::vector<std::string>{"Tutorial", "1", "2", "1001"}));

  const Rule::Stage_Data& first = rules.Stage.at("1");
  EXPECT_EQ(first.Monster_List, (Ordered_Map<int32_t>{{"India_1", 5}, {"Normal_1", 10}}));
  // Checks the order on its own: India_1 leads in this list although Normal_1 leads in the Monster
  // table.
  EXPECT_EQ(first.Monster_List.begin()->first, "India_1");
  EXPECT_EQ(first.Follower_List, (Ordered_Map<int32_t>{{"Normal_1", 1}}));
  EXPECT_EQ(first.Boss, "Boss_1");
  EXPECT_EQ(first.Bite_Delay, 2.5f);
  EXPECT_TRUE(rules.Stage.at("2").Follower_List.empty());
  EXPECT_EQ(rules.Stage.at("Tutorial").Unlock_Item, "Firework");

  EXPECT_EQ(rules.Shop_Weight, (Ordered_Map<float>{{"Swatter", 10.0f}, {"Firework", 3.0f}}));
  // Firework keeps its shop weight of 3 yet has no entry here, so a zero drops the item from one
  // table and not from both.
  EXPECT_EQ(rules.AD_Chest_Weight, (Ordered_Map<float>{{"Swatter", 5.0f}})) << "weight 0 is never offered";
}

// One spoiled table: the rows that replace the good file, and a piece of the error they must
// cause. The header counts as row 1, so in the duplicate Index case the second Normal_1 stands in
// row 3.
struct Bad_Table {
  const char* name;
  const char* table;
  std::vector<std::string> rows;
  const char* message_part;
};

TEST_F(Sys_Data_Test, Bad_Tables_Stop_The_Conversion_With_A_Clear_Error) {
  // These ten values go into Damage; Radius in the same row has only three, and the error must
  // name Radius as the column that disagrees.
  const std::string levels = "1;2;3;4;5;6;7;8;9;10";
  const std::vector<Bad_Table> cases = {
      {"unknown column", "Monster", {"Index,Remark,HPP", "Normal_1,,3"}, "unknown column \"HPP\""},
      {"level field columns are known, Level_Power itself is not",
       "Skill",
       {"Index,Remark,Level_Power", "Hand,,1"},
       "unknown column \"Level_Power\""},
      {"duplicate header", "Stage", {"Index,Remark,Index", "1,,1"}, "twice"},
      {"duplicate Index", "Monster", {"Index,Remark", "Normal_1,", "Normal_1,"}, "Csv/Monster row 3"},
      {"bad number names the column", "Monster", {"Index,Remark,HP", "Normal_1,,ten"}, "column HP"},
      {"short row", "Monster", {"Index,Remark,HP", "Normal_1,"}, "row 2"},
      {"no Remark column", "Monster", {"Index,HP", "Normal_1,3"}, "Remark"},
      {"unknown ability field",
       "Monster",
       {"Index,Remark,Bite_Ability", "Normal_1,,Heal=1;Summon=3"},
       "\"Summon\" is not an ability field"},
      {"ability pair without '='", "Monster", {"Index,Remark,Bite_Ability", "Normal_1,,Heal"}, "Field=Value"},
      {"unknown enumeration name",
       "Monster",
       {"Index,Remark,Dead_Ability", "Normal_1,,Special_Ability=Sporee"},
       "Sporee"},
      {"enumeration number out of range", "Skill", {"Index,Remark,Target_Type", "Hand,,6"}, "Target_Type"},
      {"level columns of different counts",
       "Skill",
       {"Index,Remark,Damage,Radius", "Hand,," + levels + ",1;2;3"},
       "column Radius"},
      {"candidate without weight", "Stage", {"Index,Remark,Monster_List", "1,,Normal_1:3;India_1"}, "India_1"},
      {"kind listed twice", "Stage", {"Index,Remark,Monster_List", "1,,Normal_1:3;Normal_1:4"}, "twice"},
      {"negative weight", "Weight", {"Index,Remark,Shop_Weight,AD_Chest_Weight", "Swatter,,-1,0"}, "negative"},
  };
  for (const Bad_Table& c : cases) {
    // Written again for each case, or the table spoiled by the case before would still lie in the
    // folder and could be reported instead.
    Write_Good_Tables();
    Write_Table(c.table, c.rows);
    Sys_Data rules;
    const std::string error = Convert_Temp(rules);
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(std::string("Csv/") + c.table), std::string::npos) << c.name << ": " << error;
    // The other tables are valid, yet their kinds, items and stages must not be left behind in the
    // registry after a failure.
    EXPECT_TRUE(rules.Monster.empty() && rules.Skill.empty() && rules.Stage.empty()) << c.name << ": partial result";
  }
}

TEST_F(Sys_Data_Test, Missing_Table_Is_An_Error) {
  Write_Good_Tables();
  std::filesystem::remove(Temp_Dir() / "csv" / "Stage.csv");
  Sys_Data rules;
  EXPECT_NE(Convert_Temp(rules).find("Csv/Stage"), std::string::npos);
}

TEST_F(Sys_Data_Test, Committed_Fixture_Text_Is_The_Conversion_Of_Its_Tables) {
  EXPECT_EQ(Convert_Fixture().To_Json_Text(), Read_File(Fixture_Dir() + "/rules.json"))
      << "run: rules_convert --data tests/rules/fixtures";
}

TEST_F(Sys_Data_Test, Rules_Text_Reads_Back_To_The_Same_Registry) {
  const Sys_Data converted = Convert_Fixture();
  const std::string text = converted.To_Json_Text();
  // The float 0.35f widened to double would print as 0.3499999940395355; the text must hold the
  // shortest digits that give back the same float.
  EXPECT_NE(text.find("\"Dodge_Rate\": 0.35"), std::string::npos) << "shortest float form";
  EXPECT_NE(text.find("\"Target_Type\": 1"), std::string::npos) << "enumerations by number";
  const std::optional<Sys_Data> read = JsonHelper::DeserializeJsonToObject<Sys_Data>(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Monster, converted.Monster);
  EXPECT_EQ(read->Skill, converted.Skill);
  EXPECT_EQ(read->Stage, converted.Stage);
  EXPECT_EQ(read->Shop_Weight, converted.Shop_Weight);
  // Writing the copy out again must give the same text, which also covers AD_Chest_Weight, not
  // compared above.
  EXPECT_EQ(read->To_Json_Text(), text);
}

TEST_F(Sys_Data_Test, Rules_Text_Members_Any_Order_Missing_Or_Unknown) {
  // Skill comes before Monster, Extra and Unknown match no field, and the unknown value is itself
  // an array, so the reader has to skip values of different shapes.
  const char* text = R"({"Skill": {"Swatter": {"Is_Item": false, "Unknown": [1], "Index": "Swatter"}},
                         "Extra": 3, "Monster": {"Normal_1": {"HP": 12}}})";
  const std::optional<Sys_Data> read = JsonHelper::DeserializeJsonToObject<Sys_Data>(text);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->Skill.at("Swatter").Is_Item);
  // Cost and the target type are absent from the text, so these two values are the defaults of the
  // item type.
  EXPECT_EQ(read->Skill.at("Swatter").Cost, 10);
  EXPECT_EQ(read->Skill.at("Swatter").Target_Type, Target::All);
  EXPECT_EQ(read->Monster.at("Normal_1").HP, 12);
  EXPECT_EQ(read->Monster.at("Normal_1").Dodge_Rate, 0.05f);
  EXPECT_TRUE(read->Stage.empty());

  std::string error;
  EXPECT_FALSE(JsonHelper::DeserializeJsonToObject<Sys_Data>(R"({"Monster": {"Normal_1": {"HP": "x"}}})", &error));
  EXPECT_EQ(error, "Monster.Normal_1.HP is not an integer");
}

TEST_F(Sys_Data_Test, Registry_Is_Read_Once) {
  Sys_Data& first = Sys_Data::Ins();
  EXPECT_EQ(first.Monster.size(), 3u);
  EXPECT_TRUE(Sys_Data::load_error().empty());
  // With no rules text at the new root, a second read would fail and empty the registry; the count
  // of 3 below shows that none took place.
  Resources::Ins().Set_Roots({Temp_Dir().string()});  // no rules text there
  EXPECT_EQ(&Sys_Data::Ins(), &first);
  EXPECT_EQ(Sys_Data::Ins().Monster.size(), 3u);
}

TEST_F(Sys_Data_Test, Missing_Or_Broken_Rules_Text_Leaves_An_Empty_Registry) {
  // Set before the first Ins(), because that call does the reading and keeps its result.
  Resources::Ins().Set_Roots({Temp_Dir().string()});
  EXPECT_TRUE(Sys_Data::Ins().Skill.empty());
  EXPECT_NE(Sys_Data::load_error().find("Data/data"), std::string::npos);

  // Forgets the failed load; without this Ins() would hand back the same empty registry and not
  // look at the new text.
  Reset_For_Tests();
  Write_File("rules.json", "{\"Skill\": [");
  EXPECT_TRUE(Sys_Data::Ins().Skill.empty());
  EXPECT_NE(Sys_Data::load_error().find("not JSON"), std::string::npos) << Sys_Data::load_error();
  EXPECT_FALSE(errors.empty());
}

TEST_F(Sys_Data_Test, A_Record_Naming_A_Kind_Or_Item_That_Is_Not_There_Fails_The_Load) {
  // One kind and two items; each case adds one record to them.
  const std::string base = R"("Monster": {"Normal_1": {}}, "Skill": {"Hand": {}, "NoUse": {}})";
  // Each records text is joined to base to make a whole rules text. In the wave case Normal_1
  // resolves and Ghost does not, so one bad entry is enough to refuse the load.
  const struct {
    const char* name;
    const char* records;
    const char* says;  // "" when the rules load
  } cases[] = {
      {"wave kind", R"("Stage": {"7": {"Monster_List": {"Normal_1": 2, "Ghost": 1}}})",
       R"(Stage "7" names the mosquito kind "Ghost", which Monster lacks)"},
      {"boss phase kind", R"("Stage": {"7": {"Follower_List": {"Ghost": 1}}})",
       R"(Stage "7" names the mosquito kind "Ghost")"},
      {"boss", R"("Stage": {"7": {"Boss": "Ghost"}})", R"(Stage "7".Boss names the mosquito kind "Ghost")"},
      {"reward", R"("Stage": {"7": {"Unlock_Item": "Rake"}})",
       R"(Stage "7".Unlock_Item names the item "Rake", which Skill lacks)"},
      {"shop", R"("Shop_Weight": {"Rake": 2})", R"(Shop_Weight names the item "Rake")"},
      {"chest", R"("AD_Chest_Weight": {"Hand": 1, "Rake": 2})", R"(AD_Chest_Weight names the item "Rake")"},
      {"no boss, no reward", R"("Stage": {"7": {"Boss": "NoUse", "Unlock_Item": ""}, "8": {"Unlock_Item": "NoUse"}})",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_For_Tests();
    Write_File("rules.json", "{" + base + ", " + c.records + "}");
    Resources::Ins().Set_Roots({Temp_Dir().string()});
    // base holds Normal_1 in every case, so an empty Monster can only mean that the load was
    // refused.
    const bool loaded = !Sys_Data::Ins().Monster.empty();
    if (*c.says == '\0') {
      EXPECT_TRUE(loaded) << Sys_Data::load_error();
      continue;
    }
    EXPECT_FALSE(loaded) << "a refused registry is empty";
    EXPECT_NE(Sys_Data::load_error().find(c.says), std::string::npos) << Sys_Data::load_error();
    EXPECT_NE(Sys_Data::load_error().find((Temp_Dir() / "rules.json").string()), std::string::npos)
        << "the file is named: " << Sys_Data::load_error();
  }
}

TEST_F(Sys_Data_Test, The_Game_Refuses_Rules_Without_A_Key_Its_Screens_Look_Up) {
  // The fixture has the tutorial, stages 1 and 2 and the first endless tier.
  EXPECT_FALSE(Sys_Data::Ins().Stage.empty());
  // Reading alone accepts the fixture; this call adds the demand for the game's own keys and, on a
  // gap, empties the registry and sets the error. Stages 1 and 2 are there, so 3 is the one
  // reported.
  EXPECT_FALSE(Sys_Data::Require_Game_Keys());
  EXPECT_NE(Sys_Data::load_error().find(R"(Stage has no "3")"), std::string::npos) << Sys_Data::load_error();
  EXPECT_TRUE(Sys_Data::Ins().Stage.empty()) << "refused like rules that do not read";

  Reset_For_Tests();
  Resources::Ins().Set_Roots({Game_Data_Dir()});
  EXPECT_TRUE(Sys_Data::Require_Game_Keys()) << Sys_Data::load_error();
  EXPECT_TRUE(Sys_Data::load_error().empty());
}
}  // namespace
