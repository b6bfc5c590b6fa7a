#pragma once
// A feedback delay with a dulling filter in its loop: each repeat quieter and softer.

#include <vector>

#include "Synth.h"

class Echo {
 public:
  // "time" is in seconds, or in beats when `beat_seconds` is given and the member is "beats".
  static Echo Parse(const Synth::Json& value, double beat_seconds);
  void Process(std::vector<float>& signal) const;

 private:
  double time_ = 0.25;
  double feedback_ = 0.35;
  double mix_ = 0.25;
  double tone_ = 0.5;  // one-pole low-pass factor in the loop, 0 keeps it bright
};
