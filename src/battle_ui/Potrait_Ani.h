#pragma once
// Sits on the animated sleeper and hands its clips' "State_End" notice back to the portrait manager.

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/scene/Component.h"

class Potrait_Mgr;

class Potrait_Ani : public Component, public Animation_Event_Receiver {
 public:
  Potrait_Mgr* pm = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void On_Animation_Event(const std::string& name, const std::string& argument) override;

  void State_End();
};
