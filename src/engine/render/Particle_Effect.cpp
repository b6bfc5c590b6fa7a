/*
 * Reads particle descriptions from JSON and answers how size and colour change over a particle's
 * life. Load fetches the text, has Parse check and convert it, and keeps the outcome, good or bad,
 * under the effect's name for the rest of the run. Problems inside Parse are thrown as exceptions
 * and become one error string at its end, so the helpers need no error returns.
 */
#include "engine/render/Particle_Effect.h"

#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/Resources.h"

namespace {
using Json = nlohmann::json;

// A bare number becomes a range with equal ends, which Particle_Range::Draw returns as it is. An
// absent key keeps the fallback, while a wrong form throws and rejects the whole effect.
Particle_Range Read_Range(const Json& j, const char* key, Particle_Range fallback) {
  if (!j.contains(key)) return fallback;
  const Json& v = j.at(key);
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  if (v.is_array() && v.size() == 2) return {v.at(0).get<float>(), v.at(1).get<float>()};
  throw std::runtime_error(std::string("\"") + key + "\" must be a number or [min, max]");
}

Color Read_Color(const Json& v) {
  if (v.is_string())
    if (auto c = Color::From_Hex(v.get<std::string>())) return *c;
  throw std::runtime_error("bad colour " + v.dump());
}

// Finds the first key at or after t and blends from the one before it; outside the keys the end
// values hold. With keys [0, 1] and [1, 0], t = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75. Keys are
// searched in the order listed and not sorted, so they must be in rising t. Two keys at the same t
// make a sudden step.
template <class T, class F>
T Curve(const std::vector<std::pair<float, T>>& keys, float t, T fallback, F lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      const float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
      return lerp(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}
}  // namespace

// A fixed value takes nothing from the random generator, so it leaves the sequence of later draws
// unchanged.
float Particle_Range::Draw() const { return min == max ? min : Random::Ins().Range(min, max); }

// The result multiplies the particle's start size, so an effect without a curve gets 1 and keeps
// its size.
float Particle_Effect::Size_At(float t) const {
  return Curve<float>(size_over_life, t, 1.0f, [](float a, float b, float f) { return a + (b - a) * f; });
}

// White is the neutral factor, as the result is multiplied into the particle's own colour.
Color Particle_Effect::Color_At(float t) const {
  return Curve<Color>(color_over_life, t, Color::White(),
                      [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
}

bool Particle_Effect::Parse(const std::string& text, const std::string& name, Particle_Effect& out,
                            std::string& error) {
  try {
    const Json j = Json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the description must be a JSON object");
    // Everything is built in a local effect and moved to `out` at the end, so a failure halfway
    // leaves the caller's effect untouched.
    Particle_Effect e;
    e.name = name;
    static const char* const KNOWN[] = {
        "sprite",      "blend",          "duration",        "looping",        "max_particles",
        "world_space", "rate",           "bursts",          "lifetime",       "speed",
        "direction",   "gravity",        "start_size",      "start_rotation", "angular_velocity",
        "start_color", "size_over_life", "color_over_life", "shape"};
    // Unknown keys are refused so that a misspelt field is reported instead of silently leaving
    // its default. A new field must be added to KNOWN as well as read below.
    for (const auto& [key, value] : j.items())
      if (std::find(std::begin(KNOWN), std::end(KNOWN), key) == std::end(KNOWN))
        throw std::runtime_error("unknown field \"" + key + "\"");
    e.sprite = j.value("sprite", std::string());
    const std::string blend = j.value("blend", std::string("alpha"));
    if (blend == "add") e.blend = Blend::Add;
    else if (blend != "alpha") throw std::runtime_error("\"blend\" must be \"alpha\" or \"add\"");
    e.duration = j.value("duration", e.duration);
    e.looping = j.value("looping", e.looping);
    // A negative limit becomes 0, with which the effect emits nothing.
    e.max_particles = std::max(0, j.value("max_particles", e.max_particles));
    e.world_space = j.value("world_space", e.world_space);
    e.rate = std::max(0.0f, j.value("rate", e.rate));
    if (j.contains("bursts"))
      for (const Json& b : j.at("bursts")) e.bursts.push_back({b.value("time", 0.0f), b.value("count", 0)});
    e.lifetime = Read_Range(j, "lifetime", e.lifetime);
    e.speed = Read_Range(j, "speed", e.speed);
    e.direction = Read_Range(j, "direction", e.direction);
    // at() throws on a missing element, so a gravity with one number is an error and not a
    // half-filled vector.
    if (j.contains("gravity")) e.gravity = {j.at("gravity").at(0).get<float>(), j.at("gravity").at(1).get<float>()};
    e.start_size = Read_Range(j, "start_size", e.start_size);
    e.start_rotation = Read_Range(j, "start_rotation", e.start_rotation);
    e.angular_velocity = Read_Range(j, "angular_velocity", e.angular_velocity);
    if (j.contains("start_color")) {
      const Json& c = j.at("start_color");
      if (c.is_array()) {
        e.start_color_a = Read_Color(c.at(0));
        e.start_color_b = Read_Color(c.at(1));
      } else {
        // Equal colours tell the emitter that there is nothing to mix.
        e.start_color_a = e.start_color_b = Read_Color(c);
      }
    }
    if (j.contains("size_over_life"))
      for (const Json& k : j.at("size_over_life"))
        e.size_over_life.emplace_back(k.at(0).get<float>(), k.at(1).get<float>());
    if (j.contains("color_over_life"))
      for (const Json& k : j.at("color_over_life"))
        e.color_over_life.emplace_back(k.at(0).get<float>(), Read_Color(k.at(1)));
    if (j.contains("shape")) {
      const Json& s = j.at("shape");
      // A circle without a radius gets 0 and so emits from a point, but a box must give its size
      // or the effect is rejected.
      const std::string type = s.value("type", std::string("point"));
      if (type == "circle") {
        e.shape = Shape::Circle;
        e.radius = s.value("radius", 0.0f);
      } else if (type == "box") {
        e.shape = Shape::Box;
        e.box_size = {s.at("size").at(0).get<float>(), s.at("size").at(1).get<float>()};
      } else if (type != "point") {
        throw std::runtime_error("\"shape\" type must be point, circle or box");
      }
    }
    out = std::move(e);
    return true;
  } catch (const std::exception& ex) {
    error = "particles " + name + ": " + ex.what();
    return false;
  }
}

const Particle_Effect* Particle_Effect::Load(const std::string& name, std::string& error) {
  static std::map<std::string, std::unique_ptr<Particle_Effect>> cache;
  static std::map<std::string, std::string> failures;
  // Each effect sits in its own allocation and is never erased, so the pointers handed out stay
  // valid while the cache grows.
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  // Failures are kept so that repeated requests for a bad name read no file again; the caller
  // still gets the same error text each time.
  if (auto it = failures.find(name); it != failures.end()) {
    error = it->second;
    return nullptr;
  }
  const auto text = Resources::Ins().Load_Text("particles/" + name);
  auto effect = std::make_unique<Particle_Effect>();
  if (!text) error = "particles " + name + ": no file particles/" + name + ".json under the data folders";
  if (!text || !Parse(*text, name, *effect, error)) {
    failures[name] = error;
    return nullptr;
  }
  return cache.emplace(name, std::move(effect)).first->second.get();
}
