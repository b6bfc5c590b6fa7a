#pragma once
// Plays a particle emitter from data on its node: emits at a rate and in bursts, moves particles
// with speed and gravity, and draws them with size and colour over their lives, farther-first like
// any world sprite. Draws come from the seeded random source, so runs repeat exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Graphic.h"
#include "engine/render/Particle_Effect.h"

struct Sprite;

class Particle_System : public Graphic {
 public:
  bool play_on_awake = true;

  // Picks the emitter by name (data/particles/<name>.json); false (logged) when it cannot be read.
  bool Set_Effect(const std::string& name);
  void Set_Effect(const Particle_Effect* effect) { effect_ = effect; }
  const Particle_Effect* effect() const { return effect_; }

  // Starts emitting from the beginning of its duration (particles alive stay).
  void Play();
  // Stops emitting; the particles alive finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emitting now.
  bool Is_Playing() const { return playing_; }
  // Emitting or still showing particles.
  bool Is_Alive() const { return playing_ || !particles_.empty(); }
  size_t particle_count() const { return particles_.size(); }
  void Emit(int32_t count);
  // One step of the simulation (Update calls it with the frame time).
  void Simulate(float dt);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void Draw(Draw_Context& context) override;

 private:
  struct Particle {
    Vec2 position;  // world, or the node's local space
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float angular_velocity = 0;
    Color color;
  };

  const Particle_Effect* effect_ = nullptr;
  const Sprite* sprite_ = nullptr;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emit_debt_ = 0;
  bool awake_ = false;
};
