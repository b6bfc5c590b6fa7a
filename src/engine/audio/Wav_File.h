#pragma once
// A 16-bit PCM WAV file in memory: what the sound builder writes and the null audio device reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Wav_File {
 public:
  int32_t sample_rate = 44100;
  int32_t channels = 1;
  std::vector<int16_t> samples;  // interleaved, channels per frame

  int64_t frame_count() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double length() const { return sample_rate > 0 ? static_cast<double>(frame_count()) / sample_rate : 0.0; }

  // The whole file as bytes: RIFF header, "fmt " and "data" chunks, little-endian.
  std::string Encode() const;
  // Writes through a temporary file so a failed write never leaves a half file under `path`.
  bool Write(const std::string& path) const;

  // Parses 16-bit PCM (any rate, any channel count); unknown chunks are skipped. On failure
  // answers nullopt and puts the reason in `error`.
  static std::optional<Wav_File> Decode(std::string_view bytes, std::string* error);
  // Reads and decodes a file; a missing or malformed file is logged with its path.
  static std::optional<Wav_File> Read(const std::string& path);
  // The length in seconds from the file's head alone, for a device that plays nothing.
  static std::optional<double> Read_Length(const std::string& path);
};
