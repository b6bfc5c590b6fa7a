#include "engine/render/Window_Soft_Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace {
Vec2 Window_Pixels(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

Window_Soft_Renderer::Window_Soft_Renderer(SDL_Window* window)
    : Soft_Renderer(static_cast<int32_t>(Window_Pixels(window).x), static_cast<int32_t>(Window_Pixels(window).y)),
      window_(window) {
  // Left to itself SDL shows a window surface through a texture of the same software driver this
  // back end stands in for; the display's own shared-memory images are the fast way.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool Window_Soft_Renderer::Is_Software_Driver(const std::string& name, const std::string& gl_renderer) {
  if (name == "software") return true;
  for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl_renderer.find(word) != std::string::npos) return true;
  return false;
}

Vec2 Window_Soft_Renderer::Output_Size() const { return Window_Pixels(window_); }

void Window_Soft_Renderer::Begin_Frame() {
  const Vec2 size = Output_Size();
  const SDL_Surface* f = frame();
  if (size.x >= 1 && size.y >= 1 && (!f || f->w != static_cast<int>(size.x) || f->h != static_cast<int>(size.y)))
    Resize_Frame(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
}

void Window_Soft_Renderer::Present() {
  Finish_Frame();
  SDL_Surface* shown = SDL_GetWindowSurface(window_);  // made anew by SDL after a resize
  SDL_Surface* f = frame();
  if (!shown || !f) return;
  const SDL_PixelFormat& to = *shown->format;
  const SDL_PixelFormat& from = *f->format;
  bool ok = true;
  if (to.BytesPerPixel == 4 && to.Rmask == from.Rmask && to.Gmask == from.Gmask && to.Bmask == from.Bmask &&
      shown->w == f->w && shown->h == f->h) {
    // The usual case: the window keeps its pixels as the frame does, so rows are copied as they are.
    SDL_LockSurface(shown);
    const size_t row = static_cast<size_t>(f->w) * 4;
    for (int y = 0; y < f->h; ++y)
      std::memcpy(static_cast<uint8_t*>(shown->pixels) + static_cast<size_t>(y) * shown->pitch,
                  static_cast<const uint8_t*>(f->pixels) + static_cast<size_t>(y) * f->pitch, row);
    SDL_UnlockSurface(shown);
  } else {
    SDL_SetSurfaceBlendMode(f, SDL_BLENDMODE_NONE);
    ok = SDL_BlitSurface(f, nullptr, shown, nullptr) == 0;
  }
  if (!ok || SDL_UpdateWindowSurface(window_) != 0)
    Log::Error(std::string("render: cannot show the frame: ") + SDL_GetError());
}
