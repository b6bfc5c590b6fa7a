#pragma once
// The screens' icons and badges: sprite lists set in the asset data (Prefabs/Texture_Manager) and the
// mosquito and item icons by sprite name. The first instance of a run registers; later ones stay idle.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Texture_Manager : public Component, public Instance_Slot<Texture_Manager> {
 public:
  // The names under which the icon maps keep their fallback pictures.
  static constexpr const char* MOSQUITO_FALLBACK = "NoUse";
  static constexpr const char* ITEM_FALLBACK = "UnKnow";

  // Ins(): the registered instance; nullptr when no screen holds one (there is no lazy creation).

  std::vector<const Sprite*> Buff_Ring;
  std::vector<const Sprite*> Achieve_Cups;
  const Sprite* Stage_BG_normal = nullptr;
  const Sprite* Stage_BG_lock = nullptr;
  // Challenge-mode pictures by progress state (2 locked, 3 open, 5 won, 6 selected ...).
  std::vector<const Sprite*> Amount_Mode;
  std::vector<const Sprite*> Hp_Mode;
  std::vector<const Sprite*> Blind_Mode;
  std::vector<const Sprite*> Blood_Mode;
  // Rank frames of items; 0 is the default frame.
  std::vector<const Sprite*> Skill_Rank;
  // Sprite name (the last part of its path: "India_1") -> sprite. Filled by the registered instance.
  std::map<std::string, const Sprite*> Mosquito_Icon;
  std::map<std::string, const Sprite*> Skill_Icon;

  // The icon of a mosquito kind's Icon_Key; an unknown key is an error (logged once) and gives "NoUse".
  const Sprite* Get_Mosquito_Icon(const std::string& icon_key) const;
  // The icon of an item's UI_Key; an unknown key is an error (logged once) and gives "UnKnow".
  const Sprite* Get_Skill_Icon(const std::string& ui_key) const;
  // Entry `index` of one of the sprite lists; outside the list is an error (logged) and gives nullptr.
  const Sprite* At(const std::vector<const Sprite*>& list, int32_t index) const;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void On_Destroy() override;

 private:
  const Sprite* Lookup(const std::map<std::string, const Sprite*>& icons, const std::string& key, const char* fallback,
                       const char* map_name) const;

  std::vector<const Sprite*> Mosquito_Icon_List;
  std::vector<const Sprite*> Skill_Icon_List;
  mutable std::set<std::string> reported_;
};
