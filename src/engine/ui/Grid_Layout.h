#pragma once
// Places the active children of its node in a grid of equal cells: cell size, spacing, padding, a
// start corner and axis, the grid's alignment in the node's rectangle, and a fixed number of
// columns or rows (or as many columns as fit). Children become top-left anchored cells.

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Grid_Layout : public Component {
 public:
  enum class Corner { Upper_Left, Upper_Right, Lower_Left, Lower_Right };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, Fixed_Column_Count, Fixed_Row_Count };
  enum class Alignment {
    Upper_Left,
    Upper_Center,
    Upper_Right,
    Middle_Left,
    Middle_Center,
    Middle_Right,
    Lower_Left,
    Lower_Center,
    Lower_Right
  };

  Vec2 cell_size{100, 100};
  Vec2 spacing;
  float padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
  Corner start_corner = Corner::Upper_Left;
  Axis start_axis = Axis::Horizontal;
  Alignment child_alignment = Alignment::Upper_Left;
  Constraint constraint = Constraint::Flexible;
  int32_t constraint_count = 2;

  // Lays the children out now (it also happens every frame and before drawing).
  void Apply();
  // Columns and rows that `child_count` cells take under the current settings.
  void Grid_Shape(int32_t child_count, int32_t& columns, int32_t& rows);

  void Load_Fields(Layout_Reader& reader) override;
  void Update() override { Apply(); }
};
