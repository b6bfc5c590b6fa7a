/*
 * Computes a level from time and gate length, either by attack, hold, decay and release stages or
 * from a free curve that ignores the gate.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace {
// The smallest attack and release: anything shorter clicks.
constexpr double MIN_EDGE = 0.001;
// Falls fast, then settles: x 0.5 already gives 0.875.
double Ease_Out(double x) { return 1.0 - (1.0 - x) * (1.0 - x) * (1.0 - x); }
}  // namespace

Envelope Envelope::Parse(const Synth::Json& value) {
  Envelope env;
  if (value.is_null()) return env;
  if (value.is_array()) {
    env.use_points_ = true;
    env.points_ = Curve::Parse(value, "env", false);
    return env;
  }
  if (!value.is_object()) throw Synth::Definition_Error("\"env\" must be an object or a list of [seconds, level]");
  // The minimum edge also keeps the divisions by attack, decay and release away from zero.
  env.attack_ = std::max(MIN_EDGE, Synth::Number(value, "attack", env.attack_));
  env.hold_ = std::max(0.0, Synth::Number(value, "hold", env.hold_));
  env.decay_ = std::max(MIN_EDGE, Synth::Number(value, "decay", env.decay_));
  env.sustain_ = std::clamp(Synth::Number(value, "sustain", env.sustain_), 0.0, 1.0);
  env.release_ = std::max(MIN_EDGE, Synth::Number(value, "release", env.release_));
  return env;
}

double Envelope::Shape_Level(double t) const {
  if (t < attack_) return t / attack_;
  t -= attack_;
  if (t < hold_) return 1.0;
  t -= hold_;
  if (t < decay_) return 1.0 - (1.0 - sustain_) * Ease_Out(t / decay_);
  return sustain_;
}

double Envelope::Level(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (use_points_) return points_.At(t);
  if (t < gate) return Shape_Level(t);
  const double x = (t - gate) / release_;
  if (x >= 1.0) return 0.0;
  // Release starts from the level reached when the gate closed, even in mid-attack, so nothing
  // jumps. With attack 0.1 and gate 0.05 that level is 0.5, and halfway through release it is 0.5
  // * 0.125 = 0.0625.
  return Shape_Level(gate) * (1.0 - x) * (1.0 - x) * (1.0 - x);
}

double Envelope::Length(double gate) const { return use_points_ ? points_.End_Time() : gate + release_; }
