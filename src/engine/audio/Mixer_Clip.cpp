/*
 * Takes ownership of the chunk and computes its length in seconds from whole frames.
 */
#include "engine/audio/Mixer_Clip.h"

Mixer_Clip::Mixer_Clip(std::string name, Mix_Chunk* chunk, uint32_t frame_bytes, int32_t rate)
    : Audio_Clip(std::move(name), static_cast<double>(chunk->alen / frame_bytes) / rate),
      chunk_(chunk),
      frame_bytes_(frame_bytes),
      rate_(rate) {}
