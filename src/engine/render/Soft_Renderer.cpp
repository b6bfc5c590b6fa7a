#include "engine/render/Soft_Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t Blend_Pixel(uint32_t dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, Blend blend) {
  const uint32_t da = dst >> 24, dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
  switch (blend) {
    case Blend::Alpha: {
      const uint32_t inv = 255 - sa;
      return (std::min(255u, sa + Div255(da * inv)) << 24) | (Div255(sr * sa + dr * inv) << 16) |
             (Div255(sg * sa + dg * inv) << 8) | Div255(sb * sa + db * inv);
    }
    case Blend::Add:
      return (da << 24) | (std::min(255u, dr + Div255(sr * sa)) << 16) | (std::min(255u, dg + Div255(sg * sa)) << 8) |
             std::min(255u, db + Div255(sb * sa));
    case Blend::Multiply:
      return (da << 24) | (Div255(sr * dr) << 16) | (Div255(sg * dg) << 8) | Div255(sb * db);
    case Blend::Punch:
      return (Div255(da * (255 - sa)) << 24) | (dst & 0x00ffffffu);
  }
  return dst;
}

inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Pixels on an edge belong to the triangle only on its top and left edges, so two triangles
// sharing an edge never draw a pixel twice.
inline bool Top_Left(float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  return (dy == 0 && dx > 0) || dy < 0;
}

}  // namespace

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
  const uint32_t argb = (uint32_t{color.A8()} << 24) | (uint32_t{color.R8()} << 16) | (uint32_t{color.G8()} << 8) |
                        color.B8();
  SDL_FillRect(target_, nullptr, argb);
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
  if (texture && !source) return;
  const int32_t n = indices ? index_count : vertex_count;
  for (int32_t i = 0; i + 2 < n; i += 3) {
    const int32_t a = indices ? indices[i] : i, b = indices ? indices[i + 1] : i + 1, c = indices ? indices[i + 2] : i + 2;
    if (a < 0 || b < 0 || c < 0 || a >= vertex_count || b >= vertex_count || c >= vertex_count) continue;
    Triangle(source, vertices[a], vertices[b], vertices[c], blend);
  }
  ++stats_.draw_calls;
  stats_.triangles += n / 3;
}

