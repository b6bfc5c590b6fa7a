/*
 * Reads a piece and mixes it down to two channels. Parse turns each track's text into notes with
 * starts counted in beats from the beginning of the piece, and makes sure that the tracks are
 * equally long. Render converts beats to seconds, plays each note through its instrument's layers
 * into one mono voice per track, then applies the track's echo, pans the voice into the stereo mix
 * and runs the shared echo and reverb. Loops go through all this twice over, and the first round
 * is dropped only at the very end.
 */
#include "Music.h"

#include <cmath>
#include <sstream>

namespace {
using Synth::Json;

double Midi_Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Runs of spaces or line breaks count as one gap, and blank text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}
}  // namespace

// The order matters: tempo comes first because echoes may be timed in beats, and instruments come
// before tracks so that each track's instrument name can be checked.
Music Music::Parse(const Json& value) {
  Synth::Check_Members(
      value, {"about", "tempo", "swing", "beats_per_bar", "instruments", "tracks", "reverb", "echo", "tail"}, "music");
  Music music;
  const double tempo = Synth::Number(value, "tempo", 120.0);
  if (tempo <= 0.0) throw Synth::Definition_Error("\"tempo\" must be above 0");
  music.beat_seconds_ = 60.0 / tempo;
  music.swing_ = Synth::Number(value, "swing", 0.0);
  music.tail_ = Synth::Number(value, "tail", 0.0);
  const double bar_beats = Synth::Number(value, "beats_per_bar", 4.0);

  if (!value.contains("instruments") || !value["instruments"].is_object())
    throw Synth::Definition_Error("music needs an \"instruments\" object");
  for (const auto& [name, spec] : value["instruments"].items()) {
    Synth::Check_Members(spec, {"about", "gate", "layers"}, "an instrument");
    Instrument instrument;
    instrument.gate = Synth::Number(spec, "gate", instrument.gate);
    if (!spec.contains("layers") || !spec["layers"].is_array())
      throw Synth::Definition_Error("instrument \"" + name + "\" needs \"layers\"");
    for (const auto& layer : spec["layers"]) instrument.layers.push_back(Layer::Parse(layer));
    // Render looks instruments up with at(), which throws on an unknown name; the check made for
    // each track below means it finds them.
    music.instruments_[name] = std::move(instrument);
  }

  if (!value.contains("tracks") || !value["tracks"].is_array()) throw Synth::Definition_Error("music needs \"tracks\"");
  for (const auto& spec : value["tracks"]) {
    Synth::Check_Members(
        spec, {"about", "instrument", "gain", "gain_db", "pan", "transpose", "echo", "notes", "sequence", "patterns"},
        "a track");
    Track track;
    track.instrument = Synth::Text(spec, "instrument", "");
    if (!music.instruments_.count(track.instrument))
      throw Synth::Definition_Error("track names unknown instrument \"" + track.instrument + "\"");
    track.gain = Synth::Gain(spec);
    // Render turns pan into an angle between 0 and a quarter turn; values outside -1..1 would give
    // one side a negative gain.
    track.pan = std::clamp(Synth::Number(spec, "pan", 0.0), -1.0, 1.0);
    track.transpose = static_cast<int>(Synth::Number(spec, "transpose", 0));
    if (spec.contains("echo")) track.echoes.push_back(Echo::Parse(spec["echo"], music.beat_seconds_));

    std::vector<std::string> lines;
    // A track may have both members: "notes" then plays first and the patterns of "sequence"
    // follow. A pattern named twice is played twice.
    if (spec.contains("notes")) lines.push_back(Synth::Text(spec, "notes", ""));
    if (spec.contains("sequence")) {
      const Json& patterns = spec.value("patterns", Json::object());
      for (const std::string& name : Words(Synth::Text(spec, "sequence", ""))) {
        if (!patterns.contains(name)) throw Synth::Definition_Error("sequence names unknown pattern \"" + name + "\"");
        lines.push_back(patterns[name].get<std::string>());
      }
    }
    // Each line counts its notes from beat 0, so they are shifted by the beats of the lines before
    // it: after two lines of 4 beats, the third starts at 8. Bar counting and the carried-over
    // note length start afresh with each line.
    double at = 0.0;
    for (const std::string& text : lines) {
      Note_Parser::Line line = Note_Parser::Parse(text, bar_beats);
      for (auto& note : line.notes) {
        note.start += at;
        track.notes.push_back(note);
      }
      at += line.beats;
    }
    // The first track fixes the length of the piece and later ones must match it, or they would
    // drift apart when looped. The tolerance allows for rounding in lengths such as 1/3.
    if (music.tracks_.empty()) music.beats_ = at;
    else if (std::fabs(at - music.beats_) > 1e-6) {
      std::ostringstream why;
      why << "track " << music.tracks_.size() + 1 << " lasts " << at << " beats, the first " << music.beats_;
      throw Synth::Definition_Error(why.str());
    }
    music.tracks_.push_back(std::move(track));
  }
  if (music.beats_ <= 0.0) throw Synth::Definition_Error("music has no beats");
  if (value.contains("reverb")) music.reverbs_.push_back(Reverb::Parse(value["reverb"]));
  if (value.contains("echo")) music.echoes_.push_back(Echo::Parse(value["echo"], music.beat_seconds_));
  return music;
}

