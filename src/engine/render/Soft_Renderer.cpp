#include "engine/render/Soft_Renderer.h"

#include <SDL.h>

#include "engine/render/Soft_Raster.h"

Soft_Renderer::Soft_Renderer(int32_t width, int32_t height)
    : frame_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)), target_(frame_) {
  Set_Clip(nullptr);
}

Soft_Renderer::~Soft_Renderer() {
  if (frame_) SDL_FreeSurface(frame_);
}

Vec2 Soft_Renderer::Output_Size() const {
  return frame_ ? Vec2(static_cast<float>(frame_->w), static_cast<float>(frame_->h)) : Vec2();
}

std::shared_ptr<Texture> Soft_Renderer::Create_Target(int32_t width, int32_t height) {
  return Texture::From_Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                               "render target");
}

void Soft_Renderer::Set_Target(Texture* target) {
  SDL_Surface* next = target ? target->Pixels() : frame_;
  if (next == target_) return;
  ++stats_.target_switches;
  target_ = next;
  Set_Clip(nullptr);
}

void Soft_Renderer::Clear(const Color& color) {
  if (!target_) return;
  const uint32_t argb =
      (uint32_t{color.A8()} << 24) | (uint32_t{color.R8()} << 16) | (uint32_t{color.G8()} << 8) | color.B8();
  Soft_Raster::Clear(target_, argb);
}

void Soft_Renderer::Set_Clip(const SDL_Rect* rect) {
  if (!target_) return;
  const SDL_Rect full{0, 0, target_->w, target_->h};
  if (!rect || !SDL_IntersectRect(rect, &full, &clip_)) clip_ = rect ? SDL_Rect{0, 0, 0, 0} : full;
}

void Soft_Renderer::Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count,
                                  const int32_t* indices, int32_t index_count, Blend blend) {
  if (!target_ || vertex_count <= 0) return;
  SDL_Surface* source = texture ? texture->Pixels() : nullptr;
  // The rasteriser reads four-byte texels; a surface left in another format (its conversion failed) is skipped.
  if (texture && (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888)) return;
  const int32_t n = indices ? index_count : vertex_count;
  auto at = [&](int32_t i) { return indices ? indices[i] : i; };
  auto valid = [&](int32_t v) { return v >= 0 && v < vertex_count; };
  const Soft_Raster raster(target_, clip_, source, blend);
  for (int32_t i = 0; i + 2 < n; i += 3) {
    const int32_t a = at(i), b = at(i + 1), c = at(i + 2);
    if (!valid(a) || !valid(b) || !valid(c)) continue;
    // Two triangles (a, b, c) and (a, c, d) are most often one quad: a sprite, a glyph run, a panel.
    if (i + 5 < n && at(i + 3) == a && at(i + 4) == c && valid(at(i + 5)) &&
        raster.Quad(vertices[a], vertices[b], vertices[c], vertices[at(i + 5)])) {
      i += 3;
      continue;
    }
    raster.Triangle(vertices[a], vertices[b], vertices[c]);
  }
  ++stats_.draw_calls;
  stats_.triangles += n / 3;
}

SDL_Surface* Soft_Renderer::Read_Pixels(std::string& error) {
  SDL_Surface* s = frame_ ? SDL_ConvertSurfaceFormat(frame_, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (!s) error = std::string("cannot copy the frame: ") + SDL_GetError();
  return s;
}
