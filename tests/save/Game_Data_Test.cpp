/*
 * Pins down the progress record that Game_Data::Ins() shares: empty at first, filled by
 * New_Data(), replaced by Override_Data() and topped up by Complete_From_Rules(). New_Data() and
 * the completion take item, kind and stage keys from the rules registry, so the expected maps
 * mirror the fixture's four items, three kinds and four stages. The 45 story stages of the
 * achievement maps do not depend on it.
 */
#include <gtest/gtest.h>

#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "rules/fixtures/Rules_Fixture.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"

namespace {
class Game_Data_Test : public Rules_Fixture {};

TEST_F(Game_Data_Test, Before_Start_Up_The_Record_Is_Empty) {
  const Game_Data& d = Game_Data::Ins();
  EXPECT_EQ(d.Gold, 0);
  EXPECT_TRUE(d.Skill_Lv.empty());
  EXPECT_TRUE(d.Equip_List.empty());
  EXPECT_TRUE(d.Factory_Lines.empty());
  EXPECT_EQ(d.Sign_In_Time, Date_Time::Min_Value());
}

TEST_F(Game_Data_Test, New_Game_Owns_A_Hand_And_Thirty_Swatters) {
  Game_Data::New_Data();
  const Game_Data& d = Game_Data::Ins();
  EXPECT_EQ(d.Gold, 300);
  EXPECT_EQ(d.Strength_Lv, 1);
  EXPECT_EQ(d.Constitution_Lv, 1);
  EXPECT_EQ(d.Skill_Storage, (Ordered_Map<int32_t>{{"Hand", 1}, {"NoUse", 0}, {"Swatter", 30}, {"Firework", 0}}));
  EXPECT_EQ(d.Skill_Lock,
            (Ordered_Map<bool>{{"Hand", false}, {"NoUse", false}, {"Swatter", true}, {"Firework", false}}));
  // The counters start with a zero for each item, Hand and NoUse included, so a lookup by item key
  // finds an entry.
  for (const Ordered_Map<int32_t>* per_item : {&d.Skill_Lv, &d.Achieve_Kill_By_Skill, &d.Achieve_Produce_Skill,
                                               &d.Achieve_Produce_Get, &d.Achieve_Skill_Upgrade_Get})
    EXPECT_EQ(*per_item, (Ordered_Map<int32_t>{{"Hand", 0}, {"NoUse", 0}, {"Swatter", 0}, {"Firework", 0}}));
  for (const Ordered_Map<int32_t>* per_kind : {&d.Achieve_Kill_Type, &d.Achieve_Kill_Get})
    EXPECT_EQ(*per_kind, (Ordered_Map<int32_t>{{"Normal_1", 0}, {"India_1", 0}, {"Boss_1", 0}}));
  // The first slot holds the hand, and the four free slots hold NoUse rather than an empty string.
  EXPECT_EQ(d.Equip_List, (std::vector<std::string>{"Hand", "NoUse", "NoUse", "NoUse", "NoUse"}));
  EXPECT_EQ(d.Stage_Pos, Vec2(0, 0));
  EXPECT_EQ(d.Last_Save_Time, Date_Time::Min_Value());
  // Both costs are expected with the gym levels at 1, as New_Data() has just set them.
  EXPECT_EQ(Math_Utils::Get_Gym_Str_Cost(), 3000);
  EXPECT_EQ(Math_Utils::Get_Gym_Con_Cost(), 5000);
}

TEST_F(Game_Data_Test, New_Game_Has_Six_Idle_Lines_And_One_Open) {
  Game_Data::New_Data();
  const Game_Data& d = Game_Data::Ins();
  ASSERT_EQ(d.Factory_Lines.size(), 6u);
  for (const Factory_Line& line : d.Factory_Lines) {
    EXPECT_EQ(line.Item_Index, "NoUse");
    // An idle line has the largest possible time as its start, so no moment counts as later than
    // it.
    EXPECT_EQ(line.Start_Produce_Time, Date_Time::Max_Value());
    EXPECT_EQ(line.Produced_Count, 0);
  }
  EXPECT_EQ(d.Factory_Lv, 1);
  EXPECT_FALSE(d.Is_Factory_Storage_Up);
}

TEST_F(Game_Data_Test, Endless_Stages_Get_A_Lock_But_No_Stage_Achievement) {
  Game_Data::New_Data();
  const Game_Data& d = Game_Data::Ins();
  std::vector<std::string> locked;
  for (const auto& [key, lock] : d.Stage_Lock) {
    locked.push_back(key);
    EXPECT_EQ(lock, Stage_Lock()) << key;
  }
  EXPECT_EQ(locked, (std::vector<std::string>{"Tutorial", "1", "2", "1001"}));
  ASSERT_EQ(d.Achieve_Stage.size(), 45u) << "story stages 1 to 45, whatever the rules hold";
  EXPECT_EQ(d.Achieve_Stage.begin()->first, "1");
  EXPECT_EQ(d.Achieve_Stage.at("45"), -1);
  EXPECT_FALSE(d.Achieve_Stage.contains("1001"));
  EXPECT_FALSE(d.Achieve_Stage.contains("Tutorial"));
  EXPECT_EQ(d.Achieve_Stage_Get, d.Achieve_Stage);
}

TEST_F(Game_Data_Test, New_Game_Draws_The_Store_When_The_Shop_Is_Wired) {
  Game_Data::New_Data();
  EXPECT_TRUE(Game_Data::Ins().Store_List.empty());
  // New_Data() calls this function to fill the store, so it must be set before the New_Data()
  // below; with none set the list stayed empty.
  Game_Data::Set_Store_Draw([] { return std::vector<Store_Item>{{"Swatter", 10}, {"Firework", 30}}; });
  Game_Data::New_Data();
  EXPECT_EQ(Game_Data::Ins().Store_List, (std::vector<Store_Item>{{"Swatter", 10}, {"Firework", 30}}));
}

TEST_F(Game_Data_Test, Override_Replaces_The_Whole_Record) {
  Game_Data::New_Data();
  Game_Data& in_use = Game_Data::Ins();
  Game_Data other;
  other.Gold = 5;
  Game_Data::Override_Data(other);
  // The new values go into the existing object; a replaced object would leave in_use pointing at
  // the old one.
  EXPECT_EQ(&Game_Data::Ins(), &in_use) << "references held by screens stay valid";
  EXPECT_EQ(in_use.Gold, 5);
  // other never had Skill_Lv filled, so leftovers of the new game would show here.
  EXPECT_TRUE(in_use.Skill_Lv.empty()) << "nothing is merged";
}

TEST_F(Game_Data_Test, Completion_Adds_Only_What_The_Rules_Gained) {
  Game_Data::New_Data();
  Game_Data& d = Game_Data::Ins();
  EXPECT_EQ(d.Complete_From_Rules(), 0) << "a new game is complete";

  d.Gold = 1234;
  d.Skill_Storage["Swatter"] = 7;
  // A copy, so the cuts below leave the record in use alone until Override_Data().
  Game_Data older = d;
  // As saved before the rules had Firework, kind Boss_1, stage 1001 and stage 45.
  for (auto* map : {&older.Skill_Lv, &older.Skill_Storage, &older.Achieve_Kill_By_Skill, &older.Achieve_Produce_Skill,
                    &older.Achieve_Produce_Get, &older.Achieve_Skill_Upgrade_Get}) {
    Ordered_Map<int32_t> kept;
    for (const auto& [k, v] : *map)
      if (k != "Firework") kept[k] = v;
    *map = kept;
  }
  older.Skill_Lock = {{"Hand", false}, {"NoUse", false}, {"Swatter", true}};
  older.Achieve_Kill_Type = {{"Normal_1", 9}, {"India_1", 2}};
  older.Achieve_Kill_Get = {{"Normal_1", 1}, {"India_1", 0}};
  older.Stage_Lock = {{"Tutorial", Stage_Lock{true}}, {"1", Stage_Lock{true, true}}, {"2", Stage_Lock()}};
  Ordered_Map<int32_t> stages;
  // Stage 1 gets a 2 to tell a kept value from a fresh -1, and stage 45 is left out.
  for (int i = 1; i <= 44; ++i) stages[std::to_string(i)] = i == 1 ? 2 : -1;
  older.Achieve_Stage = stages;
  older.Equip_List = {"Hand", "Swatter"};
  older.Factory_Lines.resize(4);

  Game_Data::Override_Data(older);
  // d still refers to the record in use, because Override_Data() keeps the object.
  EXPECT_GT(d.Complete_From_Rules(), 0);
  EXPECT_EQ(d.Gold, 1234);
  EXPECT_EQ(d.Skill_Storage.at("Swatter"), 7) << "stored values are kept";
  EXPECT_EQ(d.Skill_Storage.at("Firework"), 0);
  EXPECT_FALSE(d.Skill_Lock.at("Firework"));
  EXPECT_EQ(d.Skill_Lv.at("Firework"), 0);
  EXPECT_EQ(d.Achieve_Kill_Type, (Ordered_Map<int32_t>{{"Normal_1", 9}, {"India_1", 2}, {"Boss_1", 0}}));
  EXPECT_TRUE(d.Stage_Lock.at("1").Unlock_Double_Amount);
  EXPECT_EQ(d.Stage_Lock.at("1001"), Stage_Lock());
  EXPECT_EQ(d.Achieve_Stage.at("1"), 2);
  EXPECT_EQ(d.Achieve_Stage.at("45"), -1);
  // This map was not cut above, so it must stay at 45 entries and not grow.
  EXPECT_EQ(d.Achieve_Stage_Get.size(), 45u);
  // The two stored slots stay as they were, and NoUse fills the list up to five.
  EXPECT_EQ(d.Equip_List, (std::vector<std::string>{"Hand", "Swatter", "NoUse", "NoUse", "NoUse"}));
  EXPECT_EQ(d.Factory_Lines.size(), 6u);
  // A second pass finds nothing to add, so the first one closed all the gaps it counts.
  EXPECT_EQ(d.Complete_From_Rules(), 0);
}
}  // namespace
