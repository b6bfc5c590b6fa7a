#pragma once
// One choice of the endless reinforcement panel: an equipped item that has spent uses, and how many
// a refill would give back. Tapping it refills that item and lets the battle go on.

#include "engine/scene/Component.h"

class Image;
class Skill;
class Text;

class Reinforce_Element : public Component {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* amount_txt = nullptr;
  Skill* skill = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void Set_Skill(Skill* s);
  void Click();
};
