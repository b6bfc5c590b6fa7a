// Leaving the tutorial part-way, by the back key or its leave control: the replayed one goes back to
// the stage map, the first one to the main view (its story button starts it again), and neither
// changes anything of the save, not even the slaps the battle had counted.

#include <gtest/gtest.h>

#include <string>

#include "scenarios/Menu_Flow_Fixture.h"

namespace {

class Menu_Flow_Tutorial_Leave_Test : public Menu_Flow_Fixture {};

TEST_F(Menu_Flow_Tutorial_Leave_Test, Leaving_Part_Way_Goes_Back_With_The_Save_Unchanged) {
  struct Case {
    const char* name;
    bool replayed;   // from the stage map of a save past the tutorial, or the first one of a new save
    bool by_button;  // the leave control, or the back key
    const char* back_to;
  };
  const Case cases[] = {
      {"replayed, back key", true, false, STAGES},
      {"replayed, leave control", true, true, STAGES},
      {"first, back key", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.replayed) { ASSERT_NO_FATAL_FAILURE(Store_Progress(3, 300)); }
    ASSERT_NO_FATAL_FAILURE(Enter_From_Title());
    ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
    Step(20);
    if (c.replayed) {
      ASSERT_EQ(Top_Window(), STAGES);
      ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_Tutorial"));
    }
    ASSERT_TRUE(Arrive("game"));
    ASSERT_TRUE(Game_Manager::Is_Tutorial);
    const std::string stored = Stored();
    const Game_Data before = Game_Data::Ins();

    // Part-way: the first slap has landed and been counted.
    Game_Manager* gm = Game_Manager::Ins();
    ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Mosquito_Bite; }, 30));
    ASSERT_TRUE(Tap_Node(std::string(TUTORIAL) + "/Step_1/Next"));
    ASSERT_TRUE(Run_Until([&] { return gm->tutorial_step == Tutorial_Step::Tap_Kill; }, 10));
    for (int32_t taps = 0; gm->tutorial_step == Tutorial_Step::Tap_Kill && taps < 60; ++taps) {
      if (!Tap_Mosquito()) Step();
      Step(8);
    }
    ASSERT_EQ(gm->tutorial_step, Tutorial_Step::Show_Item);
    ASSERT_TRUE(Run_Until([&] { return Shown(std::string(TUTORIAL) + "/Step_4/Next"); }, 2));
    if (c.by_button) {
      ASSERT_TRUE(Tap_Node(std::string(TUTORIAL) + "/Leave"));
    } else {
      Press(Key::Escape);
    }
    ASSERT_TRUE(Arrive("start")) << "still in the tutorial";
    Step(20);
    EXPECT_EQ(Top_Window(), c.back_to);
    EXPECT_EQ(Stored(), stored) << "leaving wrote the save";
    EXPECT_TRUE(Game_Data::Ins() == before) << "leaving kept what the battle changed";
    EXPECT_EQ(Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal, c.replayed);
    for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
    TearDown();
    SetUp();
  }
}

}  // namespace
