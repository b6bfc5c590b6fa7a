#pragma once
// A clip held by SDL_mixer, converted to the sound card's format when it is read.

#include <cstdint>
#include <memory>

#include <SDL_mixer.h>

#include "engine/audio/Audio_Clip.h"

class Mixer_Clip : public Audio_Clip {
 public:
  // `frame_bytes` and `rate` describe the open device's format, which the chunk is in.
  Mixer_Clip(std::string name, Mix_Chunk* chunk, uint32_t frame_bytes, int32_t rate);

  Mix_Chunk* chunk() const { return chunk_.get(); }
  uint32_t frame_bytes() const { return frame_bytes_; }
  int32_t rate() const { return rate_; }

 private:
  struct Free_Chunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  std::unique_ptr<Mix_Chunk, Free_Chunk> chunk_;
  uint32_t frame_bytes_;
  int32_t rate_;
};
