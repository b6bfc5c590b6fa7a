/*
 * Stands in for a drawing back end by counting target switches, draw calls and triangles and
 * recording each draw with its target.
 */
#include "engine/render/Null_Renderer.h"

std::shared_ptr<Texture> Null_Renderer::Create_Target(int32_t width, int32_t height) {
  return Texture::From_Target(nullptr, width, height, "render target");
}

void Null_Renderer::Set_Target(Texture* target) {
  if (target != target_) ++stats_.target_switches;
  target_ = target;
}

void Null_Renderer::Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count,
                                  const int32_t* indices, int32_t index_count, Blend blend) {
  // The record copies vertices[0], so an empty draw must stop here.
  if (vertex_count <= 0) return;
  ++stats_.draw_calls;
  // Without indices, each three vertices make a triangle; six indices count as two.
  stats_.triangles += (indices ? index_count : vertex_count) / 3;
  records_.push_back({texture, blend, vertex_count, vertices[0], target_});
}

SDL_Surface* Null_Renderer::Read_Pixels(std::string& error) {
  error = "the null back end draws no pixels";
  return nullptr;
}
