#pragma once
// The drawing back end of a real window over SDL_Renderer (hardware when there is one), with
// SDL_RenderGeometry for every quad and a custom blend mode for the darkness punch.

#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;

class Sdl_Renderer : public Renderer {
 public:
  // A hardware renderer for a window (software when no other works). Does not take the window; it
  // must outlive this renderer. nullptr and `error` on failure.
  static std::unique_ptr<Sdl_Renderer> Create(SDL_Window* window, std::string& error);
  explicit Sdl_Renderer(SDL_Renderer* renderer);  // takes the renderer
  ~Sdl_Renderer() override;

  Vec2 Output_Size() const override;
  std::shared_ptr<Texture> Create_Target(int32_t width, int32_t height) override;
  void Set_Target(Texture* target) override;
  void Clear(const Color& color) override;
  void Set_Clip(const SDL_Rect* rect) override;
  void Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count, const int32_t* indices,
                     int32_t index_count, Blend blend) override;
  bool Supports_Punch() const override { return punch_supported_; }
  void Present() override;
  SDL_Surface* Read_Pixels(std::string& error) override;
  bool Has_Pixels() const override { return true; }

  SDL_Renderer* handle() const { return renderer_; }
  // SDL's name of the driver behind this renderer ("opengl", "software" …).
  std::string Driver() const;
  // What an OpenGL driver calls its renderer (names a software rasteriser where there is no graphics
  // card); "" for other drivers.
  std::string Gl_Renderer() const;

 private:
  SDL_BlendMode Mode(Blend blend) const;

  SDL_Renderer* renderer_;
  SDL_BlendMode punch_mode_;
  bool punch_supported_ = false;
  Texture* target_ = nullptr;
};
