#pragma once
// The sound clips grouped by sound type, filled once from the sound collection template; lives on
// the persistent root.

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"
#include "rules/Define.h"

class Audio_Clip;

class Sound_Manager : public Component, public Instance_Slot<Sound_Manager> {
 public:
  static constexpr const char* COLLECTION = "SE_Collection";
  // The groups of the collection template.
  static constexpr Define::SE_Type BATTLE_SE{0};
  static constexpr Define::SE_Type INTERFACE_SE{1};
  static constexpr Define::SE_Type COIN_SE{2};

  // Made on first use on the persistent root, filled at once.
  static Sound_Manager& Ins();

  // The clip of that name in that group; nullptr (logged) when the collection has none.
  const Audio_Clip* get_se(Define::SE_Type se_type, const std::string& se_name) const;

  ~Sound_Manager() override;

  // False when the collection template failed to load.
  bool is_inited = false;
  std::map<Define::SE_Type, std::map<std::string, const Audio_Clip*>> se_list;

 private:
  void Fill();
};
