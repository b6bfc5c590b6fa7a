#pragma once
// The offscreen back end: draws textured triangles itself (through Soft_Raster) into an ARGB frame in
// memory, with every blend (the darkness punch included), clipping and render targets. The same bytes
// come out on every machine. Colours are flat per triangle (its first vertex).

#include "engine/render/Renderer.h"

class Soft_Renderer : public Renderer {
 public:
  Soft_Renderer(int32_t width, int32_t height);
  ~Soft_Renderer() override;
  Soft_Renderer(const Soft_Renderer&) = delete;
  Soft_Renderer& operator=(const Soft_Renderer&) = delete;

  Vec2 Output_Size() const override;
  std::shared_ptr<Texture> Create_Target(int32_t width, int32_t height) override;
  void Set_Target(Texture* target) override;
  void Clear(const Color& color) override;
  void Set_Clip(const SDL_Rect* rect) override;
  void Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count, const int32_t* indices,
                     int32_t index_count, Blend blend) override;
  bool Supports_Punch() const override { return true; }
  void Present() override {}
  SDL_Surface* Read_Pixels(std::string& error) override;
  bool Has_Pixels() const override { return frame_ != nullptr; }

 private:
  SDL_Surface* frame_;
  SDL_Surface* target_;
  SDL_Rect clip_{};
};
