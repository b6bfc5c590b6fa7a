/*
 * Builds a small screen in code that holds one item page, then checks the page through its public
 * lists and the scene nodes it fills. The layout ties the page, its scroll view, the grid and the
 * scroll tip together by absolute node paths, and showing the page creates one tile per listed
 * item. The test goes from an empty storage to seven stocked items and then through a hide and
 * second show, reading the content's height and child count after each change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Rect_Transform.h"
#include "meta/Package_UI.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "support/Screen_Fixture.h"

namespace {
// The item page alone: a 600 x 400 view over a three-column grid of 180 x 200 cells, 10 apart.
class Package_UI_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    auto rect = [](float w, float h) {
      // Anchor and pivot are the same point, (0.5, 1), so a rectangle keeps that edge in place
      // while its height changes.
      return Layout::Json{{"type", "Rect_Transform"}, {"anchor_min", {0.5, 1}}, {"anchor_max", {0.5, 1}},
                          {"pivot", {0.5, 1}},        {"size", {w, h}},         {"anchored_position", {0, 0}}};
    };
    // The page starts inactive, so the test decides when it is first shown. The paths given to the
    // components have to match the node names below, since they are looked up from the screen's
    // root.
    const Layout::Json page = {{"name", "Page"},
                               {"active", false},
                               {"components",
                                {rect(600, 400),
                                 {{"type", "Package_UI"},
                                  {"view_rect", "Canvas/Page/View"},
                                  {"content_trans", "Canvas/Page/View/Content"},
                                  {"grid", "Canvas/Page/View/Content"},
                                  {"scroll_tip", "Canvas/Page/View"},
                                  {"element_prefab", "Prefabs/Skill_Element"}}}},
                               {"children",
                                {{{"name", "View"},
                                  {"components",
                                   {rect(600, 400),
                                    {{"type", "Scroll_Tip"},
                                     {"container", "Canvas/Page/View/Content"},
                                     {"view_rect", "Canvas/Page/View"},
                                     {"top_tip", "Canvas/Page/Top"},
                                     {"bottom_tip", "Canvas/Page/Bottom"}}}},
                                  {"children",
                                   {{{"name", "Content"},
                                     {"components",
                                      {rect(600, 400),
                                       {{"type", "Grid_Layout"},
                                        {"cell_size", {180, 200}},
                                        {"spacing", {10, 10}},
                                        {"constraint", "fixed_column_count"},
                                        {"constraint_count", 3}}}}}}}},
                                 {{"name", "Top"}, {"components", {rect(10, 10)}}},
                                 {{"name", "Bottom"}, {"components", {rect(10, 10)}}}}}};
    const Layout::Json layout = {
        {"name", "Package_Test"},
        {"children",
         {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}, rect(640, 1136)}}, {"children", {page}}},
          {{"template", "Prefabs/Texture_Manager"}}}}};
    std::string error;
    std::unique_ptr<Node> root = Layout::Build(layout, "package page test", error);
    // A layout that fails to build gives a null root and the reason in error. The fatal check
    // leaves SetUp, and the test body is then not run.
    ASSERT_TRUE(root) << error;
    Screen_Manager::Ins().Set_Screen("package_test", std::move(root));
    Step();
  }
  static Package_UI* Page() { return Find("Canvas/Page")->Get_Component<Package_UI>(); }
};

TEST_F(Package_UI_Test, Lists_Every_Item_By_Priority_And_Grows_With_The_Items_In_Stock) {
  Game_Data& gd = Game_Data::Ins();
  // Only the counts are cleared; the keys stay, as at() below needs them.
  for (auto& [key, count] : gd.Skill_Storage) count = 0;
  Page()->Do_Show();
  Step();
  // Every real item, the bare hand and the empty slot left out, lowest priority first.
  ASSERT_FALSE(Page()->list.empty());
  for (size_t i = 0; i < Page()->list.size(); ++i) {
    const Rule::Skill_Data& sd = Page()->list[i];
    EXPECT_TRUE(sd.Is_Item && sd.Achieve_Type >= 0) << sd.Index;
    if (i > 0) { EXPECT_LE(Page()->list[i - 1].Priority, sd.Priority); }
    EXPECT_NE(Find("Canvas/Page/View/Content/" + sd.Index), nullptr) << "a tile for " << sd.Index;
  }
  // The storage list covers every listed item even with nothing in stock.
  EXPECT_EQ(Page()->storage_list.size(), Page()->list.size());
  Rect_Transform* content = Rect_Transform::Of(Find("Canvas/Page/View/Content"));
  EXPECT_FLOAT_EQ(content->size().y, 400) << "no stock: the view's own height";

  // Seven items in stock: three rows.
  int stocked = 0;
  // Stocks the first seven items in list order with counts 1 to 7, so the amounts differ while the
  // number of stocked items is exactly seven.
  for (const Rule::Skill_Data& sd : Page()->list)
    if (stocked < 7) gd.Skill_Storage.at(sd.Index) = ++stocked;
  Page()->Refresh_Storage();
  // Seven items in three columns need 3 rows: 3 * 200 of cells and 2 gaps of 10 make 620. The
  // height follows the items in stock, not the number of tiles.
  EXPECT_FLOAT_EQ(content->size().y, 3 * 210 - 10);

  // Shown again, it lists the same tiles.
  Page()->Do_Hide();
  Page()->Do_Show();
  // Tiles left over from the first showing would make the child count larger than the list.
  EXPECT_EQ(Find("Canvas/Page/View/Content")->children().size(), Page()->list.size());
}
}  // namespace
