/*
 * Finds the circle colliders that meet a given world circle by scanning a shared list, which each
 * collider joins in its constructor and leaves in its destructor, so the list stays in creation
 * order.
 */
#include "engine/scene/Circle_Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Circle_Collider)

std::vector<Circle_Collider*>& Circle_Collider::All() {
  static std::vector<Circle_Collider*> all;
  return all;
}

Circle_Collider::Circle_Collider() { All().push_back(this); }

Circle_Collider::~Circle_Collider() {
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Circle_Collider::Load_Fields(Layout_Reader& reader) {
  radius = reader.Float("radius", radius);
  offset = reader.Vec2_Value("offset", offset);
}

Vec2 Circle_Collider::World_Center() const { return node()->Transform_Point(offset); }

float Circle_Collider::World_Radius() const {
  // The larger axis decides, so the shape stays a circle under uneven or mirrored scale: radius
  // 0.5 at scale (2, -3) gives 1.5.
  const Vec2 s = node()->Lossy_Scale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

std::vector<Circle_Collider*> Circle_Collider::Overlap_Circle(const Vec2& center, float query_radius) {
  std::vector<Circle_Collider*> hits;
  for (Circle_Collider* c : All()) {
    if (!c->Is_Active_And_Enabled()) continue;
    const float r = c->World_Radius() + query_radius;
    // Comparing squares avoids a square root; circles that just touch count as hits.
    if ((c->World_Center() - center).Sqr_Length() <= r * r) hits.push_back(c);
  }
  return hits;
}
