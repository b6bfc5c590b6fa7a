#pragma once
// A voice on its own SDL_mixer channel. Starting mid-clip plays a chunk that views the clip's
// samples from that point; a loop started mid-clip plays a rotated copy, so it still wraps seamlessly.

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/Audio_Voice.h"

class Mixer_Audio_Device;

class Mixer_Voice : public Audio_Voice {
 public:
  Mixer_Voice(Mixer_Audio_Device& device, int32_t channel);
  ~Mixer_Voice() override;

  int32_t channel() const { return channel_; }

 protected:
  void On_Start(double from) override;
  void On_Halt() override;
  void On_Volume() override;

 private:
  struct Free_Chunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  Mixer_Audio_Device& device_;
  int32_t channel_;
  std::unique_ptr<Mix_Chunk, Free_Chunk> part_;  // views clip samples or rotated_, never owns them
  std::vector<Uint8> rotated_;
};
