/*
 * Supplies componentwise arithmetic, length and blending on two floats. The operators return new
 * values and the compound forms change the vector in place, with no checks for division by zero.
 */
#pragma once
// 2D vector in canvas units (y up).

#include <cmath>

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Multiplies component by component, as for a scale; Dot gives the scalar product.
  constexpr Vec2 operator*(const Vec2& o) const { return {x * o.x, y * o.y}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact float comparison, so values reached by different arithmetic may differ.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float Sqr_Length() const { return x * x + y * y; }
  Vec2 Normalized() const {
    const float len = Length();
    // Vectors no longer than 1e-5 give zero instead of a division by almost nothing; (3, 4) gives
    // (0.6, 0.8).
    return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(const Vec2& a, const Vec2& b) { return (a - b).Length(); }
  static constexpr float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped: from 0 to 10, 1.5 gives 15.
  static constexpr Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
