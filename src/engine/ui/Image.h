#pragma once
// An interface picture filling its rectangle: a sprite (or plain colour), tinted, stretched, 9-sliced,
// aspect-kept, or partly filled (horizontal, vertical or radial 360 degrees from a chosen origin).
// Catches pointers by default, so a transparent full-screen image is a blocker.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Draw_Context.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class Fill_Method { Horizontal, Vertical, Radial_360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.
  static constexpr int32_t ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1;
  static constexpr int32_t ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1;
  static constexpr int32_t RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3;

  Image() { raycast_target = true; }

  const Sprite* sprite = nullptr;  // nullptr draws the plain colour
  Type type = Type::Simple;
  bool preserve_aspect = false;
  Fill_Method fill_method = Fill_Method::Horizontal;
  int32_t fill_origin = 0;
  bool fill_clockwise = true;

  float fill_amount() const { return fill_amount_; }
  void Set_Fill_Amount(float amount);  // clamped to 0..1
  void Set_Sprite(const Sprite* s) { sprite = s; }
  bool Set_Sprite_By_Name(const std::string& sprite_name) override;
  // The sprite's own size (100 x 100 without one).
  Vec2 Native_Size() const;
  void Set_Native_Size();

  // The triangles of the picture in the node's local units (the pivot is the origin).
  void Build_Mesh(std::vector<Mesh_Vertex>& vertices, std::vector<int32_t>& indices);

  void Load_Fields(Layout_Reader& reader) override;
  void Draw(Draw_Context& context) override;

 private:
  void Quad(const Rect& area, const Rect& unit, std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) const;
  void Sliced_Mesh(const Rect& area, std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) const;
  void Radial_Mesh(const Rect& area, std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) const;
  const Sprite* Picture() const;

  float fill_amount_ = 1.0f;
  std::vector<Mesh_Vertex> vertices_;
  std::vector<int32_t> indices_;
};
