// The battle items on a minimal battle (a manager without a HUD): stock, the use step and what it
// costs, cool-downs, and making every item of the table.

#include <gtest/gtest.h>

#include <string>

#include "battle/Skill.h"
#include "battle/Skill_Fixture.h"
#include "battle/Skill_Registry.h"
#include "rules/Sys_Data.h"

namespace {

// These tests follow an item from its making to its use. Make_Item fixes the stock and the level's
// power, Do_Skill spends a use and starts the cool-down, and Frames runs the timers down at 64
// frames a second. Storage, level and battle kind therefore have to be set before the item is
// made, while the manager's factors may change afterwards. The last test checks that the registry
// can make the class named by each table entry except "NoUse".
class Skill_Test : public Skill_Fixture {};

// ---- stock and the use step ----

TEST_F(Skill_Test, Stock_By_Battle_Kind_And_What_A_Use_Costs) {
  struct Case {
    const char* name;
    Battle_Options options;
    int32_t stored;
    float save_factor;
    int32_t start_stock;
    int32_t stock_after_use;
    int32_t stored_after_use;
  };
  Battle_Options tutorial;
  tutorial.tutorial = true;
  Battle_Options endless;
  endless.endless = true;
  // A use normally takes one from both the battle stock and the storage: in endless, 45 stored
  // gives a stock of 30, and one use leaves 29 and 44. A save factor of 1 keeps both counts, and
  // the tutorial keeps its 16 whatever is stored.
  const Case cases[] = {
      {"story, every use costs", {}, 12, 0, 12, 11, 11},
      {"story, the video bonus saves every use", {}, 12, 1, 12, 12, 12},
      {"tutorial: 16 uses, none spent", tutorial, 3, 0, 16, 16, 3},
      {"endless: at most 30 of 45 stored", endless, 45, 0, 30, 29, 44},
      {"endless: fewer than 30 stored", endless, 7, 0, 7, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start_Battle(c.options);
    Storage("Swatter") = c.stored;
    Skill* s = Make_Item("Swatter");
    EXPECT_EQ(s->equip_count, c.start_stock);
    EXPECT_EQ(s->equip_limit, c.start_stock);
    EXPECT_EQ(Storage("Swatter"), c.stored) << "setting up never touches the storage";
    gm->Skill_Save_Factor = c.save_factor;
    s->Do_Skill();
    EXPECT_EQ(s->equip_count, c.stock_after_use);
    EXPECT_EQ(Storage("Swatter"), c.stored_after_use);
  }
}

TEST_F(Skill_Test, Level_Picks_Its_Power_And_A_Bad_Level_Leaves_An_Unusable_Item) {
  Game_Data::Ins().Skill_Lv.at("Swatter") = 3;
  Skill* s = Make_Item("Swatter");
  EXPECT_EQ(s->skill_lv, 3);
  // The level is used directly as the index into Level_Power, so level 3 reads entry 3. The
  // addresses are compared, which means the item must point into the table and not hold a copy.
  EXPECT_EQ(s->skill_power, &Sys_Data::Ins().Skill.at("Swatter").Level_Power[3]);

  Game_Data::Ins().Skill_Lv.at("Swatter") = 10;  // one past the last level
  Skill* bad = Make_Item("Swatter");
  EXPECT_EQ(bad->skill_power, nullptr);
  EXPECT_EQ(bad->equip_count, 0);
  EXPECT_FALSE(bad->Can_Use());
  // TearDown compares this count with the logged errors, so the one error from the bad level must
  // be announced here or the test fails.
  expected_errors = 1;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Swatter"), std::string::npos) << errors[0];
  const int32_t stored = Storage("Swatter");
  bad->Do_Skill();
  EXPECT_EQ(Storage("Swatter"), stored);
}

TEST_F(Skill_Test, Cool_Down_Starts_On_Use_Blocks_And_Runs_Out) {
  Skill* s = Make_Item("Swatter");  // 2 s cool-down
  ASSERT_FLOAT_EQ(s->skill_data->Use_Delay, 2.0f);
  ASSERT_TRUE(s->Can_Use());
  s->Do_Skill();
  EXPECT_FLOAT_EQ(s->CD_Timer, 2.0f);
  const int32_t left = s->equip_count;
  s->Do_Skill();  // still cooling: nothing at all happens
  EXPECT_EQ(s->equip_count, left);
  EXPECT_FLOAT_EQ(s->CD_Timer, 2.0f);

  Frames({s}, 64);
  EXPECT_FLOAT_EQ(s->CD_Timer, 1.0f);
  EXPECT_FALSE(s->Can_Use());
  Frames({s}, 64);
  // The timer may end slightly below zero, so the check is for zero or less.
  EXPECT_LE(s->CD_Timer, 0.0f);
  EXPECT_TRUE(s->Can_Use());

  s->equip_count = 0;
  EXPECT_FALSE(s->Can_Use()) << "no uses left";
}

TEST_F(Skill_Test, Cool_Down_Boosts_Speed_Up_Or_Slow_Down_Cool_Downs_But_Not_Their_Own_Effect_Time) {
  struct Case {
    const char* item;
    float factor;  // the running boost's cool-down factor
  };
  // Coffee speeds cool-downs up by 0.3; the mosquito net's -0.3 slows them.
  for (const Case& c : {Case{"Coffee", 1.3f}, Case{"Mosquito_Net", 0.7f}}) {
    SCOPED_TRACE(c.item);
    Start_Battle({});
    Skill* boost = Make_Item(c.item);
    Skill* swatter = Make_Item("Swatter");
    boost->Do_Skill();
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, c.factor);
    swatter->Do_Skill();
    // One second under the boost takes the factor off each cool-down, the boost's own included:
    // the swatter's 2 s fall to 0.7 s with coffee and to 1.3 s with the net.
    Frames({boost, swatter}, 64);
    EXPECT_NEAR(swatter->CD_Timer, 2.0f - c.factor, 1e-4f);
    EXPECT_NEAR(boost->CD_Timer, boost->skill_data->Use_Delay - c.factor, 1e-4f);
    EXPECT_FLOAT_EQ(boost->Buff_Timer, boost->skill_power->Last_Time - 1.0f) << "the effect runs on frame time";

    // One second of the effect has already run. Stopping one frame short of the rest and then
    // stepping that frame pins the end to an exact frame.
    const int32_t rest = static_cast<int32_t>(boost->skill_power->Last_Time * 64) - 64;
    Frames({boost, swatter}, rest - 1);
    EXPECT_GT(boost->Buff_Timer, 0.0f);
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, c.factor);
    Frames({boost, swatter}, 1);
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, 1.0f) << "undone exactly when the effect ends";
  }
}

