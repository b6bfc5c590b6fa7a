/*
 * Emits, moves and draws the particles of one shared effect. Update feeds the frame time to
 * Simulate, which ages and removes particles before it emits new ones; Draw then turns the
 * survivors into quads. Play and Stop switch emission alone, so particles already alive live out
 * their time unless Stop is told to clear them. World-space particles take the node's placement at
 * birth, while the others take it each time they are drawn.
 */
#include "engine/render/Particle_System.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Draw_Context.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(Particle_System)

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
}

// An unknown name leaves the current effect running. On success the sprite is dropped so that the
// next Draw looks up the new one.
bool Particle_System::Set_Effect(const std::string& name) {
  std::string error;
  const Particle_Effect* e = Particle_Effect::Load(name, error);
  if (!e) {
    Log::Error(error);
    return false;
  }
  effect_ = e;
  sprite_ = nullptr;
  return true;
}

// Restarts the clock and the emission but keeps living particles, so replaying an effect adds to
// what is still in the air.
void Particle_System::Play() {
  if (!effect_) return;
  playing_ = true;
  time_ = 0;
  emit_debt_ = 0;
  // Bursts at time 0 go off now, not a frame late.
  for (const auto& burst : effect_->bursts)
    if (burst.time <= 0) Emit(burst.count);
}

void Particle_System::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void Particle_System::Emit(int32_t count) {
  if (!effect_ || !node()) return;
  const Particle_Effect& e = *effect_;
  const Affine world = node()->World_Matrix();
  const float world_turn = e.world_space ? world.Rotation_Degrees() : 0.0f;
  // Particles over the limit are dropped, not saved for later: with 195 alive and a limit of 200,
  // a burst of 12 adds 5.
  for (int32_t k = 0; k < count && static_cast<int32_t>(particles_.size()) < e.max_particles; ++k) {
    Particle p;
    Vec2 local;
    if (e.shape == Particle_Effect::Shape::Circle) {
      const float a = Random::Ins().Range(0.0f, 360.0f) * DEG;
      // The square root spreads particles evenly over the area; without it they would crowd the
      // centre. A random 0.25 gives half the radius, and that inner disc holds a quarter of the
      // area.
      const float r = e.radius * std::sqrt(Random::Ins().Value());
      local = {std::cos(a) * r, std::sin(a) * r};
    } else if (e.shape == Particle_Effect::Shape::Box) {
      local = {Random::Ins().Range(-0.5f, 0.5f) * e.box_size.x, Random::Ins().Range(-0.5f, 0.5f) * e.box_size.y};
    }
    p.position = e.world_space ? world.Apply(local) : local;
    // The node's turn is added for world-space effects alone: direction 90 on a node turned by 30
    // flies at 120. For the others, Draw applies the whole node matrix.
    const float dir = (e.direction.Draw() + world_turn) * DEG;
    const float speed = e.speed.Draw();
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    // The lower bound keeps Draw from dividing the age by zero.
    p.lifetime = std::max(0.001f, e.lifetime.Draw());
    p.size = e.start_size.Draw();
    p.rotation = e.start_rotation.Draw();
    p.angular_velocity = e.angular_velocity.Draw();
    p.color = e.start_color_a == e.start_color_b ? e.start_color_a
                                                 : Color::Lerp(e.start_color_a, e.start_color_b, Random::Ins().Value());
    particles_.push_back(p);
  }
}

void Particle_System::Simulate(float dt) {
  if (!effect_ || dt <= 0) return;
  const Particle_Effect& e = *effect_;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += e.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angular_velocity * dt;
  }
  // Removal comes before emission, so the dead free their places under the limit and newborn
  // particles start at age 0.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!playing_) return;
  const float before = time_;
  time_ += dt;
  // Bursts inside this step (Play fired those at time 0), once per loop of the duration.
  const float length = std::max(0.001f, e.duration);
  for (const auto& burst : e.bursts) {
    if (!e.looping) {
      if (burst.time > before && burst.time <= time_) Emit(burst.count);
      continue;
    }
    // Finds the first repeat later than `before`. With a length of 2 and a burst at 0, a step from
    // 1.9 to 2.1 gives floor(0.95) + 1 = 1, so it fires at t = 2. A step starting at 0 also gives
    // 1, which avoids repeating the burst Play fired.
    const float loops = std::max(0.0f, std::floor((before - burst.time) / length) + 1);
    for (float t = burst.time + loops * length; t <= time_; t += length)
      if (t > before) Emit(burst.count);
  }
  const float emitting_until = e.looping ? time_ : std::min(time_, length);
  // Fractions of a particle are carried over, or a low rate would never emit: at 20 per second and
  // steps of 0.016 s each adds 0.32, so the fourth reaches 1.28, emits one and keeps 0.28.
  emit_debt_ += e.rate * std::max(0.0f, emitting_until - before);
  const int32_t n = static_cast<int32_t>(emit_debt_);
  emit_debt_ -= static_cast<float>(n);
  Emit(n);
  if (!e.looping && time_ >= length) playing_ = false;
  // The clock wraps after the bursts are checked, since they need the unwrapped step: 2.1 with a
  // length of 2 becomes 0.1.
  if (e.looping && time_ >= length) time_ -= length * std::floor(time_ / length);
}

void Particle_System::Load_Fields(Layout_Reader& reader) {
  const std::string name = reader.String("effect");
  if (name.empty()) {
    reader.Fail("field \"effect\": a particle system needs an effect name");
  } else {
    std::string error;
    effect_ = Particle_Effect::Load(name, error);
    if (!effect_) reader.Fail(error);
  }
  play_on_awake = reader.Bool("play_on_awake", play_on_awake);
  color = reader.Color_Value("color", color);
}

void Particle_System::Awake() {
  // A repeated Awake does not restart the effect.
  if (play_on_awake && !awake_) Play();
  awake_ = true;
}

void Particle_System::Update() { Simulate(Time::delta_time()); }

void Particle_System::Draw(Draw_Context& context) {
  if (!effect_ || particles_.empty()) return;
  const Particle_Effect& e = *effect_;
  if (!sprite_) sprite_ = e.sprite.empty() ? Sprite_Registry::Ins().White() : Sprite_Registry::Ins().Get(e.sprite);
  if (!sprite_) sprite_ = Sprite_Registry::Ins().White();
  const Affine world = node()->World_Matrix();
  const Color tint = Draw_Color();
  const Vec2 uvs[4] = {sprite_->Uv({0, 0}), sprite_->Uv({1, 0}), sprite_->Uv({1, 1}), sprite_->Uv({0, 1})};
  // A sprite keeps its shape: the particle size is its longer side.
  const Vec2 native = sprite_->size();
  const float longest = std::max(1.0f, std::max(native.x, native.y));
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    const float size = p.size * e.Size_At(t);
    if (size <= 0) continue;
    const Color c = p.color * e.Color_At(t) * tint;
    // Both half sizes are scaled by the longer side: a 64 x 32 sprite at size 16 gets 8 and 4, so
    // it is drawn 16 x 8.
    const float hw = size * native.x / longest * 0.5f, hh = size * native.y / longest * 0.5f;
    const float cs = std::cos(p.rotation * DEG), sn = std::sin(p.rotation * DEG);
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
      const Vec2 q{local[i].x * cs - local[i].y * sn + p.position.x, local[i].x * sn + local[i].y * cs + p.position.y};
      corners[i] = e.world_space ? q : world.Apply(q);
    }
    context.Quad(sprite_->texture.get(), corners, uvs, c, e.blend);
  }
}
