#pragma once
// The pop-up in which the player picks what an idle factory line makes: one row per known item, in
// item order, each with its base cycle and the stock held.

#include <cstdint>
#include <string>
#include <vector>

#include "meta/Shop_Pop.h"
#include "windows/Tile_Grid.h"

class Button;
class Produce_Select_Element;

class Produce_Select_Pop : public Shop_Pop, public Tile_Grid {
 public:
  std::vector<Produce_Select_Element*> ele_list;
  int32_t line_id = 0;

  using Shop_Pop::Do_Show;
  void Do_Show(int32_t id) override;
  void Do_Hide() override;
  void Refresh();

  // The items the factory lists, by rising priority: known or not, every real item of the stock.
  static std::vector<std::string> Listed_Items();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  void Build_Tiles() override;
  Button* close_btn = nullptr;
};
