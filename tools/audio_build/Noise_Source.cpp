/*
 * Produces a repeatable stream of random samples and colours it by filtering. Each call to Next
 * draws one white sample, then passes it on or feeds it through running filter state, so the
 * samples must be taken in order.
 */
#include "Noise_Source.h"

Noise_Source::Noise_Source(Color color, uint64_t seed)
    : color_(color), state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  // Shifts and xors can never leave a state of 0, so the generator would be stuck there.
  if (state_ == 0) state_ = 1;
}

double Noise_Source::Next_White() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t bits = state_ * 0x2545F4914F6CDD1Dull;
  // The top 53 bits give 0 up to just under 2, and subtracting 1 centres that on 0.
  return static_cast<double>(bits >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double Noise_Source::Next() {
  const double white = Next_White();
  switch (color_) {
    case Color::White: return white;
    case Color::Pink: {
      // Paul Kellet's filter: a sum of one-pole low-passes spread over the octaves.
      b0_ = 0.99886 * b0_ + white * 0.0555179;
      b1_ = 0.99332 * b1_ + white * 0.0750759;
      b2_ = 0.96900 * b2_ + white * 0.1538520;
      b3_ = 0.86650 * b3_ + white * 0.3104856;
      b4_ = 0.55000 * b4_ + white * 0.5329522;
      b5_ = -0.7616 * b5_ - white * 0.0168980;
      const double pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + white * 0.5362;
      // Stored after the sum, so b6_ adds the previous white sample, not the current one.
      b6_ = white * 0.115926;
      return pink * 0.2;
    }
    // Dividing by 1.02 makes the running sum leak, which holds it within -1..1 before scaling.
    case Color::Brown: brown_ = (brown_ + 0.02 * white) / 1.02; return brown_ * 3.5;
  }
  return white;
}
