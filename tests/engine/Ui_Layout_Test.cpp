/*
 * Checks where rectangles and grid cells end up, in numbers, and how deep a layout may nest before
 * it is refused. Anchors, pivot, size and position are set on a node, and the result is read back
 * through its world corners: index 0 is the lower left, 2 the upper right and 3 the upper left.
 * Parents sit centred on the canvas, so their local coordinates and the world's agree and expected
 * values can be compared directly. The canvas size lives in a shared render system, so the test
 * that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Ui_Test_Support.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Grid_Layout.h"

namespace {

// One placement to try. The expected rectangle is given as x, y, width and height, with x and y at
// the lower-left corner.
struct Anchor_Case {
  const char* name;
  Vec2 anchor_min, anchor_max, pivot, size_delta, anchored;
  Rect expected;  // in the parent's space; the parent is 400 x 300 centred on the canvas
};

class Rect_Transform_Anchors_Test : public testing::TestWithParam<Anchor_Case> {};

// Applies a case to a fresh child and compares two opposite corners, which fix the position and
// size of an unrotated rectangle. It then reads the anchored position back, so setter and getter
// must be exact inverses for every kind of anchor.
TEST_P(Rect_Transform_Anchors_Test, Place_The_Rectangle_In_The_Parent) {
  const Anchor_Case& c = GetParam();
  ui_test::Ui_Scene scene;
  Node* parent = ui_test::Add_Rect(scene.canvas_node, "Parent", {400, 300});
  Node* child = parent->Create_Child("Child");
  auto* rt = child->Add_Component<Rect_Transform>();
  rt->anchor_min = c.anchor_min;
  rt->anchor_max = c.anchor_max;
  rt->pivot = c.pivot;
  rt->size_delta = c.size_delta;
  // Comes last because the position is measured from the anchors to the pivot; changing either
  // afterwards would alter what the same numbers mean.
  rt->Set_Anchored_Position(c.anchored);
  Vec2 corners[4];
  rt->World_Corners(corners);
  EXPECT_NEAR(corners[0].x, c.expected.x_min(), 1e-3);
  EXPECT_NEAR(corners[0].y, c.expected.y_min(), 1e-3);
  EXPECT_NEAR(corners[2].x, c.expected.x_max(), 1e-3);
  EXPECT_NEAR(corners[2].y, c.expected.y_max(), 1e-3);
  EXPECT_NEAR(rt->anchored_position().x, c.anchored.x, 1e-3);
  EXPECT_NEAR(rt->anchored_position().y, c.anchored.y, 1e-3);
}

// Where the anchors coincide, size_delta is the size: centred puts its middle at (10, 20), so x
// starts at 10 - 50 = -40 and y at 20 - 25 = -5. Where they span the parent, size_delta is added
// to the span: stretched is 400 - 20 = 380 wide and 300 - 40 = 260 high. The left column does one
// on each axis, 50 wide and 300 - 100 = 200 high. The names become part of the test names, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rect_Transform_Anchors_Test,
    testing::Values(
        Anchor_Case{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, Rect(-40, -5, 100, 50)},
        Anchor_Case{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, Rect(-190, -130, 380, 260)},
        Anchor_Case{"top_left_corner", {0, 1}, {0, 1}, {0, 1}, {60, 30}, {5, -5}, Rect(-195, 115, 60, 30)},
        Anchor_Case{"bottom_right_pivot", {1, 0}, {1, 0}, {1, 0}, {60, 30}, {0, 0}, Rect(140, -150, 60, 30)},
        Anchor_Case{"top_strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, Rect(-200, 110, 400, 40)},
        Anchor_Case{
            "left_column_with_offset", {0, 0}, {0, 1}, {0, 0.5f}, {50, -100}, {20, 0}, Rect(-180, -100, 50, 200)}),
    [](const testing::TestParamInfo<Anchor_Case>& info) { return std::string(info.param.name); });

// A row hung from the top of its content must keep its distance when the content grows, as a list
// does when rows are added.
TEST(Rect_Transform_Test, Children_Follow_Their_Anchors_When_The_Parent_Resizes) {
  ui_test::Ui_Scene scene;
  Node* list = ui_test::Add_Rect(scene.canvas_node, "Content", {300, 400});
  auto* content = Rect_Transform::Of(list);
  Node* row = ui_test::Add_Rect(list, "Row", {300, 50});
  auto* rt = Rect_Transform::Of(row);
  rt->anchor_min = rt->anchor_max = {0.5f, 1};
  rt->pivot = {0.5f, 1};
  rt->Set_Anchored_Position({0, -10});
  Vec2 c[4];
  rt->World_Corners(c);
  EXPECT_FLOAT_EQ(c[3].y, 190);  // 10 below the content's top edge
  // The content keeps its centre, so its top edge rises from 200 to 500 and the row's from 190 to
  // 490. The corners are simply asked for again, with no layout call in between.
  content->Set_Height(1000);
  rt->World_Corners(c);
  EXPECT_FLOAT_EQ(c[3].y, 490) << "the row stays 10 below the top of the taller content";
  EXPECT_EQ(rt->anchored_position(), Vec2(0, -10));
  // Moving the node itself (a tween on the local position) moves its anchored position alike.
  row->local_position.y -= 30;
  // The anchored position follows the node's local position, so -10 - 30 reads as -40.
  EXPECT_EQ(rt->anchored_position(), Vec2(0, -40));
}

TEST(Rect_Transform_Test, A_Root_Rectangle_Lives_In_The_Canvas_Which_Follows_The_Screen_Shape) {
  ui_test::Ui_Scene scene;
  auto* canvas_rt = Rect_Transform::Of(scene.canvas_node);
  ASSERT_NE(canvas_rt, nullptr);
  EXPECT_EQ(canvas_rt->size(), Render_System::Ins().canvas_size());
  // The bar is given no width. Once its anchors run from 0 to 1 on x, its width is that of the
  // canvas.
  Node* bar = ui_test::Add_Rect(scene.canvas_node, "Top_Bar", {0, 80});
  auto* rt = Rect_Transform::Of(bar);
  rt->anchor_min = {0, 1};
  rt->anchor_max = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->Set_Anchored_Position({0, 0});
  // A taller canvas puts the top edge at 1386 / 2 = 693, while the width stays 640. The second
  // size changes the width instead, with the top at 1136 / 2 = 568.
  Render_System::Ins().Set_Canvas_Size({640, 1386});
  Vec2 c[4];
  rt->World_Corners(c);
  EXPECT_FLOAT_EQ(c[3].y, 693);
  EXPECT_FLOAT_EQ(c[2].x - c[3].x, 640);
  Render_System::Ins().Set_Canvas_Size({852, 1136});
  rt->World_Corners(c);
  EXPECT_FLOAT_EQ(c[3].y, 568);
  EXPECT_FLOAT_EQ(c[2].x - c[3].x, 852);
  // The render system outlives this test, and others count on a 640 x 1136 canvas. The checks
  // after the first change are all EXPECTs, which carry on after a failure, so this line is still
  // reached.
  Render_System::Ins().Set_Canvas_Size({640, 1136});
}

TEST(Rect_Transform_Test, Stretch_Insets_From_Every_Edge_Whatever_The_Pivot) {
  ui_test::Ui_Scene scene;
  Node* parent = ui_test::Add_Rect(scene.canvas_node, "Parent", {200, 100});
  Node* child = ui_test::Add_Rect(parent, "Child", {10, 10});
  auto* rt = Rect_Transform::Of(child);
  rt->pivot = {0, 1};
  // The insets are left, bottom, right and top. The parent spans -100..100 by -50..50, which
  // leaves x from -90 to 70 and y from -30 to 45. The pivot is put in a corner first, so a result
  // that leaned on a centred pivot would show.
  rt->Stretch(10, 20, 30, 5);
  Vec2 c[4];
  rt->World_Corners(c);
  EXPECT_FLOAT_EQ(c[0].x, -90);
  EXPECT_FLOAT_EQ(c[0].y, -30);
  EXPECT_FLOAT_EQ(c[2].x, 70);
  EXPECT_FLOAT_EQ(c[2].y, 45);
}

TEST(Rect_Transform_Test, Contains_Follows_Rotation_And_Scale) {
  ui_test::Ui_Scene scene;
  Node* n = ui_test::Add_Rect(scene.canvas_node, "Card", {100, 20});
  auto* rt = Rect_Transform::Of(n);
  EXPECT_TRUE(rt->Contains_World_Point({45, 0}));
  // The card reaches 50 along its length and 10 across. A quarter turn swaps these, so the point
  // at x 45 falls outside and the one at y 45 inside.
  n->local_euler.z = 90;
  EXPECT_FALSE(rt->Contains_World_Point({45, 0}));
  EXPECT_TRUE(rt->Contains_World_Point({0, 45}));
  // Doubling the scale extends the turned card to 100 along y, which takes in 95.
  n->local_scale = {2, 2, 1};
  EXPECT_TRUE(rt->Contains_World_Point({0, 95}));
}

// One grid setup and the child to look at in it. The count is the number of columns or rows,
// depending on the constraint.
struct Grid_Case {
  const char* name;
  Grid_Layout::Constraint constraint;
  int32_t count;
  Grid_Layout::Corner corner;
  Grid_Layout::Axis axis;
  int children;
  int index;               // which child to look at
  Vec2 expected_top_left;  // in the grid node's space (its rectangle is 400 x 400 from (-200, -200))
};

class Grid_Layout_Cells_Test : public testing::TestWithParam<Grid_Case> {};

// Builds a grid with the same cell size, spacing and padding for every case, lays it out once and
// checks the chosen child's upper-left corner and size.
TEST_P(Grid_Layout_Cells_Test, Place_Each_Child_In_Its_Cell) {
  const Grid_Case& c = GetParam();
  ui_test::Ui_Scene scene;
  Node* grid_node = ui_test::Add_Rect(scene.canvas_node, "Grid", {400, 400});
  auto* grid = grid_node->Add_Component<Grid_Layout>();
  // Together with the spacing this makes neighbouring cells start 110 apart across and 70 apart
  // down. The two differ, so swapped axes would show in the results.
  grid->cell_size = {100, 50};
  grid->spacing = {10, 20};
  // Left and top paddings differ as well; they put the first cell at (-200 + 5, 200 - 7) = (-195,
  // 193).
  grid->padding_left = 5;
  grid->padding_top = 7;
  grid->constraint = c.constraint;
  grid->constraint_count = c.count;
  grid->start_corner = c.corner;
  grid->start_axis = c.axis;
  std::vector<Node*> kids;
  // The children start at 1 x 1, so the 100 x 50 measured below can only come from the grid.
  for (int i = 0; i < c.children; ++i) kids.push_back(ui_test::Add_Rect(grid_node, "Cell" + std::to_string(i), {1, 1}));
  grid->Apply();
  Vec2 corners[4];
  Rect_Transform::Of(kids[c.index])->World_Corners(corners);
  EXPECT_NEAR(corners[3].x, c.expected_top_left.x, 1e-3);
  EXPECT_NEAR(corners[3].y, c.expected_top_left.y, 1e-3);
  EXPECT_NEAR(corners[2].x - corners[3].x, 100, 1e-3);
  EXPECT_NEAR(corners[3].y - corners[0].y, 50, 1e-3);
}

// Index 4 in three columns is column 1, row 1: (-195 + 110, 193 - 70) = (-85, 123). Index 3 in one
// column is three rows down, 193 - 210 = -17. The flexible grid fits three cells, 320 wide, as a
// fourth would need 430 of the 400, so index 3 opens the second row. With two rows filled
// downwards, index 3 is again column 1, row 1. From the upper right, the first child takes the
// right-hand of two columns, while the block itself stays against the left padding.
INSTANTIATE_TEST_SUITE_P(Cases, Grid_Layout_Cells_Test,
                         testing::Values(Grid_Case{"first_cell",
                                                   Grid_Layout::Constraint::Fixed_Column_Count,
                                                   3,
                                                   Grid_Layout::Corner::Upper_Left,
                                                   Grid_Layout::Axis::Horizontal,
                                                   5,
                                                   0,
                                                   {-195, 193}},
                                         Grid_Case{"wraps_after_columns",
                                                   Grid_Layout::Constraint::Fixed_Column_Count,
                                                   3,
                                                   Grid_Layout::Corner::Upper_Left,
                                                   Grid_Layout::Axis::Horizontal,
                                                   5,
                                                   4,
                                                   {-85, 123}},
                                         Grid_Case{"one_column_list",
                                                   Grid_Layout::Constraint::Fixed_Column_Count,
                                                   1,
                                                   Grid_Layout::Corner::Upper_Left,
                                                   Grid_Layout::Axis::Horizontal,
                                                   4,
                                                   3,
                                                   {-195, -17}},
                                         Grid_Case{"flexible_fits_three",
                                                   Grid_Layout::Constraint::Flexible,
                                                   0,
                                                   Grid_Layout::Corner::Upper_Left,
                                                   Grid_Layout::Axis::Horizontal,
                                                   7,
                                                   3,
                                                   {-195, 123}},
                                         Grid_Case{"fixed_rows_fill_down",
                                                   Grid_Layout::Constraint::Fixed_Row_Count,
                                                   2,
                                                   Grid_Layout::Corner::Upper_Left,
                                                   Grid_Layout::Axis::Vertical,
                                                   5,
                                                   3,
                                                   {-85, 123}},
                                         Grid_Case{"from_upper_right",
                                                   Grid_Layout::Constraint::Fixed_Column_Count,
                                                   2,
                                                   Grid_Layout::Corner::Upper_Right,
                                                   Grid_Layout::Axis::Horizontal,
                                                   2,
                                                   0,
                                                   {-85, 193}}),
                         [](const testing::TestParamInfo<Grid_Case>& info) { return std::string(info.param.name); });

TEST(Grid_Layout_Test, Hidden_Children_Leave_No_Gap) {
  ui_test::Ui_Scene scene;
  Node* grid_node = ui_test::Add_Rect(scene.canvas_node, "Grid", {100, 400});
  auto* grid = grid_node->Add_Component<Grid_Layout>();
  grid->cell_size = {100, 40};
  grid->constraint = Grid_Layout::Constraint::Fixed_Column_Count;
  grid->constraint_count = 1;
  Node* a = ui_test::Add_Rect(grid_node, "A", {1, 1});
  Node* b = ui_test::Add_Rect(grid_node, "B", {1, 1});
  Node* c = ui_test::Add_Rect(grid_node, "C", {1, 1});
  grid->Apply();
  // C is the third 40-high cell, so its centre lies 2 * 40 + 20 = 100 below the top. With B hidden
  // it moves up one cell, to 60 below.
  const float c_before = Rect_Transform::Of(c)->anchored_position().y;
  b->Set_Active(false);
  // The grid is applied again by hand, since the test runs no frames that could do it.
  grid->Apply();
  EXPECT_FLOAT_EQ(Rect_Transform::Of(c)->anchored_position().y, c_before + 40);
  // A stays in the first cell, with its centre half a cell below the top edge.
  EXPECT_FLOAT_EQ(Rect_Transform::Of(a)->anchored_position().y, -20);
}

// A layout of `depth` nodes, each the only child of the one above, with a rectangle on each.
Layout::Json Nested_Layout(int depth) {
  // The text is put together with loops, so a great depth needs no recursion here. Each of the
  // depth - 1 opened levels is closed by the second loop, and the innermost object carries only a
  // name for the test to recognise.
  std::string text;
  for (int i = 0; i < depth - 1; ++i) text += R"({"components": [{"type": "Rect_Transform"}], "children": [)";
  text += R"({"name": "deepest"})";
  for (int i = 0; i < depth - 1; ++i) text += "]}";
  return Layout::Json::parse(text);
}

// The limit is inclusive: 256 levels build and 257 do not. The far larger depths must end in the
// same plain error, with no tree returned.
TEST(Layout_Depth_Test, A_Runaway_Nesting_Is_Refused_With_The_File_Named) {
  const struct {
    int depth;
    bool builds;
  } cases[] = {{40, true}, {256, true}, {257, false}, {5000, false}, {20000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth));
    std::string error;
    const std::unique_ptr<Node> tree = Layout::Build(Nested_Layout(c.depth), "screens/deep", error);
    if (c.builds) {
      // A fatal check, because the walk below dereferences the tree.
      ASSERT_NE(tree, nullptr) << error;
      const Node* node = tree.get();
      // Counting starts at 1 for the root, so a chain of 40 nodes takes 39 steps down and gives
      // 40.
      int levels = 1;
      for (; !node->children().empty(); ++levels) node = node->children().front().get();
      EXPECT_EQ(levels, c.depth);
      EXPECT_EQ(node->name(), "deepest");
      continue;
    }
    EXPECT_EQ(tree, nullptr);
    // The message begins with the name passed to Build, which tells the reader which layout to
    // look at.
    EXPECT_EQ(error, "screens/deep: nodes nest deeper than 256 levels");
  }
}

}  // namespace
