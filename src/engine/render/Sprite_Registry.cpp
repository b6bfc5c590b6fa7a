/*
 * Turns sprite names into shared Sprite objects, loading an image the first time its name is asked
 * for. Get tries the sprites already held, then the names known to have failed, and then the data
 * folders. What it loads goes through the same Add that code uses for its own sprites. Add keeps
 * the address of a sprite whose name is reused, so pointers handed out stay good until Clear.
 */
#include "engine/render/Sprite_Registry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

Sprite_Registry& Sprite_Registry::Ins() {
  static Sprite_Registry registry;
  return registry;
}

namespace {
// Reads the optional description beside an image; complaints name the file and keep the defaults.
void Read_Description(const std::string& name, Sprite& sprite) {
  const auto path = Resources::Ins().Find("art/" + name, {".json"});
  if (!path) return;
  const auto text = Resources::Read_File(*path);
  if (!text) return;
  try {
    const auto json = nlohmann::json::parse(*text);
    if (json.contains("pivot")) {
      const auto& p = json.at("pivot");
      // The numbers are all read before the assignment, so a bad entry changes nothing: {"pivot":
      // [0.5, 0], "border": [4]} keeps that pivot, logs the short border and leaves the border
      // empty.
      sprite.pivot = {p.at(0).get<float>(), p.at(1).get<float>()};
    }
    if (json.contains("border")) {
      const auto& b = json.at("border");
      sprite.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
    }
  } catch (const nlohmann::json::exception& e) { Log::Error(*path + ": bad sprite description (" + e.what() + ")"); }
}
}  // namespace

const Sprite* Sprite_Registry::Get(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  if (name.empty() || missing_.count(name)) return nullptr;
  const auto path = Resources::Ins().Find("art/" + name, {".png"});
  if (!path) {
    // Remembered so that a sprite asked for in every frame neither searches the folders nor logs
    // again; an Add under this name lifts it.
    missing_[name] = true;
    Log::Error("sprite \"" + name + "\": no image art/" + name + ".png under the data folders");
    return nullptr;
  }
  std::string error;
  auto texture = Texture::Load_Png(*path, error);
  if (!texture) {
    missing_[name] = true;
    Log::Error("sprite \"" + name + "\": " + error);
    return nullptr;
  }
  Sprite sprite;
  sprite.name = name;
  sprite.pixel_rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite.texture = std::move(texture);
  Read_Description(name, sprite);
  return Add(std::move(sprite));
}

const Sprite* Sprite_Registry::Add(const std::string& name, std::shared_ptr<Texture> texture, Vec2 pivot,
                                   Sprite_Border border) {
  Sprite sprite;
  sprite.name = name;
  if (texture)
    sprite.pixel_rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite.texture = std::move(texture);
  sprite.pivot = pivot;
  sprite.border = border;
  return Add(std::move(sprite));
}

const Sprite* Sprite_Registry::Add(Sprite sprite) {
  missing_.erase(sprite.name);
  // The slot is found before the sprite is moved from, since the sprite's own name is the key.
  auto& slot = sprites_[sprite.name];
  // Replaced in place: components keep pointing at the sprite of that name.
  if (slot) *slot = std::move(sprite);
  else slot = std::make_unique<Sprite>(std::move(sprite));
  return slot.get();
}

// Kept outside the map, so Clear leaves it and its pointer alone.
const Sprite* Sprite_Registry::White() {
  if (!white_) {
    white_ = std::make_unique<Sprite>();
    white_->name = "white";
    white_->texture = Texture::From_Rgba(1, 1, {0xffffffffu}, "white");
    white_->pixel_rect = Rect(0, 0, 1, 1);
  }
  return white_.get();
}

void Sprite_Registry::Clear() {
  sprites_.clear();
  missing_.clear();
}
