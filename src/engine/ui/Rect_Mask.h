#pragma once
// Clips the drawing of everything below its node to the node's rectangle (axis-aligned on screen),
// and keeps pointers outside it from reaching what lies below: the viewport of a scroll view.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Rect_Mask : public Component {
 public:
  void Corners(Vec2 out[4]) const;
  bool Contains(const Vec2& canvas_point) const;
};
