/*
 * Turns one layer's description into samples and adds them to a buffer that may already hold other
 * sounds. Parse checks and stores the settings; Render works out the start, pitch scale, gain and
 * seed of each repeat, and Render_One produces the sound sample by sample. There, pitch is settled
 * first because the oscillator, FM and pitch-relative filters depend on it; then come filters,
 * tremolo, drive and last the envelope with the gain. Phases, filter memory and noise state are
 * local to Render_One, so the layer itself stays unchanged and overlapping notes do not disturb
 * each other.
 */
#include "Layer.h"

#include <algorithm>
#include <cmath>

namespace {
using Synth::Json;

// Rounds the corners of a hard waveform step so saws and squares do not alias into a hiss.
double Poly_Blep(double t, double dt) {
  // Here t is the phase in [0, 1) and dt its step per sample. Just after the wrap the correction
  // climbs from -1 to 0, just before it from 0 to +1. A saw subtracts it, so both sides of its
  // jump meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

Biquad::Type Filter_Type(const std::string& name) {
  if (name == "lowpass") return Biquad::Type::Lowpass;
  if (name == "highpass") return Biquad::Type::Highpass;
  if (name == "bandpass") return Biquad::Type::Bandpass;
  throw Synth::Definition_Error("unknown filter type \"" + name + "\"");
}

// Moving cut-offs are recomputed this often; finer steps cost time and sound the same.
constexpr int32_t FILTER_STEP = 16;
}  // namespace

// Members left out keep values that switch their feature off: an empty freq_ hands pitch to the
// note, and zero depths, ratio or drive skip their steps in Render_One. The defaults given here
// apply once the member's object is present.
Layer Layer::Parse(const Json& value) {
  Synth::Check_Members(
      value, {"about", "wave",    "color",  "start", "length", "gain",   "gain_db", "freq",  "ratio", "harmonics",
              "width", "vibrato", "wobble", "fm",    "unison", "filter", "tremolo", "drive", "env",   "repeat"},
      "a layer");
  Layer layer;
  const std::string wave = Synth::Text(value, "wave", "sine");
  if (wave == "sine") layer.wave_ = Wave::Sine;
  else if (wave == "triangle") layer.wave_ = Wave::Triangle;
  else if (wave == "saw") layer.wave_ = Wave::Saw;
  else if (wave == "square") layer.wave_ = Wave::Square;
  else if (wave == "noise") layer.wave_ = Wave::Noise;
  else throw Synth::Definition_Error("unknown wave \"" + wave + "\"");
  const std::string color = Synth::Text(value, "color", "white");
  if (color == "white") layer.noise_color_ = Noise_Source::Color::White;
  else if (color == "pink") layer.noise_color_ = Noise_Source::Color::Pink;
  else if (color == "brown") layer.noise_color_ = Noise_Source::Color::Brown;
  else throw Synth::Definition_Error("unknown noise colour \"" + color + "\"");

  layer.start_ = Synth::Number(value, "start", 0.0);
  layer.length_ = Synth::Number(value, "length", 0.0);
  layer.gain_ = Synth::Gain(value);
  if (value.contains("freq")) layer.freq_ = Curve::Parse(value["freq"], "freq", true);
  if (value.contains("ratio")) layer.ratio_ = Curve::Parse(value["ratio"], "ratio", true);
  if (value.contains("harmonics")) {
    if (!value["harmonics"].is_array()) throw Synth::Definition_Error("\"harmonics\" must be a list of levels");
    for (const auto& h : value["harmonics"]) layer.harmonics_.push_back(h.get<double>());
  }
  // The limits keep both halves of the pulse present; a width of 0 or 1 would be a constant level,
  // not a tone.
  layer.pulse_width_ = std::clamp(Synth::Number(value, "width", 0.5), 0.05, 0.95);
  if (value.contains("vibrato")) {
    const Json& v = value["vibrato"];
    layer.vibrato_rate_ = Synth::Number(v, "rate", 5.0);
    layer.vibrato_depth_ = Synth::Number(v, "depth", 0.2);
    layer.vibrato_delay_ = Synth::Number(v, "delay", 0.0);
  }
  if (value.contains("wobble")) {
    const Json& w = value["wobble"];
    layer.wobble_rate_ = Synth::Number(w, "rate", 1.0);
    layer.wobble_depth_ = Synth::Number(w, "depth", 0.2);
  }
  if (value.contains("fm")) {
    const Json& fm = value["fm"];
    layer.fm_ratio_ = Synth::Number(fm, "ratio", 2.0);
    if (fm.contains("index")) layer.fm_index_ = Curve::Parse(fm["index"], "fm index", false);
  }
  if (value.contains("unison")) {
    const Json& u = value["unison"];
    // At least one voice is needed, since Render_One divides by the voice count and by its square
    // root.
    layer.unison_ = std::clamp(static_cast<int32_t>(Synth::Number(u, "voices", 1)), 1, 9);
    layer.detune_cents_ = Synth::Number(u, "detune", 10.0);
  }
  if (value.contains("filter")) {
    const Json& f = value["filter"];
    // A single filter object is wrapped into a list, so one filter and a chain take the same path.
    // The chain runs in the order written.
    const Json list = f.is_array() ? f : Json::array({f});
    for (const auto& spec : list) {
      if (!spec.contains("cutoff")) throw Synth::Definition_Error("a filter needs a \"cutoff\"");
      // The values follow the field order of Filter_Spec. With "relative" set, a cutoff of 4 on a
      // 220 Hz tone means 880 Hz.
      layer.filters_.push_back({Filter_Type(Synth::Text(spec, "type", "lowpass")),
                                Curve::Parse(spec["cutoff"], "cutoff", true), Synth::Number(spec, "q", 0.707),
                                spec.value("relative", false)});
    }
  }
  if (value.contains("tremolo")) {
    layer.tremolo_rate_ = Synth::Number(value["tremolo"], "rate", 6.0);
    layer.tremolo_depth_ = std::clamp(Synth::Number(value["tremolo"], "depth", 0.5), 0.0, 1.0);
  }
  layer.drive_ = Synth::Number(value, "drive", 0.0);
  if (value.contains("env")) layer.env_ = Envelope::Parse(value["env"]);
  if (value.contains("repeat")) {
    const Json& r = value["repeat"];
    layer.repeat_count_ = std::max(1, static_cast<int32_t>(Synth::Number(r, "count", 1)));
    layer.repeat_every_ = Synth::Number(r, "every", 0.1);
    layer.repeat_ratio_ = Synth::Number(r, "ratio", 1.0);
    layer.repeat_gain_ = Synth::Number(r, "gain", 1.0);
  }
  return layer;
}

double Layer::End(double gate) const { return start_ + (repeat_count_ - 1) * repeat_every_ + env_.Length(Gate(gate)); }

void Layer::Render(std::vector<float>& out, int64_t at, double base_freq, double gate, double velocity,
                   uint64_t seed) const {
  // Effects pass a base_freq of 0, so their tone layers must bring their own pitch. Noise has no
  // pitch to miss.
  if (wave_ != Wave::Noise && freq_.Empty() && base_freq <= 0.0)
    throw Synth::Definition_Error("a tone layer needs a \"freq\" outside an instrument");
  for (int32_t k = 0; k < repeat_count_; ++k) {
    const int64_t start = at + std::llround((start_ + k * repeat_every_) * Synth::SAMPLE_RATE);
    // Pitch and gain change geometrically: a ratio of 1.5 plays repeats at 1, 1.5 and 2.25 times
    // the pitch. Adding k to the seed gives each repeat its own noise, still the same on every
    // run.
    Render_One(out, start, base_freq, gate, std::pow(repeat_ratio_, k), gain_ * velocity * std::pow(repeat_gain_, k),
               seed * 7919 + static_cast<uint64_t>(k));
  }
}

void Layer::Render_One(std::vector<float>& out, int64_t at, double base_freq, double note_gate, double pitch_scale,
                       double gain, uint64_t seed) const {
  const double gate = Gate(note_gate);
  // The count covers the release as well as the gate, rounded up so that the last part of a sample
  // is not lost.
  const auto count = static_cast<int64_t>(std::ceil(env_.Length(gate) * Synth::SAMPLE_RATE));
  Noise_Source noise(noise_color_, seed);
  std::vector<Biquad> filters;
  for (const auto& spec : filters_) filters.emplace_back(spec.type, spec.q);
  std::vector<double> phases(unison_);
  std::vector<double> detunes(unison_, 1.0);
  for (int32_t u = 0; u < unison_; ++u) {
    // Voices start evenly spread over the cycle, so they do not all peak together at the onset.
    // Detuning is centred on the pitch: three voices at 10 cents sit at -5, 0 and +5.
    phases[u] = unison_ > 1 ? static_cast<double>(u) / unison_ : 0.0;
    if (unison_ > 1)
      detunes[u] = std::pow(2.0, detune_cents_ * (static_cast<double>(u) / (unison_ - 1) - 0.5) / 1200.0);
  }
  // Detuned voices add up roughly by power, not amplitude, so the square root keeps loudness about
  // even as voices are added.
  const double unison_gain = 1.0 / std::sqrt(static_cast<double>(unison_));
  double fm_phase = 0.0;
  const double nyquist_guard = Synth::SAMPLE_RATE * 0.45;

  for (int64_t i = 0; i < count; ++i) {
    const int64_t index = at + i;
    // A sound may begin before the buffer or run past its end; only the part inside is written.
    if (index < 0) continue;
    if (index >= static_cast<int64_t>(out.size())) break;
    const double t = static_cast<double>(i) / Synth::SAMPLE_RATE;
    double freq = (freq_.Empty() ? base_freq : freq_.At(t)) * ratio_.At(t) * pitch_scale;
    double bend = 0.0;
    if (vibrato_depth_ != 0.0) {
      // Vibrato depth grows in a straight line from 0 at the onset to full at the delay time, so
      // the note starts steady.
      const double fade = vibrato_delay_ > 0.0 ? std::min(1.0, t / vibrato_delay_) : 1.0;
      bend += vibrato_depth_ * fade * std::sin(2.0 * Synth::PI * vibrato_rate_ * t);
    }
    if (wobble_depth_ != 0.0) {
      // Two unrelated slow sines: a drift that never sounds like a regular vibrato.
      bend += wobble_depth_ * (0.6 * std::sin(2.0 * Synth::PI * wobble_rate_ * t) +
                               0.4 * std::sin(2.0 * Synth::PI * wobble_rate_ * 2.37 * t + 1.3));
    }
    // Vibrato and wobble are summed in semitones before conversion, so a bend of 12 doubles the
    // frequency.
    if (bend != 0.0) freq *= std::pow(2.0, bend / 12.0);

    double sample = 0.0;
    if (wave_ == Wave::Noise) {
      sample = noise.Next();
    } else {
      double fm_offset = 0.0;
      if (fm_ratio_ > 0.0) {
        // The modulator's phase is accumulated, not computed from t, so it stays continuous while
        // the pitch moves. Its output is added in radians to the sine's argument; the other waves
        // do not use it.
        fm_phase += freq * fm_ratio_ / Synth::SAMPLE_RATE;
        fm_phase -= std::floor(fm_phase);
        fm_offset = fm_index_.At(t) * std::sin(2.0 * Synth::PI * fm_phase);
      }
      for (int32_t u = 0; u < unison_; ++u) {
        const double f = freq * detunes[u];
        // The cap of half a cycle per sample also keeps the two correction zones of Poly_Blep from
        // overlapping.
        const double dt = std::min(0.5, f / Synth::SAMPLE_RATE);
        double& p = phases[u];
        double v = 0.0;
        switch (wave_) {
          case Wave::Sine:
            if (harmonics_.empty()) {
              v = std::sin(2.0 * Synth::PI * p + fm_offset);
            } else {
              // Partials rise in frequency, so the loop can stop at the first one past the guard;
              // those above would fold back as false tones.
              for (size_t h = 0; h < harmonics_.size() && f * (h + 1) < nyquist_guard; ++h)
                v += harmonics_[h] * std::sin(2.0 * Synth::PI * p * (h + 1) + fm_offset);
            }
            break;
          // A triangle has no jump, only corners, so it needs no step correction.
          case Wave::Triangle: v = 4.0 * std::fabs(p - 0.5) - 1.0; break;
          case Wave::Saw: v = 2.0 * p - 1.0 - Poly_Blep(p, dt); break;
          case Wave::Square: {
            // The wave rises at phase 0 and falls at pulse_width_, so each edge gets its own
            // correction with opposite sign. Shifting the phase into q puts the falling edge at 0,
            // where Poly_Blep expects it.
            v = p < pulse_width_ ? 1.0 : -1.0;
            v += Poly_Blep(p, dt);
            double q = p + 1.0 - pulse_width_;
            q -= std::floor(q);
            v -= Poly_Blep(q, dt);
            break;
          }
          case Wave::Noise: break;
        }
        sample += v;
        p += dt;
        p -= std::floor(p);
      }
      sample *= unison_gain;
    }

    for (size_t f = 0; f < filters.size(); ++f) {
      const auto& spec = filters_[f];
      // A relative filter is refreshed even when its curve is constant, because vibrato or a sweep
      // can still move the pitch it follows.
      if (i == 0 || (!spec.cutoff.Is_Constant() && i % FILTER_STEP == 0) || (spec.relative && i % FILTER_STEP == 0))
        filters[f].Set_Cutoff(spec.cutoff.At(t) * (spec.relative ? freq : 1.0));
      sample = filters[f].Process(sample);
    }
    if (tremolo_depth_ > 0.0)
      sample *= 1.0 - tremolo_depth_ * (0.5 + 0.5 * std::sin(2.0 * Synth::PI * tremolo_rate_ * t - Synth::PI / 2));
    // Dividing by tanh(drive_) keeps an input of 1 at 1 while quieter parts are lifted: at drive
    // 2, 0.5 becomes about 0.79. Envelope and gain come afterwards, so they do not alter the
    // amount of distortion.
    if (drive_ > 0.0) sample = std::tanh(sample * drive_) / std::tanh(drive_);
    out[static_cast<size_t>(index)] += static_cast<float>(sample * env_.Level(t, gate) * gain);
  }
}
