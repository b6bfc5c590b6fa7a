#pragma once
// The pop-up in which the player picks what an idle factory line makes: one row per known item, in
// item order, each with its base cycle and the stock held.

#include <cstdint>
#include <string>
#include <vector>

#include "meta/Shop_Pop.h"

class Button;
class Grid_Layout;
class Produce_Select_Element;
class Rect_Transform;
class Scroll_Tip;

class Produce_Select_Pop : public Shop_Pop {
 public:
  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;
  std::vector<Produce_Select_Element*> ele_list;
  bool has_init = false;
  int32_t line_id = 0;

  using Shop_Pop::Do_Show;
  void Do_Show(int32_t id) override;
  void Do_Hide() override;
  void Init();
  void Refresh();

  // The items the factory lists, by rising priority: known or not, every real item of the stock.
  static std::vector<std::string> Listed_Items();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* close_btn = nullptr;
};
