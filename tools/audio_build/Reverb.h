#pragma once
// A small room: parallel damped comb filters into all-pass diffusers, added to the dry sound.
// "room" sets how long it rings, "damp" how dull the tail gets, "mix" how much is heard.

#include <vector>

#include "Synth.h"

class Reverb {
 public:
  static Reverb Parse(const Synth::Json& value);
  // `spread` offsets the delay lines so a second channel rings differently from the first.
  void Process(std::vector<float>& signal, int spread) const;

 private:
  double room_ = 0.8;
  double damp_ = 0.4;
  double mix_ = 0.2;
};
