#pragma once
// A page of the items the player holds in a three-column grid of item tiles, sized to the tiles in
// stock. Not opened by any window yet: a layout can place it as a further item list.

#include "meta/Item_Grid_Tab.h"
#include "rules/Ordered_Map.h"

class Skill_Element;

class Package_UI : public Item_Grid_Tab {
 public:
  static constexpr int32_t COLUMNS = 3;

  Ordered_Map<Skill_Element*> storage_list;  // item key -> tile

  void Refresh_Storage() override;

 private:
  void Build_Tiles() override;
};
