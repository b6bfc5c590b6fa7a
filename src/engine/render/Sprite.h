#pragma once
// A picture cut from a texture: its pixel rectangle, the pivot it turns and scales about, and an
// optional 9-slice border. One texture pixel is one canvas unit.

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"

struct Sprite_Border {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect pixel_rect;         // in texture pixels, x and y from the texture's top-left corner
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle, from its lower-left corner
  Sprite_Border border;

  Vec2 size() const { return pixel_rect.size(); }
  // Texture coordinates (0..1, v down) of a point given as 0..1 of the rectangle from its lower-left.
  Vec2 Uv(const Vec2& unit) const {
    const float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float th = texture ? static_cast<float>(texture->height()) : 1.0f;
    return {(pixel_rect.x + unit.x * pixel_rect.width) / tw, (pixel_rect.y + (1.0f - unit.y) * pixel_rect.height) / th};
  }
};
