#pragma once
// The endless mode's reinforcement panel: after every fifth wave it offers the equipped items that
// spent uses, and the player refills exactly one of them.

#include <vector>

#include "engine/scene/Component.h"

class Reinforce_Element;

class Reinforce_Mgr : public Component {
 public:
  std::vector<Reinforce_Element*> ele_list;  // element k stands for battle slot k + 1

  void Load_Fields(Layout_Reader& reader) override;
  void Do_Show();
};
