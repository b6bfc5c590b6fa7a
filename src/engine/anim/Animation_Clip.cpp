/*
 * Reads animation clips from JSON and works out a track's value at a given time. Parse checks the
 * whole clip through Read_Track and Read_Event and gives up at the first fault, with a message
 * that names the source, clip, track and key. What it accepts is what playback relies on: each
 * track has at least one key, its keys are in time order and they all set the same components.
 * Key_At and Sample check none of this again, so a track built by other means must keep these
 * rules too.
 */
#include "engine/anim/Animation_Clip.h"

#include <algorithm>
#include <map>

#include "engine/core/Color.h"

namespace {
using Json = nlohmann::ordered_json;
using Property = Animation_Clip::Property;

// Serves both ways: Read_Track looks up the property by name, and Property_Name finds the name for
// error messages.
const std::map<std::string, Property, std::less<>> property_names = {
    {"position", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale},
    {"color", Property::Color},       {"alpha", Property::Alpha},       {"sprite", Property::Sprite},
};

bool Numbers(const Json& j, size_t min, size_t max) {
  return j.is_array() && j.size() >= min && j.size() <= max &&
         std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}

// Reads one key value into key; returns the components it sets, or 0 when the value has the wrong shape.
uint8_t Read_Value(Property property, const Json& v, Animation_Clip::Key& key) {
  // The result is a bit mask over the four values: 1, 2, 4 and 8 stand for value[0] to value[3]. A
  // position [5, 6] gives 3 and leaves z unset, while [5, 6, 0] gives 7 and sets z to 0.
  auto& out = key.value;
  switch (property) {
    case Property::Position:
      if (!Numbers(v, 2, 3)) return 0;
      for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
      return v.size() == 3 ? 7 : 3;
    case Property::Rotation:
      // A single angle turns around z, the usual case in 2D, so it fills value[2] and reports bit
      // 4.
      if (v.is_number()) {
        out[2] = v.get<float>();
        return 4;
      }
      if (!Numbers(v, 3, 3)) return 0;
      for (size_t i = 0; i < 3; ++i) out[i] = v[i].get<float>();
      return 7;
    case Property::Scale:
      if (v.is_number()) {
        // One number scales x and y alike and leaves z out of the mask.
        out[0] = out[1] = v.get<float>();
        return 3;
      }
      if (!Numbers(v, 2, 3)) return 0;
      for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
      return v.size() == 3 ? 7 : 3;
    case Property::Color:
      if (v.is_string()) {
        const std::string hex = v.get<std::string>();
        const auto c = Color::From_Hex(hex);
        if (!c) return 0;
        out = {c->r, c->g, c->b, c->a};
        // The parsed colour has an alpha either way, so the digits tell whether it was written:
        // "#ff8000" has 6 and gives 7, "#ff800080" has 8 and gives 15.
        const size_t digits = hex.size() - (hex.front() == '#' ? 1 : 0);
        return digits == 8 ? 15 : 7;
      }
      if (!Numbers(v, 3, 4)) return 0;
      for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
      return v.size() == 4 ? 15 : 7;
    case Property::Alpha:
      if (!v.is_number()) return 0;
      // Alpha sits in the same place as a colour's fourth value, so both use bit 8 for it.
      out[3] = v.get<float>();
      return 8;
    case Property::Sprite:
      if (!v.is_string() || v.get<std::string>().empty()) return 0;
      key.sprite = v.get<std::string>();
      // A sprite has no numbers; the 1 just tells the caller that the value was read.
      return 1;
  }
  return 0;
}

// These texts describe the shapes Read_Value accepts, so the two have to change together.
const char* Expected(Property property) {
  switch (property) {
    case Property::Position: return "[x, y] or [x, y, z]";
    case Property::Rotation: return "an angle or [x, y, z]";
    case Property::Scale: return "a number, [x, y] or [x, y, z]";
    case Property::Color: return "\"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]";
    case Property::Alpha: return "a number";
    case Property::Sprite: return "a sprite name";
  }
  return "a value";
}

bool Read_Track(const Json& j, size_t index, const Animation_Clip::Sprite_Check& sprite_exists,
                Animation_Clip::Track& track, std::string& error) {
  const std::string where = "track " + std::to_string(index);
  if (!j.is_object()) {
    error = where + " must be an object";
    return false;
  }
  // Unknown fields are refused, so a misspelt optional one such as "interpolation" is reported and
  // does not quietly fall back to its default.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "path" && it.key() != "property" && it.key() != "interpolation" && it.key() != "keys") {
      error = where + ": unknown field \"" + it.key() + "\"";
      return false;
    }
  }
  if (j.contains("path")) {
    if (!j["path"].is_string()) {
      error = where + ": \"path\" must be a string";
      return false;
    }
    track.path = j["path"].get<std::string>();
  }
  // A missing property, one that is not a string and an unknown name all end up as end() and share
  // one message.
  const auto property = j.contains("property") && j["property"].is_string()
                            ? property_names.find(j["property"].get<std::string>())
                            : property_names.end();
  if (property == property_names.end()) {
    error = where + ": \"property\" must be one of position, rotation, scale, color, alpha, sprite";
    return false;
  }
  track.property = property->second;
  // Two pictures cannot be blended, so sprite tracks step by default and "linear" is refused for
  // them below.
  track.step = track.property == Property::Sprite;
  if (j.contains("interpolation")) {
    const Json& mode = j["interpolation"];
    if (mode == "step") track.step = true;
    else if (mode == "linear" && track.property != Property::Sprite) track.step = false;
    else {
      error = where + ": \"interpolation\" must be \"step\"" +
              (track.property == Property::Sprite ? " for sprites" : " or \"linear\"");
      return false;
    }
  }
  // At least one key is required because Parse takes keys.back() and Sample reads a key without
  // asking whether there is one.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    error = where + ": \"keys\" must be a non-empty list of [time, value]";
    return false;
  }
  for (size_t k = 0; k < j["keys"].size(); ++k) {
    const Json& entry = j["keys"][k];
    const std::string key_where = where + " key " + std::to_string(k);
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || entry[0].get<float>() < 0) {
      error = key_where + " must be [time, value] with a time of 0 or more";
      return false;
    }
    Animation_Clip::Key key;
    key.time = entry[0].get<float>();
    // Equal times are allowed and make a jump: with keys at 1, 1 and 2 the value changes at once
    // at time 1.
    if (!track.keys.empty() && key.time < track.keys.back().time) {
      error = key_where + " comes before the key ahead of it";
      return false;
    }
    const uint8_t components = Read_Value(track.property, entry[1], key);
    if (components == 0) {
      error = key_where + ": " + Animation_Clip::Property_Name(track.property) + " must be " + Expected(track.property);
      return false;
    }
    // The track has one mask for all its keys, so [1, 2] followed by [1, 2, 3] is refused (3
    // against 7); blending them would use a z the first key never set.
    if (!track.keys.empty() && components != track.components) {
      error = key_where + " sets other components than the keys before it";
      return false;
    }
    // An empty sprite_exists skips this test, so clips can be read without knowing the sprites.
    if (track.property == Property::Sprite && sprite_exists && !sprite_exists(key.sprite)) {
      error = key_where + ": no sprite \"" + key.sprite + "\"";
      return false;
    }
    track.components = components;
    track.keys.push_back(std::move(key));
  }
  return true;
}

