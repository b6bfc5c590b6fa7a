/*
 * Picks the back end and owns the clips and voices that it creates through Read_Clip and
 * New_Voice. Clips are cached by name and voices live in a list, so callers hold plain pointers
 * that end with Release_Voice or Clear.
 */
#include "engine/audio/Audio_Device.h"

#include <algorithm>

#include "engine/audio/Mixer_Audio_Device.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

Audio_Device::Audio_Device() = default;

Audio_Device::~Audio_Device() = default;

std::unique_ptr<Audio_Device> Audio_Device::Open(bool headless) {
  if (!headless) {
    if (auto mixer = Mixer_Audio_Device::Open()) return mixer;
    Log::Warning("audio: no sound device opened, running without sound");
  }
  return std::make_unique<Null_Audio_Device>();
}

std::string Audio_Device::clip_folder() const {
  if (!clip_folder_.empty()) return clip_folder_;
  // With no root holding clips, the first root's folder is named: that is where a clip was looked for.
  if (auto folder = Resources::Ins().Find_Folder_With("audio", ".wav")) return *folder;
  const auto& roots = Resources::Ins().roots();
  return (roots.empty() ? std::string(".") : roots.front()) + "/audio";
}

const Audio_Clip* Audio_Device::Load_Clip(const std::string& name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second.get();
  // The folder is worked out again for each name not yet cached, so changing it leaves clips
  // already loaded as they are.
  auto clip = Read_Clip(name, clip_folder() + "/" + name + ".wav");
  return clips_.emplace(name, std::move(clip)).first->second.get();
}

Audio_Voice* Audio_Device::Make_Voice() {
  voices_.push_back(New_Voice());
  return voices_.back().get();
}

void Audio_Device::Release_Voice(Audio_Voice* voice) {
  auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
  if (found == voices_.end()) return;
  (*found)->Stop();
  voices_.erase(found);
}

void Audio_Device::Update(float dt) {
  // A voice's Update must not make or release voices, as that would change the list under this
  // loop.
  for (auto& voice : voices_) voice->Update(dt);
}

void Audio_Device::Clear() {
  voices_.clear();
  clips_.clear();
}
