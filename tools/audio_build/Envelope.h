#pragma once
// The loudness shape of one sounding layer or note: attack, hold, decay to a sustain level kept
// until the gate closes, then a release to silence; or free breakpoints [[seconds, level], ...].

#include "Curve.h"

class Envelope {
 public:
  static Envelope Parse(const Synth::Json& value);

  // Level at `t` seconds after the start of a sound whose gate is open for `gate` seconds.
  double Level(double t, double gate) const;
  // How long the sound lasts, release included.
  double Length(double gate) const;

 private:
  double Shape_Level(double t) const;

  bool use_points_ = false;
  Curve points_;
  double attack_ = 0.002;
  double hold_ = 0.0;
  double decay_ = 0.1;
  double sustain_ = 1.0;
  double release_ = 0.05;
};
