#pragma once
// Base of every component that draws: a tint colour (alpha included) that tweens and animation clips
// fade and recolour, and an optional sprite that clips can swap by name.

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Graphic : public Component {
 public:
  Color color = Color::White();

  float alpha() const { return color.a; }
  void Set_Alpha(float a) { color.a = a; }
  // Swaps the picture by sprite name; false when this graphic has no sprite or the name is unknown.
  virtual bool Set_Sprite_By_Name(const std::string& sprite_name) { return false; }
};
