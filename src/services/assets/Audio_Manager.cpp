/*
 * Plays clips by name on pooled voices. Awake claims the shared instance and builds audio_dic,
 * where the calls by name look up their clip. A music voice moves from normal_bgm_list to
 * volume_down_bgm_queue when another piece starts, and Update fades it and hands it to
 * idle_bgm_stack. Effect voices go from active_se_list back to idle_se_stack once they fall
 * silent. The warning and vacuum voices are made on first use and stay outside these pools. Until
 * Awake has set device_, calls that would start a sound do nothing.
 */
#include "services/assets/Audio_Manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/Audio_Device.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/App.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Define.h"
#include "save/Configure_Data.h"

REGISTER_COMPONENT(Audio_Manager)

namespace {
constexpr float DAMPING = 0.5f;

// Names of the WAV files the sound builder wrote into the device's clip folder, sorted.
std::vector<std::string> Generated_Clip_Names(const Audio_Device& device) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty loop rather than
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(device.clip_folder(), ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".wav") names.push_back(entry.path().stem().string());
  }
  if (ec) Log::Error("Audio_Manager: cannot list the clip folder " + device.clip_folder() + ": " + ec.message());
  // Directory order is unspecified, so sorting gives the same clip order on each run.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

std::vector<const Audio_Clip*> Audio_Manager::Read_Clip_List(Layout_Reader& reader, const std::string& key) {
  std::vector<const Audio_Clip*> clips;
  Audio_Device& device = App::Ins().audio();
  for (const std::string& name : reader.Strings(key)) {
    const Audio_Clip* clip = device.Load_Clip(name);
    if (clip) clips.push_back(clip);
    else reader.Fail("field \"" + key + "\": no clip \"" + name + "\" in " + device.clip_folder());
  }
  return clips;
}

void Audio_Manager::Load_Fields(Layout_Reader& reader) { audio_list = Read_Clip_List(reader, "audio_list"); }

void Audio_Manager::Awake() {
  // A second manager stops here without device or clips, so its play calls stay silent.
  if (instance) return;
  Claim_Instance();
  device_ = &App::Ins().audio();
  if (audio_list.empty()) {
    for (const std::string& name : Generated_Clip_Names(*device_))
      if (const Audio_Clip* clip = device_->Load_Clip(name)) audio_list.push_back(clip);
  }
  // If two clips share a name, the later one in the list wins.
  for (const Audio_Clip* clip : audio_list) audio_dic[clip->name()] = clip;
}

void Audio_Manager::On_Destroy() {
  if (!Release_Instance()) return;
  // The players' nodes die with this one; their voices must fall silent with them. A device that
  // was replaced meanwhile took its voices along.
  if (device_ == &App::Ins().audio())
    for (Audio_Voice* voice : players_) device_->Release_Voice(voice);
  players_.clear();
}

Audio_Voice* Audio_Manager::Make_Player(const std::string& name) {
  node()->Create_Child(name);
  Audio_Voice* voice = device_->Make_Voice();
  // Recorded here whichever pool the voice later moves through, so On_Destroy can release it.
  players_.push_back(voice);
  return voice;
}

const Audio_Clip* Audio_Manager::Clip(const std::string& name) const {
  const auto found = audio_dic.find(name);
  return found == audio_dic.end() ? nullptr : found->second;
}

void Audio_Manager::Update() {
  if (instance != this) return;
  // Resetting each frame limits the damping to sounds requested between two updates.
  dead_volume = 1.0f;
  heal_volume = 1.0f;
  const float dt = Time::delta_time();
  const Configure_Data& settings = Configure_Data::Ins();

  // The step scales with the setting, so a fade from full volume takes BGM_FADE_OUT_TIME seconds
  // whether the setting is 0.2 or 0.8.
  const float bgm_fall = settings.Bgm_Volume / Define::BGM_FADE_OUT_TIME * dt;
  for (Audio_Voice* voice : volume_down_bgm_queue) voice->Set_Volume(voice->volume() - bgm_fall);
  // The front voice entered the queue first. At most one voice is retired per frame; another that
  // has also reached 0 waits for the next update.
  if (!volume_down_bgm_queue.empty() && volume_down_bgm_queue.front()->volume() <= 0.0f) {
    Audio_Voice* faded = volume_down_bgm_queue.front();
    volume_down_bgm_queue.pop_front();
    faded->Stop();
    idle_bgm_stack.push(faded);
  }

  // Walking backwards keeps the indices still to visit valid after an erase.
  for (size_t i = active_se_list.size(); i-- > 0;) {
    if (active_se_list[i]->Is_Playing()) continue;
    idle_se_stack.push(active_se_list[i]);
    active_se_list.erase(active_se_list.begin() + static_cast<std::ptrdiff_t>(i));
  }

  if (warming_fade_out) {
    mosquito_warming->Set_Volume(mosquito_warming->volume() -
                                 settings.Se_Volume / Define::MOSQUITO_WARMING_FADE_OUT_TIME * dt);
    if (mosquito_warming->volume() <= 0.0f) {
      warming_fade_out = false;
      mosquito_warming->Stop();
    }
  }
}

