/*
 * Answers clip and hit questions from the node's Rect_Transform.
 */
#include "engine/ui/Rect_Mask.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Rect_Mask)

void Rect_Mask::Corners(Vec2 out[4]) const {
  if (Rect_Transform* rt = Rect_Transform::Of(node())) {
    rt->World_Corners(out);
    return;
  }
  // With no rectangle the corners collapse to one point, in line with Contains, which then accepts
  // none.
  for (int i = 0; i < 4; ++i) out[i] = node()->World_Position().xy();
}

bool Rect_Mask::Contains(const Vec2& canvas_point) const {
  Rect_Transform* rt = Rect_Transform::Of(node());
  return rt && rt->Contains_World_Point(canvas_point);
}
