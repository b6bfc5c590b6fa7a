/*
 * Records clears and draws as steps and rasterises them later, in Flush. Each draw copies its
 * vertices and indices into two arrays shared by the pending steps, and its step keeps offsets
 * into them. Flush hands the whole list to a thread team; each part replays the steps in recorded
 * order on its own band of rows, so overlapping draws keep their order within every pixel.
 * Switching target, resizing, reading back and destruction flush first.
 */
#include "engine/render/Soft_Renderer.h"

#include <SDL.h>

#include "engine/core/Thread_Team.h"
#include "engine/render/Soft_Raster.h"

namespace {
// More threads than this gain little on a frame: the bands get too thin for the work to spread.
constexpr int32_t MAX_THREADS = 8;
}  // namespace

// If the frame surface cannot be created, target_ is null too, and clears, clips and draws return
// early.
Soft_Renderer::Soft_Renderer(int32_t width, int32_t height, int32_t threads)
    : frame_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      target_(frame_),
      team_(std::make_unique<Thread_Team>(threads > 0 ? threads : Thread_Team::Suited_Size(MAX_THREADS))) {
  Set_Clip(nullptr);
}

Soft_Renderer::~Soft_Renderer() {
  Flush();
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
  // Setting the current target again keeps its clip; a real switch resets the clip to the full
  // surface.
  if (next == target_) return;
  // What was drawn into a target is read as a source after the switch.
  Flush();
  ++stats_.target_switches;
  target_ = next;
  Set_Clip(nullptr);
}

// The step carries no clip: a clear fills the whole target.
void Soft_Renderer::Clear(const Color& color) {
  if (!target_) return;
  Step step;
  step.target = target_;
  // The step holds its own reference, so the surface outlives its owner until Flush gives the
  // reference back with SDL_FreeSurface.
  ++target_->refcount;
  step.is_clear = true;
  step.argb = (uint32_t{color.A8()} << 24) | (uint32_t{color.R8()} << 16) | (uint32_t{color.G8()} << 8) | color.B8();
  steps_.push_back(step);
}

void Soft_Renderer::Set_Clip(const SDL_Rect* rect) {
  if (!target_) return;
  const SDL_Rect full{0, 0, target_->w, target_->h};
  // A rectangle that misses the target leaves an empty clip, so nothing is drawn; only a null one
  // means the full target.
  if (!rect || !SDL_IntersectRect(rect, &full, &clip_)) clip_ = rect ? SDL_Rect{0, 0, 0, 0} : full;
}

void Soft_Renderer::Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count,
                                  const int32_t* indices, int32_t index_count, Blend blend) {
  if (!target_ || vertex_count <= 0) return;
  SDL_Surface* source = texture ? texture->Pixels() : nullptr;
  // The rasteriser reads four-byte texels; a surface left in another format (its conversion failed) is skipped.
  if (texture && (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888)) return;
  Step step;
  step.target = target_;
  ++target_->refcount;
  // Only the reference is taken here: the source's pixels are read at Flush.
  step.source = source;
  if (source) ++source->refcount;
  step.clip = clip_;
  step.blend = blend;
  // An offset, not a pointer, because later draws may reallocate the array.
  step.first_vertex = static_cast<int32_t>(vertices_.size());
  step.vertex_count = vertex_count;
  vertices_.insert(vertices_.end(), vertices, vertices + vertex_count);
  step.first_index = static_cast<int32_t>(indices_.size());
  step.indexed = indices != nullptr;
  step.index_count = indices ? index_count : 0;
  if (indices && index_count > 0) indices_.insert(indices_.end(), indices, indices + index_count);
  steps_.push_back(step);
  ++stats_.draw_calls;
  stats_.triangles += (indices ? index_count : vertex_count) / 3;
}

void Soft_Renderer::Draw_Step(const Step& step, int32_t part, int32_t parts) const {
  // Band `part` of `parts` equal bands of the target's rows.
  const int64_t h = step.target->h;
  // Neighbouring bands meet without gap or overlap: 10 rows in 4 parts give 0-1, 2-4, 5-6 and 7-9.
  // With fewer rows than parts some bands come out empty.
  const Soft_Raster::Rows band{static_cast<int32_t>(h * part / parts),
                               static_cast<int32_t>(h * (part + 1) / parts) - 1};
  if (band.last < band.first) return;
  if (step.is_clear) {
    Soft_Raster::Clear(step.target, step.argb, band);
    return;
  }
  const SDL_Vertex* vertices = vertices_.data() + step.first_vertex;
  const int32_t* indices = step.indexed ? indices_.data() + step.first_index : nullptr;
  const int32_t vertex_count = step.vertex_count;
  const int32_t n = indices ? step.index_count : vertex_count;
  auto at = [&](int32_t i) { return indices ? indices[i] : i; };
  auto valid = [&](int32_t v) { return v >= 0 && v < vertex_count; };
  const Soft_Raster raster(step.target, step.clip, step.source, step.blend, band);
  for (int32_t i = 0; i + 2 < n; i += 3) {
    const int32_t a = at(i), b = at(i + 1), c = at(i + 2);
    // A bad index drops its own triangle only.
    if (!valid(a) || !valid(b) || !valid(c)) continue;
    // Two triangles (a, b, c) and (a, c, d) are most often one quad: a sprite, a glyph run, a panel.
    if (i + 5 < n && at(i + 3) == a && at(i + 4) == c && valid(at(i + 5)) &&
        raster.Quad(vertices[a], vertices[b], vertices[c], vertices[at(i + 5)])) {
      // Indices 0, 1, 2, 0, 2, 3 become the quad 0, 1, 2, 3; this skips the second triangle on top
      // of the loop's own step. If Quad refuses, both triangles are drawn singly.
      i += 3;
      continue;
    }
    raster.Triangle(vertices[a], vertices[b], vertices[c]);
  }
}

void Soft_Renderer::Flush() {
  if (steps_.empty()) return;
  const int32_t parts = team_->size();
  team_->Run([this, parts](int32_t part) {
    for (const Step& step : steps_) Draw_Step(step, part, parts);
  });
  // References are dropped only after Run, since all parts read the same steps.
  for (const Step& step : steps_) {
    SDL_FreeSurface(step.target);
    if (step.source) SDL_FreeSurface(step.source);
  }
  steps_.clear();
  vertices_.clear();
  indices_.clear();
}

void Soft_Renderer::Finish_Frame() { Flush(); }

void Soft_Renderer::Resize_Frame(int32_t width, int32_t height) {
  Flush();
  SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!next) return;  // keeps drawing at the old size
  // Must come before frame_ is replaced; a texture target stays current. The old picture is not
  // copied over.
  if (target_ == frame_) target_ = next;
  if (frame_) SDL_FreeSurface(frame_);
  frame_ = next;
  Set_Clip(nullptr);
}

// Copies the frame even while a texture is the target; the caller frees the result.
SDL_Surface* Soft_Renderer::Read_Pixels(std::string& error) {
  Flush();
  SDL_Surface* s = frame_ ? SDL_ConvertSurfaceFormat(frame_, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (!s) error = std::string("cannot copy the frame: ") + SDL_GetError();
  return s;
}
