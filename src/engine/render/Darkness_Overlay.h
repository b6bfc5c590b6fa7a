#pragma once
// The darkness over the world: while its node is active, the canvas is covered in its colour (black at
// alpha 0.98 by default) except where the darkness-mask cameras see light. The layer the game
// names to be above the darkness (Camera::Darkness_Layers) and the interface are drawn above it.

#include "engine/render/Graphic.h"

class Darkness_Overlay : public Graphic {
 public:
  Darkness_Overlay() { color = Color(0, 0, 0, 0.98f); }
  void Load_Fields(Layout_Reader& reader) override;
};
