#include "services/assets/Texture_Manager.h"

#include "engine/core/Log.h"
#include "engine/render/Render_Fields.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Texture_Manager)

namespace {
// A list of sprite names; every name must be a sprite, or the load fails.
std::vector<const Sprite*> Sprite_List_Field(Layout_Reader& reader, const std::string& key) {
  std::vector<const Sprite*> sprites;
  for (const std::string& name : reader.Strings(key)) {
    // A name without a sprite adds no entry, so the sprites after it move down one index, and At
    // would then pick the wrong picture.
    if (const Sprite* s = Sprite_Registry::Ins().Get(name)) sprites.push_back(s);
    else reader.Fail("field \"" + key + "\": no sprite \"" + name + "\"");
  }
  return sprites;
}

std::string Short_Name(const std::string& sprite_name) {
  // "Icons/India_1" gives "India_1"; a name without a slash comes back whole.
  const size_t slash = sprite_name.rfind('/');
  return slash == std::string::npos ? sprite_name : sprite_name.substr(slash + 1);
}

void Fill(std::map<std::string, const Sprite*>& icons, const std::vector<const Sprite*>& list) {
  // Two sprites whose paths end in the same part share one key, and the later in the list wins.
  for (const Sprite* s : list) icons[Short_Name(s->name)] = s;
}
}  // namespace

void Texture_Manager::Load_Fields(Layout_Reader& reader) {
  Buff_Ring = Sprite_List_Field(reader, "Buff_Ring");
  Achieve_Cups = Sprite_List_Field(reader, "Achieve_Cups");
  Stage_BG_normal = Render_Fields::Sprite_Field(reader, "Stage_BG_normal");
  Stage_BG_lock = Render_Fields::Sprite_Field(reader, "Stage_BG_lock");
  Amount_Mode = Sprite_List_Field(reader, "Amount_Mode");
  Hp_Mode = Sprite_List_Field(reader, "Hp_Mode");
  Blind_Mode = Sprite_List_Field(reader, "Blind_Mode");
  Blood_Mode = Sprite_List_Field(reader, "Blood_Mode");
  Skill_Rank = Sprite_List_Field(reader, "Skill_Rank");
  Mosquito_Icon_List = Sprite_List_Field(reader, "Mosquito_Icon_List");
  Skill_Icon_List = Sprite_List_Field(reader, "Skill_Icon_List");
}

void Texture_Manager::Awake() {
  // Every screen carries one; the first stays registered until its screen goes.
  if (instance) return;
  Claim_Instance();
  Fill(Mosquito_Icon, Mosquito_Icon_List);
  Fill(Skill_Icon, Skill_Icon_List);
}

void Texture_Manager::On_Destroy() { Release_Instance(); }

const Sprite* Texture_Manager::Get_Mosquito_Icon(const std::string& icon_key) const {
  return Lookup(Mosquito_Icon, icon_key, MOSQUITO_FALLBACK, "Mosquito_Icon");
}

const Sprite* Texture_Manager::Get_Skill_Icon(const std::string& ui_key) const {
  return Lookup(Skill_Icon, ui_key, ITEM_FALLBACK, "Skill_Icon");
}

const Sprite* Texture_Manager::Lookup(const std::map<std::string, const Sprite*>& icons, const std::string& key,
                                      const char* fallback, const char* map_name) const {
  if (auto it = icons.find(key); it != icons.end()) return it->second;
  // insert tells whether the entry is new, so a key asked for each frame is logged once per
  // instance. The map name is part of the entry, so the same key missing from both maps is logged
  // for each.
  if (reported_.insert(std::string(map_name) + "/" + key).second)
    Log::Error(std::string("Texture_Manager: no ") + map_name + " \"" + key + "\", showing \"" + fallback + "\"");
  // The fallback is an ordinary entry of the same map, so it must be among the listed sprites;
  // without it the caller gets nullptr.
  if (auto it = icons.find(fallback); it != icons.end()) return it->second;
  if (reported_.insert(std::string(map_name) + "/" + fallback).second)
    Log::Error(std::string("Texture_Manager: ") + map_name + " has no fallback \"" + fallback + "\"");
  return nullptr;
}

const Sprite* Texture_Manager::At(const std::vector<const Sprite*>& list, int32_t index) const {
  // For a list of 7, indexes 0 to 6 pass; -1 and 7 are logged on every call, unlike the misses in
  // Lookup.
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[index];
  Log::Error("Texture_Manager: sprite " + std::to_string(index) + " asked of a list of " + std::to_string(list.size()));
  return nullptr;
}
