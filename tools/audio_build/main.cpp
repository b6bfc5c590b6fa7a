// Builds one sound clip: reads a definition from data/audio and writes a 16-bit PCM WAV.
// Usage: audio_build DEFINITION.json OUTPUT.wav

#include <fstream>
#include <iterator>

#include "Sound_Definition.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    Log::Error("usage: audio_build DEFINITION.json OUTPUT.wav");
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream file(source, std::ios::binary);
  if (!file) {
    Log::Error("cannot open sound definition " + source);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  try {
    const auto json = Synth::Json::parse(text);
    const Wav_File wav = Sound_Definition::Parse(json).Render();
    return wav.Write(argv[2]) ? 0 : 1;
  } catch (const Synth::Json::exception& e) {
    Log::Error("bad JSON in sound definition " + source + ": " + e.what());
  } catch (const Synth::Definition_Error& e) {
    Log::Error("bad sound definition " + source + ": " + e.what());
  }
  return 1;
}
