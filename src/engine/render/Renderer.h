#pragma once
// What Render_System draws through: textured triangles in pixels of the current target, render
// targets, clipping, and read-back. The SDL back end draws; the null back end only counts.

#include <cstdint>
#include <memory>
#include <string>

#include <SDL_render.h>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"

enum class Blend {
  Alpha,     // ordinary transparency
  Add,       // glows
  Multiply,  // darkens what is below by the source colour
  Punch,     // lowers the target's alpha by the source alpha, colour untouched (light in the darkness)
};

struct Render_Stats {
  int32_t draw_calls = 0;  // geometry submissions
  int64_t triangles = 0;
  int32_t target_switches = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Pixels of the window (or offscreen frame).
  virtual Vec2 Output_Size() const = 0;
  // A target texture with an alpha channel; nullptr when the back end cannot make one.
  virtual std::shared_ptr<Texture> Create_Target(int32_t width, int32_t height) = 0;
  // nullptr draws to the window again.
  virtual void Set_Target(Texture* target) = 0;
  virtual void Clear(const Color& color) = 0;
  // Limits drawing to a rectangle in pixels of the current target (nullptr: no limit).
  virtual void Set_Clip(const SDL_Rect* rect) = 0;
  // `texture` nullptr draws flat-coloured triangles.
  virtual void Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count, const int32_t* indices,
                             int32_t index_count, Blend blend) = 0;
  // Whether Blend::Punch works here; without it the darkness is drawn another way.
  virtual bool Supports_Punch() const = 0;
  // A frame is about to be drawn: a back end whose output follows the window resizes it now.
  virtual void Begin_Frame() {}
  // Everything asked so far is in the frame: a back end that keeps its drawing for later does it now.
  virtual void Finish_Frame() {}
  virtual void Present() = 0;
  // The window's current pixels as a new RGBA surface (the caller frees it); nullptr with `error`.
  virtual SDL_Surface* Read_Pixels(std::string& error) = 0;
  // Whether drawing produces pixels (text and images need rasterising only then).
  virtual bool Has_Pixels() const = 0;

  const Render_Stats& stats() const { return stats_; }
  void Reset_Stats() { stats_ = {}; }

 protected:
  Render_Stats stats_;
};
