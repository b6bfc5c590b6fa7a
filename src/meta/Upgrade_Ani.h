#pragma once
// Sits on the upgrade animation's node and tells the upgrade pop-up when the clip has played out.

#include <string>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/scene/Component.h"

class Upgrade_Pop;

class Upgrade_Ani : public Component, public Animation_Event_Receiver {
 public:
  Upgrade_Pop* upgrade_pop = nullptr;

  void Effect_End();

  void On_Animation_Event(const std::string& name, const std::string& argument) override;
  void Load_Fields(Layout_Reader& reader) override;
};
