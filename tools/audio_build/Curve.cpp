/*
 * Turns a JSON number or point list into time-ordered breakpoints and reads values between them.
 * At relies on the order and, for geometric curves, on the positive values that Parse enforces.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>

Curve Curve::Parse(const Synth::Json& value, const char* what, bool geometric) {
  Curve curve;
  curve.geometric_ = geometric;
  if (value.is_number()) {
    curve.points_.emplace_back(0.0, value.get<double>());
  } else if (value.is_array() && !value.empty()) {
    for (const auto& point : value) {
      if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
        throw Synth::Definition_Error(std::string("\"") + what + "\" points must be [seconds, value]");
      const double t = point[0].get<double>();
      // Equal times pass: between the end points they make a jump, and the later entry holds from
      // that moment.
      if (!curve.points_.empty() && t < curve.points_.back().first)
        throw Synth::Definition_Error(std::string("\"") + what + "\" points must be in time order");
      curve.points_.emplace_back(t, point[1].get<double>());
    }
  } else {
    throw Synth::Definition_Error(std::string("\"") + what + "\" must be a number or a list of [seconds, value]");
  }
  // Joining by ratio divides by the earlier value, so zero and negative values are refused.
  if (geometric)
    for (const auto& [t, v] : curve.points_)
      if (v <= 0.0) throw Synth::Definition_Error(std::string("\"") + what + "\" values must be above 0");
  return curve;
}

double Curve::At(double t) const {
  if (points_.empty()) return 0.0;
  if (t <= points_.front().first) return points_.front().second;
  if (t >= points_.back().first) return points_.back().second;
  const auto next = std::upper_bound(points_.begin(), points_.end(), t,
                                     [](double time, const auto& point) { return time < point.first; });
  const auto& [t1, v1] = *next;
  const auto& [t0, v0] = *(next - 1);
  const double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
  // Halfway from 100 to 400, the geometric curve gives 100 * 4^0.5 = 200 and the straight one 250.
  return geometric_ ? v0 * std::pow(v1 / v0, x) : v0 + (v1 - v0) * x;
}
