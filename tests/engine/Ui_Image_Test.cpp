/*
 * Builds image meshes in a small UI scene and checks their geometry instead of rendered pixels.
 * Two helpers measure a mesh: one sums its triangle areas, the other tells whether a point lies in
 * it. A table of cases runs the filled images through both, and separate tests cover clamping of
 * the fill amount, sliced borders and the preserved aspect ratio. Positions are relative to the
 * rectangle's centre, with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Ui_Test_Support.h"
#include "engine/render/Sprite_Registry.h"

namespace {

using Fill = Image::Fill_Method;

// Half the absolute cross product of two edges gives a triangle's area, whichever way it winds.
// Overlapping triangles count twice, so an exact total also rules out overlaps. An empty index
// list gives 0, which the empty fill may rely on.
float Area(const std::vector<Mesh_Vertex>& v, const std::vector<int32_t>& idx) {
  float area = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// A point is inside a triangle when it lies on the same side of its three edges; both signs are
// accepted because the winding may differ. Points on an edge count as covered, so test points
// should keep clear of the fill's boundary.
bool Covers(const std::vector<Mesh_Vertex>& v, const std::vector<int32_t>& idx, Vec2 p) {
  auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

struct Fill_Case {
  const char* name;
  Fill method;
  // The meaning depends on the method: 0 is left and 1 right for horizontal, 0 bottom and 1 top
  // for vertical, and 0 to 3 are bottom, right, top and left for radial.
  int32_t origin;
  bool clockwise;
  float amount;
  float area_share;          // of the whole 200 x 100 rectangle
  std::vector<Vec2> inside;  // points in units of the half-size: (1, 1) is the top-right corner
  std::vector<Vec2> outside;
};

class Image_Fill_Test : public testing::TestWithParam<Fill_Case> {};

TEST_P(Image_Fill_Test, Covers_The_Filled_Share_From_Its_Origin) {
  const Fill_Case& c = GetParam();
  ui_test::Ui_Scene scene;
  Image* image = ui_test::Add_Image(scene.canvas_node, "Bar", {200, 100});
  image->type = Image::Type::Filled;
  image->fill_method = c.method;
  image->fill_origin = c.origin;
  image->fill_clockwise = c.clockwise;
  image->Set_Fill_Amount(c.amount);
  std::vector<Mesh_Vertex> v;
  std::vector<int32_t> idx;
  image->Build_Mesh(v, idx);
  // For the radial eighth from the left this expects 2500, the triangle from the centre to the
  // left edge's middle and the top-left corner. The sweep is thus measured as if the rectangle
  // were square; a true 45 degrees in 200 x 100 would cover 3750.
  EXPECT_NEAR(Area(v, idx), c.area_share * 200 * 100, 1.0f);
  for (Vec2 p : c.inside) EXPECT_TRUE(Covers(v, idx, {p.x * 100, p.y * 50})) << "(" << p.x << ", " << p.y << ")";
  for (Vec2 p : c.outside) EXPECT_FALSE(Covers(v, idx, {p.x * 100, p.y * 50})) << "(" << p.x << ", " << p.y << ")";
  // Texture coordinates follow the positions: the fill reveals the picture, it does not squash it.
  for (const Mesh_Vertex& m : v) {
    // With 0.3 filled from the left, the cut is at x = -40, where u must be -40 / 200 + 0.5 = 0.3,
    // not 1. In the line below, v runs downwards: 0 at the top, 1 at the bottom.
    EXPECT_NEAR(m.uv.x, m.position.x / 200 + 0.5f, 1e-4);
    EXPECT_NEAR(m.uv.y, 0.5f - m.position.y / 100, 1e-4);
  }
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Image_Fill_Test,
    testing::Values(
        Fill_Case{"horizontal_left",
                  Fill::Horizontal,
                  0,
                  true,
                  0.3f,
                  0.3f,
                  {{-0.9f, 0}, {-0.45f, 0.9f}},
                  {{-0.35f, 0}, {0.5f, 0}}},
        Fill_Case{"horizontal_right",
                  Fill::Horizontal,
                  1,
                  true,
                  0.25f,
                  0.25f,
                  {{0.9f, 0}, {0.55f, -0.9f}},
                  {{0.45f, 0}, {-0.9f, 0}}},
        Fill_Case{"vertical_bottom", Fill::Vertical, 0, true, 0.5f, 0.5f, {{0, -0.9f}}, {{0, 0.1f}}},
        Fill_Case{"vertical_top", Fill::Vertical, 1, true, 0.2f, 0.2f, {{0, 0.9f}}, {{0, 0.5f}, {0, -0.9f}}},
        Fill_Case{"empty", Fill::Horizontal, 0, true, 0.0f, 0.0f, {}, {{-0.9f, 0}}},
        Fill_Case{"full", Fill::Radial_360, 2, true, 1.0f, 1.0f, {{0.9f, 0.9f}, {-0.9f, -0.9f}}, {}},
        // Radial fills sweep from the origin's edge: a quarter is one quadrant, clockwise or not.
        Fill_Case{"radial_top_cw_quarter",
                  Fill::Radial_360,
                  2,
                  true,
                  0.25f,
                  0.25f,
                  {{0.5f, 0.5f}},
                  {{-0.5f, 0.5f}, {0.5f, -0.5f}}},
        Fill_Case{"radial_top_ccw_quarter", Fill::Radial_360, 2, false, 0.25f, 0.25f, {{-0.5f, 0.5f}}, {{0.5f, 0.5f}}},
        Fill_Case{"radial_bottom_cw_half",
                  Fill::Radial_360,
                  0,
                  true,
                  0.5f,
                  0.5f,
                  {{-0.5f, 0.5f}, {-0.5f, -0.5f}},
                  {{0.5f, 0.5f}, {0.5f, -0.5f}}},
        Fill_Case{"radial_right_cw_three_quarters",
                  Fill::Radial_360,
                  1,
                  true,
                  0.75f,
                  0.75f,
                  {{0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}},
                  {{0.5f, 0.5f}}},
        Fill_Case{"radial_left_cw_eighth",
                  Fill::Radial_360,
                  3,
                  true,
                  0.125f,
                  0.125f,
                  {{-0.9f, 0.3f}},
                  {{-0.3f, 0.9f}, {-0.9f, -0.3f}}}),
    [](const testing::TestParamInfo<Fill_Case>& info) { return std::string(info.param.name); });

TEST(Image_Test, Fill_Amount_Is_Clamped_And_Simple_Images_Ignore_It) {
  ui_test::Ui_Scene scene;
  Image* image = ui_test::Add_Image(scene.canvas_node, "Bar", {100, 100});
  image->Set_Fill_Amount(1.7f);
  EXPECT_EQ(image->fill_amount(), 1.0f);
  image->Set_Fill_Amount(-3);
  EXPECT_EQ(image->fill_amount(), 0.0f);
  std::vector<Mesh_Vertex> v;
  std::vector<int32_t> idx;
  // The fill amount is still 0 here, so a filled image would come out empty.
  image->Build_Mesh(v, idx);  // type Simple: the whole picture
  EXPECT_NEAR(Area(v, idx), 100 * 100, 0.5f);
}

TEST(Image_Test, Sliced_Keeps_Its_Borders_And_Shrinks_Them_When_Too_Small) {
  ui_test::Ui_Scene scene;
  const Sprite* frame = Sprite_Registry::Ins().Add(
      "test/sliced_frame", Texture::From_Rgba(30, 30, std::vector<uint32_t>(900, 0xffffffffu), "frame"), {0.5f, 0.5f},
      Sprite_Border{10, 5, 10, 5});
  Image* image = ui_test::Add_Image(scene.canvas_node, "Panel", {300, 100});
  image->sprite = frame;
  image->type = Image::Type::Sliced;
  std::vector<Mesh_Vertex> v;
  std::vector<int32_t> idx;
  image->Build_Mesh(v, idx);
  // Quads do not share corners: 9 * 4 = 36 vertices, where a shared 4 x 4 grid would have 16.
  ASSERT_EQ(v.size(), 36u);  // nine quads
  // The lower-left quad is exactly the border's size, mapped to the border's texels.
  EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 10);
  EXPECT_FLOAT_EQ(v[3].position.y - v[0].position.y, 5);
  EXPECT_NEAR(v[1].uv.x, 10.0f / 30, 1e-5);
  EXPECT_NEAR(Area(v, idx), 300 * 100, 1.0f);
  // Narrower than both side borders: the borders share what room there is.
  Rect_Transform::Of(image->node())->size_delta = {10, 100};
  // The side borders need 10 + 10 = 20 but have 10, so each is halved to 5. The vectors are
  // reused, so Build_Mesh must replace their contents rather than append.
  image->Build_Mesh(v, idx);
  EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 5);
  EXPECT_NEAR(Area(v, idx), 10 * 100, 0.5f);
}

TEST(Image_Test, Preserve_Aspect_Fits_The_Picture_Inside_Its_Rectangle) {
  ui_test::Ui_Scene scene;
  const Sprite* wide = Sprite_Registry::Ins().Add(
      "test/wide", Texture::From_Rgba(40, 20, std::vector<uint32_t>(800, 0xff0000ffu), "wide"));
  Image* image = ui_test::Add_Image(scene.canvas_node, "Icon", {100, 100});
  image->sprite = wide;
  image->preserve_aspect = true;
  std::vector<Mesh_Vertex> v;
  std::vector<int32_t> idx;
  image->Build_Mesh(v, idx);
  // The 40 x 20 picture grows by the smaller of 100 / 40 and 100 / 20, which is 2.5, giving 100 x
  // 50. It is centred, so its bottom lies at -25.
  EXPECT_NEAR(Area(v, idx), 100 * 50, 0.5f);
  EXPECT_FLOAT_EQ(v[0].position.y, -25);
  image->Set_Native_Size();
  EXPECT_EQ(Rect_Transform::Of(image->node())->size(), Vec2(40, 20));
}

}  // namespace
