#pragma once
// The sound layer: loads clips by name from the sound folder and hands out voices.
// Back ends: SDL_mixer for a real sound card, the null device for headless runs and tests.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio_Clip.h"
#include "engine/audio/Audio_Voice.h"

class Audio_Device {
 public:
  Audio_Device();
  virtual ~Audio_Device();
  Audio_Device(const Audio_Device&) = delete;
  Audio_Device& operator=(const Audio_Device&) = delete;

  // The SDL_mixer device unless `headless`; when no sound card opens, logs why and answers the null device.
  static std::unique_ptr<Audio_Device> Open(bool headless);

  virtual const char* Back_End_Name() const = 0;

  // Where clips are looked up as "<folder>/<name>.wav". By default the "audio" folder of the first
  // resource root that holds clips, so the roots that move the pictures move the sound with them.
  void Set_Clip_Folder(std::string folder) { clip_folder_ = std::move(folder); }
  std::string clip_folder() const;

  // The clip of that name, read on first use. A missing or unreadable file is logged once and
  // answers nullptr from then on.
  const Audio_Clip* Load_Clip(const std::string& name);

  // A new voice, owned by the device; the pointer stays valid until Release_Voice or the device ends.
  Audio_Voice* Make_Voice();
  // Silences and frees a voice whose owner goes away. Unknown pointers are ignored.
  void Release_Voice(Audio_Voice* voice);
  size_t voice_count() const { return voices_.size(); }

  // Once a frame: moves every voice's delay and position on by the frame time.
  void Update(float dt);

 protected:
  virtual std::unique_ptr<Audio_Clip> Read_Clip(const std::string& name, const std::string& path) = 0;
  virtual std::unique_ptr<Audio_Voice> New_Voice() = 0;
  // Frees every voice and clip; a back end calls it before it shuts its sound card.
  void Clear();

 private:
  std::string clip_folder_;
  std::map<std::string, std::unique_ptr<Audio_Clip>> clips_;  // a failed name keeps nullptr
  std::vector<std::unique_ptr<Audio_Voice>> voices_;
};
