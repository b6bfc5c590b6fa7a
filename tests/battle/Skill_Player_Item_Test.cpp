// The battle items that act on the player, on a minimal battle (a manager without a HUD): the blood
// item and the shield item.

#include <gtest/gtest.h>

#include "battle/Skill.h"
#include "battle/Skill_Fixture.h"

namespace {

// Each case starts a fresh battle, sets the player's blood, uses one item through Do_Skill and
// reads the result from the manager. The blood item changes the blood at once, while the shield
// item only starts a build-up and leaves the blood alone.
class Skill_Player_Item_Test : public Skill_Fixture {};

// ---- player items ----

TEST_F(Skill_Player_Item_Test, Blood_Item_Restores_Up_To_The_Limit_Except_In_One_Blood) {
  struct Case {
    const char* name;
    bool one_blood;
    int32_t constitution;
    int32_t blood;
    int32_t after;
  };
  // The limit is 9 plus the constitution level. At level 2, 10 rises to 11; at level 1, 12 is
  // above the limit of 10 and drops to it.
  const Case cases[] = {
      {"restores one", false, 0, 5, 6},
      {"capped at 9", false, 0, 9, 9},
      {"cap raised by constitution", false, 2, 10, 11},
      {"cut back above the cap", false, 1, 12, 10},
      {"one blood: nothing", true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle_Options options;
    options.one_blood = c.one_blood;
    Start_Battle(options);
    Game_Data::Ins().Constitution_Lv = c.constitution;
    Skill* plaster = Make_Item("Plaster");
    gm->blood = c.blood;
    plaster->Do_Skill();
    EXPECT_EQ(gm->blood, c.after);
    // The cool-down starts even when no blood was gained.
    EXPECT_FLOAT_EQ(plaster->CD_Timer, 25.0f);
    EXPECT_FALSE(gm->is_shield_building);
  }
}

TEST_F(Skill_Player_Item_Test, Shield_Item_Starts_Building_Its_Shield_Also_In_One_Blood) {
  for (const bool one_blood : {false, true}) {
    SCOPED_TRACE(one_blood ? "one blood" : "story");
    Battle_Options options;
    options.one_blood = one_blood;
    Start_Battle(options);
    gm->blood = 1;
    Skill* closestool = Make_Item("Closestool");
    closestool->Do_Skill();
    EXPECT_TRUE(gm->is_shield_building);
    EXPECT_EQ(gm->shield_skill, closestool->skill_data);
    EXPECT_EQ(gm->shield_power, closestool->skill_power);
    EXPECT_FLOAT_EQ(gm->shield_building_timer, closestool->skill_power->Shield_Prepair_Time);
    EXPECT_EQ(gm->blood, 1);
  }
}

}  // namespace
