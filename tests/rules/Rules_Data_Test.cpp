/*
 * Checks the game's own tables in two ways: they are converted afresh and compared with the
 * committed rules.json, and the registry from Sys_Data::Ins() is walked to see that the keys one
 * record holds exist in the table they point into. The conversion works on a local Sys_Data, while
 * the other tests read the shared registry, so the roots must point at the game's data before the
 * first Ins() call. The key checks use EXPECT, so one run can report several broken keys.
 */
#include <gtest/gtest.h>

#include "rules/JsonHelper.h"
#include "rules/Sys_Data.h"
#include "rules/fixtures/Rules_Fixture.h"

namespace {
// The game's own tables and rules text (data/), not the fixtures.
class Rules_Data_Test : public Rules_Fixture {
 protected:
  void SetUp() override {
    Rules_Fixture::SetUp();
    // Replaces the roots after the base set-up and before a test makes its first Ins() call; a
    // registry already read would not follow the change.
    Resources::Ins().Set_Roots({Game_Data_Dir()});
  }
  // Both an empty cell and NoUse mean that no kind or item is named, so the reference checks skip
  // them.
  static bool Is_None(const std::string& key) { return key.empty() || key == "NoUse"; }
};

TEST_F(Rules_Data_Test, Committed_Rules_Text_Is_The_Conversion_Of_The_Tables) {
  Sys_Data converted;
  std::string error;
  ASSERT_TRUE(converted.load_res_data(&error)) << error;
  // EXPECT_TRUE on == keeps a mismatch from dumping both whole texts into the log.
  EXPECT_TRUE(converted.To_Json_Text() == Read_File(Game_Data_Dir() + "/rules.json"))
      << "data/rules.json is out of date: run rules_convert";
}

TEST_F(Rules_Data_Test, Every_Reference_Names_An_Existing_Kind_Or_Item) {
  const Sys_Data& rules = Sys_Data::Ins();
  ASSERT_TRUE(Sys_Data::load_error().empty()) << Sys_Data::load_error();
  ASSERT_FALSE(rules.Stage.empty());

  for (const char* key : {"Hand", "NoUse"}) {
    ASSERT_TRUE(rules.Skill.contains(key)) << key << " is required by the code";
    EXPECT_FALSE(rules.Skill.at(key).Is_Item) << key;
  }
  EXPECT_TRUE(rules.Stage.contains("Tutorial"));
  for (int32_t i = Define::MIN_STAGE_ID; i <= Define::MAX_STAGE_ID; ++i)
    EXPECT_TRUE(rules.Stage.contains(std::to_string(i))) << "story stage " << i;
  for (const std::string& stage : Define::Endless_Stage) EXPECT_TRUE(rules.Stage.contains(stage)) << stage;

  for (const auto& [key, stage] : rules.Stage) {
    for (const auto& [kind, weight] : stage.Monster_List)
      EXPECT_TRUE(rules.Monster.contains(kind)) << "stage " << key << " Monster_List names " << kind;
    for (const auto& [kind, weight] : stage.Follower_List)
      EXPECT_TRUE(rules.Monster.contains(kind)) << "stage " << key << " Follower_List names " << kind;
    if (!Is_None(stage.Boss)) {
      EXPECT_TRUE(rules.Monster.contains(stage.Boss)) << "stage " << key << " boss " << stage.Boss;
    }
    if (!Is_None(stage.Unlock_Item)) {
      EXPECT_TRUE(rules.Skill.contains(stage.Unlock_Item)) << "stage " << key << " Unlock_Item " << stage.Unlock_Item;
    }
  }
  for (const auto& [key, kind] : rules.Monster) {
    for (const Rule::Monster_Ability* ability :
         {&kind.Be_Hit_Ability, &kind.Bite_Ability, &kind.Dodge_Ability, &kind.Fury_Ability, &kind.Dead_Ability}) {
      if (!Is_None(ability->Summon_Id)) {
        EXPECT_TRUE(rules.Monster.contains(ability->Summon_Id)) << key << " summons " << ability->Summon_Id;
      }
      if (!Is_None(ability->Convert_Id)) {
        EXPECT_TRUE(rules.Monster.contains(ability->Convert_Id)) << key << " converts to " << ability->Convert_Id;
      }
    }
  }
}

TEST_F(Rules_Data_Test, Every_Item_Has_Ten_Levels) {
  for (const auto& [key, item] : Sys_Data::Ins().Skill)
    EXPECT_EQ(item.Level_Power.size(), static_cast<size_t>(Define::MAX_SKILL_LEVEL)) << key;
}

TEST_F(Rules_Data_Test, Weight_Tables_Name_Only_Items) {
  const Sys_Data& rules = Sys_Data::Ins();
  EXPECT_FALSE(rules.Shop_Weight.empty());
  EXPECT_FALSE(rules.AD_Chest_Weight.empty());
  for (const Ordered_Map<float>* table : {&rules.Shop_Weight, &rules.AD_Chest_Weight}) {
    for (const auto& [key, weight] : *table) {
      // find gives a pointer that is null for an unknown key, so item is tested before Is_Item.
      // Hand and NoUse exist in Skill but are not items, and a weight for either fails as well.
      const Rule::Skill_Data* item = rules.Skill.find(key);
      EXPECT_TRUE(item && item->Is_Item) << key << " is not an item";
    }
  }
}
}  // namespace
