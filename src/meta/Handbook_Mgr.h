#pragma once
// The handbook window: a three-column grid of every mosquito kind, known ones with icon and name,
// and a detail pop-up that pages through the known kinds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Instance_Slot.h"
#include "windows/Menu_Manager.h"
#include "windows/Tile_Grid.h"

namespace Rule {
class Monster_Data;
}
class Button;
class Handbook_Element;
class Handbook_Pop;
class Node;

class Handbook_Mgr : public Menu_Manager, public Tile_Grid, public Instance_Slot<Handbook_Mgr> {
 public:
  Node* pop_cover = nullptr;
  Handbook_Pop* pop_mgr = nullptr;
  int32_t show_id = 0;
  std::map<std::string, Handbook_Element*> ele_list;
  std::vector<const Rule::Monster_Data*> list;

  void Do_Show() override;
  // A detail left open would greet the next visit; leaving the window closes it too.
  void Do_Close() override;
  void Refresh();
  void Show_Detail(const Rule::Monster_Data& md, int32_t id);
  void Close_Pop();
  bool Close_Top_Pop() override;
  void Turn_Left();
  void Turn_Right();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void On_Destroy() override;

 private:
  void Build_Tiles() override;
  // Steps `step` through the list, wrapping, to the next known kind and shows it.
  void Turn(int32_t step);

  Button* close_btn = nullptr;
  Button* cover_btn = nullptr;  // optional: a tap on the dimming closes the pop-up
};
