#include "engine/audio/Null_Audio_Device.h"

#include "engine/audio/Wav_File.h"

std::unique_ptr<Audio_Clip> Null_Audio_Device::Read_Clip(const std::string& name, const std::string& path) {
  // Nothing is played, so only the length is needed: the samples stay on disk.
  const auto length = Wav_File::Read_Length(path);
  if (!length) return nullptr;
  return std::make_unique<Audio_Clip>(name, *length);
}

std::unique_ptr<Audio_Voice> Null_Audio_Device::New_Voice() { return std::make_unique<Audio_Voice>(); }
