#pragma once
// A piece: a tempo, named instruments (layers that take their pitch from notes) and tracks of
// patterns. A loop is rendered over two rounds and the second is kept, so the ringing of the last
// notes and the room's tail already sound under the first bars: the loop's end flows into its start.
// A piece with a "tail" (seconds) is a once phrase instead: one round, then the tail to ring out.

#include <map>
#include <string>
#include <vector>

#include "Echo.h"
#include "Layer.h"
#include "Note_Parser.h"
#include "Reverb.h"

class Music {
 public:
  static Music Parse(const Synth::Json& value);

  double Period() const { return beats_ * beat_seconds_; }
  bool Is_Loop() const { return tail_ <= 0.0; }
  // One round of the loop (or the phrase and its tail), both channels.
  void Render(std::vector<float>& left, std::vector<float>& right) const;

 private:
  struct Instrument {
    std::vector<Layer> layers;
    double gate = 0.9;  // part of the written length a note holds before its release
  };
  struct Track {
    std::string instrument;
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right
    int transpose = 0;
    std::vector<Note_Parser::Note> notes;
    std::vector<Echo> echoes;
  };
  // Beats to seconds, with off-beat eighths pushed late by the swing.
  double Beat_Time(double beat) const;

  double beat_seconds_ = 0.5;
  double beats_ = 0.0;
  double swing_ = 0.0;
  double tail_ = 0.0;
  std::map<std::string, Instrument> instruments_;
  std::vector<Track> tracks_;
  std::vector<Reverb> reverbs_;
  std::vector<Echo> echoes_;
};
