/*
 * Builds, combines and inverts 2D transforms, with a depth that is summed beside the matrix
 * instead of being multiplied in. From_TRS scales first, then rotates, then translates, and
 * Rotation_Degrees and Scale recover those parts from the matrix columns.
 */
#include "engine/scene/Affine.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
}

Affine Affine::From_TRS(const Vec2& translation, float degrees, const Vec2& scale, float depth) {
  const float rad = degrees * DEG_TO_RAD;
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  Affine m;
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = translation.x;
  m.ty = translation.y;
  m.z = depth;
  return m;
}

Affine Affine::operator*(const Affine& o) const {
  Affine m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.z = z + o.z;
  return m;
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  Affine m;
  // A transform scaled to zero cannot be inverted; the result then keeps identity axes and zero
  // depth and only undoes the translation.
  if (std::fabs(det) < 1e-12f) {
    m.tx = -tx;
    m.ty = -ty;
    return m;
  }
  const float inv = 1.0f / det;
  m.a = d * inv;
  m.b = -b * inv;
  m.c = -c * inv;
  m.d = a * inv;
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.z = -z;
  return m;
}

float Affine::Rotation_Degrees() const { return std::atan2(b, a) / DEG_TO_RAD; }

Vec2 Affine::Scale() const {
  const float sx = std::sqrt(a * a + b * b);
  const float det = a * d - b * c;
  // The signed determinant puts any mirroring on y: a scale of (-1, 1) reads back as (1, -1) with
  // half a turn of rotation.
  const float sy = sx > 0 ? det / sx : std::sqrt(c * c + d * d);
  return {sx, sy};
}
