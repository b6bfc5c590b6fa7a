#pragma once
// Base of the item lists laid out as a scrolling grid of tiles made from one template (the factory's
// storage and upgrade tabs, the package page): the listed items, and showing them builds the tiles
// once, then refreshes them.

#include <vector>

#include "engine/scene/Component.h"
#include "rules/Skill_Data.h"
#include "windows/Tile_Grid.h"

class Item_Grid_Tab : public Component, public Tile_Grid {
 public:
  std::vector<Rule::Skill_Data> list;  // the listed items in display order

  void Do_Show();
  void Do_Hide();
  virtual void Refresh_Storage() = 0;

  void Load_Fields(Layout_Reader& reader) override;
};
