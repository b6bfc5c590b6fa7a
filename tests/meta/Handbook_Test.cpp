#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "meta/Handbook_Element.h"
#include "meta/Handbook_Mgr.h"
#include "meta/Handbook_Pop.h"
#include "meta/Meta_Window_Fixture.h"
#include "rules/Monster_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Texture_Manager.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {
class Handbook_Test : public Meta_Window_Fixture {
 protected:
  void SetUp() override {
    Meta_Window_Fixture::SetUp();
    ASSERT_TRUE(Load_Window("Handbook"));
  }
  static Handbook_Mgr& Mgr() { return *Handbook_Mgr::Ins(); }
  // Sets the count rather than adding to it, and at() needs the kind to be in the table already.
  // Cards follow only after the next Open() or Refresh().
  static void Kill(const std::string& kind, int32_t count = 1) { Game_Data::Ins().Achieve_Kill_Type.at(kind) = count; }
  static std::string Key_At(int32_t i) { return Mgr().list[i]->Index; }
  std::string Pop_Name() { return Text_Of(Path("Pop/Header/Title")); }
  bool Pop_Open() { return Shown(Path("Pop")) && Shown(Path("Pop_Cover")); }
  // Taps the screen at the middle of the card, so the card has to be in view; a card further down
  // the list is opened with Click() instead.
  void Tap_Card(const std::string& key) { Tap(Centre_Of(Mgr().ele_list.at(key)->node())); }
};

TEST_F(Handbook_Test, Lists_Every_Kind_By_Priority_With_Unknown_Cards) {
  Kill("India_1", 3);
  Open();
  ASSERT_EQ(Mgr().list.size(), 30u) << "every kind with a tier; no NoUse";
  // Neighbours may share a priority, so the order is checked with "less or equal".
  for (size_t i = 1; i < Mgr().list.size(); ++i) EXPECT_LE(Mgr().list[i - 1]->Priority, Mgr().list[i]->Priority);
  EXPECT_EQ(Mgr().ele_list.count("NoUse"), 0u);
  const Texture_Manager& tm = *Texture_Manager::Ins();
  const Handbook_Element& unknown = *Mgr().ele_list.at("Normal_1");
  EXPECT_EQ(unknown.name_txt->text(), "???");
  EXPECT_EQ(unknown.icon_img->sprite, tm.Get_Mosquito_Icon("UnKnow"));
  const Handbook_Element& known = *Mgr().ele_list.at("India_1");
  EXPECT_EQ(known.name_txt->text(), "India Dart");
  EXPECT_EQ(known.icon_img->sprite, tm.Get_Mosquito_Icon("India_1"));

  Tap_Card("Normal_1");
  EXPECT_FALSE(Pop_Open()) << "an unknown kind does not open";

  // Thirty kinds in three columns make ten rows.
  const Grid_Layout& grid = *Mgr().grid;
  // Ten rows have only nine gaps between them, so the spacing counted after the last row is taken
  // off again.
  EXPECT_FLOAT_EQ(Mgr().content_trans->size().y, (grid.cell_size.y + grid.spacing.y) * 10 - grid.spacing.y);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Handbook_Test, Detail_Shows_The_Kind_With_Its_Numbers) {
  Kill("India_1");
  Open();
  Tap_Card("India_1");
  ASSERT_TRUE(Pop_Open());
  const Rule::Monster_Data& md = Sys_Data::Ins().Monster.at("India_1");
  EXPECT_EQ(Pop_Name(), "India Dart");
  EXPECT_EQ(Find(Path("Pop/Stage/Mosquito"))->Get_Component<Animator>()->current_state(), md.Ani_Key);
  EXPECT_EQ(Text_Of(Path("Pop/Stats/Titles")), "Hit points\nSpeed\nDodge\nArmour\nPoison resist\n");
  // Hit points and speed are taken from the rules and follow changes there, while the three
  // percentages are fixed here and must be edited along with India_1.
  EXPECT_EQ(Text_Of(Path("Pop/Stats/Values")),
            std::to_string(md.HP) + "\n" + std::to_string(md.Dodge_Speed / 10) + "\n" + "12%\n0%\n0%\n")
      << "as the rules give India_1";
  EXPECT_EQ(Text_Of(Path("Pop/Ability/Text")), "Small, hard to hit, and very fast.");
  EXPECT_EQ(Text_Of(Path("Pop/About/Text")), "Small and fast; it lands before you notice.");

  ASSERT_TRUE(Tap_Node(Path("Pop/Close")));
  EXPECT_FALSE(Pop_Open());
}

