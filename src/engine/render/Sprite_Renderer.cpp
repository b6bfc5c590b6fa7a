/*
 * Places a sprite's rectangle around its pivot, carries it into the world through the node's
 * matrix and hands it to the draw context as one textured quad. Without a sprite nothing is drawn.
 */
#include "engine/render/Sprite_Renderer.h"

#include "engine/render/Draw_Context.h"
#include "engine/render/Render_Fields.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Sprite_Renderer)

bool Sprite_Renderer::Set_Sprite_By_Name(const std::string& sprite_name) {
  const Sprite* s = Sprite_Registry::Ins().Get(sprite_name);
  if (!s) return false;
  sprite = s;
  return true;
}

void Sprite_Renderer::Load_Fields(Layout_Reader& reader) {
  sprite = Render_Fields::Sprite_Field(reader, "sprite");
  color = reader.Color_Value("color", color);
  flip_x = reader.Bool("flip_x", flip_x);
  flip_y = reader.Bool("flip_y", flip_y);
  blend = Render_Fields::Blend_Field(reader, "blend", blend);
}

void Sprite_Renderer::Draw(Draw_Context& context) {
  if (!sprite) return;
  const Vec2 size = sprite->size();
  // The pivot lands on the node's origin: a 32 by 16 sprite with pivot (0.5, 0.5) spans x -16 to
  // 16 and y -8 to 8.
  const float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  const Affine world = node()->World_Matrix();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Vec2 corners[4];
  // Flipping mirrors about the pivot, not the picture's middle: with pivot x = 0 a 32 wide sprite
  // moves to -32..0.
  for (int i = 0; i < 4; ++i)
    corners[i] = world.Apply({flip_x ? -local[i].x : local[i].x, flip_y ? -local[i].y : local[i].y});
  // Same corner order as local, from the lower left; flipping moves the corners but leaves these
  // alone, which mirrors the picture.
  const Vec2 uvs[4] = {sprite->Uv({0, 0}), sprite->Uv({1, 0}), sprite->Uv({1, 1}), sprite->Uv({0, 1})};
  context.Quad(sprite->texture.get(), corners, uvs, Draw_Color(), blend);
}
