/*
 * Arranges the active children that have a Rect_Transform as equal cells inside the node's own
 * rectangle. Apply gathers them, asks Grid_Shape for columns and rows, aligns the whole block
 * within the padding, then derives each cell's place from its index. Every run overwrites the
 * cells' anchors, size and position, so values set on them elsewhere do not last.
 */
#include "engine/ui/Grid_Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Render_Fields.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Grid_Layout)

void Grid_Layout::Grid_Shape(int32_t n, int32_t& columns, int32_t& rows) {
  // At least 1, because the count is used as a divisor below.
  const int32_t count = std::max(1, constraint_count);
  columns = rows = 1;
  if (n <= 0) return;
  if (constraint == Constraint::Fixed_Column_Count) {
    columns = count;
    // Rounds up so a part-filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + columns - 1) / columns;
    return;
  }
  if (constraint == Constraint::Fixed_Row_Count) {
    rows = count;
    columns = (n + rows - 1) / rows;
    return;
  }
  Rect_Transform* rt = Rect_Transform::Of(node());
  const Vec2 size = rt ? rt->size() : Vec2(cell_size.x, cell_size.y);
  if (start_axis == Axis::Horizontal) {
    // A row has one gap fewer than it has cells, so one spacing is added before dividing by cell
    // plus gap. With 320 of width, cells of 100 and spacing 10, 330.001 / 110 gives 3 columns; the
    // 0.001 keeps float error from turning an exact fit into 2.
    const float room = size.x - padding_left - padding_right + spacing.x + 0.001f;
    // A rectangle too narrow for one cell still gets one column, and a wide one gets no more
    // columns than cells.
    columns = std::clamp(static_cast<int32_t>(std::floor(room / (cell_size.x + spacing.x))), 1, n);
    rows = (n + columns - 1) / columns;
  } else {
    const float room = size.y - padding_top - padding_bottom + spacing.y + 0.001f;
    rows = std::clamp(static_cast<int32_t>(std::floor(room / (cell_size.y + spacing.y))), 1, n);
    columns = (n + rows - 1) / rows;
  }
}

void Grid_Layout::Apply() {
  Rect_Transform* self = Rect_Transform::Of(node());
  if (!self) return;
  std::vector<Rect_Transform*> cells;
  for (const auto& child : node()->children())
    if (child->active_self())
      if (Rect_Transform* rt = Rect_Transform::Of(child.get())) cells.push_back(rt);
  const int32_t n = static_cast<int32_t>(cells.size());
  if (n == 0) return;
  int32_t columns = 1, rows = 1;
  Grid_Shape(n, columns, rows);
  const Vec2 size = self->size();
  const float used_w = static_cast<float>(columns) * cell_size.x + static_cast<float>(columns - 1) * spacing.x;
  const float used_h = static_cast<float>(rows) * cell_size.y + static_cast<float>(rows - 1) * spacing.y;
  const int align = static_cast<int>(child_alignment);
  // Relies on the enum's order, three to a row: Middle_Right is 5, so 5 % 3 = 2 gives ax 1 and 5 /
  // 3 = 1 gives ay 0.5.
  const float ax = static_cast<float>(align % 3) * 0.5f, ay = static_cast<float>(align / 3) * 0.5f;
  // The leftover width is shared out by ax: 400 wide, no padding and 320 used leaves 80, so a
  // centred block starts at 40.
  const float left = padding_left + (size.x - padding_left - padding_right - used_w) * ax;
  const float top = padding_top + (size.y - padding_top - padding_bottom - used_h) * ay;
  const bool from_right = start_corner == Corner::Upper_Right || start_corner == Corner::Lower_Right;
  const bool from_bottom = start_corner == Corner::Lower_Left || start_corner == Corner::Lower_Right;
  for (int32_t i = 0; i < n; ++i) {
    // Horizontal fills a row before moving down, vertical a column before moving across.
    int32_t col = start_axis == Axis::Horizontal ? i % columns : i / rows;
    int32_t row = start_axis == Axis::Horizontal ? i / columns : i % rows;
    if (from_right) col = columns - 1 - col;
    if (from_bottom) row = rows - 1 - row;
    Rect_Transform* cell = cells[i];
    cell->anchor_min = cell->anchor_max = {0, 1};
    cell->size_delta = cell_size;
    const float x = left + static_cast<float>(col) * (cell_size.x + spacing.x);
    const float y = top + static_cast<float>(row) * (cell_size.y + spacing.y);
    // Offsets run down from the top-left anchor, hence the negative y, and the pivot term moves
    // from the cell's corner to its pivot. A 100 by 100 cell at x 110, y 0 with a centred pivot
    // gets (160, -50).
    cell->Set_Anchored_Position({x + cell->pivot.x * cell_size.x, -y - (1 - cell->pivot.y) * cell_size.y});
  }
}

void Grid_Layout::Load_Fields(Layout_Reader& reader) {
  cell_size = reader.Vec2_Value("cell_size", cell_size);
  spacing = reader.Vec2_Value("spacing", spacing);
  padding_left = reader.Float("padding_left", padding_left);
  padding_right = reader.Float("padding_right", padding_right);
  padding_top = reader.Float("padding_top", padding_top);
  padding_bottom = reader.Float("padding_bottom", padding_bottom);
  // The names stand in the enum's order, since the returned number is cast straight to it.
  start_corner = static_cast<Corner>(
      Render_Fields::Choice_Field(reader, "start_corner", {"upper_left", "upper_right", "lower_left", "lower_right"},
                                  static_cast<int>(start_corner)));
  start_axis = static_cast<Axis>(
      Render_Fields::Choice_Field(reader, "start_axis", {"horizontal", "vertical"}, static_cast<int>(start_axis)));
  child_alignment = static_cast<Alignment>(
      Render_Fields::Choice_Field(reader, "child_alignment",
                                  {"upper_left", "upper_center", "upper_right", "middle_left", "middle_center",
                                   "middle_right", "lower_left", "lower_center", "lower_right"},
                                  static_cast<int>(child_alignment)));
  constraint = static_cast<Constraint>(Render_Fields::Choice_Field(
      reader, "constraint", {"flexible", "fixed_column_count", "fixed_row_count"}, static_cast<int>(constraint)));
  constraint_count = reader.Int("constraint_count", constraint_count);
}