void Soft_Renderer::Triangle(SDL_Surface* source, const SDL_Vertex& v0, const SDL_Vertex& v1_in,
                             const SDL_Vertex& v2_in, Blend blend) {
  const SDL_Vertex* v1 = &v1_in;
  const SDL_Vertex* v2 = &v2_in;
  float area = Edge(v0.position.x, v0.position.y, v1->position.x, v1->position.y, v2->position.x, v2->position.y);
  if (std::fabs(area) < 1e-6f) return;
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  const float x0 = v0.position.x, y0 = v0.position.y, x1 = v1->position.x, y1 = v1->position.y;
  const float x2 = v2->position.x, y2 = v2->position.y;
  const int min_x = std::max(clip_.x, static_cast<int>(std::floor(std::min({x0, x1, x2}))));
  const int max_x = std::min(clip_.x + clip_.w - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2}))));
  const int min_y = std::max(clip_.y, static_cast<int>(std::floor(std::min({y0, y1, y2}))));
  const int max_y = std::min(clip_.y + clip_.h - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
  if (min_x > max_x || min_y > max_y) return;

  const SDL_Color col = v0.color;
  if (col.a == 0 && blend != Blend::Multiply) return;
  const bool white = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;

  // Texture coordinates in texels as planes over the screen: u = u0 + dudx * (x - x0) + dudy * (y - y0).
  const float tw = source ? static_cast<float>(source->w) : 1.0f, th = source ? static_cast<float>(source->h) : 1.0f;
  const float u0 = v0.tex_coord.x * tw, u1 = v1->tex_coord.x * tw, u2 = v2->tex_coord.x * tw;
  const float t0 = v0.tex_coord.y * th, t1 = v1->tex_coord.y * th, t2 = v2->tex_coord.y * th;
  const float inv = 1.0f / area;
  const float dudx = ((u1 - u0) * (y2 - y0) - (u2 - u0) * (y1 - y0)) * inv;
  const float dudy = ((u2 - u0) * (x1 - x0) - (u1 - u0) * (x2 - x0)) * inv;
  const float dvdx = ((t1 - t0) * (y2 - y0) - (t2 - t0) * (y1 - y0)) * inv;
  const float dvdy = ((t2 - t0) * (x1 - x0) - (t1 - t0) * (x2 - x0)) * inv;

  const bool tl0 = Top_Left(x1, y1, x2, y2), tl1 = Top_Left(x2, y2, x0, y0), tl2 = Top_Left(x0, y0, x1, y1);
  // Per-pixel steps of the three edge functions.
  const float e0dx = -(y2 - y1), e1dx = -(y0 - y2), e2dx = -(y1 - y0);

  const auto* src_pixels = source ? static_cast<const uint32_t*>(source->pixels) : nullptr;
  const int src_pitch = source ? source->pitch / 4 : 0;
  const int src_w = source ? source->w : 1, src_h = source ? source->h : 1;
  auto* dst_pixels = static_cast<uint32_t*>(target_->pixels);
  const int dst_pitch = target_->pitch / 4;

  const int width = max_x - min_x;
  for (int y = min_y; y <= max_y; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float px = static_cast<float>(min_x) + 0.5f;
    const float w[3] = {Edge(x1, y1, x2, y2, px, py), Edge(x2, y2, x0, y0, px, py), Edge(x0, y0, x1, y1, px, py)};
    const float step[3] = {e0dx, e1dx, e2dx};
    const bool tie[3] = {tl0, tl1, tl2};
    auto inside = [&](int k) {
      for (int i = 0; i < 3; ++i) {
        const float value = w[i] + step[i] * static_cast<float>(k);
        if (!(value > 0 || (value == 0 && tie[i]))) return false;
      }
      return true;
    };
    // The row's run inside the triangle, solved edge by edge, then settled exactly at both ends.
    int lo = 0, hi = width;
    for (int i = 0; i < 3 && lo <= hi; ++i) {
      if (step[i] > 0) lo = std::max(lo, static_cast<int>(std::floor(-w[i] / step[i])) - 1);
      else if (step[i] < 0) hi = std::min(hi, static_cast<int>(std::ceil(w[i] / -step[i])) + 1);
      else if (!(w[i] > 0 || (w[i] == 0 && tie[i]))) hi = -1;
    }
    lo = std::max(lo, 0);
    hi = std::min(hi, width);
    while (lo <= hi && !inside(lo)) ++lo;
    while (hi >= lo && !inside(hi)) --hi;
    if (lo > hi) continue;
    const float fx = static_cast<float>(min_x + lo) + 0.5f;
    float u = u0 + dudx * (fx - x0) + dudy * (py - y0);
    float v = t0 + dvdx * (fx - x0) + dvdy * (py - y0);
    uint32_t* row = dst_pixels + static_cast<ptrdiff_t>(y) * dst_pitch;
    for (int x = min_x + lo, end = min_x + hi; x <= end; ++x, u += dudx, v += dvdx) {
      uint32_t sr = col.r, sg = col.g, sb = col.b, sa = col.a;
      if (src_pixels) {
        const int tx = std::min(static_cast<int>(std::max(u, 0.0f)), src_w - 1);
        const int ty = std::min(static_cast<int>(std::max(v, 0.0f)), src_h - 1);
        const uint32_t texel = src_pixels[static_cast<ptrdiff_t>(ty) * src_pitch + tx];
        sa = texel >> 24;
        if (sa == 0 && blend != Blend::Multiply) continue;
        sr = (texel >> 16) & 0xff;
        sg = (texel >> 8) & 0xff;
        sb = texel & 0xff;
        if (!white) {
          sr = Div255(sr * col.r);
          sg = Div255(sg * col.g);
          sb = Div255(sb * col.b);
          sa = Div255(sa * col.a);
        }
      }
      if (sa == 0 && blend != Blend::Multiply) continue;
      if (sa == 255 && blend == Blend::Alpha) {
        row[x] = 0xff000000u | (sr << 16) | (sg << 8) | sb;
        continue;
      }
      row[x] = Blend_Pixel(row[x], sr, sg, sb, sa, blend);
    }
  }
}

SDL_Surface* Soft_Renderer::Read_Pixels(std::string& error) {
  SDL_Surface* s = frame_ ? SDL_ConvertSurfaceFormat(frame_, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (!s) error = std::string("cannot copy the frame: ") + SDL_GetError();
  return s;
}
