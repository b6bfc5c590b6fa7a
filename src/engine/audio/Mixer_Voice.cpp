/*
 * Plays a voice on its mixer channel from any position in the clip. On_Start turns seconds into a
 * frame, picks the whole chunk, a view of its tail or a rotated copy, then sets the volume and
 * plays it; On_Halt silences the channel and drops those helpers.
 */
#include "engine/audio/Mixer_Voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer_Audio_Device.h"
#include "engine/audio/Mixer_Clip.h"
#include "engine/core/Log.h"

Mixer_Voice::Mixer_Voice(Mixer_Audio_Device& device, int32_t channel) : device_(device), channel_(channel) {}

Mixer_Voice::~Mixer_Voice() {
  On_Halt();
  device_.Give_Back_Channel(channel_);
}

void Mixer_Voice::On_Start(double from) {
  On_Halt();
  const auto* mixer_clip = dynamic_cast<const Mixer_Clip*>(clip());
  if (!mixer_clip) {
    Log::Error("audio: clip " + (clip() ? clip()->name() : std::string("(none)")) + " was not loaded by this device");
    return;
  }
  Mix_Chunk* whole = mixer_clip->chunk();
  const uint32_t frame_bytes = mixer_clip->frame_bytes();
  const uint32_t frames = whole->alen / frame_bytes;
  // Whole frames keep the channels aligned: 0.5 s at 44100 Hz is frame 22050, or byte 88200 with
  // 4-byte frames.
  auto first =
      static_cast<uint32_t>(std::clamp(std::llround(from * mixer_clip->rate()), 0LL, static_cast<long long>(frames)));
  // Rounding can land a loop exactly on its end, which is its start.
  if (loop() && first >= frames) first = 0;
  Mix_Chunk* chunk = whole;
  if (first > 0) {
    const uint32_t offset = first * frame_bytes;
    const uint32_t used = frames * frame_bytes;
    if (offset >= used) return;
    if (loop()) {
      // Tail first, then head: ten frames started at 4 become 4..9, 0..3. The chunk only points
      // into rotated_, so the vector must stay unchanged while it plays.
      rotated_.assign(whole->abuf + offset, whole->abuf + used);
      rotated_.insert(rotated_.end(), whole->abuf, whole->abuf + offset);
      part_.reset(Mix_QuickLoad_RAW(rotated_.data(), static_cast<Uint32>(rotated_.size())));
    } else {
      part_.reset(Mix_QuickLoad_RAW(whole->abuf + offset, used - offset));
    }
    if (!part_) {
      Log::Error("audio: cannot seek in clip " + clip()->name() + ": " + Mix_GetError());
      return;
    }
    chunk = part_.get();
  }
  On_Volume();
  if (Mix_PlayChannel(channel_, chunk, loop() ? -1 : 0) < 0) {
    Log::Error("audio: cannot play clip " + clip()->name() + ": " + Mix_GetError());
  }
}

void Mixer_Voice::On_Halt() {
  // The halt comes first because the mixer reads part_, and through it rotated_, for as long as
  // the channel plays.
  Mix_HaltChannel(channel_);
  part_.reset();
  rotated_.clear();
}

void Mixer_Voice::On_Volume() { Mix_Volume(channel_, static_cast<int>(std::lround(volume() * MIX_MAX_VOLUME))); }
