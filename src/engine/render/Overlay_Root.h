#pragma once
// Base of a screen-space tree (the interface canvas). Render_System draws every active one after the
// world and the darkness, by sort order and then in tree order, and does not draw its graphics as
// world objects.

#include "engine/scene/Component.h"

class Draw_Context;

class Overlay_Root : public Component {
 public:
  int sort_order = 0;
  // Draws the whole tree below this node; the context maps canvas units to pixels.
  virtual void Draw_Overlay(Draw_Context& context) = 0;
};
