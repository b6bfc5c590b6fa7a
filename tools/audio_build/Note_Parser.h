#pragma once
// Reads a line of music written as tokens: a pitch ("C4", "F#3", "Bb5"), a chord ("C4+E4+G4"),
// a rest ("r") or a hit ("x", for drums), each with an optional length in beats (":0.5", ":1/3")
// and loudness ("@0.7"). A length carries over to the following tokens. "|" marks bar lines,
// which are checked against the bar length so a miscounted bar is caught.

#include <string>
#include <vector>

class Note_Parser {
 public:
  struct Note {
    double start = 0.0;  // beats
    double beats = 1.0;
    std::vector<int> pitches;  // MIDI numbers; a hit is A4
    double velocity = 1.0;
  };
  struct Line {
    std::vector<Note> notes;
    double beats = 0.0;
  };
  // Throws Synth::Definition_Error naming the token or bar at fault.
  static Line Parse(const std::string& text, double beats_per_bar);
  static int Pitch(const std::string& name);
};
