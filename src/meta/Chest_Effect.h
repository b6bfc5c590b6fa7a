#pragma once
// Sits on the item chest's opening animation and tells the chest pop-up when the chest has opened.

#include <string>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/scene/Component.h"

class Chest_Pop;

class Chest_Effect : public Component, public Animation_Event_Receiver {
 public:
  Chest_Pop* pop_mgr = nullptr;

  void Chest_Effect_End();

  void On_Animation_Event(const std::string& name, const std::string& argument) override;
  void Load_Fields(Layout_Reader& reader) override;
};
