/*
 * Filters one sample at a time from the last two inputs and outputs; until Set_Cutoff runs, the
 * starting coefficients pass the signal through unchanged.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

void Biquad::Set_Cutoff(double hz) {
  const double f = std::clamp(hz, 10.0, Synth::SAMPLE_RATE * 0.45);
  const double w = 2.0 * Synth::PI * f / Synth::SAMPLE_RATE;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q_);
  const double a0 = 1.0 + alpha;
  switch (type_) {
    case Type::Lowpass:
      b0_ = (1.0 - cw) / 2.0;
      b1_ = 1.0 - cw;
      b2_ = b0_;
      break;
    case Type::Highpass:
      b0_ = (1.0 + cw) / 2.0;
      b1_ = -(1.0 + cw);
      b2_ = b0_;
      break;
    case Type::Bandpass:
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  // Dividing by a0 here saves Process a division per sample. The sample history stays untouched,
  // so the cut-off can move in mid-signal.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}
