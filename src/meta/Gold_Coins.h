#pragma once
// Sits on the gold chest's coin animation and tells the chest pop-up when the coins have landed.

#include <string>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/scene/Component.h"

class Chest_Pop;

class Gold_Coins : public Component, public Animation_Event_Receiver {
 public:
  Chest_Pop* chest_pop = nullptr;

  void Effect_End();

  void On_Animation_Event(const std::string& name, const std::string& argument) override;
  void Load_Fields(Layout_Reader& reader) override;
};
