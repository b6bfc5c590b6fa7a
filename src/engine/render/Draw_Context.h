#pragma once
// One pass of drawing: maps canvas units to pixels of the current target, clips, culls what lies
// outside the clip, and batches consecutive triangles of the same texture and blend into one call.

#include <optional>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Affine.h"

struct Mesh_Vertex {
  Vec2 position;  // canvas units in the owner's local space
  Vec2 uv;        // texture coordinates, v down
  Color color;
};

class Draw_Context {
 public:
  // Two triangles over corners given counter-clockwise from the lower-left. This order (sharing the
  // upper-left to lower-right diagonal) is the one the software renderer recognises as a rectangle
  // and copies whole instead of filling triangle by triangle, eight times faster.
  static constexpr int32_t QUAD_INDICES[6] = {3, 2, 1, 3, 1, 0};

  explicit Draw_Context(Renderer& renderer);
  ~Draw_Context() { Flush(); }
  Draw_Context(const Draw_Context&) = delete;
  Draw_Context& operator=(const Draw_Context&) = delete;

  Renderer& renderer() const { return renderer_; }
  bool has_pixels() const { return renderer_.Has_Pixels(); }

  // Units (world or canvas) to pixels of the current target; `pixel_scale` is pixels per unit.
  void Set_View(const Affine& units_to_pixels, float pixel_scale);
  const Affine& view() const { return view_; }
  float pixel_scale() const { return pixel_scale_; }
  // Forces one blend for everything drawn (the light pass punches with every sprite).
  void Set_Blend_Override(std::optional<Blend> blend);

  // The clip of the whole pass, in pixels; masks nest inside it.
  void Set_Base_Clip(const SDL_Rect& pixels);
  // Clips to the pixel bounds of four points in units (a mask's corners), within the current clip.
  void Push_Clip(const Vec2 corners[4]);
  void Pop_Clip();
  // Whether any part of these pixel bounds is inside the current clip.
  bool Visible(float min_x, float min_y, float max_x, float max_y) const;

  // Corners in units, counter-clockwise from the lower-left; uvs alike.
  void Quad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color, Blend blend);
  // Vertices in the model's local units, placed by `model` and then the view.
  void Mesh(Texture* texture, const std::vector<Mesh_Vertex>& vertices, const std::vector<int32_t>& indices,
            const Affine& model, Blend blend);
  void Flush();

 private:
  void Begin_Batch(Texture* texture, Blend blend);
  void Apply_Clip();
  static SDL_Color To_Sdl(const Color& c);

  Renderer& renderer_;
  Affine view_;
  float pixel_scale_ = 1.0f;
  std::optional<Blend> override_;
  std::vector<SDL_Rect> clips_;
  bool clip_dirty_ = true;
  Texture* batch_texture_ = nullptr;
  Blend batch_blend_ = Blend::Alpha;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int32_t> indices_;
};
