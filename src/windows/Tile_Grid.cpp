/*
 * Reads the shared fields of a tile list, computes its content height and guards the single build
 * of its tiles.
 */
#include "windows/Tile_Grid.h"

#include <algorithm>

#include "engine/scene/Layout_Reader.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "windows/Scroll_Tip.h"

void Tile_Grid::Load_Tile_Grid(Layout_Reader& reader, bool scroll_tip_required) {
  reader.Ref("view_rect", view_rect);
  reader.Ref("content_trans", content_trans);
  reader.Ref("grid", grid);
  reader.Ref("scroll_tip", scroll_tip, scroll_tip_required);
  element_prefab = reader.String("element_prefab");
  if (element_prefab.empty()) reader.Fail("field \"element_prefab\" is required");
}

float Tile_Grid::Content_Height(float rows) const {
  // The last row has no gap below it: three rows of 100 with spacing 10 give 110 * 3 - 10 = 320.
  return std::max(view_rect->size().y, (grid->cell_size.y + grid->spacing.y) * rows - grid->spacing.y);
}

bool Tile_Grid::Build_Tiles_Once() {
  if (tiles_built_) return false;
  tiles_built_ = true;
  Build_Tiles();
  return true;
}
