#pragma once
// The offscreen back end shown in a window: frames drawn by Soft_Renderer's team of threads and copied
// to the window's own surface. Chosen where the window's graphics driver itself draws in software (a
// machine without a graphics card, a virtual display): there it is several times faster than the
// driver, whose rasteriser is not made for this game's many small blended triangles.

#include <string>

#include "engine/render/Soft_Renderer.h"

struct SDL_Window;

class Window_Soft_Renderer : public Soft_Renderer {
 public:
  // Does not take the window; it must outlive this renderer.
  explicit Window_Soft_Renderer(SDL_Window* window);

  // Whether the window's accelerated renderer `name` on the GL driver `gl_renderer` draws in software.
  static bool Is_Software_Driver(const std::string& name, const std::string& gl_renderer);

  Vec2 Output_Size() const override;
  void Begin_Frame() override;
  void Present() override;

 private:
  SDL_Window* window_;
};
