#include "engine/audio/Null_Audio_Device.h"

#include "engine/audio/Wav_File.h"

std::unique_ptr<Audio_Clip> Null_Audio_Device::Read_Clip(const std::string& name, const std::string& path) {
  const auto wav = Wav_File::Read(path);
  if (!wav) return nullptr;
  return std::make_unique<Audio_Clip>(name, wav->length());
}

std::unique_ptr<Audio_Voice> Null_Audio_Device::New_Voice() { return std::make_unique<Audio_Voice>(); }