bool Read_Event(const Json& j, size_t index, Animation_Clip::Event& event, std::string& error) {
  const std::string where = "event " + std::to_string(index);
  if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() || j[0].get<float>() < 0 ||
      !j[1].is_string() || j[1].get<std::string>().empty()) {
    error = where + " must be [time, name] or [time, name, argument] with a time of 0 or more";
    return false;
  }
  event.time = j[0].get<float>();
  event.name = j[1].get<std::string>();
  if (j.size() == 3) {
    // The argument is kept as text: 5 becomes "5", while 5.5 is refused.
    if (j[2].is_number_integer()) event.argument = std::to_string(j[2].get<int64_t>());
    else if (j[2].is_string()) event.argument = j[2].get<std::string>();
    else {
      error = where + ": the argument must be an integer or a string";
      return false;
    }
  }
  return true;
}
}  // namespace

const char* Animation_Clip::Property_Name(Property property) {
  // A walk through the whole map is enough for a handful of names, and the returned pointer stays
  // good because the map is never changed.
  for (const auto& [name, p] : property_names)
    if (p == property) return name.c_str();
  return "?";
}

std::optional<Animation_Clip> Animation_Clip::Parse(const std::string& name, const Json& json,
                                                    const std::string& source, const Sprite_Check& sprite_exists,
                                                    std::string& error) {
  Animation_Clip clip;
  clip.name = name;
  clip.source = source;
  // Adds source and clip name to the reason and returns the empty result, so each check below can
  // end with a single return.
  const auto fail = [&](const std::string& why) {
    error = source + ": clip \"" + name + "\": " + why;
    return std::nullopt;
  };
  if (!json.is_object()) return fail("must be an object");
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks" && it.key() != "events")
      return fail("unknown field \"" + it.key() + "\"");
  }
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean()) return fail("\"loop\" must be true or false");
    clip.loop = json["loop"].get<bool>();
  }
  std::string why;
  if (json.contains("tracks")) {
    if (!json["tracks"].is_array()) return fail("\"tracks\" must be a list");
    for (size_t i = 0; i < json["tracks"].size(); ++i) {
      Track track;
      if (!Read_Track(json["tracks"][i], i, sprite_exists, track, why)) return fail(why);
      clip.tracks.push_back(std::move(track));
    }
  }
  if (json.contains("events")) {
    if (!json["events"].is_array()) return fail("\"events\" must be a list");
    for (size_t i = 0; i < json["events"].size(); ++i) {
      Event event;
      if (!Read_Event(json["events"][i], i, event, why)) return fail(why);
      clip.events.push_back(std::move(event));
    }
  }
  // Sorted so that events can be written in any order; the stable sort keeps those of the same
  // time in the order of the file.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  float last = 0;
  // Keys are in time order, so the last one is the track's latest.
  for (const Track& t : clip.tracks) last = std::max(last, t.keys.back().time);
  for (const Event& e : clip.events) last = std::max(last, e.time);
  if (json.contains("length")) {
    if (!json["length"].is_number() || json["length"].get<float>() < 0)
      return fail("\"length\" must be a number of 0 or more");
    clip.length = json["length"].get<float>();
    // With the last key at 1.5, a length of 2 leaves half a second of rest at the end, and a
    // length of 1 is refused because that key would never be reached.
    if (last > clip.length) return fail("a key or event lies after the clip's length");
  } else {
    clip.length = last;
  }
  return clip;
}

