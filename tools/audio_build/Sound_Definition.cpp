/*
 * Builds a finished 16-bit clip from a definition. Parse takes one of two paths, music or an
 * effect made of layers, and Render follows the same choice. Both paths produce floating-point
 * channels of free loudness, and Finish then brings them to the wanted peak, fades the end of
 * clips that do not loop and interleaves the samples.
 */
#include "Sound_Definition.h"

#include <algorithm>
#include <cmath>

namespace {
// A once clip ends on a short fade so its last sample is silence.
constexpr double END_FADE = 0.005;
}  // namespace

Sound_Definition Sound_Definition::Parse(const Synth::Json& value) {
  Synth::Check_Members(value,
                       {"about", "peak_db", "music", "length", "seed", "loop", "layers", "echo", "reverb", "mono"},
                       "the definition");
  Sound_Definition def;
  def.peak_db_ = Synth::Number(value, "peak_db", def.peak_db_);
  // Finish scales the loudest sample to exactly this level, so the limit guarantees some headroom
  // below full scale.
  if (def.peak_db_ > -1.0) throw Synth::Definition_Error("\"peak_db\" must stay at -1 or below");
  def.mono_ = value.value("mono", true);
  // Music returns early, so effect members next to it, such as "length" or "layers", are not read.
  if (value.contains("music")) {
    def.music_ = Music::Parse(value["music"]);
    return def;
  }
  def.length_ = Synth::Number(value, "length", 0.0);
  if (def.length_ <= 0.0) throw Synth::Definition_Error("an effect needs a \"length\" above 0");
  def.seed_ = static_cast<uint64_t>(Synth::Number(value, "seed", 1));
  if (value.contains("loop")) {
    def.loop_ = true;
    def.crossfade_ = Synth::Number(value["loop"], "crossfade", 0.1);
    // The blend adds the overhang to the start of the clip, so the overhang may not be longer than
    // the clip itself.
    if (def.crossfade_ <= 0.0 || def.crossfade_ > def.length_)
      throw Synth::Definition_Error("loop \"crossfade\" must be above 0 and within the length");
  }
  if (!value.contains("layers") || !value["layers"].is_array() || value["layers"].empty())
    throw Synth::Definition_Error("an effect needs \"layers\"");
  for (const auto& layer : value["layers"]) def.layers_.push_back(Layer::Parse(layer));
  // An effect has no tempo, so 0 is passed as the length of a beat.
  if (value.contains("echo")) def.echoes_.push_back(Echo::Parse(value["echo"], 0.0));
  if (value.contains("reverb")) def.reverbs_.push_back(Reverb::Parse(value["reverb"]));
  return def;
}

std::vector<float> Sound_Definition::Render_Effect() const {
  // A loop renders past its end by the crossfade, and that overhang is blended into its start.
  const double rendered = length_ + (loop_ ? crossfade_ : 0.0);
  std::vector<float> out(static_cast<size_t>(std::llround(rendered * Synth::SAMPLE_RATE)), 0.0f);
  // The gate is the whole rendered time, so layers without their own length keep sounding through
  // the overhang. The pitch of 0 means that tone layers must have a "freq".
  for (size_t l = 0; l < layers_.size(); ++l) layers_[l].Render(out, 0, 0.0, rendered, 1.0, seed_ * 977 + l);
  for (const Echo& echo : echoes_) echo.Process(out);
  for (const Reverb& reverb : reverbs_) reverb.Process(out, 0);
  if (loop_) {
    const auto length = static_cast<size_t>(std::llround(length_ * Synth::SAMPLE_RATE));
    // With a length of 2 s and a crossfade of 0.1 s, 2.1 s are rendered and the last 0.1 s is the
    // overhang.
    const size_t fade = out.size() - length;
    for (size_t i = 0; i < fade; ++i) {
      const double w = static_cast<double>(i) / fade;
      // At i = 0 the result is purely out[length], the sample that follows the last one kept, so
      // the jump back to the start is seamless. The weight then moves over to the clip's own
      // beginning.
      out[i] = static_cast<float>(out[i] * w + out[length + i] * (1.0 - w));
    }
    out.resize(length);
  }
  return out;
}

void Sound_Definition::Finish(std::vector<std::vector<float>>& channels, double peak_db, bool fade_end, Wav_File& wav) {
  float peak = 0.0f;
  for (const auto& channel : channels)
    for (float s : channel) peak = std::max(peak, std::fabs(s));
  // One scale serves all channels, which keeps the stereo balance. At -3 dB, a gain of about
  // 0.708, a peak of 1.416 is scaled by 0.5. Silence gets 0 and so avoids a division by zero.
  const double scale = peak > 0.0f ? Synth::Db_To_Gain(peak_db) / peak : 0.0;
  const size_t frames = channels.front().size();
  const auto fade = static_cast<size_t>(END_FADE * Synth::SAMPLE_RATE);
  wav.sample_rate = Synth::SAMPLE_RATE;
  wav.channels = static_cast<int32_t>(channels.size());
  wav.samples.resize(frames * channels.size());
  for (size_t i = 0; i < frames; ++i) {
    double gain = scale;
    // Adding fade to i, not subtracting it from frames, keeps the unsigned maths from wrapping on
    // clips shorter than the fade. The last frame gets a gain of 0.
    if (fade_end && i + fade >= frames) gain *= static_cast<double>(frames - 1 - i) / fade;
    for (size_t c = 0; c < channels.size(); ++c) {
      const double v = std::clamp(channels[c][i] * gain, -1.0, 1.0);
      // Samples are stored frame by frame with the channels side by side. The factor 32767 lets +1
      // fit into 16 bits.
      wav.samples[i * channels.size() + c] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
  }
}

Wav_File Sound_Definition::Render() const {
  Wav_File wav;
  std::vector<std::vector<float>> channels;
  if (music_) {
    channels.resize(2);
    music_->Render(channels[0], channels[1]);
    if (!music_->Is_Loop() && mono_) {
      // A phrase for the effect players: folded to one channel like every other effect.
      for (size_t i = 0; i < channels[0].size(); ++i) channels[0][i] = 0.5f * (channels[0][i] + channels[1][i]);
      channels.pop_back();
    }
    // A loop is not faded, since a dip at its end would be heard on each pass.
    Finish(channels, peak_db_, !music_->Is_Loop(), wav);
  } else {
    channels.push_back(Render_Effect());
    Finish(channels, peak_db_, !loop_, wav);
  }
  return wav;
}
