#pragma once
// One sounding part of a definition: an oscillator or noise, shaped by pitch curves, vibrato,
// FM, filters, tremolo, drive and an envelope, optionally repeated (coin rattles, ticks).
// Effects place layers in time; instruments are layers that take their pitch from a note.

#include <cstdint>
#include <vector>

#include "Biquad.h"
#include "Curve.h"
#include "Envelope.h"
#include "Noise_Source.h"

class Layer {
 public:
  static Layer Parse(const Synth::Json& value);

  // Adds the layer into `out` from sample `at` on. `base_freq` is the note's pitch (a layer with
  // its own "freq" ignores it); `gate` is how long the note holds, unless the layer has a "length".
  void Render(std::vector<float>& out, int64_t at, double base_freq, double gate, double velocity, uint64_t seed) const;
  // Seconds from the layer's reference start to its last sound, repeats and release included.
  double End(double gate) const;

 private:
  enum class Wave { Sine, Triangle, Saw, Square, Noise };
  struct Filter_Spec {
    Biquad::Type type;
    Curve cutoff;
    double q;
    bool relative;  // cut-off values are multiples of the sounding pitch
  };
  void Render_One(std::vector<float>& out, int64_t at, double base_freq, double gate, double pitch_scale, double gain,
                  uint64_t seed) const;
  double Gate(double note_gate) const { return length_ > 0.0 ? length_ : note_gate; }

  Wave wave_ = Wave::Sine;
  Noise_Source::Color noise_color_ = Noise_Source::Color::White;
  double start_ = 0.0;
  double length_ = 0.0;
  double gain_ = 1.0;
  Curve freq_;                     // absolute pitch in Hz, when set
  Curve ratio_{1.0};               // multiplies the pitch over time: sweeps, drops, slides
  std::vector<double> harmonics_;  // sine partial levels 1, 2, 3 ...
  double pulse_width_ = 0.5;
  double vibrato_rate_ = 0.0, vibrato_depth_ = 0.0, vibrato_delay_ = 0.0;  // depth in semitones
  double wobble_rate_ = 0.0, wobble_depth_ = 0.0;
  double fm_ratio_ = 0.0;
  Curve fm_index_{0.0};
  int32_t unison_ = 1;
  double detune_cents_ = 0.0;
  std::vector<Filter_Spec> filters_;
  double tremolo_rate_ = 0.0, tremolo_depth_ = 0.0;
  double drive_ = 0.0;
  Envelope env_;
  int32_t repeat_count_ = 1;
  double repeat_every_ = 0.0, repeat_ratio_ = 1.0, repeat_gain_ = 1.0;
};
