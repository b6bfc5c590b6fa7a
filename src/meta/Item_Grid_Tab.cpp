/*
 * Hiding only switches the node off, so the next show finds the tiles in place and just refreshes
 * them.
 */
#include "meta/Item_Grid_Tab.h"

#include "engine/scene/Node.h"

void Item_Grid_Tab::Load_Fields(Layout_Reader& reader) { Load_Tile_Grid(reader); }

void Item_Grid_Tab::Do_Show() {
  node()->Set_Active(true);
  Build_Tiles_Once();
  Refresh_Storage();
}

void Item_Grid_Tab::Do_Hide() { node()->Set_Active(false); }
