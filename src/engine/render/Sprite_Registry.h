#pragma once
// Sprites by name. "ui/button" is the image art/ui/button.png under the data roots, with an optional
// art/ui/button.json beside its source giving {"pivot": [x, y], "border": [left, bottom, right, top]}.
// Code adds sprites it cuts itself (icon atlases, generated art). A missing image is logged once.

#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

class Sprite_Registry {
 public:
  static Sprite_Registry& Ins();

  // nullptr (logged once per name) when no image of that name exists.
  const Sprite* Get(const std::string& name);
  // A whole texture as a sprite under `name`, replacing any earlier one of that name.
  const Sprite* Add(const std::string& name, std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                    Sprite_Border border = {});
  const Sprite* Add(Sprite sprite);
  bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
  // A 1x1 white picture: plain-colour images and particles without a sprite draw with it.
  const Sprite* White();
  // Forgets every sprite; pointers handed out before are dead afterwards (tests only).
  void Clear();

 private:
  Sprite_Registry() = default;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, bool> missing_;
  std::unique_ptr<Sprite> white_;
};
