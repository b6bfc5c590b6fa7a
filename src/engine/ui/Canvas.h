#pragma once
// Root of a screen-space interface tree, sized to the canvas. Draws its tree in order (parents
// before children, earlier siblings first), lays out grids, and clips to masks on the way.

#include "engine/render/Overlay_Root.h"

class Canvas : public Overlay_Root {
 public:
  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Draw_Overlay(Draw_Context& context) override;
};
