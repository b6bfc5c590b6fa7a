#pragma once
// One named animation clip: a length, a loop flag, keyframe tracks on the animated node or a child of
// it, and named events at key times. Clips live in data/anim/*.json:
//
//   {"clips": {"Heal": {
//     "length": 1.2, "loop": false,
//     "tracks": [
//       {"property": "sprite", "keys": [[0, "heal_1"], [0.4, "heal_2"]]},
//       {"path": "Glow", "property": "alpha", "keys": [[0, 1], [1.2, 0]]},
//       {"property": "position", "interpolation": "step", "keys": [[0, [0, 0]], [0.6, [0, 40, 5]]]},
//       {"property": "rotation", "keys": [[0, 0], [1.2, 720]]},
//       {"property": "scale", "keys": [[0, 1], [1.2, [2, 1.5]]]},
//       {"property": "color", "keys": [[0, "#ffffff"], [1.2, [1, 0, 0, 0.5]]]}],
//     "events": [[0.3, "Do_Event", 0], [0.5, "Do_Shake_Screen"], [1.2, "Effect_End"]]}}}
//
// "path" is a child path below the animated node ("" or absent: the node itself). Properties and the
// values they take: "position" [x, y] or [x, y, z] (local, x and y alone leave z), "rotation" a z angle
// in degrees or [x, y, z], "scale" a number for x and y, [x, y] or [x, y, z], "color" "#rrggbb",
// "#rrggbbaa", [r, g, b] or [r, g, b, a] in 0..1 (without alpha the alpha is left alone), "alpha" a
// number, "sprite" a sprite name. "interpolation" is "linear" (the default) or "step"; sprites always
// step. Keys are in time order; every key of a track sets the same components. Before the first key a
// track holds the first value, after the last the last. "length" defaults to the last key or event.
// An event is [time, name] or [time, name, argument], the argument an integer or a string.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Animation_Clip {
 public:
  enum class Property : uint8_t { Position, Rotation, Scale, Color, Alpha, Sprite };
  struct Key {
    float time = 0;
    std::array<float, 4> value{};  // x y z, or r g b a (alpha at index 3)
    std::string sprite;
  };
  struct Track {
    std::string path;
    Property property = Property::Position;
    bool step = false;
    uint8_t components = 0;  // bit i: value[i] is set by this track
    std::vector<Key> keys;
  };
  struct Event {
    float time = 0;
    std::string name;
    std::string argument;  // an integer argument in decimal; "" when none
  };

  std::string name;
  std::string source;  // the file it came from, for messages
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;  // by time, file order for equal times

  using Sprite_Check = std::function<bool(const std::string& sprite_name)>;
  // nullopt with a one-line reason in error. Sprite names are checked when a check is given.
  static std::optional<Animation_Clip> Parse(const std::string& name, const nlohmann::ordered_json& json,
                                             const std::string& source, const Sprite_Check& sprite_exists,
                                             std::string& error);

  static const char* Property_Name(Property property);
  // Index of the key in force at time t (the last key at or before t; 0 before the first).
  static size_t Key_At(const Track& track, float t);
  // The track's value at time t, interpolated or stepped.
  static std::array<float, 4> Sample(const Track& track, float t);
  bool Empty() const { return tracks.empty() && events.empty(); }
};
