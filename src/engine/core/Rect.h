/*
 * Stores a rectangle as corner and size and derives the edges and center on each call, so the two
 * setters only have to keep the four fields right.
 */
#pragma once
// Axis-aligned rectangle: x, y is the lower-left corner (y up), then width and height.

#include "engine/core/Vec2.h"

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect From_Center(const Vec2& c, const Vec2& size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
  }

  constexpr float x_min() const { return x; }
  constexpr float y_min() const { return y; }
  constexpr float x_max() const { return x + width; }
  constexpr float y_max() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  void Set_Center(const Vec2& c) {
    x = c.x - width / 2;
    y = c.y - height / 2;
  }
  void Set_Size(const Vec2& s) {
    // The center is read before the size changes, so the rectangle resizes around it: 10 by 10 at
    // (0, 0) set to 4 by 4 lands at (3, 3).
    const Vec2 c = center();
    width = s.x;
    height = s.y;
    Set_Center(c);
  }
  // All four edges count as inside, so rectangles sharing an edge both contain its points.
  constexpr bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};
