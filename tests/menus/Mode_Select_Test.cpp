/*
 * Works the challenge window of a stage by tapping its rows and reads back icons, descriptions,
 * the count and the factor. Each test first writes the stage locks, then opens the window through
 * the preparation, since the rows are judged by those locks. A choice lives in the window until
 * Confirm copies it to the static flags of Game_Manager, from which the preparation and a reopened
 * window show it again. Across the tests the icon number tells a row's state: 2 locked, 3 open, 5
 * won, 6 chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "Stage_Windows_Fixture.h"
#include "engine/platform/Localization.h"
#include "support/Offscreen_Renderer.h"

namespace {
class Mode_Select_Test : public Stage_Windows_Fixture {
 protected:
  // Row("Hp", "Icon") gives the path of the window followed by /Hp/Icon; the row names double as
  // node names.
  static std::string Row(const char* mode, const char* part) { return std::string(MODES) + "/" + mode + "/" + part; }
  static std::string Des(const char* mode) { return Text_Of(Row(mode, "Des")); }
  static std::string Term(const char* key) { return Localization::Ins().Get(key); }
  static std::string Count() { return Text_Of(std::string(MODES) + "/Summary/Count"); }
  static std::string Factor() { return Text_Of(std::string(MODES) + "/Summary/Factor"); }

  // The challenge window of stage `id`, reached through the stage's preparation.
  void Open_Modes(const std::string& id) {
    // The menu has to be open before Start_UI_Root::Ins() is used, and the Step gives the
    // preparation a frame before its button is tapped.
    Open_Start();
    Start_UI_Root::Ins()->enter_stage(id);
    Step();
    ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
    ASSERT_TRUE(Shown(MODES));
  }
  void Tap_Mode(const char* mode) { ASSERT_TRUE(Tap_Node(std::string(MODES) + "/" + mode)); }
};

TEST_F(Mode_Select_Test, A_Stage_Won_Once_Offers_Only_Double_Amount) {
  Win_Stages(20);
  // Written after Win_Stages, so that stage 3 keeps these flags while the other stages stay won.
  Lock("3") = Stage_Lock{true, true, false, false, false, false};
  Open_Modes("3");
  EXPECT_EQ(Sprite_Of(Row("Amount", "Icon")), "ui/Amount_Mode_3");
  EXPECT_EQ(Des("Amount"), Term("UI_Double_Amount_Des"));
  EXPECT_EQ(Sprite_Of(Row("Hp", "Icon")), "ui/Hp_Mode_2");
  EXPECT_EQ(Des("Hp"), Term("UI_Double_Hp_Lock"));
  EXPECT_EQ(Sprite_Of(Row("Blind", "Icon")), "ui/Blind_Mode_2");
  EXPECT_EQ(Des("Blind"), Term("UI_Blind_Lock"));
  EXPECT_EQ(Sprite_Of(Row("Blood", "Icon")), "ui/Blood_Mode_2");
  EXPECT_EQ(Des("Blood"), Term("UI_One_Blood_Lock"));
  EXPECT_EQ(Count(), "0");
  EXPECT_EQ(Factor(), "×100%");

  for (const char* locked : {"Hp", "Blind", "Blood"}) Tap_Mode(locked);
  EXPECT_EQ(Count(), "0");
  Tap_Mode("Amount");
  EXPECT_EQ(Sprite_Of(Row("Amount", "Icon")), "ui/Amount_Mode_6");
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(Factor(), "×135%");
  Tap_Mode("Amount");
  EXPECT_EQ(Sprite_Of(Row("Amount", "Icon")), "ui/Amount_Mode_3");
}

// A mode needs both its stage flag and enough story. Hp is shut at stage 4 and open at 5, Blind
// shut at 5 and open at 10, Blood shut at 10 and open at 15.
TEST_F(Mode_Select_Test, Later_Modes_Wait_For_The_Story) {
  // Every flag of stage 2 is set, but the story has only reached stage `open_up_to`.
  const struct {
    int32_t open_up_to;
    bool hp, blind, blood;
  } cases[] = {{4, false, false, false}, {5, true, false, false}, {10, true, true, false}, {15, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open_up_to);
    Game_Data::New_Data();
    for (int32_t i = 1; i <= c.open_up_to; ++i) Lock(std::to_string(i)).Unlock_Normal = true;
    // Comes after the loop, which also touches stage 2, and replaces its whole entry.
    Lock("2") = Stage_Lock{true, true, true, true, true, false};
    Open_Modes("2");
    EXPECT_EQ(Des("Hp"), Term(c.hp ? "UI_Double_Hp_Des" : "UI_Double_Hp_Lock"));
    EXPECT_EQ(Des("Blind"), Term(c.blind ? "UI_Blind_Des" : "UI_Blind_Lock"));
    EXPECT_EQ(Des("Blood"), Term(c.blood ? "UI_One_Blood_Des" : "UI_One_Blood_Lock"));
    Tap_Mode("Hp");
    Tap_Mode("Blind");
    Tap_Mode("Blood");
    // The bools add up as integers, 1 + 1 + 0 = 2 for stage 10; taps on locked rows must add
    // nothing.
    EXPECT_EQ(Count(), std::to_string(c.hp + c.blind + c.blood));
  }
}

TEST_F(Mode_Select_Test, Won_Modes_Show_Their_Mark) {
  Win_Stages(20);
  Lock("4") = Stage_Lock{true, true, true, true, false, false};
  Open_Modes("4");
  EXPECT_EQ(Sprite_Of(Row("Amount", "Icon")), "ui/Amount_Mode_5");
  EXPECT_EQ(Sprite_Of(Row("Hp", "Icon")), "ui/Hp_Mode_5");
  EXPECT_EQ(Sprite_Of(Row("Blind", "Icon")), "ui/Blind_Mode_3");
  // Locked although the story is far enough, because this stage's own flags do not open it yet.
  EXPECT_EQ(Sprite_Of(Row("Blood", "Icon")), "ui/Blood_Mode_2");
  Tap_Mode("Hp");
  EXPECT_EQ(Sprite_Of(Row("Hp", "Icon")), "ui/Hp_Mode_6");
}

// The factor follows the number of modes and not which ones: 135, 180, 235 and 300 percent for one
// to four.
TEST_F(Mode_Select_Test, Factors_Of_Selections) {
  Win_Stages(20);
  Open_Modes("5");
  const struct {
    bool amount, hp, blind, blood;
    const char* count;
    const char* factor;
  } cases[] = {
      {false, false, false, false, "0", "×100%"}, {false, false, true, false, "1", "×135%"},
      {false, false, false, true, "1", "×135%"},  {true, true, false, false, "2", "×180%"},
      {false, true, true, false, "2", "×180%"},   {true, false, false, true, "2", "×180%"},
      {true, true, true, false, "3", "×235%"},    {true, true, true, true, "4", "×300%"},
  };
  bool on[4] = {false, false, false, false};
  const char* rows[4] = {"Amount", "Hp", "Blind", "Blood"};
  for (const auto& c : cases) {
    const bool want[4] = {c.amount, c.hp, c.blind, c.blood};
    // A tap toggles a row, so only rows that differ from the last case are tapped. Going from
    // Amount and Hp to Hp and Blind taps Amount off and Blind on and leaves Hp alone.
    for (int i = 0; i < 4; ++i)
      if (on[i] != want[i]) {
        Tap_Mode(rows[i]);
        on[i] = want[i];
      }
    EXPECT_EQ(Count(), c.count) << c.factor;
    EXPECT_EQ(Factor(), c.factor);
  }
}

TEST_F(Mode_Select_Test, Confirm_Hands_The_Choice_To_The_Battle_And_The_Preparation) {
  Win_Stages(20);
  Open_Modes("6");
  Tap_Mode("Amount");
  Tap_Mode("Blood");
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(Factor(), "×180%");
  EXPECT_FALSE(Game_Manager::Is_Double_Amount);  // nothing is applied before the confirmation

  ASSERT_TRUE(Tap_Node(std::string(MODES) + "/Confirm"));
  EXPECT_FALSE(Shown(MODES));
  EXPECT_TRUE(Shown(PREPAIR));
  EXPECT_TRUE(Game_Manager::Is_Double_Amount);
  EXPECT_FALSE(Game_Manager::Is_Double_Hp);
  EXPECT_FALSE(Game_Manager::Is_Blind);
  EXPECT_TRUE(Game_Manager::Is_One_Blood);
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Count"), "2");
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Factor"), "×180%");
  // The icons fill from the left: Blood is the fourth row of the window but the second mode
  // chosen, so it takes place 1.
  EXPECT_EQ(Sprite_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Group/Mode_1"), "ui/Blood_Mode_4");

  // Reopened, it shows what was applied; closed without confirming, the edit is dropped.
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  EXPECT_EQ(Count(), "2");
  Tap_Mode("Hp");
  EXPECT_EQ(Count(), "3");
  ASSERT_TRUE(Tap_Node(std::string(MODES) + "/Frame/Close"));
  EXPECT_FALSE(Game_Manager::Is_Double_Hp);
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Count"), "2");
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  EXPECT_EQ(Count(), "2");
  // 5 is the won mark; a choice that had survived the close would show 6.
  EXPECT_EQ(Sprite_Of(Row("Hp", "Icon")), "ui/Hp_Mode_5");

  // A new stage choice clears the flags.
  Start_UI_Root::Ins()->Close_Menu();
  Start_UI_Root::Ins()->enter_stage("7");
  // These two were the flags left on by the confirmation, so they are the ones a new stage has to
  // clear.
  EXPECT_FALSE(Game_Manager::Is_Double_Amount);
  EXPECT_FALSE(Game_Manager::Is_One_Blood);
}
TEST_F(Mode_Select_Test, Looks_Finished_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  const std::string summary = std::string(MODES) + "/Summary";  // the window has no scrolled list
  Win_Stages(3);
  Lock("3") = Stage_Lock{true, true, false, false, false, false};
  Shots("modes_won_once", MODES, summary, [this] { Open_Modes("3"); });

  Win_Stages(30);
  // Changed after Win_Stages, which would otherwise overwrite it.
  Lock("12").Complete_All_Mode = false;
  Shots("modes_won", MODES, summary, [this] {
    Open_Modes("12");
    Tap_Mode("Hp");
    Tap_Mode("Blood");
  });
}
}  // namespace
