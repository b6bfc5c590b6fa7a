/*
 * Holds a colour as four floats, opaque white by default. Constructors and operators store results
 * as they come, so components may leave 0..1; the byte getters clamp them on the way out.
 */
#pragma once
// RGBA colour with components in 0..1.

#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // Components given as 0..255, the way artists write them.
  static constexpr Color From_255(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#rrggbb" or "#rrggbbaa" (the leading '#' optional); nullopt when malformed.
  static std::optional<Color> From_Hex(std::string_view hex);

  constexpr Color With_Alpha(float alpha) const { return {r, g, b, alpha}; }
  // Scales each component by its counterpart, alpha included, so multiplying by White() leaves a
  // colour as it was.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  // t is not clamped: going from 0.2 to 0.6, t = 1.5 extrapolates to 0.8.
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  uint8_t R8() const;
  uint8_t G8() const;
  uint8_t B8() const;
  uint8_t A8() const;
};
