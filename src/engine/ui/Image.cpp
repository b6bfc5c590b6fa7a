/*
 * Turns a sprite and the node's rectangle into a tinted triangle mesh for the draw context. Draw
 * calls Build_Mesh, which fits the area and then chooses a whole or partly filled quad, a grid of
 * bordered parts, or a radial fan. The builders append to the same vertex and index lists, so each
 * offsets its indices by the vertices already there. The mesh is rebuilt at every draw, so changed
 * fields show without any notice.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Render_Fields.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Image)

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

// Point of the square [-1, 1]^2 boundary in direction `degrees` from its centre.
Vec2 Square_Edge(float degrees) {
  const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
  // Dividing by the larger component pushes a circle point out to the square: at 45 degrees both
  // are about 0.707, which gives (1, 1). The larger one cannot be near zero.
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}
}  // namespace

void Image::Set_Fill_Amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

// An unknown name returns false and leaves the present sprite in place.
bool Image::Set_Sprite_By_Name(const std::string& sprite_name) {
  const Sprite* s = Sprite_Registry::Ins().Get(sprite_name);
  if (!s) return false;
  sprite = s;
  return true;
}

Vec2 Image::Native_Size() const { return sprite ? sprite->size() : Vec2(100, 100); }

void Image::Set_Native_Size() {
  if (Rect_Transform* rt = Rect_Transform::Of(node())) rt->Set_Size(Native_Size());
}

const Sprite* Image::Picture() const { return sprite ? sprite : Sprite_Registry::Ins().White(); }

void Image::Quad(const Rect& area, const Rect& unit, std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) const {
  // Empty parts add no vertices, such as the column of a sliced mesh whose border is zero.
  if (area.width <= 0 || area.height <= 0) return;
  const Sprite* pic = Picture();
  const Color c = Draw_Color();
  const int32_t base = static_cast<int32_t>(v.size());
  v.push_back({{area.x_min(), area.y_min()}, pic->Uv({unit.x_min(), unit.y_min()}), c});
  v.push_back({{area.x_max(), area.y_min()}, pic->Uv({unit.x_max(), unit.y_min()}), c});
  v.push_back({{area.x_max(), area.y_max()}, pic->Uv({unit.x_max(), unit.y_max()}), c});
  v.push_back({{area.x_min(), area.y_max()}, pic->Uv({unit.x_min(), unit.y_max()}), c});
  for (int32_t k : Draw_Context::QUAD_INDICES) i.push_back(base + k);
}

void Image::Sliced_Mesh(const Rect& area, std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) const {
  const Sprite* pic = Picture();
  Sprite_Border b = pic->border;
  // A rectangle narrower than both borders shrinks them alike rather than folding over.
  const float fx = b.left + b.right > area.width ? area.width / (b.left + b.right) : 1.0f;
  // With top and bottom borders of 30 and a height of 40, fy is 40 / 60: each border is drawn 20
  // high and the middle row shrinks to nothing.
  const float fy = b.bottom + b.top > area.height ? area.height / (b.bottom + b.top) : 1.0f;
  const Vec2 size = pic->size();
  const float xs[4] = {area.x_min(), area.x_min() + b.left * fx, area.x_max() - b.right * fx, area.x_max()};
  const float ys[4] = {area.y_min(), area.y_min() + b.bottom * fy, area.y_max() - b.top * fy, area.y_max()};
  // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture: a
  // left border of 16 on a 64 wide sprite cuts at 0.25.
  const float us[4] = {0, size.x > 0 ? b.left / size.x : 0, size.x > 0 ? 1 - b.right / size.x : 1, 1};
  const float vs[4] = {0, size.y > 0 ? b.bottom / size.y : 0, size.y > 0 ? 1 - b.top / size.y : 1, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      Quad(Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]),
           Rect(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]), v, i);
}

void Image::Radial_Mesh(const Rect& area, std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) const {
  // Angles are taken in the rectangle's unit square, so a quarter fill is always one quadrant.
  static constexpr float START[4] = {-90, 0, 90, 180};
  // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to the
  // nearest of these.
  const float start = START[std::clamp(fill_origin, 0, 3)];
  const float sweep = fill_amount_ * 360.0f * (fill_clockwise ? -1.0f : 1.0f);
  // A clockwise quarter from the top runs from 90 to 0 and picks up the corner at 45, so its edge
  // passes (0, 1), (1, 1) and (1, 0).
  const float end = start + sweep;
  std::vector<float> angles{start};
  // Square corners lie at 45 + 90k degrees; every one strictly inside the sweep bends the edge.
  for (int k = -8; k <= 8; ++k) {
    const float corner = 45.0f + 90.0f * static_cast<float>(k);
    if (fill_clockwise ? (corner < start && corner > end) : (corner > start && corner < end)) angles.push_back(corner);
  }
  // Start stays first and the corners follow in the direction of the sweep, because neighbours in
  // this list become the outer edge of one triangle.
  std::sort(angles.begin() + 1, angles.end(), [this](float a, float b) { return fill_clockwise ? a > b : a < b; });
  angles.push_back(end);

  const Sprite* pic = Picture();
  const Color c = Draw_Color();
  auto vertex = [&](const Vec2& n) {
    const Vec2 unit{(n.x + 1) * 0.5f, (n.y + 1) * 0.5f};
    v.push_back({{area.x + unit.x * area.width, area.y + unit.y * area.height}, pic->Uv(unit), c});
  };
  const int32_t centre = static_cast<int32_t>(v.size());
  vertex({0, 0});
  for (float a : angles) vertex(Square_Edge(a));
  // The centre vertex comes first, so n edge points make n - 1 triangles; three points give (0, 1,
  // 2) and (0, 2, 3), counted from the centre.
  for (size_t k = 0; k + 1 < angles.size(); ++k) {
    i.push_back(centre);
    i.push_back(centre + 1 + static_cast<int32_t>(k));
    i.push_back(centre + 2 + static_cast<int32_t>(k));
  }
}

void Image::Build_Mesh(std::vector<Mesh_Vertex>& v, std::vector<int32_t>& i) {
  // Cleared before the early returns, so a node without a Rect_Transform or with a zero fill
  // leaves no old mesh behind.
  v.clear();
  i.clear();
  Rect_Transform* rt = Rect_Transform::Of(node());
  if (!rt) return;
  Rect area = rt->rect();
  const Sprite* pic = Picture();
  if (preserve_aspect && sprite && type != Type::Sliced && pic->size().x > 0 && pic->size().y > 0) {
    const float aspect = pic->size().x / pic->size().y;
    Vec2 fitted{area.width, area.width / aspect};
    // Fits the width first, then the height if that is too tall: a 200 by 100 sprite in a 100 by
    // 40 area goes from 100 by 50 to 80 by 40.
    if (fitted.y > area.height) fitted = {area.height * aspect, area.height};
    area = Rect::From_Center(area.center(), fitted);
  }
  // A sliced image whose sprite has no border falls through to the plain quad.
  if (type == Type::Sliced && pic->border.Any()) {
    Sliced_Mesh(area, v, i);
    return;
  }
  if (type != Type::Filled || fill_amount_ >= 1.0f) {
    Quad(area, Rect(0, 0, 1, 1), v, i);
    return;
  }
  if (fill_amount_ <= 0.0f) return;
  const float f = fill_amount_;
  switch (fill_method) {
    case Fill_Method::Horizontal: {
      // Area and texture are cut by the same share, so the picture is uncovered rather than
      // squeezed. From the right at 0.25, u0 is 0.75 and only the last quarter shows.
      const float u0 = fill_origin == ORIGIN_RIGHT ? 1 - f : 0;
      Quad(Rect(area.x + u0 * area.width, area.y, f * area.width, area.height), Rect(u0, 0, f, 1), v, i);
      break;
    }
    case Fill_Method::Vertical: {
      const float v0 = fill_origin == ORIGIN_TOP ? 1 - f : 0;
      Quad(Rect(area.x, area.y + v0 * area.height, area.width, f * area.height), Rect(0, v0, 1, f), v, i);
      break;
    }
    case Fill_Method::Radial_360: Radial_Mesh(area, v, i); break;
  }
}

void Image::Load_Fields(Layout_Reader& reader) {
  sprite = Render_Fields::Sprite_Field(reader, "sprite");
  color = reader.Color_Value("color", color);
  raycast_target = reader.Bool("raycast_target", raycast_target);
  type = static_cast<Type>(
      Render_Fields::Choice_Field(reader, "image_type", {"simple", "sliced", "filled"}, static_cast<int>(type)));
  preserve_aspect = reader.Bool("preserve_aspect", preserve_aspect);
  fill_method = static_cast<Fill_Method>(Render_Fields::Choice_Field(
      reader, "fill_method", {"horizontal", "vertical", "radial_360"}, static_cast<int>(fill_method)));
  fill_origin = reader.Int("fill_origin", fill_origin);
  fill_clockwise = reader.Bool("fill_clockwise", fill_clockwise);
  // Goes through the setter so that a layout value outside 0 to 1 is clamped.
  Set_Fill_Amount(reader.Float("fill_amount", fill_amount_));
}

void Image::Draw(Draw_Context& context) {
  Build_Mesh(vertices_, indices_);
  context.Mesh(Picture()->texture.get(), vertices_, indices_, node()->World_Matrix(), Blend::Alpha);
}
