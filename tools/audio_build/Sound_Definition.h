#pragma once
// One clip's definition (data/audio/<Name>.json): either an effect of timed layers, or music.
// Rendering is deterministic: the same definition always gives the same samples.
//
// Effect members: "length" (seconds), "layers", optional "loop" {"crossfade": s}, "echo",
// "reverb", "peak_db" (default -3), "seed". Music members: "music" (the piece, see Music); a once
// phrase written as music is folded to mono unless "mono" is false. Loops of music stay stereo.

#include <optional>
#include <vector>

#include "Echo.h"
#include "Layer.h"
#include "Music.h"
#include "Reverb.h"
#include "engine/audio/Wav_File.h"

class Sound_Definition {
 public:
  static Sound_Definition Parse(const Synth::Json& value);
  Wav_File Render() const;

 private:
  std::vector<float> Render_Effect() const;
  // Scales to the peak level, then rounds to 16 bits.
  static void Finish(std::vector<std::vector<float>>& channels, double peak_db, bool fade_end, Wav_File& wav);

  std::optional<Music> music_;
  std::vector<Layer> layers_;
  double length_ = 0.0;
  double crossfade_ = 0.0;
  bool loop_ = false;
  bool mono_ = true;
  std::vector<Echo> echoes_;
  std::vector<Reverb> reverbs_;
  double peak_db_ = -3.0;
  uint64_t seed_ = 1;
};
