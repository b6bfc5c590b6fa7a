/*
 * Plays and stops two lists of particle systems that the layout fills in; with an empty list the
 * calls simply do nothing.
 */
#include "battle/Particle_Manager.h"

#include "engine/render/Particle_System.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Particle_Manager)

void Particle_Manager::Load_Fields(Layout_Reader& reader) {
  reader.Ref_List("scent_bag", scent_bag);
  reader.Ref_List("cold_wind", cold_wind);
}

// Claiming the slot here pairs with the release in On_Destroy; keep the two together.
void Particle_Manager::Awake() { Claim_Instance(); }

void Particle_Manager::Start() {
  for (Particle_System* p : scent_bag) p->Stop();
  for (Particle_System* p : cold_wind) p->Stop();
}

void Particle_Manager::On_Destroy() { Release_Instance(); }

void Particle_Manager::Show_Scent_Bag() {
  for (Particle_System* p : scent_bag) p->Play();
}

void Particle_Manager::Show_Cold_Wind() {
  for (Particle_System* p : cold_wind) p->Play();
}
