/*
 * Extends Vec2 with a z component and the same componentwise style of arithmetic; xy() drops z
 * again.
 */
#pragma once
// 3D vector: canvas position plus depth (z), or Euler angles in degrees, or a scale.

#include "engine/core/Vec2.h"

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can stand where a Vec3 is expected, with z 0: adding one leaves z
  // unchanged.
  constexpr Vec3(const Vec2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }
  // Blends plain numbers, also for angles: halfway from 350 to 10 is 180, not 0.
  static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};
