/*
 * Sets the story progress, opens the stage list from the main menu, and reads what each entry
 * shows: title, lock, boss, monsters and mode icons. Progress has to be set before the list is
 * shown, because the entries are refreshed at each showing. Other tests tap entries and check the
 * choice left in Game_Manager's static fields, or drag the list and check that Stage_Pos brings it
 * back to the same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stage_Windows_Fixture.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Input.h"
#include "engine/ui/Rect_Transform.h"
#include "menus/Stage_Element.h"
#include "menus/Stage_Select_Mgr.h"
#include "support/Offscreen_Renderer.h"
#include "windows/Scroll_Tip.h"

namespace {
class Stage_Select_Test : public Stage_Windows_Fixture {
 protected:
  // A part of the list's entry of stage n (0 is the tutorial).
  static std::string Part(int32_t n, const std::string& part) {
    // Part(0, "Title") ends in Stage_Tutorial/Title and Part(3, "Title") in Stage_3/Title.
    return std::string(STAGES) + "/View/Content/Stage_" + (n == 0 ? std::string("Tutorial") : std::to_string(n)) + "/" +
           part;
  }

  // Goes through a new main menu each time, so a test can call it again after changing the
  // progress. A failed ASSERT leaves only this helper, and the calling test goes on.
  void Open_Stages() {
    Open_Start();
    ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
    ASSERT_TRUE(Shown(STAGES));
  }

  // A finger dragged over the list from `from` by `by`, in small steps, then lifted.
  void Drag(Vec2 from, Vec2 by) {
    // The press gets a frame of its own, so the list sees where the finger started before it
    // moves.
    Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, from, 0});
    Step();
    // Each step adds a tenth of the way: a drag by 600 moves 60 a frame. The cast is needed, since
    // whole-number division would give 0 until the last step.
    for (int i = 1; i <= 10; ++i) {
      Input::Ins().Queue_Pointer({Pointer_Event::Type::Move, from + by * (static_cast<float>(i) / 10), 0});
      Step();
    }
    Input::Ins().Queue_Pointer({Pointer_Event::Type::Up, from + by, 0});
    Step(90);  // inertia and the elastic ends settle
  }

  static Vec2 Content_Pos() { return Anchored(std::string(STAGES) + "/View/Content"); }
};

TEST_F(Stage_Select_Test, After_The_Tutorial_Only_Stage_One_Is_Open) {
  Lock("1").Unlock_Normal = true;
  Open_Stages();
  // The tutorial and stages 1 to 45.
  ASSERT_EQ(Stage_Select_Mgr::Ins()->element_list.size(), 46u);

  EXPECT_EQ(Text_Of(Part(0, "Title")), "Tutorial");
  EXPECT_FALSE(Shown(Part(0, "Lock")));
  EXPECT_EQ(Sprite_Of(Part(0, "Boss")), "mosquito/icon/Normal_1");
  EXPECT_FALSE(Shown(Part(0, "Boss/Crown")));
  EXPECT_TRUE(Shown(Part(0, "Tutorial_Des")));
  EXPECT_FALSE(Shown(Part(1, "Tutorial_Des")));
  EXPECT_FALSE(Shown(Part(0, "Modes/Double_Amount")));

  EXPECT_EQ(Text_Of(Part(1, "Title")), "Stage 1");
  EXPECT_TRUE(Shown(Part(1, "Next"))) << "the stage to play next is flagged";
  EXPECT_FALSE(Shown(Part(0, "Next")));
  EXPECT_FALSE(Shown(Part(2, "Next")));
  EXPECT_FALSE(Shown(Part(1, "Lock")));
  EXPECT_EQ(Sprite_Of(Part(1, "BG")), "ui/Stage_BG_normal");
  EXPECT_TRUE(Shown(Part(1, "Monsters/M0")));
  EXPECT_FALSE(Shown(Part(1, "Monsters/M1")));

  // Locked entries must give nothing away: the boss picture is a placeholder at the middle
  // position, and crown and monsters are hidden whatever the stage really holds.
  for (int32_t n = 2; n <= 45; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    EXPECT_TRUE(Shown(Part(n, "Lock")));
    EXPECT_EQ(Sprite_Of(Part(n, "BG")), "ui/Stage_BG_lock");
    EXPECT_EQ(Sprite_Of(Part(n, "Boss")), "items/UnKnow");
    EXPECT_EQ(Anchored(Part(n, "Boss")), Vec2(0, -100));
    EXPECT_FALSE(Shown(Part(n, "Boss/Crown")));  // a hidden stage does not tell whether it has a boss
    EXPECT_FALSE(Shown(Part(n, "Monsters")));
    EXPECT_EQ(Sprite_Of(Part(n, "Modes/Double_Amount")), "ui/Amount_Mode_2");
  }
}

TEST_F(Stage_Select_Test, Boss_And_Regional_Kinds) {
  // Every stage is won, so no entry is hidden and the real bosses and monsters can be read.
  Win_Stages(45);
  Open_Stages();
  EXPECT_FALSE(Shown(Part(5, "Next")));  // won stages carry no flag
  // Stage 5 has a boss: short line, boss on the right, the row moved left.
  EXPECT_EQ(Sprite_Of(Part(5, "Boss")), "mosquito/icon/Boss_1");
  EXPECT_EQ(Anchored(Part(5, "Boss")), Vec2(180, -100));
  EXPECT_TRUE(Shown(Part(5, "Boss/Crown")));
  EXPECT_EQ(Rect_Transform::Of(Find(Part(5, "Line")))->size(), Vec2(350, 7));
  EXPECT_EQ(Anchored(Part(5, "Monsters")), Vec2(-120, 0));
  // Stage 4 has none: the long line and no boss.
  EXPECT_FALSE(Shown(Part(4, "Boss")));
  EXPECT_EQ(Rect_Transform::Of(Find(Part(4, "Line")))->size(), Vec2(450, 7));
  EXPECT_EQ(Anchored(Part(4, "Monsters")), Vec2(-20, 0));
  // Stage 36 meets all six regions.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Shown(Part(36, "Monsters/M" + std::to_string(i)))) << i;
  EXPECT_EQ(Sprite_Of(Part(36, "Monsters/M5")), "mosquito/icon/Egypt_2");
  // Stage 2 has only the plain kinds: the stronger one stands for them.
  EXPECT_EQ(Sprite_Of(Part(2, "Monsters/M0")), "mosquito/icon/Normal_2");
  EXPECT_FALSE(Shown(Part(2, "Monsters/M1")));
}

TEST_F(Stage_Select_Test, Small_Monster_Kinds_Take_The_Strongest_Of_Each_Region) {
  // Each region appears once with its highest number, so India_1 and India_3 give India_3. Normal
  // kinds count only when no region is present, and bosses are left out. The result has an order
  // of its own: Egypt_1 comes first in the input of the fifth case but last in its result.
  const struct {
    std::vector<std::string> kinds;
    std::vector<std::string> shown;
  } cases[] = {
      {{"Egypt_2", "Egypt_1"}, {"Egypt_2"}},
      {{"Normal_1", "Normal_2"}, {"Normal_2"}},
      {{"Normal_1"}, {"Normal_1"}},
      {{"Africa_1", "Normal_2"}, {"Africa_1"}},
      {{"Egypt_1", "India_1", "India_3", "Japan_2"}, {"India_3", "Japan_2", "Egypt_1"}},
      {{"Boss_1"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Stage_Element::Small_Monster_Kinds(c.kinds), c.shown);
}

TEST_F(Stage_Select_Test, Mode_Progress_Follows_The_Flags_And_The_Story_Gates) {
  struct Case {
    const char* name;
    // The values fill the fields in the order Stage_Lock declares them, so a change to that order
    // changes what these cases mean.
    Stage_Lock flags;
    int32_t open_up_to;  // the highest open story stage
    const char* amount;
    const char* hp;
    const char* blind;
    const char* blood;
  };
  // The icon number is 2 for a closed mode, 3 for one that is open but not won, and 5 for a won
  // one. Hp, Blind and One_Blood also wait for story stages 5, 10 and 15: with all flags set but
  // only stage 9 reached, Hp shows 5 and the other two show 2.
  const Case cases[] = {
      {"won once",
       {true, true, false, false, false, false},
       20,
       "Amount_Mode_3",
       "Hp_Mode_2",
       "Blind_Mode_2",
       "Blood_Mode_2"},
      {"double amount won",
       {true, true, true, false, false, false},
       20,
       "Amount_Mode_5",
       "Hp_Mode_3",
       "Blind_Mode_2",
       "Blood_Mode_2"},
      {"all won",
       {true, true, true, true, true, true},
       20,
       "Amount_Mode_5",
       "Hp_Mode_5",
       "Blind_Mode_5",
       "Blood_Mode_5"},
      {"one blood open",
       {true, true, true, true, true, false},
       20,
       "Amount_Mode_5",
       "Hp_Mode_5",
       "Blind_Mode_5",
       "Blood_Mode_3"},
      {"before stage 5",
       {true, true, true, true, true, true},
       4,
       "Amount_Mode_5",
       "Hp_Mode_2",
       "Blind_Mode_2",
       "Blood_Mode_2"},
      {"before stage 10",
       {true, true, true, true, true, true},
       9,
       "Amount_Mode_5",
       "Hp_Mode_5",
       "Blind_Mode_2",
       "Blood_Mode_2"},
      {"before stage 15",
       {true, true, true, true, true, true},
       14,
       "Amount_Mode_5",
       "Hp_Mode_5",
       "Blind_Mode_5",
       "Blood_Mode_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the flags of the case before, which would otherwise leave later story stages open and
    // lift the gates.
    Game_Data::New_Data();
    for (int32_t i = 1; i <= c.open_up_to; ++i) Lock(std::to_string(i)).Unlock_Normal = true;
    // Written after the loop, so stage 3 carries exactly the flags of the case.
    Lock("3") = c.flags;
    Open_Stages();
    EXPECT_EQ(Sprite_Of(Part(3, "Modes/Double_Amount")), std::string("ui/") + c.amount);
    EXPECT_EQ(Sprite_Of(Part(3, "Modes/Hp")), std::string("ui/") + c.hp);
    EXPECT_EQ(Sprite_Of(Part(3, "Modes/Blind")), std::string("ui/") + c.blind);
    EXPECT_EQ(Sprite_Of(Part(3, "Modes/One_Blood")), std::string("ui/") + c.blood);
  }
}

TEST_F(Stage_Select_Test, Refreshed_On_Every_Showing) {
  Lock("1").Unlock_Normal = true;
  Open_Stages();
  ASSERT_TRUE(Tap_Node("Canvas/Windows/Stage_Select/Close"));
  EXPECT_FALSE(Shown(STAGES));
  Lock("2").Unlock_Normal = true;  // as a won battle leaves it
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  EXPECT_FALSE(Shown(Part(2, "Lock")));
  // Still 46: showing the list again must not add a second set of entries.
  EXPECT_EQ(Stage_Select_Mgr::Ins()->element_list.size(), 46u);
}

TEST_F(Stage_Select_Test, Tapping_Entries) {
  Lock("1").Unlock_Normal = true;
  Game_Manager::Is_Blind = true;  // left over from an earlier choice
  Open_Stages();

  // A tap on a locked stage gives only the tip; the list stays open and no battle is prepared.
  ASSERT_TRUE(Tap_Node(Part(2, "BG")));
  EXPECT_EQ(Float_Tip(), Localization::Ins().Get("UI_Stage_Unlock_Tip"));
  EXPECT_TRUE(Shown(STAGES));

  ASSERT_TRUE(Tap_Node(Part(1, "BG")));
  EXPECT_TRUE(Shown(PREPAIR));
  EXPECT_FALSE(Shown(STAGES));
  EXPECT_EQ(Game_Manager::Stage_Index, "1");
  EXPECT_FALSE(Game_Manager::Is_Endless);
  // Choosing a stage has to clear the mode left over from before, or the next battle would start
  // blind.
  EXPECT_FALSE(Game_Manager::Is_Blind);
}

TEST_F(Stage_Select_Test, The_Tutorial_Can_Be_Replayed) {
  Win_Stages(3);
  Game_Manager::Is_Double_Hp = true;
  Open_Stages();
  // The tutorial goes straight to the battle screen, where a story stage first opens the window
  // for preparing.
  ASSERT_TRUE(Tap_Node(Part(0, "BG")));
  EXPECT_EQ(Screen_Name(), "game");
  EXPECT_TRUE(Game_Manager::Is_Tutorial);
  EXPECT_FALSE(Game_Manager::Is_Endless);
  EXPECT_EQ(Game_Manager::Stage_Index, "Tutorial");
  EXPECT_FALSE(Game_Manager::Is_Double_Hp);
}

TEST_F(Stage_Select_Test, The_List_Reopens_Where_The_Player_Left_It) {
  Win_Stages(20);
  Open_Stages();
  const Vec2 view = Centre_Of(Find(std::string(STAGES) + "/View"));
  EXPECT_FALSE(Shown(std::string(STAGES) + "/Top_Tip"));
  EXPECT_TRUE(Shown(std::string(STAGES) + "/Bottom_Tip"));
  // The finger goes from 300 on one side of the view's middle to 300 on the other, so the whole
  // drag stays near the centre.
  Drag(view + Vec2(0, -300), Vec2(0, 600));
  const Vec2 scrolled = Content_Pos();
  // Only a lower bound is checked, because the list does not have to stop exactly where the finger
  // lifts.
  EXPECT_GT(scrolled.y, 500);
  EXPECT_TRUE(Game_Manager::Stage_Index.empty()) << "a drag over the cards is no tap";
  EXPECT_TRUE(Shown(std::string(STAGES) + "/Top_Tip"));

  // The close button keeps the place.
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/Close"));
  // Compared exactly, as the saved place has to be the very position the list had when it closed.
  EXPECT_EQ(Game_Data::Ins().Stage_Pos, scrolled);
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  EXPECT_EQ(Content_Pos(), scrolled);

  // So does a stage tap, across a new main menu (as after a battle).
  Drag(view + Vec2(0, -200), Vec2(0, 300));
  const Vec2 further = Content_Pos();
  EXPECT_GT(further.y, scrolled.y);
  Stage_Element* visible = nullptr;
  // Finds an entry whose middle lies within 150 of the view's middle, so the stage clicked is one
  // the player could see at this scroll position. If several qualify, the last one is taken.
  for (Stage_Element* e : Stage_Select_Mgr::Ins()->element_list)
    if (std::abs(Centre_Of(e->node()).y - view.y) < 150) visible = e;
  ASSERT_NE(visible, nullptr);
  visible->Click();
  EXPECT_EQ(Game_Data::Ins().Stage_Pos, further);
  // With this flag set the new main menu opens the list by itself, so no tap on the story button
  // follows.
  Game_Manager::Auto_Enter_Stage = true;
  Open_Start();
  ASSERT_TRUE(Shown(STAGES));
  EXPECT_EQ(Content_Pos(), further);
}

TEST_F(Stage_Select_Test, A_List_Shorter_Than_The_View_Shows_No_Hints) {
  Lock("1").Unlock_Normal = true;
  Open_Stages();
  auto* mgr = Stage_Select_Mgr::Ins();
  // The content is made exactly as tall as the view, since 46 entries would never be that short.
  // The hints are then worked out by calling On_Value_Change directly.
  mgr->content_trans->Set_Height(mgr->view_rect->size().y);
  mgr->scroll_tip->On_Value_Change();
  EXPECT_FALSE(Shown(std::string(STAGES) + "/Top_Tip"));
  EXPECT_FALSE(Shown(std::string(STAGES) + "/Bottom_Tip"));
}
TEST_F(Stage_Select_Test, Looks_Finished_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  const std::string view = std::string(STAGES) + "/View";
  Lock("1").Unlock_Normal = true;
  Shots("stages_fresh", STAGES, view, [this] { Open_Stages(); });

  // A long game: 30 stages won in every mode, stage 31 open; the list left around stage 28.
  Win_Stages(30);
  // Stage 29 is made the exception among the won stages, so the picture also shows an entry with a
  // mode still closed.
  Lock("29").Complete_All_Mode = false;
  Lock("29").Unlock_One_Blood = false;
  // 244 * 28 = 6832 along the list, which lies between its two ends. That is why both hints are
  // expected below.
  Game_Data::Ins().Stage_Pos = {0, 244 * 28};
  Shots("stages_won", STAGES, view, [this] { Open_Stages(); });
  EXPECT_TRUE(Shown(std::string(STAGES) + "/Top_Tip"));
  EXPECT_TRUE(Shown(std::string(STAGES) + "/Bottom_Tip"));
}
}  // namespace