double Music::Beat_Time(double beat) const {
  const double whole = std::floor(beat);
  const double part = beat - whole;
  const double late = 0.5 + swing_ * 0.5;
  const double swung = part < 0.5 ? part / 0.5 * late : late + (part - 0.5) / 0.5 * (1.0 - late);
  return (whole + swung) * beat_seconds_;
}

void Music::Render(std::vector<float>& left, std::vector<float>& right) const {
  const auto period = static_cast<size_t>(std::llround(Period() * Synth::SAMPLE_RATE));
  const int rounds = Is_Loop() ? 2 : 1;
  // A loop gets no extra room for its tail: what rings past the end of round two is cut, and the
  // same ringing from round one already lies at the start of round two.
  const size_t total = Is_Loop() ? 2 * period : period + static_cast<size_t>(std::llround(tail_ * Synth::SAMPLE_RATE));
  std::vector<float> mix_left(total, 0.0f), mix_right(total, 0.0f), voice(total);
  for (size_t t = 0; t < tracks_.size(); ++t) {
    const Track& track = tracks_[t];
    const Instrument& instrument = instruments_.at(track.instrument);
    // The voice buffer is shared by the tracks, so the previous track must be wiped before this
    // one is added.
    std::fill(voice.begin(), voice.end(), 0.0f);
    for (int round = 0; round < rounds; ++round) {
      for (size_t n = 0; n < track.notes.size(); ++n) {
        const auto& note = track.notes[n];
        const double start = Beat_Time(note.start) + round * Period();
        // The length is measured between swung times, so a note before the off-beat grows and one
        // after it shrinks. At 120 beats a minute and a swing of 0.2, half a beat from beat 0
        // lasts 0.3 s, and a gate of 0.9 holds it for 0.27 s.
        const double gate = (Beat_Time(note.start + note.beats) - Beat_Time(note.start)) * instrument.gate;
        const auto at = static_cast<int64_t>(std::llround(start * Synth::SAMPLE_RATE));
        for (size_t p = 0; p < note.pitches.size(); ++p) {
          // The seed names the note, not the round, so both rounds sound alike.
          const uint64_t seed = (t + 1) * 1000003ull + n * 101ull + p;
          for (size_t l = 0; l < instrument.layers.size(); ++l)
            instrument.layers[l].Render(voice, at, Midi_Hz(note.pitches[p] + track.transpose), gate, note.velocity,
                                        seed * 13 + l);
        }
      }
    }
    // The echo runs once over all rounds, so repeats of the last notes carry across the loop
    // point.
    for (const Echo& echo : track.echoes) echo.Process(voice);
    // Equal-power panning keeps a centred track as loud as one at the side.
    const double angle = (track.pan + 1.0) * Synth::PI / 4.0;
    // The factor sqrt(2) makes a centred track pass at gain 1 on both sides. Fully left gives
    // about 1.41 and 0, and the squares add up to 2 in either case.
    const double gain_left = std::cos(angle) * std::sqrt(2.0) * track.gain;
    const double gain_right = std::sin(angle) * std::sqrt(2.0) * track.gain;
    for (size_t i = 0; i < voice.size(); ++i) {
      mix_left[i] += static_cast<float>(voice[i] * gain_left);
      mix_right[i] += static_cast<float>(voice[i] * gain_right);
    }
  }
  for (const Echo& echo : echoes_) {
    echo.Process(mix_left);
    echo.Process(mix_right);
  }
  for (const Reverb& reverb : reverbs_) {
    reverb.Process(mix_left, 0);
    // A different spread for the right channel keeps the two tails from being identical, which
    // gives the room width.
    reverb.Process(mix_right, 23);
  }
  // Cutting must wait until echo and reverb have run over both rounds, or the kept round would
  // start dry.
  const auto keep_from = static_cast<std::ptrdiff_t>(Is_Loop() ? period : 0);
  left.assign(mix_left.begin() + keep_from, mix_left.end());
  right.assign(mix_right.begin() + keep_from, mix_right.end());
}
