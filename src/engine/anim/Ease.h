#pragma once
// Easing curves for tweens and clips: maps linear progress 0..1 to eased progress, with exact ends.
// Names in data are "Linear", "In_Quad", "Out_Bounce", "In_Out_Sine" ...; case and underscores are
// ignored when looking one up, so "OutBounce" and "out_bounce" name the same curve.

#include <cstdint>
#include <optional>
#include <string_view>

class Ease {
 public:
  enum Type : uint8_t {
    Linear,
    In_Quad,
    Out_Quad,
    In_Out_Quad,
    In_Cubic,
    Out_Cubic,
    In_Out_Cubic,
    In_Quart,
    Out_Quart,
    In_Out_Quart,
    In_Quint,
    Out_Quint,
    In_Out_Quint,
    In_Sine,
    Out_Sine,
    In_Out_Sine,
    In_Expo,
    Out_Expo,
    In_Out_Expo,
    In_Circ,
    Out_Circ,
    In_Out_Circ,
    In_Back,
    Out_Back,
    In_Out_Back,
    In_Elastic,
    Out_Elastic,
    In_Out_Elastic,
    In_Bounce,
    Out_Bounce,
    In_Out_Bounce,
  };
  static constexpr int32_t type_count = In_Out_Bounce + 1;
  // What a tween uses when nobody chose a curve.
  static constexpr Type default_type = Out_Quad;

  // t is clamped to 0..1; Evaluate(e, 0) is 0 and Evaluate(e, 1) is 1 for every curve.
  static float Evaluate(Type type, float t);
  static std::optional<Type> From_Name(std::string_view name);
  static const char* Name(Type type);
};
