#pragma once
// The factory's storage tab: a four-column grid of the items the player holds; a tile opens the item's
// details with the listed items for browsing.

#include "meta/Item_Grid_Tab.h"
#include "rules/Ordered_Map.h"

class Skill_Element_Package;

class Storage_UI : public Item_Grid_Tab {
 public:
  static constexpr int32_t COLUMNS = 4;

  Ordered_Map<Skill_Element_Package*> ele_list;  // item key -> tile

  void Refresh_Storage() override;

 private:
  void Build_Tiles() override;
};
