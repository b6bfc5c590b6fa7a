#pragma once
// Gives the button on its node a click sound: the named sound effect plays on every click.

#include <string>

#include "engine/scene/Component.h"

class Btn_SE : public Component {
 public:
  std::string SE_key = "SE_Btn";

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Play_SE();
};