TEST_F(Handbook_Test, Speed_Drops_The_Last_Digit) {
  Open();
  Handbook_Pop& pop = *Mgr().pop_mgr;
  // A copy is changed, so the shared rules keep their speed. Do_Show() takes the data directly,
  // which is why no kill is needed first.
  Rule::Monster_Data md = Sys_Data::Ins().Monster.at("Normal_1");
  for (const auto& [speed, shown] :
       std::vector<std::pair<int32_t, std::string>>{{1000, "100"}, {1005, "100"}, {9, "0"}}) {
    md.Dodge_Speed = speed;
    pop.Do_Show(md);
    // The cut starts after the hit points and their line break, and takes one character more than
    // the expected number. That last character must be the line break, so "1005" could not pass
    // for "100".
    EXPECT_EQ(Text_Of(Path("Pop/Stats/Values")).substr(std::to_string(md.HP).size() + 1, shown.size() + 1),
              shown + "\n");
  }
}

TEST_F(Handbook_Test, Paging_Skips_Unknown_Kinds_And_Wraps) {
  Open();
  for (int32_t i : {0, 4, 7}) Kill(Key_At(i));
  // The kills came after Open(), because Key_At() reads the manager's list, so the cards have to
  // be refreshed before one can be tapped.
  Mgr().Refresh();
  Tap_Card(Key_At(7));
  ASSERT_TRUE(Pop_Open());
  const std::string first = Text_Of(Path("Pop/Header/Title"));
  ASSERT_TRUE(Tap_Node(Path("Pop/Right")));
  EXPECT_EQ(Mgr().show_id, 0) << "from the last known kind to the first";
  ASSERT_TRUE(Tap_Node(Path("Pop/Left")));
  EXPECT_EQ(Mgr().show_id, 7) << "and back";
  ASSERT_TRUE(Tap_Node(Path("Pop/Left")));
  // Positions 6 and 5 are unknown and are passed over on the way from 7 to 4.
  EXPECT_EQ(Mgr().show_id, 4);
  EXPECT_NE(Pop_Name(), first);
}

TEST_F(Handbook_Test, A_Single_Known_Kind_Pages_To_Itself) {
  Kill("Boss_Egypt");
  Open();
  Mgr().ele_list.at("Boss_Egypt")->Click();  // far down the list
  const int32_t id = Mgr().show_id;
  // With no other known kind, the search goes round the whole list and ends where it began, in
  // either direction.
  Mgr().Turn_Right();
  EXPECT_EQ(Mgr().show_id, id);
  Mgr().Turn_Left();
  EXPECT_EQ(Mgr().show_id, id);
  EXPECT_TRUE(Pop_Open());
}

TEST_F(Handbook_Test, The_Next_Visit_Shows_New_Kinds_And_No_Old_Detail) {
  Kill("Normal_1");
  Open();
  EXPECT_EQ(Mgr().ele_list.at("Japan_2")->name_txt->text(), "???");
  Tap_Card("Normal_1");
  ASSERT_TRUE(Pop_Open());
  Find(Path())->Get_Component<Menu_Manager>()->Do_Close();  // left with the detail open (Esc)
  Kill("Japan_2");
  Open();
  // The kill was recorded while the window was closed, so the name can only appear if opening it
  // again rebuilds the cards.
  EXPECT_NE(Mgr().ele_list.at("Japan_2")->name_txt->text(), "???");
  EXPECT_FALSE(Shown(Path("Pop")));
  EXPECT_FALSE(Shown(Path("Pop_Cover")));
}

TEST_F(Handbook_Test, Grid_And_Detail_Look_Finished) {
  for (const char* kind : {"Normal_1", "Normal_2", "India_1", "India_2", "Africa_3", "Japan_1", "Russia_3", "Britain_2",
                           "Egypt_1", "Boss_1", "Boss_Egypt", "Final_Boss_3"})
    Kill(kind);
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  for (const char* language : {"en", "zh"}) {
    Set_Language(language);
    Open();
    Step(2);
    Check_Texts(std::string("handbook_") + language);
    Screen_Shot::Take(std::string("handbook_") + language);
    for (const char* kind : {"India_2", "Final_Boss_3", "Britain_2"}) {
      // Calling the manager directly spares scrolling to each card.
      Mgr().Show_Detail(Sys_Data::Ins().Monster.at(kind), 0);
      Step(20);
      const std::string frame = std::string("handbook_pop_") + kind + "_" + language;
      Check_Texts(frame, Find(Path("Pop")));
      Screen_Shot::Take(frame);
    }
    // The pop-up is closed before the next language, or it would cover the grid in that picture.
    Mgr().Close_Pop();
  }
}
}  // namespace
