/*
 * Keeps parsed clips in one map by name and hands them out as shared pointers. Load_All collects
 * the files, reads them and gives each text to Load_Text, which parses clip by clip, logs faults
 * and keeps the good clips. Find runs Load_All first while loaded_ is false. Load_Text does not
 * set that flag, so clips added by hand belong after Load_All, which empties the map.
 */
#include "engine/anim/Animation_Library.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

Animation_Library& Animation_Library::Ins() {
  static Animation_Library library;
  return library;
}

bool Animation_Library::Load_All() {
  clips_.clear();
  // Set before reading, so a load that fails or finds nothing still counts and Find does not go
  // back to the disk for each missing name.
  loaded_ = true;
  // File name -> full path; sorted, so clips load (and duplicates resolve) the same way on every run.
  std::map<std::string, std::string> files;
  for (const std::string& root : Resources::Ins().roots()) {
    const std::filesystem::path folder = std::filesystem::path(root) / "anim";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
      files.emplace(entry.path().filename().string(), entry.path().string());
    }
  }
  bool ok = true;
  for (const auto& [file_name, path] : files) {
    const auto text = Resources::Read_File(path);
    if (!text) {
      Log::Error("anim: " + path + ": cannot be read");
      ok = false;
      continue;
    }
    // Load_Text stands left of && so that it runs even when an earlier file has failed.
    ok = Load_Text(*text, path) && ok;
  }
  return ok;
}

bool Animation_Library::Load_Text(const std::string& text, const std::string& source) {
  using Json = nlohmann::ordered_json;
  // The false turns exceptions off; bad text gives a discarded value instead.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    Log::Error("anim: " + source + ": not valid JSON");
    return false;
  }
  if (!json.is_object() || !json.contains("clips") || !json["clips"].is_object() || json.size() != 1) {
    Log::Error("anim: " + source + ": must be {\"clips\": {name: clip, ...}}");
    return false;
  }
  bool ok = true;
  for (auto it = json["clips"].begin(); it != json["clips"].end(); ++it) {
    const std::string& name = it.key();
    if (auto known = clips_.find(name); known != clips_.end()) {
      Log::Error("anim: " + source + ": clip \"" + name + "\" is already defined in " + known->second->source);
      ok = false;
      continue;
    }
    std::string error;
    auto clip = Animation_Clip::Parse(name, it.value(), source, Animator::sprite_exists, error);
    if (!clip) {
      Log::Error("anim: " + error);
      ok = false;
      continue;
    }
    clips_.emplace(name, std::make_shared<const Animation_Clip>(std::move(*clip)));
  }
  return ok;
}

std::shared_ptr<const Animation_Clip> Animation_Library::Find(const std::string& name) {
  if (!loaded_) Load_All();
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void Animation_Library::Clear() {
  clips_.clear();
  loaded_ = false;
}

std::vector<std::string> Animation_Library::Clip_Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}
