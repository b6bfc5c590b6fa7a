#pragma once
// The SDL_mixer back end: one mixer channel per voice, clips converted to the card's format.
// SDL_mixer is process-wide, so only one of these can be open at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio_Device.h"

class Mixer_Audio_Device : public Audio_Device {
 public:
  // Opens the sound card (SDL_AUDIODRIVER picks the driver); nullptr, with the reason logged, when it fails.
  static std::unique_ptr<Mixer_Audio_Device> Open();
  ~Mixer_Audio_Device() override;

  const char* Back_End_Name() const override { return "sdl_mixer"; }

  // Called by a voice that goes away, so its channel serves the next voice.
  void Give_Back_Channel(int32_t channel);

 protected:
  std::unique_ptr<Audio_Clip> Read_Clip(const std::string& name, const std::string& path) override;
  std::unique_ptr<Audio_Voice> New_Voice() override;

 private:
  Mixer_Audio_Device(int32_t rate, uint32_t frame_bytes) : rate_(rate), frame_bytes_(frame_bytes) {}
  int32_t Take_Channel();

  int32_t rate_;
  uint32_t frame_bytes_;
  int32_t channel_count_ = 0;
  std::vector<int32_t> free_channels_;
};
