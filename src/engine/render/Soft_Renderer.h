#pragma once
// The offscreen back end: draws textured triangles itself (through Soft_Raster) into an ARGB frame in
// memory, with every blend (the darkness punch included), clipping and render targets. The same bytes
// come out on every machine. Colours are flat per triangle (its first vertex).
// Drawing is kept in a list and done in bands of rows by a team of threads when the frame (or a
// target) is needed: a pixel's bytes do not depend on its band, so the frame is the same for any team.

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

class Thread_Team;

class Soft_Renderer : public Renderer {
 public:
  // `threads` 0: as many as suit the machine.
  Soft_Renderer(int32_t width, int32_t height, int32_t threads = 0);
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
  void Finish_Frame() override;
  void Present() override {}
  SDL_Surface* Read_Pixels(std::string& error) override;
  bool Has_Pixels() const override { return frame_ != nullptr; }

 protected:
  // The frame drawn into; a new size starts it anew (blank).
  SDL_Surface* frame() const { return frame_; }
  void Resize_Frame(int32_t width, int32_t height);

 private:
  // One kept drawing step; its corners and indices are ranges of the shared lists.
  struct Step {
    SDL_Surface* target = nullptr;
    // The target and the source are held (their reference counts raised) until drawn.
    SDL_Surface* source = nullptr;
    SDL_Rect clip{};
    Blend blend = Blend::Alpha;
    bool is_clear = false;
    bool indexed = false;
    uint32_t argb = 0;  // of a clear
    int32_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
  };
  // Does every kept step, band by band, and empties the list.
  void Flush();
  void Draw_Step(const Step& step, int32_t part, int32_t parts) const;

  SDL_Surface* frame_;
  SDL_Surface* target_;
  SDL_Rect clip_{};
  std::unique_ptr<Thread_Team> team_;
  std::vector<Step> steps_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int32_t> indices_;
};
