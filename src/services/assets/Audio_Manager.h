#pragma once
// Plays the game's music and sound effects by clip name: one piece of music at a time that fades out
// when the next starts, pooled effect players, and the battle's biting warning and vacuum sounds.

#include <deque>
#include <map>
#include <stack>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Audio_Clip;
class Audio_Device;
class Audio_Voice;

class Audio_Manager : public Component, public Instance_Slot<Audio_Manager> {
 public:
  // Ins(): the manager of the current screen; nullptr when the screen has none (callers then stay silent).

  // "audio_list": clip names. When a layout names none, every clip the build generated is listed.
  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void On_Destroy() override;

  // Switches to that music; a name not in `audio_dic` does nothing.
  void play_bgm(const std::string& name);
  // Once at volume factor 1; a name not in `audio_dic` does nothing.
  void play_se(const std::string& name);
  // Once at the settings' sound volume × `volume_value`; no clip, no sound.
  void play_se(const Audio_Clip* clip, float volume_value);
  // Within one frame each further death (heal) sound plays at half the volume of the one before.
  void play_mosquito_dead_se();
  void play_heal_se();
  // The buzz of the battle loop at a random volume factor.
  void play_mosquito_sound();
  void set_mosquito_warming(bool is_active);
  void set_vacuum_se(bool is_active);
  // Store into the settings. Music follows at once; the two long effect sounds never stay louder
  // than a lowered effect volume (a fade at volume 0 would otherwise never end).
  void set_bgm_volume(float value);
  void set_se_volume(float value);

  // The clips of a list of names in a layout field; a name without a clip fails the load.
  static std::vector<const Audio_Clip*> Read_Clip_List(Layout_Reader& reader, const std::string& key);

  std::vector<const Audio_Clip*> audio_list;
  std::map<std::string, const Audio_Clip*> audio_dic;
  std::stack<Audio_Voice*> idle_se_stack;
  std::vector<Audio_Voice*> active_se_list;
  std::stack<Audio_Voice*> idle_bgm_stack;
  std::vector<Audio_Voice*> normal_bgm_list;
  std::deque<Audio_Voice*> volume_down_bgm_queue;  // first in, first out
  Audio_Voice* mosquito_warming = nullptr;
  bool warming_fade_out = false;
  Audio_Voice* vacuum_se = nullptr;
  float dead_volume = 1.0f;
  float heal_volume = 1.0f;

  static constexpr const char* WARMING_CLIP = "Mosquito_SE_Stop";
  static constexpr const char* VACUUM_CLIP = "Vacuum";
  static constexpr float MOSQUITO_SOUND_MIN = 0.1f;
  static constexpr float MOSQUITO_SOUND_MAX = 0.3f;
  // The vacuum clip runs up to 3 s, hums to 11 s and winds down after that.
  static constexpr float VACUUM_HUM_START = 3.0f;
  static constexpr float VACUUM_WIND_DOWN = 11.0f;

 private:
  // A voice on a new child node of this manager's node; players live as long as the manager.
  Audio_Voice* Make_Player(const std::string& name);
  const Audio_Clip* Clip(const std::string& name) const;

  Audio_Device* device_ = nullptr;
  std::vector<Audio_Voice*> players_;
};
