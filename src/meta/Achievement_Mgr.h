#pragma once
// The achievements window: three tabs (stages, mosquito kinds, items) over one scrolling list of
// reusable rows, the claimable rows first, with red dots on the tabs that have something to claim.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Instance_Slot.h"
#include "windows/Menu_Manager.h"
#include "windows/Tile_Grid.h"

class Achieve_Element;
class Button;
class Node;

class Achievement_Mgr : public Menu_Manager, public Tile_Grid, public Instance_Slot<Achievement_Mgr> {
 public:
  static constexpr int32_t ROW_COUNT = 51;

  std::vector<Node*> switch_tags;  // tab highlights: 0 stages, 1 kinds, 2 items
  std::vector<Node*> stage_red_dot;
  std::vector<Node*> kill_red_dot;
  std::vector<Node*> item_red_dot;
  std::vector<Achieve_Element*> element_list;

  void Do_Show() override;
  void Show_Stage();
  void Show_Kill();
  void Show_Item();
  // Hides rows `id` to the end, puts the claimable rows first, fits the content and scrolls to the top.
  void Hide_Element(int32_t id);
  // Claimable rows move ahead of the others; both groups keep their order.
  void Re_Sort();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void On_Destroy() override;

 private:
  void Build_Tiles() override;
  void Select_Tab(int32_t tab);

  std::vector<Button*> tab_btns;  // stages, kinds, items
  Button* close_btn = nullptr;
};
