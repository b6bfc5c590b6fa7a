#pragma once
// A sprite in the world: drawn by the cameras that see its node's layer, farther (larger world z)
// first, with horizontal and vertical flip, tint and an ordinary or additive blend.

#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class Sprite_Renderer : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  bool flip_x = false;
  bool flip_y = false;
  Blend blend = Blend::Alpha;

  // nullptr clears the picture. By name: false (and no change) when the name is unknown.
  void Set_Sprite(const Sprite* s) { sprite = s; }
  bool Set_Sprite_By_Name(const std::string& sprite_name) override;
  void Load_Fields(Layout_Reader& reader) override;
  void Draw(Draw_Context& context) override;
};
