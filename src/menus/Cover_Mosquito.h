#pragma once
// The one decorative mosquito of the title screen: it flies the mosquito's way over the middle of the
// screen, coming close, turning away, hovering and coming again; it never lands, bites or takes hits.

#include <string>
#include <vector>

#include "battle/Mosquito.h"

class Cover_Mosquito : public Mosquito {
 public:
  // Animation key prefixes it chooses from ("_fly" is appended).
  static inline const std::vector<std::string> UI_ani_list = {"Normal_1", "Normal_2"};

  // Called by the title screen before its first frame.
  void Do_Add();
  // Called by the title screen every frame while the mosquito lives.
  void Do_Update() override;
  void Set_Target() override;
  void Do_Scale() override;
  void Do_Move() override;
  void Dispel() override;
};
