#pragma once
// The factory's upgrade tab: a scrolling grid of item cards, known items first, each opening the
// upgrade pop-up or the item's details.

#include "meta/Item_Grid_Tab.h"
#include "rules/Ordered_Map.h"

class Upgrade_Element;

class Upgrade_UI : public Item_Grid_Tab {
 public:
  Ordered_Map<Upgrade_Element*> ele_list;

  void Refresh_Storage() override;
  // Cards of unknown items move behind the known ones, each group in item order.
  void Re_Sort();

 private:
  void Build_Tiles() override;
};
