#pragma once
// A 2D affine transform (rotation, scale, translation) carrying depth along, used for world transforms.

#include "engine/core/Vec2.h"

struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float z = 0;  // depth, summed through the parents

  static Affine From_TRS(const Vec2& translation, float degrees, const Vec2& scale, float depth);
  Affine operator*(const Affine& o) const;  // this applied after o
  Vec2 Apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 Apply_Vector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const;
  float Rotation_Degrees() const;
  Vec2 Scale() const;
};