size_t Animation_Clip::Key_At(const Track& track, float t) {
  // Keys are few per track; the first key after t ends the walk.
  size_t index = 0;
  // Finds the last key at or before t. With times 0, 1, 1 and 2, t = 0.5 gives index 0 and t = 1
  // gives index 2, the later of the pair. A t before the first key also gives 0.
  for (size_t i = 1; i < track.keys.size() && track.keys[i].time <= t; ++i) index = i;
  return index;
}

std::array<float, 4> Animation_Clip::Sample(const Track& track, float t) {
  const size_t i = Key_At(track, t);
  const Key& a = track.keys[i];
  // Outside the keys the nearest value holds: the first one before the track starts, the last one
  // after it ends.
  if (track.step || i + 1 >= track.keys.size() || t <= a.time) return a.value;
  const Key& b = track.keys[i + 1];
  const float span = b.time - a.time;
  // From value 10 at time 1 to value 20 at time 2, t = 1.25 gives u = 0.25 and a result of 12.5.
  const float u = span > 0 ? (t - a.time) / span : 1.0f;
  std::array<float, 4> v;
  // Angles are blended as plain numbers, so 350 to 10 turns back through 180 and not forward
  // across 360. All four places are computed; track.components tells which of them the track sets.
  for (size_t c = 0; c < 4; ++c) v[c] = a.value[c] + (b.value[c] - a.value[c]) * u;
  return v;
}
