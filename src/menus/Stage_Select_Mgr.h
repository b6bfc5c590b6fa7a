#pragma once
// The stage map window: the tutorial and the 46 story stages in one scrolling column, built once per
// main menu and refreshed on every showing; the scroll position lives in the progress record.

#include <string>
#include <vector>

#include "engine/scene/Instance_Slot.h"
#include "windows/Menu_Manager.h"
#include "windows/Tile_Grid.h"

class Button;
class Stage_Element;

class Stage_Select_Mgr : public Menu_Manager, public Tile_Grid, public Instance_Slot<Stage_Select_Mgr> {
 public:
  std::vector<Stage_Element*> element_list;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void On_Destroy() override;

  void Do_Show() override;
  void Do_Close() override;
  // Keeps where the list stands in the progress record; the main menu saves it on its schedule.
  void Record_Stage_Pos();

 private:
  void Build_Tiles() override;
  void Add_Element(const std::string& stage_id);

  Button* close_btn = nullptr;
};
