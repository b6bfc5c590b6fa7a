/*
 * Mixes decaying repeats into a signal in place, using a circular buffer whose content is smoothed
 * each time round. The signal keeps its length, so repeats past its end are dropped.
 */
#include "Echo.h"

#include <algorithm>
#include <cmath>

Echo Echo::Parse(const Synth::Json& value, double beat_seconds) {
  Echo echo;
  // Beats win over time when the tempo is known: 0.5 beats of 0.5 seconds give 0.25 seconds.
  echo.time_ = value.contains("beats") && beat_seconds > 0.0 ? Synth::Number(value, "beats", 0.5) * beat_seconds
                                                             : Synth::Number(value, "time", echo.time_);
  if (echo.time_ <= 0.0) throw Synth::Definition_Error("echo time must be above 0");
  echo.feedback_ = std::clamp(Synth::Number(value, "feedback", echo.feedback_), 0.0, 0.95);
  echo.mix_ = std::clamp(Synth::Number(value, "mix", echo.mix_), 0.0, 1.0);
  echo.tone_ = std::clamp(Synth::Number(value, "tone", echo.tone_), 0.0, 0.99);
  return echo;
}

void Echo::Process(std::vector<float>& signal) const {
  // At least one sample long, so the modulo below never divides by zero.
  std::vector<double> line(static_cast<size_t>(std::max(1L, std::lround(time_ * Synth::SAMPLE_RATE))), 0.0);
  size_t at = 0;
  double low = 0.0;
  for (float& sample : signal) {
    const double delayed = line[at];
    low = delayed * (1.0 - tone_) + low * tone_;
    line[at] = sample + low * feedback_;
    at = (at + 1) % line.size();
    sample = static_cast<float>(sample + delayed * mix_);
  }
}
