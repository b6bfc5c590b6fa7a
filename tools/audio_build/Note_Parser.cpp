/*
 * Turns note text into timed notes, working token by token. Parse keeps a running beat count that
 * gives each note its start, strips loudness and length from the token, and hands the remaining
 * names to Pitch. Rests move the count without leaving a note, and bar lines compare it with the
 * expected bar length.
 */
#include "Note_Parser.h"

#include <cmath>
#include <sstream>

#include "Synth.h"

namespace {
// Accepts "0.5" as well as fractions such as "1/3", and serves loudness too, so "@1/2" works. The
// whole token is passed along only for the error message.
double Parse_Length(const std::string& text, const std::string& token) {
  try {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return std::stod(text);
    return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
  } catch (const std::exception&) { throw Synth::Definition_Error("bad length in note \"" + token + "\""); }
}
}  // namespace

int Note_Parser::Pitch(const std::string& name) {
  static const int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw Synth::Definition_Error("bad pitch \"" + name + "\"");
  // The table is indexed by letter from A, but octaves begin at C. C4 gives 12 * 5 + 0 = 60, and
  // Bb5 gives 12 * 6 + 10 = 82.
  int semitone = STEPS[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') ++semitone, ++at;
  else if (name[at] == 'b') --semitone, ++at;
  try {
    size_t used = 0;
    const int octave = std::stoi(name.substr(at), &used);
    // Stoi stops quietly at the first character that is not a digit, so leftovers such as in "C4x"
    // have to be caught here.
    if (at + used != name.size()) throw Synth::Definition_Error("bad pitch \"" + name + "\"");
    return 12 * (octave + 1) + semitone;
  } catch (const std::logic_error&) { throw Synth::Definition_Error("bad pitch \"" + name + "\""); }
}

Note_Parser::Line Note_Parser::Parse(const std::string& text, double beats_per_bar) {
  Line line;
  std::istringstream in(text);
  std::string token;
  // Declared outside the loop so that a length carries over; velocity is set back to 1 for each
  // token.
  double length = 1.0;
  double bar_start = 0.0;
  int bar = 1;
  auto check_bar = [&]() {
    if (std::fabs(line.beats - bar_start - beats_per_bar) > 1e-6) {
      std::ostringstream why;
      why << "bar " << bar << " of \"" << text.substr(0, 40) << "...\" holds " << (line.beats - bar_start)
          << " beats, not " << beats_per_bar;
      throw Synth::Definition_Error(why.str());
    }
    bar_start = line.beats;
    ++bar;
  };
  while (in >> token) {
    if (token == "|") {
      check_bar();
      continue;
    }
    std::string body = token;
    double velocity = 1.0;
    if (const size_t at = body.find('@'); at != std::string::npos) {
      velocity = Parse_Length(body.substr(at + 1), token);
      body = body.substr(0, at);
    }
    if (const size_t colon = body.find(':'); colon != std::string::npos) {
      length = Parse_Length(body.substr(colon + 1), token);
      if (length <= 0.0) throw Synth::Definition_Error("note \"" + token + "\" has no length");
      body = body.substr(0, colon);
    }
    Note note;
    note.start = line.beats;
    note.beats = length;
    note.velocity = velocity;
    if (body == "x") {
      note.pitches.push_back(69);
    } else if (body != "r") {
      size_t from = 0;
      // The <= lets a trailing plus, as in "C4+", reach Pitch with an empty name and be refused.
      while (from <= body.size()) {
        const size_t plus = body.find('+', from);
        note.pitches.push_back(Pitch(body.substr(from, plus == std::string::npos ? std::string::npos : plus - from)));
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    if (!note.pitches.empty()) line.notes.push_back(note);
    line.beats += length;
  }
  // The closing bar line is optional: beats left after the last one are checked as a full bar, and
  // nothing is checked if the line ended on "|".
  if (line.beats > bar_start + 1e-6) check_bar();
  return line;
}
