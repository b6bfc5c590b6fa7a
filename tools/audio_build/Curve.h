#pragma once
// A value over time: a plain number, or breakpoints [[seconds, value], ...] joined by straight
// lines (or, for pitches and cut-offs, by even ratios). Before the first point and after the last
// the end values hold.

#include <utility>
#include <vector>

#include "Synth.h"

class Curve {
 public:
  Curve() = default;
  explicit Curve(double value) : points_{{0.0, value}} {}
  // `geometric` joins points by ratios, which is how pitch and cut-off sweeps sound even.
  static Curve Parse(const Synth::Json& value, const char* what, bool geometric);

  double At(double t) const;
  bool Is_Constant() const { return points_.size() <= 1; }
  bool Empty() const { return points_.empty(); }
  double End_Time() const { return points_.empty() ? 0.0 : points_.back().first; }

 private:
  std::vector<std::pair<double, double>> points_;
  bool geometric_ = false;
};