void Audio_Manager::play_bgm(const std::string& name) {
  const Audio_Clip* clip = Clip(name);
  if (!clip || !device_) return;
  // Asking again for the current music must not restart it. A piece that is already fading out is
  // not in this list, so it starts anew on another voice.
  for (const Audio_Voice* voice : normal_bgm_list)
    if (voice->clip() == clip) return;
  Audio_Voice* player = nullptr;
  if (idle_bgm_stack.empty()) {
    player = Make_Player("BGM_Player");
  } else {
    player = idle_bgm_stack.top();
    idle_bgm_stack.pop();
  }
  player->Set_Clip(clip);
  player->Set_Loop(true);
  player->Set_Volume(Configure_Data::Ins().Bgm_Volume);
  player->Play_Delayed(Define::BGM_SWITCH_DELAY);
  // The old voices must enter the queue before the list is replaced, or nothing would fade and
  // stop them.
  for (Audio_Voice* voice : normal_bgm_list) volume_down_bgm_queue.push_back(voice);
  normal_bgm_list = {player};
}

void Audio_Manager::play_se(const std::string& name) {
  if (const Audio_Clip* clip = Clip(name)) play_se(clip, 1.0f);
}

void Audio_Manager::play_se(const Audio_Clip* clip, float volume_value) {
  // Clip() gives nullptr for an unknown name, and the callers below pass it straight on, relying
  // on this check.
  if (!clip || !device_) return;
  Audio_Voice* player = nullptr;
  if (idle_se_stack.empty()) {
    player = Make_Player("SE_Player");
  } else {
    player = idle_se_stack.top();
    idle_se_stack.pop();
  }
  // Update returns the voice to the idle stack after it stops, so a new one is made only when none
  // is idle.
  active_se_list.push_back(player);
  player->Play_Once(clip, Configure_Data::Ins().Se_Volume * volume_value);
}

void Audio_Manager::play_mosquito_dead_se() {
  // Three deaths in one frame play at factors 1, 0.5 and 0.25, so however many coincide, the
  // factors add up to less than 2.
  play_se(Clip("Mosquito_Die"), dead_volume);
  dead_volume *= DAMPING;
}

void Audio_Manager::play_heal_se() {
  play_se(Clip("Heal"), heal_volume);
  heal_volume *= DAMPING;
}

void Audio_Manager::play_mosquito_sound() {
  play_se(Clip("Mosquito_SE_Fly"), Random::Ins().Range(MOSQUITO_SOUND_MIN, MOSQUITO_SOUND_MAX));
}

void Audio_Manager::set_mosquito_warming(bool is_active) {
  if (!device_) return;
  if (!mosquito_warming) {
    mosquito_warming = Make_Player("Mosquito_Warming");
    mosquito_warming->Set_Clip(Clip(WARMING_CLIP));
    mosquito_warming->Set_Loop(true);
  }
  if (is_active) {
    // Cancels a fade still under way; otherwise Update would go on lowering the volume restored
    // here.
    warming_fade_out = false;
    mosquito_warming->Set_Volume(Configure_Data::Ins().Se_Volume);
    mosquito_warming->Stop();
    mosquito_warming->Play();
  } else if (mosquito_warming->Is_Playing()) {
    // Only marks the fade; Update lowers the volume and stops the voice at 0.
    warming_fade_out = true;
  }
}

void Audio_Manager::set_vacuum_se(bool is_active) {
  if (!device_) return;
  if (!vacuum_se) {
    vacuum_se = Make_Player("Vacuum_SE");
    vacuum_se->Set_Clip(Clip(VACUUM_CLIP));
    vacuum_se->Set_Loop(false);
  }
  if (is_active) {
    const float at = vacuum_se->time();
    // A vacuum already humming goes back to the start of the hum: at 7 s it jumps to 3 s. Before 3
    // s, or from 11 s on, it starts at 0.
    vacuum_se->Set_Time(at >= VACUUM_HUM_START && at < VACUUM_WIND_DOWN ? VACUUM_HUM_START : 0.0f);
    vacuum_se->Set_Volume(Configure_Data::Ins().Se_Volume);
    vacuum_se->Play();
  } else if (vacuum_se->Is_Playing()) {
    // A stopped vacuum stays at 0, so switching it on later spins it up from the start.
    vacuum_se->Set_Time(VACUUM_WIND_DOWN);
  }
}

void Audio_Manager::set_bgm_volume(float value) {
  Configure_Data::Ins().Bgm_Volume = value;
  for (Audio_Voice* voice : normal_bgm_list) voice->Set_Volume(value);
  // Fading music may only get quieter: a voice at 0.3 stays there when the setting rises to 0.8,
  // and drops to 0.1 when the setting does.
  for (Audio_Voice* voice : volume_down_bgm_queue) voice->Set_Volume(std::min(voice->volume(), value));
}

void Audio_Manager::set_se_volume(float value) {
  Configure_Data::Ins().Se_Volume = value;
  // Either voice is null until its first use. Pooled effects already playing keep the volume they
  // started with.
  for (Audio_Voice* voice : {mosquito_warming, vacuum_se})
    if (voice) voice->Set_Volume(std::min(voice->volume(), value));
}
