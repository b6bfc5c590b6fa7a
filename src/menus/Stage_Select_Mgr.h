#pragma once
// The stage map window: the tutorial and the 46 story stages in one scrolling column, built once per
// main menu and refreshed on every showing; the scroll position lives in the progress record.

#include <string>
#include <vector>

#include "windows/Menu_Manager.h"
#include "windows/Tile_Grid.h"

class Button;
class Stage_Element;

class Stage_Select_Mgr : public Menu_Manager, public Tile_Grid {
 public:
  static inline Stage_Select_Mgr* instance = nullptr;
  static Stage_Select_Mgr* Ins() { return instance; }

  std::vector<Stage_Element*> element_list;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void On_Destroy() override;

  void Do_Show() override;
  void Do_Close() override;
  void Init();
  // Keeps where the list stands in the progress record; the main menu saves it on its schedule.
  void Record_Stage_Pos();

 private:
  void Add_Element(const std::string& stage_id);

  Button* close_btn = nullptr;
};
