/*
 * Filters a signal in place: each sample feeds the eight combs side by side, their sum passes
 * through the four all-passes in series, and the result is mixed back over the dry sample. The
 * delay lines are local to Process, so each call starts from silence and the object's settings
 * stay unchanged.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

namespace {
// Delay lengths in samples at 44.1 kHz, mutually unrelated so the echoes do not line up.
constexpr int COMBS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASSES[] = {556, 441, 341, 225};
}  // namespace

Reverb Reverb::Parse(const Synth::Json& value) {
  Reverb reverb;
  // The cap keeps the comb feedback below 1, so the echoes die away instead of building up.
  reverb.room_ = std::clamp(Synth::Number(value, "room", reverb.room_), 0.0, 0.98);
  reverb.damp_ = std::clamp(Synth::Number(value, "damp", reverb.damp_), 0.0, 1.0);
  reverb.mix_ = std::clamp(Synth::Number(value, "mix", reverb.mix_), 0.0, 1.0);
  return reverb;
}

// The signal keeps its length, so ringing past its end is cut off. `spread` must stay above -225
// or the shortest line would be empty.
void Reverb::Process(std::vector<float>& signal, int spread) const {
  struct Comb {
    std::vector<double> line;
    size_t at = 0;
    double low = 0.0;
  };
  struct Allpass {
    std::vector<double> line;
    size_t at = 0;
  };
  std::vector<Comb> combs;
  for (int length : COMBS) combs.push_back({std::vector<double>(static_cast<size_t>(length + spread), 0.0)});
  std::vector<Allpass> allpasses;
  for (int length : ALLPASSES) allpasses.push_back({std::vector<double>(static_cast<size_t>(length + spread), 0.0)});

  for (float& sample : signal) {
    const double input = sample * 0.015;
    double wet = 0.0;
    for (Comb& c : combs) {
      const double out = c.line[c.at];
      c.low = out * (1.0 - damp_) + c.low * damp_;
      c.line[c.at] = input + c.low * room_;
      c.at = (c.at + 1) % c.line.size();
      wet += out;
    }
    for (Allpass& a : allpasses) {
      const double delayed = a.line[a.at];
      const double out = delayed - wet;
      a.line[a.at] = wet + delayed * 0.5;
      a.at = (a.at + 1) % a.line.size();
      wet = out;
    }
    // At the default mix of 0.2 the dry part is scaled by 0.9 and the wet part by 0.6.
    sample = static_cast<float>(sample * (1.0 - mix_ * 0.5) + wet * mix_ * 3.0);
  }
}
