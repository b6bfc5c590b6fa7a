/*
 * Opens the sound card through SDL_mixer, loads clips as chunks and gives each new voice a mixer
 * channel. Returned channels are reused before the mixer is asked for more. The mixer_open flag
 * refuses a second device until the first is destroyed.
 */
#include "engine/audio/Mixer_Audio_Device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/Mixer_Clip.h"
#include "engine/audio/Mixer_Voice.h"
#include "engine/core/Log.h"

namespace {
bool mixer_open = false;
}  // namespace

std::unique_ptr<Mixer_Audio_Device> Mixer_Audio_Device::Open() {
  if (mixer_open) {
    Log::Warning("audio: the sound card is already open in this process");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio: cannot open the sound card: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The card may run in another format than the one asked for, so the real one is read back;
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame.
  Mix_QuerySpec(&rate, &format, &channels);
  // Drops the mixer's default channels, so its count matches channel_count_, which starts at 0.
  Mix_AllocateChannels(0);
  mixer_open = true;
  const auto frame_bytes = static_cast<uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  Log::Info("audio: " + std::string(SDL_GetCurrentAudioDriver()) + " at " + std::to_string(rate) + " Hz, " +
            std::to_string(channels) + " channels");
  return std::unique_ptr<Mixer_Audio_Device>(new Mixer_Audio_Device(rate, frame_bytes));
}

Mixer_Audio_Device::~Mixer_Audio_Device() {
  // Comes before the mixer closes and while free_channels_ still exists: a Mixer_Voice being
  // destroyed halts its channel and hands it back to this device.
  Clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_open = false;
}

void Mixer_Audio_Device::Give_Back_Channel(int32_t channel) {
  Mix_HaltChannel(channel);
  free_channels_.push_back(channel);
}

std::unique_ptr<Audio_Clip> Mixer_Audio_Device::Read_Clip(const std::string& name, const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    Log::Error("cannot load sound file " + path + ": " + Mix_GetError());
    return nullptr;
  }
  return std::make_unique<Mixer_Clip>(name, chunk, frame_bytes_, rate_);
}

std::unique_ptr<Audio_Voice> Mixer_Audio_Device::New_Voice() {
  return std::make_unique<Mixer_Voice>(*this, Take_Channel());
}

int32_t Mixer_Audio_Device::Take_Channel() {
  if (!free_channels_.empty()) {
    const int32_t channel = free_channels_.back();
    free_channels_.pop_back();
    return channel;
  }
  Mix_AllocateChannels(++channel_count_);
  return channel_count_ - 1;
}
