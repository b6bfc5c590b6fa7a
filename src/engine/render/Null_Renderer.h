#pragma once
// The back end of fast headless runs and tests: no pixels, it counts submissions and remembers the
// textures and first vertices of the last frame's draws, in order.

#include <vector>

#include "engine/render/Renderer.h"

class Null_Renderer : public Renderer {
 public:
  struct Draw_Record {
    const Texture* texture;
    Blend blend;
    int32_t vertex_count;
    SDL_Vertex first_vertex;
    const Texture* target;  // where it was drawn; nullptr for the window
  };

  Null_Renderer(int32_t width, int32_t height) : width_(width), height_(height) {}

  Vec2 Output_Size() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  std::shared_ptr<Texture> Create_Target(int32_t width, int32_t height) override;
  void Set_Target(Texture* target) override;
  void Clear(const Color& color) override {}
  void Set_Clip(const SDL_Rect* rect) override {}
  void Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count, const int32_t* indices,
                     int32_t index_count, Blend blend) override;
  bool Supports_Punch() const override { return true; }
  void Present() override {
    records_.swap(last_frame_);
    records_.clear();
  }
  SDL_Surface* Read_Pixels(std::string& error) override;
  bool Has_Pixels() const override { return false; }

  void Set_Output_Size(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }
  // Draws since the last Present (the frame being built).
  const std::vector<Draw_Record>& records() const { return records_; }
  // Draws of the last presented frame.
  const std::vector<Draw_Record>& last_frame() const { return last_frame_; }

 private:
  int32_t width_;
  int32_t height_;
  Texture* target_ = nullptr;
  std::vector<Draw_Record> records_;
  std::vector<Draw_Record> last_frame_;
};
