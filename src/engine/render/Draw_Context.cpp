/*
 * Turns quads and meshes into pixel-space triangles that wait in two shared arrays until a draw
 * call is forced. Quad and Mesh place their points through the view, and Begin_Batch flushes first
 * if the texture or blend differs from what is waiting. Clip changes flush before they touch the
 * stack, so waiting triangles are drawn under the clip they were added with. Set the view and base
 * clip before drawing, since points are converted as they arrive.
 */
#include "engine/render/Draw_Context.h"

#include <algorithm>
#include <cmath>

Draw_Context::Draw_Context(Renderer& renderer) : renderer_(renderer) {
  // Room for 1024 quads before either array must grow: 4 x 1024 vertices and 6 x 1024 indices.
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

// No flush is needed here: waiting vertices are already in pixels, so a new view affects later
// calls alone.
void Draw_Context::Set_View(const Affine& units_to_pixels, float pixel_scale) {
  view_ = units_to_pixels;
  pixel_scale_ = pixel_scale;
}

void Draw_Context::Set_Blend_Override(std::optional<Blend> blend) { override_ = blend; }

void Draw_Context::Set_Base_Clip(const SDL_Rect& pixels) {
  Flush();
  clips_.assign(1, pixels);
  clip_dirty_ = true;
}

void Draw_Context::Push_Clip(const Vec2 corners[4]) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = view_.Apply(corners[i]);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // The edges are rounded rather than the width, so masks sharing an edge meet without a gap:
  // edges at 10.4 and 20.6 give x 10 and w 21 - 10 = 11.
  SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::lround(x1)) - r.x);
  r.h = std::max(0, static_cast<int>(std::lround(y1)) - r.y);
  if (!clips_.empty()) {
    SDL_Rect both{};
    // Without an overlap a zero-sized clip is still pushed, so the matching Pop_Clip removes this
    // entry and not its parent.
    if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {clips_.back().x, clips_.back().y, 0, 0};
    r = both;
  }
  Flush();
  clips_.push_back(r);
  clip_dirty_ = true;
}

void Draw_Context::Pop_Clip() {
  // The base clip stays on the stack, whatever the number of pops.
  if (clips_.size() <= 1) return;
  Flush();
  clips_.pop_back();
  clip_dirty_ = true;
}

bool Draw_Context::Visible(float min_x, float min_y, float max_x, float max_y) const {
  if (clips_.empty()) return true;
  const SDL_Rect& c = clips_.back();
  return max_x > c.x && max_y > c.y && min_x < c.x + c.w && min_y < c.y + c.h;
}

SDL_Color Draw_Context::To_Sdl(const Color& c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

void Draw_Context::Begin_Batch(Texture* texture, Blend blend) {
  // The override is resolved before the comparison, so quads asking for different blends still
  // share a batch while one is forced.
  if (override_) blend = *override_;
  if (!vertices_.empty() && (texture != batch_texture_ || blend != batch_blend_)) Flush();
  if (clip_dirty_) Apply_Clip();
  batch_texture_ = texture;
  batch_blend_ = blend;
}

void Draw_Context::Apply_Clip() {
  renderer_.Set_Clip(clips_.empty() ? nullptr : &clips_.back());
  clip_dirty_ = false;
}

void Draw_Context::Quad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color, Blend blend) {
  if (color.a <= 0.0f && (override_ ? *override_ : blend) != Blend::Multiply) return;
  Vec2 p[4];
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    p[i] = view_.Apply(corners[i]);
    x0 = std::min(x0, p[i].x);
    y0 = std::min(y0, p[i].y);
    x1 = std::max(x1, p[i].x);
    y1 = std::max(y1, p[i].y);
  }
  if (!Visible(x0, y0, x1, y1)) return;
  // Upright quads land on whole pixels: the software renderer truncates rectangle edges, and text
  // drawn a fraction off its grid would be resampled and blur.
  const bool upright = (std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[1].x - p[2].x) < 1e-3f) ||
                       (std::fabs(p[0].x - p[1].x) < 1e-3f && std::fabs(p[1].y - p[2].y) < 1e-3f);
  if (upright)
    for (Vec2& q : p) q = {std::round(q.x), std::round(q.y)};
  Begin_Batch(texture, blend);
  // Indices count from the start of the batch: with 4 vertices waiting, this quad's six become 7,
  // 6, 5, 7, 5, 4.
  const int32_t base = static_cast<int32_t>(vertices_.size());
  const SDL_Color c = To_Sdl(color);
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{{p[i].x, p[i].y}, c, {uvs[i].x, uvs[i].y}});
  for (int32_t k : QUAD_INDICES) indices_.push_back(base + k);
}

void Draw_Context::Mesh(Texture* texture, const std::vector<Mesh_Vertex>& vertices, const std::vector<int32_t>& indices,
                        const Affine& model, Blend blend) {
  if (vertices.empty() || indices.empty()) return;
  Begin_Batch(texture, blend);
  const Affine m = view_ * model;
  const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  const size_t base = vertices_.size();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Mesh_Vertex& v : vertices) {
    Vec2 p = m.Apply(v.position);
    if (upright) p = {std::round(p.x), std::round(p.y)};
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, To_Sdl(v.color), {v.uv.x, v.uv.y}});
  }
  // The vertices were appended before their bounds were known, so a mesh outside the clip is
  // undone by shrinking back to base. Its indices have not been added yet and need no undoing.
  if (!Visible(x0, y0, x1, y1)) {
    vertices_.resize(base);
    return;
  }
  for (int32_t i : indices) indices_.push_back(static_cast<int32_t>(base) + i);
}

void Draw_Context::Flush() {
  if (vertices_.empty()) return;
  if (clip_dirty_) Apply_Clip();
  renderer_.Draw_Geometry(batch_texture_, vertices_.data(), static_cast<int32_t>(vertices_.size()), indices_.data(),
                          static_cast<int32_t>(indices_.size()), batch_blend_);
  vertices_.clear();
  indices_.clear();
}
