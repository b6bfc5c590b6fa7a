#pragma once
// One group of the sound collection template: the clips that belong under one sound type.

#include <vector>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Audio_Clip;

class SE_Collection : public Component {
 public:
  // "se_type": the group's number (the component's own "type" names its class); "se_list": clip
  // names, each of which must load.
  void Load_Fields(Layout_Reader& reader) override;

  Define::SE_Type type{};
  std::vector<const Audio_Clip*> se_list;
};
