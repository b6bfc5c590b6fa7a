#pragma once
// The stage map window: the tutorial and the 46 story stages in one scrolling column, built once per
// main menu and refreshed on every showing; the scroll position lives in the progress record.

#include <string>
#include <vector>

#include "windows/Menu_Manager.h"

class Button;
class Grid_Layout;
class Rect_Transform;
class Scroll_Tip;
class Stage_Element;

class Stage_Select_Mgr : public Menu_Manager {
 public:
  static inline Stage_Select_Mgr* instance = nullptr;
  static Stage_Select_Mgr* Ins() { return instance; }

  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;  // one column; its cell height and spacing size the content
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;   // template path of one entry
  std::vector<Stage_Element*> element_list;
  bool has_init = false;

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
