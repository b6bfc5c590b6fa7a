#pragma once
// A particle emitter described in data/particles/<name>.json, read once and shared. Every field is
// optional; a range is a number or [min, max] drawn uniformly per particle; curves are lists of
// [t, value] over a particle's life (t 0..1, straight lines between keys):
//   "sprite": "effects/particle_spark" (a white square without), "blend": "alpha" | "add",
//   "duration": 2, "looping": true, "max_particles": 200, "world_space": true,
//   "rate": 20 (per second), "bursts": [{"time": 0, "count": 12}],
//   "lifetime": [0.8, 1.2], "speed": [80, 160], "direction": [60, 120] (degrees, 0 = +x, 90 = up),
//   "gravity": [0, -300], "start_size": [16, 24], "start_rotation": [0, 360],
//   "angular_velocity": [-90, 90], "start_color": "#ffffff" or ["#ffffff", "#ffe0a0"] (a random mix),
//   "size_over_life": [[0, 1], [1, 0]], "color_over_life": [[0, "#ffffffff"], [1, "#ffffff00"]],
//   "shape": {"type": "point"} | {"type": "circle", "radius": 30} | {"type": "box", "size": [640, 10]}

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

struct Particle_Range {
  float min = 0, max = 0;
  float Draw() const;
};

struct Particle_Effect {
  enum class Shape { Point, Circle, Box };
  struct Burst {
    float time = 0;
    int32_t count = 0;
  };

  std::string name;
  std::string sprite;
  Blend blend = Blend::Alpha;
  float duration = 1.0f;
  bool looping = true;
  int32_t max_particles = 200;
  bool world_space = true;
  float rate = 10.0f;
  std::vector<Burst> bursts;
  Particle_Range lifetime{1, 1};
  Particle_Range speed{50, 50};
  Particle_Range direction{0, 360};
  Vec2 gravity;
  Particle_Range start_size{10, 10};
  Particle_Range start_rotation{0, 0};
  Particle_Range angular_velocity{0, 0};
  Color start_color_a = Color::White();
  Color start_color_b = Color::White();
  std::vector<std::pair<float, float>> size_over_life;
  std::vector<std::pair<float, Color>> color_over_life;
  Shape shape = Shape::Point;
  float radius = 0;
  Vec2 box_size;

  float Size_At(float t) const;
  Color Color_At(float t) const;

  // Cached by name; nullptr (with `error` naming the file) when missing or malformed.
  static const Particle_Effect* Load(const std::string& name, std::string& error);
  // Reads a description (tests feed text directly).
  static bool Parse(const std::string& text, const std::string& name, Particle_Effect& out, std::string& error);
};
