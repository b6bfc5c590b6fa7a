/*
 * Computes eased progress from a curve type and converts between types and their names. Evaluate
 * settles both ends first, so the formulas only see values strictly between 0 and 1; most in-out
 * curves are built from their in-curve by Mirrored. Back and elastic curves leave the 0..1 range
 * on the way, so callers must accept such results.
 */
#include "engine/anim/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace {
constexpr float pi = std::numbers::pi_v<float>;
constexpr float back_overshoot = 1.70158f;

// Four parabola pieces that meet at 1. Since n equals d squared, the first reaches 1 at t = 1/d;
// the later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1.
float Out_Bounce_Curve(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out curves mirror an in-curve: the first half runs it at double speed, the second half mirrored.
template <class In_Curve>
float Mirrored(float t, In_Curve in) {
  // For a square in-curve, 0.25 gives 0.125 and 0.75 gives 0.875. The halves join at 0.5 only if
  // the in-curve yields 1 at 1.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power_In(float t, int32_t power) {
  float r = t;
  for (int32_t i = 1; i < power; ++i) r *= t;
  return r;
}

// Indexed by the enum value, so the order must follow Type; a new curve needs its name at the same
// position.
const char* const names[Ease::type_count] = {
    "Linear",      "In_Quad",     "Out_Quad",      "In_Out_Quad", "In_Cubic",    "Out_Cubic",    "In_Out_Cubic",
    "In_Quart",    "Out_Quart",   "In_Out_Quart",  "In_Quint",    "Out_Quint",   "In_Out_Quint", "In_Sine",
    "Out_Sine",    "In_Out_Sine", "In_Expo",       "Out_Expo",    "In_Out_Expo", "In_Circ",      "Out_Circ",
    "In_Out_Circ", "In_Back",     "Out_Back",      "In_Out_Back", "In_Elastic",  "Out_Elastic",  "In_Out_Elastic",
    "In_Bounce",   "Out_Bounce",  "In_Out_Bounce",
};

bool Same_Name(std::string_view wanted, std::string_view name) {
  size_t i = 0;
  size_t j = 0;
  while (true) {
    while (i < wanted.size() && wanted[i] == '_') ++i;
    while (j < name.size() && name[j] == '_') ++j;
    // Underscores are already skipped on both sides here, so trailing ones do not spoil a match,
    // while a mere prefix such as "In" fails.
    if (i == wanted.size() || j == name.size()) return i == wanted.size() && j == name.size();
    // The casts matter because tolower is undefined for negative char values other than EOF.
    if (std::tolower(static_cast<unsigned char>(wanted[i])) != std::tolower(static_cast<unsigned char>(name[j])))
      return false;
    ++i;
    ++j;
  }
}
}  // namespace

float Ease::Evaluate(Type type, float t) {
  // The formulas alone would miss the ends: In_Expo at 0 would give 2 to the power -10, about
  // 0.001, instead of 0.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (type) {
    case Linear: return t;
    case In_Quad: return Power_In(t, 2);
    case Out_Quad: return 1.0f - Power_In(1.0f - t, 2);
    case In_Out_Quad: return Mirrored(t, [](float u) { return Power_In(u, 2); });
    case In_Cubic: return Power_In(t, 3);
    case Out_Cubic: return 1.0f - Power_In(1.0f - t, 3);
    case In_Out_Cubic: return Mirrored(t, [](float u) { return Power_In(u, 3); });
    case In_Quart: return Power_In(t, 4);
    case Out_Quart: return 1.0f - Power_In(1.0f - t, 4);
    case In_Out_Quart: return Mirrored(t, [](float u) { return Power_In(u, 4); });
    case In_Quint: return Power_In(t, 5);
    case Out_Quint: return 1.0f - Power_In(1.0f - t, 5);
    case In_Out_Quint: return Mirrored(t, [](float u) { return Power_In(u, 5); });
    case In_Sine: return 1.0f - std::cos(t * pi * 0.5f);
    case Out_Sine: return std::sin(t * pi * 0.5f);
    case In_Out_Sine: return 0.5f - 0.5f * std::cos(t * pi);
    case In_Expo: return std::exp2(10.0f * t - 10.0f);
    case Out_Expo: return 1.0f - std::exp2(-10.0f * t);
    case In_Out_Expo: return Mirrored(t, [](float u) { return u > 0.0f ? std::exp2(10.0f * u - 10.0f) : 0.0f; });
    case In_Circ: return 1.0f - std::sqrt(1.0f - t * t);
    case Out_Circ: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case In_Out_Circ: return Mirrored(t, [](float u) { return 1.0f - std::sqrt(1.0f - u * u); });
    case In_Back: return t * t * ((back_overshoot + 1.0f) * t - back_overshoot);
    case Out_Back: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((back_overshoot + 1.0f) * u + back_overshoot);
    }
    case In_Out_Back: {
      // The overshoot is scaled so each half dips as far as the single-sided curves.
      constexpr float s = back_overshoot * 1.525f;
      return Mirrored(t, [](float u) { return u * u * ((s + 1.0f) * u - s); });
    }
    case In_Elastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * pi / 3.0f));
    case Out_Elastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    // Not built with Mirrored, because its wave has a different period from In_Elastic. At t = 0.5
    // the wave is -1 and both branches give 0.5, so the halves join.
    case In_Out_Elastic: {
      const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * pi / 4.5f));
      return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * wave : 0.5f * std::exp2(10.0f - 20.0f * t) * wave + 1.0f;
    }
    // The out-curve run backwards and flipped, so the small bounces come first.
    case In_Bounce: return 1.0f - Out_Bounce_Curve(1.0f - t);
    case Out_Bounce: return Out_Bounce_Curve(t);
    case In_Out_Bounce: return Mirrored(t, [](float u) { return 1.0f - Out_Bounce_Curve(1.0f - u); });
  }
  // Reached only by a value outside the enumerators, which then behaves as Linear.
  return t;
}

// An empty or unknown name matches nothing and gives nullopt, leaving the choice of a fallback to
// the caller.
std::optional<Ease::Type> Ease::From_Name(std::string_view name) {
  for (int32_t i = 0; i < type_count; ++i)
    if (Same_Name(name, names[i])) return static_cast<Type>(i);
  return std::nullopt;
}

const char* Ease::Name(Type type) { return type < type_count ? names[type] : "Linear"; }