TEST_F(Skill_Test, Reset_CD_Adds_Cool_Down_Back_Up_To_The_Items_Delay) {
  Skill* hand = Make_Item("Hand");            // no cool-down
  Skill* nunchucks = Make_Item("Nunchucks");  // 8 s
  Skill* swatter = Make_Item("Swatter");      // 2 s
  // Reset_CD works on the items in this list, and the empty slots must not trouble it.
  gm->skill_list = {hand, nunchucks, swatter, nullptr, nullptr};
  nunchucks->CD_Timer = 4;
  swatter->CD_Timer = 0.5f;
  gm->Reset_CD(1);
  EXPECT_FLOAT_EQ(hand->CD_Timer, 0.0f);
  EXPECT_FLOAT_EQ(nunchucks->CD_Timer, 5.0f);
  EXPECT_FLOAT_EQ(swatter->CD_Timer, 1.5f);
  // The second call reaches the limits: 5 + 5 is cut to the nunchucks' 8 s and 1.5 + 5 to the
  // swatter's 2 s. The hand has no delay, so it stays at 0.
  gm->Reset_CD(5);
  EXPECT_FLOAT_EQ(hand->CD_Timer, 0.0f);
  EXPECT_FLOAT_EQ(nunchucks->CD_Timer, 8.0f);
  EXPECT_FLOAT_EQ(swatter->CD_Timer, 2.0f);
  EXPECT_FALSE(swatter->Can_Use());
}

TEST_F(Skill_Test, Refill_Gives_Back_The_Spent_Uses) {
  Battle_Options endless;
  endless.endless = true;
  Start_Battle(endless);
  Storage("Swatter") = 45;
  Skill* s = Make_Item("Swatter");
  // Twelve uses take the stock from 30 to 18 and the storage from 45 to 33. Refill then returns
  // the same 12 to both. The timer is cleared each time so that no use is refused.
  for (int32_t i = 0; i < 12; ++i) {
    s->CD_Timer = 0;
    s->Do_Skill();
  }
  EXPECT_EQ(s->equip_count, 18);
  EXPECT_EQ(Storage("Swatter"), 33);
  EXPECT_EQ(s->Get_Refill_Count(), 12);
  s->Refill();
  EXPECT_EQ(s->equip_count, 30);
  EXPECT_EQ(Storage("Swatter"), 45);
}

// ---- the table ----

TEST_F(Skill_Test, Every_Item_Class_Of_The_Table_Can_Be_Made) {
  for (const auto& [key, sd] : Sys_Data::Ins().Skill) {
    if (key == "NoUse") continue;
    EXPECT_NE(Skill_Registry::Ins().Make(sd.Class_Name), nullptr) << key << ": " << sd.Class_Name;
  }
}

}  // namespace
