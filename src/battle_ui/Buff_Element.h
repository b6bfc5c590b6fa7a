#pragma once
// One icon of the HUD's row of running timed item effects: which item, and how much of its effect
// time has passed. Made by Game_UI_Root::Get_Buff_Element, destroyed by the item when it ends.

#include "battle/Buff_Icon.h"
#include "engine/scene/Component.h"

class Image;

class Buff_Element : public Component, public Buff_Icon {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Image* cover_img = nullptr;  // elapsed share of the effect
  Skill* skill = nullptr;

  void Load_Fields(Layout_Reader& reader) override;

  void Set_Skill(Skill* s) override;
  void Do_Update() override;
  // Destroys the icon's node.
  void Remove() override;
};
