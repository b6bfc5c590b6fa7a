/*
 * Drives the achievements window the way a player would and compares what its rows show with the
 * save data. A test usually writes progress straight into Game_Data, calls ReCheck_All so that the
 * counts of claimable rows match, and then opens the window, which picks its tab from those
 * counts. It finds a row by type and key, reads it through Look_Of and claims through a real tap.
 * The save, the window manager and the tip manager are shared singletons, so a claim is visible in
 * all three.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "meta/Achieve_Element.h"
#include "meta/Achieve_Tip_Mgr.h"
#include "meta/Achievement_Mgr.h"
#include "meta/Meta_Window_Fixture.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {
using Type = Define::Achieve_Type;

// Helpers to find, read and tap achievement rows. SetUp only loads the window; the tests open it
// themselves, so they can prepare the save first.
class Achieve_Test : public Meta_Window_Fixture {
 protected:
  void SetUp() override {
    Meta_Window_Fixture::SetUp();
    ASSERT_TRUE(Load_Window("Achievement"));
  }
  static Game_Data& Data() { return Game_Data::Ins(); }
  static Achievement_Mgr& Mgr() { return *Achievement_Mgr::Ins(); }
  static Achieve_Tip_Mgr& Tips() { return *Achieve_Tip_Mgr::Ins(); }

  // The shown row of a kind and key; fails the test when there is none.
  static Achieve_Element* Row(Type type, const std::string& key) {
    // Type and key are both needed: on the item tab a Produce row and an Upgrade_Skill row share
    // the key "Swatter". Inactive rows are skipped because the list may also hold rows that are
    // not on show.
    for (Achieve_Element* e : Mgr().element_list)
      if (e->node()->Active_In_Hierarchy() && e->type == type && e->index == key) return e;
    // ADD_FAILURE records the failure but does not leave the function, so the caller still
    // receives the null pointer.
    ADD_FAILURE() << "no shown row " << static_cast<int>(type) << " " << key;
    return nullptr;
  }
  // The shown rows from the top of the list.
  static std::vector<Achieve_Element*> Shown_Rows() {
    std::vector<Achieve_Element*> rows;
    // Walks the children of the content node rather than element_list, because the order of the
    // children is what the tests on sorting are about.
    for (const auto& child : Mgr().content_trans->node()->children())
      if (child->Active_In_Hierarchy()) rows.push_back(child->Get_Component<Achieve_Element>());
    return rows;
  }
  // What a row displays at one moment. The texts are copied, so a Look does not follow later
  // changes and has to be taken again after a claim.
  struct Look {
    std::string name, progress, gold;
    bool claimable, reward_shown, done_shown;
    float fill;
  };
  static Look Look_Of(const Achieve_Element* e) {
    // The values must stay in the order of the fields of Look. A row counts as claimable only when
    // its real button is visible and the fake one is switched off.
    return {e->name_txt->text(),          e->process_txt->text(),
            e->gold_txt->text(),          e->true_btn->node()->Active_In_Hierarchy() && !e->fake_btn->active_self(),
            e->reward_obj->active_self(), e->no_reward_obj->active_self(),
            e->process_img->fill_amount()};
  }
  // Taps the row's claim button like a player.
  void Claim(Achieve_Element* e) {
    // If the button is hidden, the ASSERT leaves Claim before the tap, and the test itself
    // continues.
    ASSERT_TRUE(e->true_btn->node()->Active_In_Hierarchy()) << e->index;
    Tap(Centre_Of(e->true_btn->node()));
  }
};

TEST_F(Achieve_Test, New_Game_Has_Nothing_To_Claim_And_Every_Kind_Unknown) {
  EXPECT_EQ(Tips().stage_active_count + Tips().kill_active_count + Tips().item_active_count, 0);
  EXPECT_FALSE(Tips().Achieve_Need_Tip());
  Open();
  EXPECT_TRUE(Shown(Path("Frame/Tab_0/On"))) << "the stage tab when nothing can be claimed";
  EXPECT_FALSE(Shown(Path("Frame/Tab_0/Red_Dot")));
  ASSERT_EQ(Shown_Rows().size(), 45u);
  for (const Achieve_Element* e : Shown_Rows()) {
    const Look look = Look_Of(e);
    EXPECT_EQ(look.name, "Stage " + e->index + " Lv.1");
    EXPECT_EQ(look.gold, "100");
    EXPECT_FALSE(look.claimable) << e->index;
    EXPECT_EQ(e->des_txt->text(), "Win stage " + e->index);
    EXPECT_EQ(e->stage_txt->text(), e->index);
  }
  // Sorted as text, 10 to 19 would come between 1 and 2, and the seventh row would not be stage 7.
  EXPECT_EQ(Shown_Rows()[6]->index, "7") << "in stage order";

  ASSERT_TRUE(Tap_Node(Path("Frame/Tab_1")));
  EXPECT_TRUE(Shown(Path("Frame/Tab_1/On")));
  EXPECT_FALSE(Shown(Path("Frame/Tab_0/On")));
  const std::vector<Achieve_Element*> kinds = Shown_Rows();
  ASSERT_EQ(kinds.size(), 30u) << "every kind with a tier";
  EXPECT_EQ(kinds.front()->index, "Normal_1") << "by priority";
  for (const Achieve_Element* e : kinds) {
    EXPECT_EQ(e->name_txt->text(), "???");
    EXPECT_EQ(e->des_txt->text(), "?????");
    EXPECT_EQ(e->process_txt->text(), "");
    EXPECT_FALSE(e->reward_obj->active_self());
  }

  ASSERT_TRUE(Tap_Node(Path("Frame/Tab_2")));
  const std::vector<Achieve_Element*> items = Shown_Rows();
  // The two rows of an item are neighbours: indices 0 and 1 belong to the swatter, 2 and 3 to the
  // firework.
  ASSERT_EQ(items.size(), 26u) << "two rows for each of the 13 items";
  EXPECT_EQ(items[0]->index, "Swatter");
  EXPECT_EQ(items[0]->type, Type::Produce);
  EXPECT_EQ(items[1]->type, Type::Upgrade_Skill);
  EXPECT_EQ(Look_Of(items[0]).name, "Swatter Maker Lv.1") << "the swatter is unlocked";
  EXPECT_EQ(Look_Of(items[0]).progress, "0/100");
  // The level is stored from 0 and shown from 1, so a new game's swatter reads 1 against the first
  // target of 3.
  EXPECT_EQ(Look_Of(items[1]).progress, "1/3");
  EXPECT_EQ(items[1]->des_txt->text(), "Raise Swatter to level 3");
  EXPECT_EQ(Look_Of(items[2]).name, "???") << "the firework is locked";
  EXPECT_FALSE(Look_Of(items[3]).claimable);
  Check_Texts("new game items");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Achieve_Test, Kill_Levels_Are_Claimed_One_Tap_At_A_Time) {
  // 57 passes the targets 10 and 50 but not 200, so two levels can be claimed in a row.
  Data().Achieve_Kill_Type.at("India_3") = 57;  // tier 3: 10, 50, 200, 500, 1000
  // Has to come before Open, which chooses the tab from these counts. The count is 1 although two
  // levels are ready: it counts rows, not levels.
  Tips().ReCheck_All();
  EXPECT_EQ(Tips().kill_active_count, 1);
  Open();
  EXPECT_TRUE(Shown(Path("Frame/Tab_1/On"))) << "opens on the only tab with something to claim";
  EXPECT_TRUE(Shown(Path("Frame/Tab_1/Red_Dot")));
  Achieve_Element* row = Row(Type::Kill_Type, "India_3");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Shown_Rows().front(), row) << "claimable rows come first";
  Look look = Look_Of(row);
  EXPECT_EQ(look.name, "India Caller Hunter Lv.1");
  EXPECT_EQ(look.progress, "57/10");
  EXPECT_EQ(look.gold, "100");
  EXPECT_TRUE(look.claimable);
  // 57/10 would be 5.7; the bar stops at full while the text keeps the real number.
  EXPECT_EQ(look.fill, 1.0f);
  EXPECT_EQ(row->des_txt->text(), "Swat 10 × India Caller");

  const int32_t gold = Data().Gold;
  const int32_t saves = Save_Load_Manager::Ins().Need_Save_Count;
  Claim(row);
  EXPECT_EQ(Data().Gold, gold + 100);
  // For kills the save holds how many levels were claimed, so the first claim leaves 1.
  EXPECT_EQ(Data().Achieve_Kill_Get.at("India_3"), 1);
  EXPECT_EQ(Save_Load_Manager::Ins().Need_Save_Count, saves + 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Get_Gold"});
  look = Look_Of(row);
  EXPECT_EQ(look.name, "India Caller Hunter Lv.2");
  EXPECT_EQ(look.progress, "57/50");
  EXPECT_EQ(look.gold, "250");
  EXPECT_TRUE(look.claimable);

  Claim(row);
  // Both rewards together: 100 for level 1 and 250 for level 2.
  EXPECT_EQ(Data().Gold, gold + 350);
  look = Look_Of(row);
  EXPECT_EQ(look.name, "India Caller Hunter Lv.3");
  EXPECT_EQ(look.progress, "57/200");
  EXPECT_FALSE(look.claimable);
  EXPECT_NEAR(look.fill, 57.0f / 200.0f, 1e-6f);
  EXPECT_EQ(Tips().kill_active_count, 0) << "recounted after the claim";
  // The count is already right at this point; the red dot and the order of the rows are read after
  // one more frame.
  Step();
  EXPECT_FALSE(Shown(Path("Frame/Tab_1/Red_Dot")));
  EXPECT_NE(Shown_Rows().front(), row) << "sorted back among the others";
  Check_Texts("kill claimed");
}

TEST_F(Achieve_Test, A_Kind_With_All_Five_Claimed_Stays_At_Level_Five) {
  Data().Achieve_Kill_Type.at("Normal_1") = 80000;  // tier 0 tops out at 50000
  Data().Achieve_Kill_Get.at("Normal_1") = 5;
  Open();
  ASSERT_TRUE(Tap_Node(Path("Frame/Tab_1")));
  const Look look = Look_Of(Row(Type::Kill_Type, "Normal_1"));
  EXPECT_EQ(look.name, "House Mosquito Hunter Lv.5");
  // With all levels claimed the progress is cut to the last target, so 80000 shows as 50000. A row
  // still in progress shows its real number, as in 57/10.
  EXPECT_EQ(look.progress, "50000/50000");
  EXPECT_FALSE(look.reward_shown);
  EXPECT_TRUE(look.done_shown);
  EXPECT_FALSE(look.claimable);
  EXPECT_EQ(Row(Type::Kill_Type, "Normal_1")->des_txt->text(), "Swat 50000 × House Mosquito");
}

// The purse already holds the largest int32_t, so adding the reward of 100 would overflow unless
// the claim limits the sum.
TEST_F(Achieve_Test, A_Claim_Into_A_Full_Purse_Leaves_It_Full) {
  const struct {
    Type type;
    const char* key;
    // Brings the save to where exactly one level is ready: a win without modes for the stage, or
    // 20 kills, which pass 10 but not 50.
    std::function<void()> reach;
  } cases[] = {
      {Type::Stage, "7", [] { Data().Achieve_Stage.at("7") = 0; }},
      {Type::Kill_Type, "India_3", [] { Data().Achieve_Kill_Type.at("India_3") = 20; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.reach();
    Data().Gold = std::numeric_limits<int32_t>::max();
    // By the second round the stage row has been claimed and its next level needs a mode, so the
    // kill tab is the only one with a claim and Open lands on it.
    Tips().ReCheck_All();
    Open();  // on the tab of the one row to claim
    Achieve_Element* row = Row(c.type, c.key);
    ASSERT_NE(row, nullptr);
    Claim(row);
    EXPECT_FALSE(Look_Of(row).claimable) << "claimed";
    EXPECT_EQ(Data().Gold, std::numeric_limits<int32_t>::max());
  }
}

TEST_F(Achieve_Test, Stage_Levels_Follow_The_Best_Win) {
  // The value is the number of challenge modes in the best win. 0 therefore already means a win
  // and differs from the state of a new game, which offers nothing to claim.
  Data().Achieve_Stage.at("7") = 0;  // won once, no modes
  Tips().ReCheck_All();
  EXPECT_EQ(Tips().stage_active_count, 1);
  EXPECT_TRUE(Tips().Achieve_Need_Tip());
  Open();
  Achieve_Element* row = Row(Type::Stage, "7");
  EXPECT_EQ(Shown_Rows().front(), row);
  EXPECT_TRUE(Look_Of(row).claimable);
  EXPECT_EQ(Look_Of(row).gold, "100");
  const int32_t gold = Data().Gold;
  Claim(row);
  EXPECT_EQ(Data().Gold, gold + 100);
  // For stages the save holds the index of the last claimed level, not a count: the first claim
  // leaves 0 where a kill row would have 1.
  EXPECT_EQ(Data().Achieve_Stage_Get.at("7"), 0);
  EXPECT_EQ(Look_Of(row).name, "Stage 7 Lv.2");
  EXPECT_EQ(row->des_txt->text(), "Win stage 7 with 1+ challenge modes on");
  EXPECT_FALSE(Look_Of(row).claimable);
  EXPECT_EQ(Look_Of(row).fill, 0.0f) << "a stage row has no partial bar";
  EXPECT_EQ(Look_Of(row).progress, "");

  // A later win with three modes on opens levels 2, 3 and 4 one after another.
  Data().Achieve_Stage.at("7") = 3;
  // The window is already open, so the stage list is asked to show the new result before the row
  // is read again.
  Mgr().Show_Stage();
  // Three modes satisfy the levels that need 1, 2 and 3 of them; level 5 needs 4, so the loop ends
  // at level 4.
  for (const int32_t reward : {250, 500, 750}) {
    ASSERT_TRUE(Look_Of(row).claimable) << reward;
    EXPECT_EQ(Look_Of(row).gold, std::to_string(reward));
    const int32_t before = Data().Gold;
    Claim(row);
    EXPECT_EQ(Data().Gold, before + reward);
  }
  EXPECT_EQ(Look_Of(row).name, "Stage 7 Lv.5");
  EXPECT_EQ(Look_Of(row).gold, "1000");
  EXPECT_FALSE(Look_Of(row).claimable) << "the last level needs all four modes";
  EXPECT_EQ(row->des_txt->text(), "Win stage 7 with 4+ challenge modes on");
}

TEST_F(Achieve_Test, Stage_Cup_Grows_With_The_Level) {
  Open();
  Achieve_Element* row = Row(Type::Stage, "1");
  // Reads the sprite anew on each call. The checks compare pointers, so a different cup means a
  // different sprite object.
  const auto cup = [&] { return row->rank_img->sprite; };
  const auto* first = cup();
  Data().Achieve_Stage_Get.at("1") = 1;  // next level index 2
  row->Refresh();
  const auto* second = cup();
  Data().Achieve_Stage_Get.at("1") = 3;
  row->Refresh();
  const auto* third = cup();
  EXPECT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  // 4 is the index of the last level, so nothing is left to claim and the name stays at Lv.5
  // instead of running on to a sixth.
  Data().Achieve_Stage_Get.at("1") = 4;
  row->Refresh();
  EXPECT_EQ(Look_Of(row).name, "Stage 1 Lv.5");
  EXPECT_TRUE(Look_Of(row).done_shown);
  EXPECT_FALSE(Look_Of(row).reward_shown);
}

TEST_F(Achieve_Test, Upgrade_Targets_Are_Shown_Levels_Up_To_Max) {
  // Despite the name, true means the item is unlocked; without it the row would show only question
  // marks.
  Data().Skill_Lock.at("Firework") = true;
  Data().Skill_Lv.at("Firework") = 4;  // shown level 5
  Tips().ReCheck_All();
  // Shown level 5 meets the targets 3 and 5, yet the row counts once.
  EXPECT_EQ(Tips().item_active_count, 1);
  Open();
  EXPECT_TRUE(Shown(Path("Frame/Tab_2/On")));
  Achieve_Element* row = Row(Type::Upgrade_Skill, "Firework");
  EXPECT_EQ(Shown_Rows().front(), row);
  EXPECT_EQ(Look_Of(row).progress, "5/3");
  EXPECT_TRUE(Look_Of(row).claimable);
  Claim(row);
  EXPECT_EQ(Look_Of(row).progress, "5/5");
  EXPECT_TRUE(Look_Of(row).claimable);
  Claim(row);
  EXPECT_EQ(Look_Of(row).progress, "5/7");
  EXPECT_FALSE(Look_Of(row).claimable);
  EXPECT_EQ(Look_Of(row).name, "Firework Master Lv.3");

  // Stored 9 is shown as 10, the fifth and last target. The progress writes it as a number while
  // the description says Max.
  Data().Skill_Lv.at("Firework") = 9;
  Data().Achieve_Skill_Upgrade_Get.at("Firework") = 4;
  row->Refresh();
  EXPECT_EQ(Look_Of(row).progress, "10/10");
  EXPECT_EQ(Look_Of(row).gold, "1000");
  EXPECT_TRUE(Look_Of(row).claimable);
  EXPECT_EQ(row->des_txt->text(), "Raise Firework to level Max");
}

TEST_F(Achieve_Test, Item_Count_Adds_Production_And_Upgrade) {
  // Tier 0 (the swatter): level 1 needs 100 collected, the upgrade row needs stored level 2.
  Data().Skill_Lv.at("Swatter") = 2;
  Tips().ReCheck_All();
  EXPECT_EQ(Tips().item_active_count, 1);
  Data().Achieve_Produce_Skill.at("Swatter") = 100;
  Step();
  EXPECT_EQ(Tips().item_active_count, 2) << "the item count follows every frame";
  // One claim on each row moves both to their next target: production then needs more than 100,
  // and the upgrade needs shown level 5, which is stored level 4.
  Data().Achieve_Skill_Upgrade_Get.at("Swatter") = 1;
  Data().Achieve_Produce_Get.at("Swatter") = 1;
  Step();
  EXPECT_EQ(Tips().item_active_count, 0) << "until the level reaches 4";
  Data().Skill_Lv.at("Swatter") = 4;
  Step();
  EXPECT_EQ(Tips().item_active_count, 1);
}

// Prepares a mix of claimable, partly filled, finished and locked rows, then checks the texts and
// takes a picture of each tab in both languages. The pictures are not compared with anything here.
TEST_F(Achieve_Test, Rows_Look_Finished) {
  Data().Achieve_Kill_Type.at("India_3") = 57;
  Data().Achieve_Kill_Type.at("Boss_Egypt") = 2;
  Data().Achieve_Kill_Type.at("Normal_1") = 80000;
  Data().Achieve_Kill_Get.at("Normal_1") = 5;
  Data().Achieve_Stage.at("1") = 4;
  // Stage 2 is marked as fully claimed without a recorded win, so its finished look has to come
  // from the claimed level alone.
  Data().Achieve_Stage_Get.at("2") = 4;
  Data().Skill_Lock.at("Firework") = true;
  Data().Skill_Lv.at("Firework") = 4;
  Tips().ReCheck_All();
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  for (const char* language : {"en", "zh"}) {
    Set_Language(language);
    // Comes after the language switch, so that the rows are filled while the new language is set.
    Open();
    for (int tab = 0; tab < 3; ++tab) {
      ASSERT_TRUE(Tap_Node(Path("Frame/Tab_" + std::to_string(tab))));
      Step();
      // Tab and language are both in the name, as in achievements_tab_0_en, so the six pictures do
      // not overwrite one another.
      const std::string frame = "achievements_tab_" + std::to_string(tab) + "_" + language;
      Check_Texts(frame);
      Screen_Shot::Take(frame);
    }
  }
}
}  // namespace
