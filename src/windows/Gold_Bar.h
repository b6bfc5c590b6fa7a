#pragma once
// The gold counter: shows the player's gold, refreshed every frame so it follows every change at once.

#include "engine/scene/Component.h"

class Text;

class Gold_Bar : public Component {
 public:
  Text* gold_txt = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Start() override;
  void Update() override;
};
