#pragma once
// A 2D circle collider on a node, and the overlap query over all active ones.

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Circle_Collider : public Component {
 public:
  float radius = 0.5f;  // in the node's local units; scaled by the node's world scale
  Vec2 offset;

  Circle_Collider();
  ~Circle_Collider() override;
  void Load_Fields(Layout_Reader& reader) override;

  Vec2 World_Center() const;
  float World_Radius() const;

  // Every active collider whose circle meets the given world circle, in creation order.
  static std::vector<Circle_Collider*> Overlap_Circle(const Vec2& center, float radius);

 private:
  static std::vector<Circle_Collider*>& All();
};
