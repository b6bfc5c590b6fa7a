/*
 * Converts between 16-bit PCM samples and the bytes of a WAV file, and reads and writes such
 * files. Encode builds a fixed 44-byte header plus samples, and Write stores that under a
 * temporary name before renaming it. Decode and Read_Length share Parse, which walks the chunks
 * and needs the format before the data; Decode copies the samples, while Read_Length only takes
 * their size from the start of the file.
 */
#include "engine/audio/Wav_File.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {
void Put_U16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put_U32(std::string& out, uint32_t v) {
  Put_U16(out, v & 0xffff);
  Put_U16(out, v >> 16);
}
// The bytes go through uint8_t because a plain char may be signed, and 0xff would otherwise spread
// into the high bits. Callers make sure that at + 1 is inside the view.
uint32_t Get_U16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
uint32_t Get_U32(std::string_view b, size_t at) { return Get_U16(b, at) | (Get_U16(b, at + 2) << 16); }
}  // namespace

std::string Wav_File::Encode() const {
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // Counts everything after this field: 100 mono samples are 200 data bytes, so 236 is written
  // here and the file is 244 bytes long.
  Put_U32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  Put_U32(out, 16);
  Put_U16(out, 1);  // integer PCM
  Put_U16(out, static_cast<uint32_t>(channels));
  Put_U32(out, static_cast<uint32_t>(sample_rate));
  Put_U32(out, static_cast<uint32_t>(sample_rate * channels * 2));
  Put_U16(out, static_cast<uint32_t>(channels * 2));
  Put_U16(out, 16);
  out += "data";
  Put_U32(out, data_bytes);
  for (int16_t s : samples) Put_U16(out, static_cast<uint16_t>(s));
  return out;
}

bool Wav_File::Write(const std::string& path) const {
  const std::string temp = path + ".part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      Log::Error("cannot write sound file " + temp);
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    Log::Error("cannot replace sound file " + path);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

namespace {
// Walks the chunks up to "data". With `header_only` the data chunk may run past the bytes given (only
// the head of the file was read) and its samples are not copied; `data_bytes` tells its size.
bool Parse(std::string_view bytes, bool header_only, Wav_File& wav, size_t& data_bytes, std::string* error) {
  // Records the reason when the caller gave a place for it; the false result stands either way.
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return fail("not a RIFF WAVE file");
  bool have_format = false;
  size_t at = 12;
  // A full 8-byte chunk header must remain, which also keeps body within the view, so the
  // subtraction in the size check below cannot wrap around.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t size = Get_U32(bytes, at + 4);
    const size_t body = at + 8;
    const bool is_data = id == "data";
    if (size > bytes.size() - body && !(is_data && header_only)) return fail("chunk runs past the end of the file");
    if (id == "fmt ") {
      // The fields read below reach up to byte 15 of the chunk body, the last being the bit depth
      // at 14.
      if (size < 16) return fail("format chunk too short");
      const uint32_t tag = Get_U16(bytes, body);
      const uint32_t bits = Get_U16(bytes, body + 14);
      // 0xfffe is the extensible header; its sub-format is PCM for every file we accept here.
      if ((tag != 1 && tag != 0xfffe) || bits != 16) return fail("only 16-bit PCM is supported");
      wav.channels = static_cast<int32_t>(Get_U16(bytes, body + 2));
      wav.sample_rate = static_cast<int32_t>(Get_U32(bytes, body + 4));
      if (wav.channels <= 0 || wav.sample_rate <= 0) return fail("bad channel count or sample rate");
      have_format = true;
    } else if (is_data) {
      if (!have_format) return fail("data chunk before the format chunk");
      const size_t frame_bytes = static_cast<size_t>(wav.channels) * 2;
      // Drops an incomplete last frame: 10 bytes of stereo hold two 4-byte frames, so 8 count.
      data_bytes = (size / frame_bytes) * frame_bytes;
      if (!header_only) {
        const size_t count = data_bytes / 2;
        wav.samples.resize(count);
        for (size_t i = 0; i < count; ++i) wav.samples[i] = static_cast<int16_t>(Get_U16(bytes, body + 2 * i));
      }
      return true;
    }
    // A 5-byte chunk is followed by one pad byte, so the next header starts 6 bytes after body. If
    // this passes the end, the loop stops and the missing data chunk is reported.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail("no data chunk");
}
}  // namespace

std::optional<Wav_File> Wav_File::Decode(std::string_view bytes, std::string* error) {
  Wav_File wav;
  size_t data_bytes = 0;
  if (!Parse(bytes, false, wav, data_bytes, error)) return std::nullopt;
  return wav;
}

std::optional<double> Wav_File::Read_Length(const std::string& path) {
  // The chunks before the samples are small; the builder's files need a few dozen bytes.
  constexpr std::streamsize HEAD = 4096;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("cannot open " + path);
    return std::nullopt;
  }
  std::string head(HEAD, '\0');
  in.read(head.data(), HEAD);
  // A file shorter than HEAD is cut to what was read, so Parse does not take the zero filling for
  // chunks.
  head.resize(static_cast<size_t>(in.gcount()));
  Wav_File wav;
  size_t data_bytes = 0;
  std::string error;
  if (!Parse(head, true, wav, data_bytes, &error)) {
    Log::Error("bad sound file " + path + ": " + error);
    return std::nullopt;
  }
  // Parse has already refused zero channels or a zero rate, so both divisions are defined. 88200
  // bytes of mono at 44100 Hz are 44100 frames, or 1.0 second.
  return static_cast<double>(data_bytes / (static_cast<size_t>(wav.channels) * 2)) / wav.sample_rate;
}

std::optional<Wav_File> Wav_File::Read(const std::string& path) {
  const std::optional<std::string> bytes = Resources::Read_File(path);
  if (!bytes) return std::nullopt;
  std::string error;
  auto wav = Decode(*bytes, &error);
  if (!wav) Log::Error("bad sound file " + path + ": " + error);
  return wav;
}
