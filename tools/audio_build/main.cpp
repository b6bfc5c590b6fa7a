// Builds one sound clip: reads a definition from data/audio and writes a 16-bit PCM WAV.
// Usage: audio_build DEFINITION.json OUTPUT.wav

#include "Sound_Definition.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    Log::Error("usage: audio_build DEFINITION.json OUTPUT.wav");
    return 2;
  }
  const std::string source = argv[1];
  const std::optional<std::string> text = Resources::Read_File(source);
  if (!text) return 1;
  try {
    const auto json = Synth::Json::parse(*text);
    const Wav_File wav = Sound_Definition::Parse(json).Render();
    return wav.Write(argv[2]) ? 0 : 1;
  } catch (const Synth::Json::exception& e) {
    Log::Error("bad JSON in sound definition " + source + ": " + e.what());
  } catch (const Synth::Definition_Error& e) { Log::Error("bad sound definition " + source + ": " + e.what()); }
  return 1;
}
