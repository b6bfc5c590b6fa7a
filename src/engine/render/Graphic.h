#pragma once
// Base of every component that draws: a tint colour (alpha included) that tweens and animation clips
// fade and recolour, and an optional sprite that clips can swap by name. World graphics (sprites,
// particles) are drawn by the cameras; graphics inside a canvas by their canvas, in tree order.

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Draw_Context;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // A second tint that widgets own (a pressed or disabled button), so they never fight with game
  // code and tweens over `color`.
  Color state_tint = Color::White();
  // Whether a pointer over it is caught (interface graphics only).
  bool raycast_target = false;

  float alpha() const { return color.a; }
  void Set_Alpha(float a) { color.a = a; }
  Color Draw_Color() const { return color * state_tint; }
  // Swaps the picture by sprite name; false when this graphic has no sprite or the name is unknown.
  virtual bool Set_Sprite_By_Name(const std::string& sprite_name) { return false; }
  // Emits this graphic's triangles. Called only while it is enabled on an active node.
  virtual void Draw(Draw_Context& context) {}
};
