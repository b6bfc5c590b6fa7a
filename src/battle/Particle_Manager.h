#pragma once
// Starts the two screen-wide particle showers of the scent bag and the cold wind; the systems are
// placed by the battle screen's layout and kept still until an item asks for them.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Particle_System;

class Particle_Manager : public Component, public Instance_Slot<Particle_Manager> {
 public:
  std::vector<Particle_System*> scent_bag;
  std::vector<Particle_System*> cold_wind;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  // Stops every system of both lists before the first frame.
  void Start() override;
  void On_Destroy() override;

  void Show_Scent_Bag();
  void Show_Cold_Wind();
};
