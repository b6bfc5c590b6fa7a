/*
 * Draws quads and triangles onto small surfaces with the software rasteriser and compares each
 * pixel with a reference. Coverage is judged by geometry worked out in doubles, textures by
 * mapping pixel centres back to texels, and blends by a plain formula per channel. Where possible
 * the same shape is drawn as one quad and as two triangles cut either way, and the pictures must
 * match to the bit. The last test sends a random scene through the whole renderer and requires the
 * same bytes for repeated runs and for any tested number of threads. Helpers at the top read and
 * write pixels directly, as 32-bit ARGB.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Soft_Raster.h"
#include "engine/render/Soft_Renderer.h"

namespace {

// Lets a unique_ptr release surfaces through SDL, which must free what it allocated.
struct Surface_Free {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, Surface_Free>;

Surface Make_Surface(int32_t w, int32_t h, uint32_t argb) {
  // The colour is given as 0xAARRGGBB, which matches this format, so test constants can be
  // compared with pixels directly.
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  Soft_Raster::Clear(s.get(), argb);
  return s;
}

uint32_t& At(SDL_Surface* s, int32_t x, int32_t y) {
  // Pitch counts bytes and may be larger than four times the width, so the row is found in bytes
  // first and the column in whole pixels after. Coordinates are not checked.
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch)[x];
}

SDL_Rect Full(const SDL_Surface* s) { return {0, 0, s->w, s->h}; }

// The first pixel where two equal-sized surfaces differ, or "" when none does.
std::string First_Difference(SDL_Surface* a, SDL_Surface* b) {
  // Uses the size of `a` for both surfaces, so `b` must be at least as large.
  for (int32_t y = 0; y < a->h; ++y)
    for (int32_t x = 0; x < a->w; ++x)
      if (At(a, x, y) != At(b, x, y)) {
        std::ostringstream out;
        out << "(" << x << ", " << y << "): " << std::hex << At(a, x, y) << " vs " << At(b, x, y);
        return out.str();
      }
  return "";
}

constexpr SDL_Color WHITE{255, 255, 255, 255};

// The defaults give a white, untextured corner; white leaves a texture's colours unchanged when it
// tints them.
SDL_Vertex Vertex(float x, float y, float u = 0, float v = 0, SDL_Color color = WHITE) {
  SDL_Vertex out;
  out.position = {x, y};
  out.color = color;
  out.tex_coord = {u, v};
  return out;
}

using Quad_Corners = std::array<SDL_Vertex, 4>;

// The quad's two triangles split along a-c (as the renderer sends them) or along b-d.
void Draw_Split(const Soft_Raster& raster, const Quad_Corners& q, bool along_bd) {
  // Both cuts cover the same quad and keep its winding. They differ only in which diagonal the two
  // triangles share, so a pixel centre on that diagonal tests whether it is filled twice or not at
  // all.
  if (along_bd) {
    raster.Triangle(q[0], q[1], q[3]);
    raster.Triangle(q[1], q[2], q[3]);
  } else {
    raster.Triangle(q[0], q[1], q[2]);
    raster.Triangle(q[0], q[2], q[3]);
  }
}

struct Point {
  double x, y;
};

// +1 when the pixel centre lies strictly inside the convex polygon, -1 strictly outside, 0 on its
// boundary (where only the fill rule decides). Corners on the 1/16 grid keep this exact in doubles.
int32_t Side(const std::vector<Point>& poly, int32_t x, int32_t y) {
  // Pixels are sampled at their centres, half a pixel in from the corner.
  const double px = x + 0.5, py = y + 0.5;
  int32_t positive = 0, negative = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& s = poly[i];
    const Point& e = poly[(i + 1) % n];
    // The sign tells on which side of the edge from s to e the centre lies, and zero means on its
    // line.
    const double cross = (e.x - s.x) * (py - s.y) - (e.y - s.y) * (px - s.x);
    positive += cross > 0;
    negative += cross < 0;
  }
  // Inside means the same side of all the edges, whichever way the corners wind.
  if (positive == static_cast<int32_t>(n) || negative == static_cast<int32_t>(n)) return 1;
  // Mixed signs mean outside, even on the extended line of one edge. What remains has a zero and
  // no contradiction, so it lies on the outline: for the square from 0.5 to 8.5, pixel (0, 0) has
  // its centre exactly on a corner and gives 0.
  return (positive > 0 && negative > 0) ? -1 : 0;
}

// Rounds to the nearest sixteenth, which a float holds exactly at these sizes: 10.3 becomes 165 /
// 16 = 10.3125.
float Snap16(double v) { return static_cast<float>(std::round(v * 16) / 16); }

// ---- Coverage: adding 1 to the red of black pixels counts how often each pixel was filled.

constexpr SDL_Color ONE{1, 0, 0, 255};
constexpr uint32_t BLACK = 0xff000000u;

// Surfaces start black and each fill adds one to red, so the red byte is the number of fills,
// correct up to 255.
int32_t Count(SDL_Surface* s, int32_t x, int32_t y) { return static_cast<int32_t>((At(s, x, y) >> 16) & 0xff); }

struct Shape_Case {
  const char* name;
  std::array<Point, 4> corners;
  // A width of zero counts as not set, and pixels on the outline may then be filled or not, but at
  // most once.
  SDL_Rect filled{0, 0, 0, 0};  // when set, exactly the pixels filled: the fill rule's choice on the outline
};

std::vector<Shape_Case> Shapes() {
  std::vector<Shape_Case> cases = {
      // Diagonal and sides through pixel centres: the fill rule decides every one of them.
      // Top and left edges keep the centres on them, bottom and right ones leave them to the neighbour.
      {"square on centres", {{{0.5, 0.5}, {8.5, 0.5}, {8.5, 8.5}, {0.5, 8.5}}}, {0, 0, 8, 8}},
      {"square on centres, other winding", {{{0.5, 0.5}, {0.5, 8.5}, {8.5, 8.5}, {8.5, 0.5}}}, {0, 0, 8, 8}},
      {"diamond on centres", {{{6.5, 0.5}, {12.5, 6.5}, {6.5, 12.5}, {0.5, 6.5}}}, {0, 0, 0, 0}},
      {"square on pixel corners", {{{2, 3}, {11, 3}, {11, 10}, {2, 10}}}},
      {"sub-pixel rectangle", {{{1.0625, 2.9375}, {13.8125, 2.9375}, {13.8125, 7.4375}, {1.0625, 7.4375}}}},
      {"kite on centres", {{{0.5, 4.5}, {6.5, 0.5}, {12.5, 6.5}, {4.5, 12.5}}}},
      {"sliver", {{{0.25, 1.125}, {19.75, 3.0625}, {19.8125, 4.0}, {0.3125, 2.0}}}},
      {"sub-pixel trapezoid", {{{3.3125, 1.6875}, {9.0625, 1.6875}, {14.4375, 11.5}, {0.5625, 11.5}}}},
  };
  for (const double degrees : {30.0, 45.0, 71.0}) {
    // The 12 x 12 square is turned about (10.3, 9.7), so its edges cross pixels at changing
    // offsets. Its corners are snapped back to the sixteenth grid, as Side needs for exact
    // answers.
    Shape_Case turned{"turned square", {}};
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    const Point half[4] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    for (int32_t i = 0; i < 4; ++i)
      turned.corners[i] = {Snap16(10.3 + half[i].x * c - half[i].y * s), Snap16(9.7 + half[i].x * s + half[i].y * c)};
    cases.push_back(turned);
  }
  return cases;
}

TEST(Soft_Raster_Test, Quad_And_Both_Splits_Fill_Each_Pixel_Once) {
  for (const Shape_Case& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    Quad_Corners q;
    std::vector<Point> poly;
    for (int32_t i = 0; i < 4; ++i) {
      // The same corner goes to the rasteriser as floats and to Side as doubles; on the sixteenth
      // grid both hold the same value.
      q[i] = Vertex(static_cast<float>(shape.corners[i].x), static_cast<float>(shape.corners[i].y), 0, 0, ONE);
      poly.push_back(shape.corners[i]);
    }
    // Three separate targets, one for each way of drawing, as fills add up and would mix on a
    // shared one.
    Surface frames[3] = {Make_Surface(24, 22, BLACK), Make_Surface(24, 22, BLACK), Make_Surface(24, 22, BLACK)};
    Draw_Split(Soft_Raster(frames[0].get(), Full(frames[0].get()), nullptr, Blend::Add), q, false);
    Draw_Split(Soft_Raster(frames[1].get(), Full(frames[1].get()), nullptr, Blend::Add), q, true);
    // The quad call may refuse a shape. These are all convex, so a refusal is an error here and
    // not a reason to fall back.
    ASSERT_TRUE(Soft_Raster(frames[2].get(), Full(frames[2].get()), nullptr, Blend::Add).Quad(q[0], q[1], q[2], q[3]));
    for (int32_t f = 0; f < 3; ++f) {
      SCOPED_TRACE(f == 0 ? "split a-c" : f == 1 ? "split b-d" : "one quad");
      int32_t faults = 0;
      for (int32_t y = 0; y < 22; ++y)
        for (int32_t x = 0; x < 24; ++x) {
          const int32_t side = Side(poly, x, y), count = Count(frames[f].get(), x, y);
          const SDL_Point pixel{x, y};
          // Gives the count the pixel must have: the listed rectangle when there is one, else 1
          // inside and 0 outside. On the outline it is -1, meaning that either is accepted.
          const int32_t rule = shape.filled.w > 0 ? SDL_PointInRect(&pixel, &shape.filled)
                               : side == 1        ? 1
                               : side == -1       ? 0
                                                  : -1;
          const bool ok = count <= 1 && (rule < 0 || count == rule);
          // Counts all the faults but prints only the first five, so a wholly wrong shape does not
          // flood the output.
          if (!ok && faults++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") filled " << count << " times";
        }
      EXPECT_EQ(faults, 0);
    }
    // Pixel centres on the outline belong to the same side whichever way the quad is cut.
    EXPECT_EQ(First_Difference(frames[0].get(), frames[2].get()), "");
    // With the line before, this compares both cuts with the quad, and so with each other.
    EXPECT_EQ(First_Difference(frames[1].get(), frames[2].get()), "");
  }
}

// A mesh of shared corners over more than the whole target, its cells drawn as quads or cut either way:
// every pixel must be filled exactly once, whatever falls on the shared edges.
TEST(Soft_Raster_Test, Mesh_Of_Quads_And_Triangles_Tiles_The_Target) {
  struct Mesh_Case {
    const char* name;
    double cell, offset;
    int32_t jitter;  // 1/16 pixel, at most
    double degrees;
  };
  const Mesh_Case cases[] = {
      {"corners on pixel centres", 4, 0.5, 0, 0},
      {"corners on pixel corners", 4, 0, 0, 0},
      {"jittered", 5, 0.3, 16, 0},
      {"turned", 5, 0.5, 0, 30},
      {"turned 45 on centres", 4, 0.5, 0, 45},
      {"turned and jittered", 5, 0.1, 16, 17},
  };
  // 21 cells of 4 pixels span 84, while the diagonal of 48 x 36 is 60. The mesh is centred on the
  // target, so it still covers all of it when turned.
  constexpr int32_t W = 48, H = 36, N = 22;  // N corners a side, spanning more than the target's diagonal
  for (const Mesh_Case& m : cases) {
    SCOPED_TRACE(m.name);
    // A fixed seed gives the same mesh on each run, so a fault can be reproduced.
    std::mt19937 rng(7);
    const double r = m.degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    std::vector<SDL_Vertex> grid;
    for (int32_t j = 0; j < N; ++j)
      for (int32_t i = 0; i < N; ++i) {
        const auto wobble = [&] {
          // With a jitter of 16 the remainder runs from 0 to 32, which becomes -16 to 16
          // sixteenths, so a corner moves by at most one pixel each way. Without jitter the
          // generator is not touched.
          return m.jitter ? static_cast<double>(static_cast<int32_t>(rng() % (2 * m.jitter + 1)) - m.jitter) / 16 : 0.0;
        };
        const double gx = (i - N / 2) * m.cell + wobble(), gy = (j - N / 2) * m.cell + wobble();
        // Each corner is computed once and shared by the cells around it, so neighbouring edges
        // have bit-identical ends. Computing it per cell could leave real gaps that are no fault
        // of the rasteriser.
        grid.push_back(Vertex(static_cast<float>(W / 2 + m.offset + gx * c - gy * s),
                              static_cast<float>(H / 2 + m.offset + gx * s + gy * c), 0, 0, ONE));
      }
    Surface frame = Make_Surface(W, H, BLACK);
    const Soft_Raster raster(frame.get(), Full(frame.get()), nullptr, Blend::Add);
    for (int32_t j = 0; j + 1 < N; ++j)
      for (int32_t i = 0; i + 1 < N; ++i) {
        // The corners go round the cell, not row by row, as the quad and both cuts expect.
        const Quad_Corners q = {grid[j * N + i], grid[j * N + i + 1], grid[(j + 1) * N + i + 1], grid[(j + 1) * N + i]};
        // Since 7i leaves the same remainder as i and 3j leaves none, this picks by column:
        // neighbours in a row are drawn in different ways, so their shared edge is filled by
        // different code.
        switch ((i * 7 + j * 3) % 3) {
          case 0:
            // Jitter can bend a cell into a shape the quad call refuses. It returns false without
            // drawing, so the two triangles can take over without filling a pixel twice.
            if (!raster.Quad(q[0], q[1], q[2], q[3])) Draw_Split(raster, q, false);
            break;
          case 1: Draw_Split(raster, q, false); break;
          default: Draw_Split(raster, q, true); break;
        }
      }
    int32_t faults = 0;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const int32_t count = Count(frame.get(), x, y);
        // Zero is a crack between cells and two or more an overlap; both count as faults.
        if (count != 1 && faults++ < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") filled " << count << " times";
      }
    EXPECT_EQ(faults, 0);
  }
}

// ---- Texture mapping: one quad, its two triangles either way, and the texel each pixel centre maps to.

constexpr int32_t TW = 8, TH = 6;

uint32_t Texel(int32_t x, int32_t y) {
  // Gives each texel its own opaque colour: the blue byte is five times the texel's index, at most
  // 47 x 5 = 235, so a wrong texel cannot pass for the right one.
  return 0xff000000u | static_cast<uint32_t>(x * 30 + 10) << 16 | static_cast<uint32_t>(y * 40 + 5) << 8 |
         static_cast<uint32_t>((x + y * TW) * 5);
}

Surface Test_Texture() {
  Surface t = Make_Surface(TW, TH, 0);
  for (int32_t y = 0; y < TH; ++y)
    for (int32_t x = 0; x < TW; ++x) At(t.get(), x, y) = Texel(x, y);
  return t;
}

// Quad fills in one pass only what its two triangles would fill alike: other shapes are refused, untouched.
TEST(Soft_Raster_Test, Quad_Refuses_Shapes_Its_Triangles_Would_Draw_Differently) {
  struct Refused_Case {
    const char* name;
    std::array<Point, 4> corners;
    std::array<Point, 4> tex;
    bool textured;
  };
  const std::array<Point, 4> square_tex = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  // The dart's fourth corner lies inside the triangle of the other three, and the bow tie has its
  // last two corners swapped. In the last case the outline is a plain rectangle, but the first
  // three corners would put u at 0 + 0.7 - 1 = -0.3 on the fourth, where the case has 0.3, so the
  // two triangles map the texture differently.
  const Refused_Case cases[] = {
      {"dart (not convex)", {{{1, 1}, {12, 6}, {1, 11}, {5, 6}}}, square_tex, false},
      {"bow tie (crossing)", {{{1, 1}, {12, 1}, {1, 11}, {12, 11}}}, square_tex, false},
      {"three corners in a line", {{{1, 1}, {6, 1}, {11, 1}, {6, 9}}}, square_tex, false},
      {"texture not one plane", {{{1, 1}, {12, 1}, {12, 11}, {1, 11}}}, {{{0, 0}, {1, 0}, {0.7, 1}, {0.3, 1}}}, true},
  };
  Surface texture = Test_Texture();
  for (const Refused_Case& r : cases) {
    SCOPED_TRACE(r.name);
    Quad_Corners q;
    for (int32_t i = 0; i < 4; ++i)
      q[i] = Vertex(static_cast<float>(r.corners[i].x), static_cast<float>(r.corners[i].y),
                    static_cast<float>(r.tex[i].x), static_cast<float>(r.tex[i].y), ONE);
    Surface frame = Make_Surface(16, 14, BLACK), untouched = Make_Surface(16, 14, BLACK);
    EXPECT_FALSE(Soft_Raster(frame.get(), Full(frame.get()), r.textured ? texture.get() : nullptr, Blend::Add)
                     .Quad(q[0], q[1], q[2], q[3]));
    // A refusal must come before the first pixel is written, or a caller that then draws the
    // triangles would blend some pixels twice.
    EXPECT_EQ(First_Difference(frame.get(), untouched.get()), "");
  }
}

TEST(Soft_Raster_Test, Textured_Quad_Matches_Its_Triangles_And_The_Texels_Under_Each_Pixel) {
  // Corners o, o + e1, o + e1 + e2, o + e2 carry texture coordinates (u0, v0) .. (u1, v1). Scales are
  // powers of two and turns quarter turns, so every path can land on exactly the same texels.
  struct Map_Case {
    const char* name;
    Point o, e1, e2;
    double u0, u1, v0, v1;
  };
  // The texture is 8 x 6, so edges of 8 and 6 pixels map it one to one. Coordinates from -0.5 to
  // 1.5 over 16 pixels ask for texels -4 to 11 and so go past both ends.
  const Map_Case cases[] = {
      {"one to one", {3, 2}, {8, 0}, {0, 6}, 0, 1, 0, 1},
      {"one to one, sub-pixel", {3.25, 2.625}, {8, 0}, {0, 6}, 0, 1, 0, 1},
      {"one to one, clamped off the texture", {3, 2}, {16, 0}, {0, 12}, -0.5, 1.5, -0.5, 1.5},
      {"doubled", {1, 1}, {16, 0}, {0, 12}, 0, 1, 0, 1},
      {"halved", {4, 3}, {4, 0}, {0, 3}, 0, 1, 0, 1},
      {"mirrored", {11, 2}, {-8, 0}, {0, 6}, 0, 1, 0, 1},
      {"upside down", {3, 8}, {8, 0}, {0, -6}, 0, 1, 0, 1},
      {"half turn", {11.5, 8}, {-8, 0}, {0, -6}, 0, 1, 0, 1},
      {"quarter turn", {9, 2}, {0, 8}, {-6, 0}, 0, 1, 0, 1},
      {"quarter turn, doubled", {15, 2}, {0, 16}, {-12, 0}, 0, 1, 0, 1},
      {"sheared", {3, 2}, {8, 0}, {3, 6}, 0, 1, 0, 1},
  };
  constexpr uint32_t BACKGROUND = 0xff203040u;
  Surface texture = Test_Texture();
  for (const Map_Case& m : cases) {
    SCOPED_TRACE(m.name);
    // s and t run from 0 to 1 along e1 and e2; the shear and the turns need no special treatment,
    // as they are just other edge vectors.
    const auto corner = [&](double s, double t, double u, double v) {
      return Vertex(static_cast<float>(m.o.x + s * m.e1.x + t * m.e2.x),
                    static_cast<float>(m.o.y + s * m.e1.y + t * m.e2.y), static_cast<float>(u), static_cast<float>(v));
    };
    const Quad_Corners q = {corner(0, 0, m.u0, m.v0), corner(1, 0, m.u1, m.v0), corner(1, 1, m.u1, m.v1),
                            corner(0, 1, m.u0, m.v1)};
    Surface quad = Make_Surface(32, 24, BACKGROUND), split_ac = Make_Surface(32, 24, BACKGROUND),
            split_bd = Make_Surface(32, 24, BACKGROUND);
    // The test texture is opaque and the tint white, so alpha blending copies texels unchanged and
    // the pixels can be compared with them directly.
    ASSERT_TRUE(Soft_Raster(quad.get(), Full(quad.get()), texture.get(), Blend::Alpha).Quad(q[0], q[1], q[2], q[3]));
    Draw_Split(Soft_Raster(split_ac.get(), Full(split_ac.get()), texture.get(), Blend::Alpha), q, false);
    Draw_Split(Soft_Raster(split_bd.get(), Full(split_bd.get()), texture.get(), Blend::Alpha), q, true);
    EXPECT_EQ(First_Difference(quad.get(), split_ac.get()), "");
    EXPECT_EQ(First_Difference(quad.get(), split_bd.get()), "");

    std::vector<Point> poly;
    for (const SDL_Vertex& v : q) poly.push_back({v.position.x, v.position.y});
    // The determinant of the two edge vectors, needed to turn a pixel position back into s and t.
    // It is negative for mirrored quads, and the division below evens that out.
    const double det = m.e1.x * m.e2.y - m.e1.y * m.e2.x;
    int32_t faults = 0, inside = 0;
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        const int32_t side = Side(poly, x, y);
        // Only the fill rule decides outline pixels, so no expected colour is known for them. The
        // comparisons above still require all three pictures to agree there.
        if (side == 0) continue;
        uint32_t expected = BACKGROUND;
        if (side == 1) {
          ++inside;
          const double px = x + 0.5 - m.o.x, py = y + 0.5 - m.o.y;
          // Solves p = s * e1 + t * e2. In the doubled case pixel (4, 1) is (3.5, 0.5) from the
          // origin corner, so s = 3.5 / 16 = 0.219 and t = 0.5 / 12 = 0.042, which is texel (1,
          // 0).
          const double s = (px * m.e2.y - py * m.e2.x) / det, t = (m.e1.x * py - m.e1.y * px) / det;
          const auto texel = [](double coord, int32_t size) {
            // Coordinates off the texture take the nearest edge texel; they do not wrap round.
            return std::clamp(static_cast<int32_t>(std::floor(coord * size)), 0, size - 1);
          };
          expected = Texel(texel(m.u0 + s * (m.u1 - m.u0), TW), texel(m.v0 + t * (m.v1 - m.v0), TH));
        }
        if (At(quad.get(), x, y) != expected && faults++ < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << At(quad.get(), x, y) << ", expected "
                        << expected;
      }
    EXPECT_EQ(faults, 0);
    // Guards against a polygon with no inside pixels, for which the loop would find no faults and
    // prove little.
    EXPECT_GT(inside, 0);
  }
}

// ---- Blends, byte for byte.

uint32_t Tinted(uint32_t t, SDL_Color c) {
  // Multiplies one channel by its tint and divides by 255, cutting the fraction. A tint of 255
  // changes nothing, and 128 turns 255 into 128.
  const auto ch = [t](int32_t shift, uint8_t k) { return ((t >> shift) & 0xffu) * k / 255 << shift; };
  return ch(24, c.a) | ch(16, c.r) | ch(8, c.g) | ch(0, c.b);
}

// The blends written out per channel with plain division.
uint32_t Blended(Blend blend, uint32_t s, uint32_t d) {
  const uint32_t sa = s >> 24, da = d >> 24;
  uint32_t out = 0;
  // Handles blue, green and red; alpha follows its own rule after the loop.
  for (const int32_t shift : {0, 8, 16}) {
    const uint32_t sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
    uint32_t c = dc;
    switch (blend) {
      // Half-transparent red, 0x80ff0000, onto opaque blue gives red 255 x 128 / 255 = 128 and
      // blue 255 x 127 / 255 = 127. Both terms are summed before the one division, as dividing
      // each separately could lose a unit.
      case Blend::Alpha: c = (sc * sa + dc * (255 - sa)) / 255; break;
      // The source is scaled by its alpha first, then the sum stops at 255: 0xf0 plus 128 gives
      // 255 and does not wrap.
      case Blend::Add: c = std::min(255u, dc + sc * sa / 255); break;
      // Source alpha plays no part here, so a fully transparent white texel still leaves the
      // target as it was.
      case Blend::Multiply: c = sc * dc / 255; break;
      // Colour stays as it is; this blend only lowers the target's alpha, in the expression below.
      case Blend::Punch: break;
    }
    out |= c << shift;
  }
  // Add and Multiply keep the target's alpha. Punch scales it by what the source lets through, so
  // 0xff under a source alpha of 0x80 becomes 0x7f.
  const uint32_t a = blend == Blend::Alpha   ? sa + da * (255 - sa) / 255
                     : blend == Blend::Punch ? da * (255 - sa) / 255
                                             : da;
  return out | a << 24;
}

const char* Name(Blend b) {
  switch (b) {
    case Blend::Alpha: return "alpha";
    case Blend::Add: return "add";
    case Blend::Multiply: return "multiply";
    case Blend::Punch: return "punch";
  }
  return "?";
}

TEST(Soft_Raster_Test, Blends_Give_Exact_Bytes) {
  struct Blend_Case {
    Blend blend;
    uint32_t source, target;
    SDL_Color tint;
    uint32_t expected;
  };
  // Expected values are literal bytes, so they check the reference formula as well as the
  // rasteriser.
  const Blend_Case cases[] = {
      {Blend::Alpha, 0x00ff0000u, 0x80102030u, WHITE, 0x80102030u},  // transparent: untouched
      {Blend::Alpha, 0xff336699u, 0x80102030u, WHITE, 0xff336699u},  // opaque: copied
      {Blend::Alpha, 0x80ff0000u, 0xff0000ffu, WHITE, 0xff80007fu},
      {Blend::Alpha, 0x40ffffffu, 0x00000000u, WHITE, 0x40404040u},
      {Blend::Alpha, 0xffff8000u, 0xff000000u, {255, 255, 255, 128}, 0xff804000u},
      {Blend::Alpha, 0xff336699u, 0x80102030u, {255, 255, 255, 0}, 0x80102030u},
      {Blend::Add, 0x80ff4000u, 0x20f01010u, WHITE, 0x20ff3010u},
      {Blend::Add, 0x00ffffffu, 0x11223344u, WHITE, 0x11223344u},
      {Blend::Add, 0xffffffffu, 0x11223344u, {16, 32, 64, 255}, 0x11325384u},
      {Blend::Multiply, 0xff808080u, 0xffff4020u, WHITE, 0xff802010u},
      {Blend::Multiply, 0x00ffffffu, 0xc0405060u, WHITE, 0xc0405060u},
      {Blend::Multiply, 0xffffffffu, 0xff808080u, {128, 255, 0, 255}, 0xff408000u},
      {Blend::Punch, 0x80000000u, 0xff102030u, WHITE, 0x7f102030u},
      {Blend::Punch, 0xff123456u, 0xc0102030u, WHITE, 0x00102030u},
      {Blend::Punch, 0x00ffffffu, 0xc0102030u, WHITE, 0xc0102030u},
      {Blend::Punch, 0xffffffffu, 0xff445566u, {255, 255, 255, 64}, 0xbf445566u},
  };
  for (const Blend_Case& b : cases) {
    std::ostringstream trace;
    trace << Name(b.blend) << " " << std::hex << b.source << " onto " << b.target;
    SCOPED_TRACE(trace.str());
    // The written-out formula first, so a wrong row in this table shows as such.
    EXPECT_EQ(Blended(b.blend, Tinted(b.source, b.tint), b.target), b.expected);
    // Five texels (a group of four and one left over), and a one-texel source (the constant fill).
    for (const int32_t w : {5, 1}) {
      // The frame is six pixels wide but the quad covers five, so the last pixel shows whether a
      // group of four writes past the span.
      Surface texture = Make_Surface(w, 1, b.source), frame = Make_Surface(6, 1, b.target);
      const Quad_Corners q = {Vertex(0, 0, 0, 0, b.tint), Vertex(5, 0, 1, 0, b.tint), Vertex(5, 1, 1, 1, b.tint),
                              Vertex(0, 1, 0, 1, b.tint)};
      ASSERT_TRUE(Soft_Raster(frame.get(), Full(frame.get()), texture.get(), b.blend).Quad(q[0], q[1], q[2], q[3]));
      for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(At(frame.get(), x, 0), b.expected) << "texture " << w << " wide, x " << x;
      // The pixel just beyond the quad must keep its old value.
      EXPECT_EQ(At(frame.get(), 5, 0), b.target);
    }
  }
}

// Every blend over spans of 1..7 pixels, so each length of leftover after the groups of four comes up,
// both inside a larger target (the leftover handled as a masked group) and flush with the target's end
// (only the span's own pixels touched); textured, flat and one-texel sources, with and without a tint.
TEST(Soft_Raster_Test, Blends_Over_Every_Span_Tail) {
  // The values sit at and next to the ends of the alpha range (0, 1, 0xfe, 0xff) and near its
  // middle, where a shortcut or a rounding slip would show.
  const uint32_t sources[] = {0x00000000u, 0x00ffffffu, 0xff000000u, 0xffffffffu, 0x80ff4010u,
                              0x01ffffffu, 0xfe123456u, 0x7f808080u, 0xc0e0a020u};
  const uint32_t targets[] = {0xff000000u, 0x00000000u, 0xffffffffu, 0x80406080u,
                              0x12345678u, 0xffc08040u, 0x3fa0b0c0u};
  const SDL_Color tints[] = {WHITE, {255, 255, 255, 128}, {200, 100, 50, 255}, {10, 20, 30, 0}, {90, 250, 7, 201}};
  constexpr int32_t S = std::size(sources), T = std::size(targets);
  // Flat means no texture at all, while One_Texel is a real 1 x 1 texture; the two reach the
  // rasteriser in different ways.
  enum class Source { Texture, Flat, One_Texel };
  int32_t faults = 0;
  for (const Blend blend : {Blend::Alpha, Blend::Add, Blend::Multiply, Blend::Punch})
    for (int32_t w = 1; w <= 7; ++w)
      for (const bool flush : {false, true})
        for (int32_t k = 0; k < static_cast<int32_t>(std::size(tints)); ++k)
          for (const Source kind : {Source::Texture, Source::Flat, Source::One_Texel}) {
            const SDL_Color tint = tints[k];
            // The quad covers w x 2 pixels: the whole target when flush, else inset by one all round.
            const int32_t x0 = flush ? 0 : 1, y0 = flush ? 0 : 1;
            // An inset target has one column before the span and four after it, so a full group of
            // four still fits in the row from the last leftover pixel on. A flush target has none
            // to spare.
            const int32_t fw = flush ? w : w + 5, fh = flush ? 2 : 4;
            Surface frame = Make_Surface(fw, fh, 0);
            // The pattern shifts with position, width and tint, so neighbouring pixels differ and
            // a group that mixes up its lanes is noticed.
            for (int32_t y = 0; y < fh; ++y)
              for (int32_t x = 0; x < fw; ++x) At(frame.get(), x, y) = targets[(x * 3 + y * 5 + w + k) % T];
            Surface before = Make_Surface(fw, fh, 0);
            // Blending overwrites the target, so the old pixels are kept for working out the
            // expected ones. Both surfaces have the same size and format, so one copy of all the
            // rows will do.
            std::memcpy(before->pixels, frame->pixels, static_cast<size_t>(frame->pitch) * fh);
            // Stays null for the flat kind, which the rasteriser takes as no texture.
            Surface texture;
            if (kind == Source::Texture) {
              texture = Make_Surface(w, 2, 0);
              for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < w; ++x) At(texture.get(), x, y) = sources[(x * 2 + y * 7 + w + k) % S];
            } else if (kind == Source::One_Texel) {
              texture = Make_Surface(1, 1, sources[(w * 5 + k) % S]);
            }
            const auto fx = static_cast<float>(x0), fy = static_cast<float>(y0);
            const Quad_Corners q = {Vertex(fx, fy, 0, 0, tint), Vertex(fx + w, fy, 1, 0, tint),
                                    Vertex(fx + w, fy + 2, 1, 1, tint), Vertex(fx, fy + 2, 0, 1, tint)};
            const Soft_Raster raster(frame.get(), Full(frame.get()), texture.get(), blend);
            // A refusal would leave the frame unchanged and fill the output with pixel faults, so
            // it is reported once and the case skipped.
            if (!raster.Quad(q[0], q[1], q[2], q[3])) {
              ADD_FAILURE() << "quad refused";
              continue;
            }
            for (int32_t y = 0; y < fh; ++y)
              for (int32_t x = 0; x < fw; ++x) {
                const uint32_t d = At(before.get(), x, y);
                uint32_t expected = d;
                // Pixels outside this rectangle keep their old value as the expected one, so a
                // stray write is a fault too.
                if (x >= x0 && x < x0 + w && y >= y0 && y < y0 + 2) {
                  // The texture has one texel per covered pixel, so the offset into the quad is
                  // the texel's position. A flat quad acts as opaque white and takes its colour
                  // from the tint.
                  const uint32_t texel = kind == Source::Texture     ? At(texture.get(), x - x0, y - y0)
                                         : kind == Source::One_Texel ? At(texture.get(), 0, 0)
                                                                     : 0xffffffffu;
                  expected = Blended(blend, Tinted(texel, tint), d);
                }
                if (At(frame.get(), x, y) != expected && faults++ < 10)
                  ADD_FAILURE() << Name(blend) << ", width " << w << (flush ? ", flush" : ", inset") << ", tint " << k
                                << ", source kind " << static_cast<int32_t>(kind) << ", pixel (" << x << ", " << y
                                << "): " << std::hex << At(frame.get(), x, y) << ", expected " << expected
                                << " (target was " << d << ")";
              }
          }
  EXPECT_EQ(faults, 0);
}

// ---- Determinism: a random scene, through the renderer, twice and on teams of threads of any size.

struct Scene_Draw {
  int32_t texture;  // into the scene's textures; -1 flat, -2 the render target
  std::vector<SDL_Vertex> vertices;
  std::vector<int32_t> indices;
  Blend blend;
  bool clipped;
  SDL_Rect clip;
};

std::vector<uint8_t> Render_Scene(const std::vector<Scene_Draw>& draws,
                                  const std::vector<std::shared_ptr<Texture>>& textures, size_t switch_at,
                                  int32_t threads = 0) {
  Soft_Renderer renderer(64, 48, threads);
  std::shared_ptr<Texture> target = renderer.Create_Target(40, 30);
  // The first `switch_at` draws go into a 40 x 30 texture and the rest into the frame, where later
  // draws can sample that texture.
  renderer.Set_Target(target.get());
  renderer.Clear(Color::Clear());
  for (size_t i = 0; i < draws.size(); ++i) {
    if (i == switch_at) {
      renderer.Set_Target(nullptr);
      renderer.Clear(Color::From_255(30, 40, 50));
    }
    const Scene_Draw& d = draws[i];
    Texture* t = d.texture >= 0 ? textures[d.texture].get() : nullptr;
    // The target can be sampled only once drawing has moved to the frame. Before that the draw
    // would read the surface it is writing to, so it goes flat.
    if (d.texture == -2) t = i >= switch_at ? target.get() : nullptr;
    // Set for each draw, with null for none, so a clip does not carry over to the next one.
    renderer.Set_Clip(d.clipped ? &d.clip : nullptr);
    renderer.Draw_Geometry(t, d.vertices.data(), static_cast<int32_t>(d.vertices.size()),
                           d.indices.empty() ? nullptr : d.indices.data(), static_cast<int32_t>(d.indices.size()),
                           d.blend);
  }
  std::string error;
  Surface frame(renderer.Read_Pixels(error));
  EXPECT_NE(frame, nullptr) << error;
  // An empty result makes the caller's ASSERT on `first` stop the test, so two failed runs cannot
  // pass as equal.
  if (!frame) return {};
  const auto* bytes = static_cast<const uint8_t*>(frame->pixels);
  // Copies whole rows by pitch, since the surface is freed on return.
  return {bytes, bytes + static_cast<size_t>(frame->pitch) * frame->h};
}

TEST(Soft_Raster_Test, Random_Scene_Renders_The_Same_Bytes_Twice_And_On_Any_Number_Of_Threads) {
  std::mt19937 rng(20261223);
  // Gives 0 to 1 with both ends included, in steps of 1 / 100000.
  const auto unit = [&] { return static_cast<float>(rng() % 100001) / 100000.0f; };
  const auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(); };
  const auto byte = [&] { return static_cast<uint8_t>(rng() & 0xff); };
  std::vector<std::shared_ptr<Texture>> textures;
  // The sizes include a single texel, which is a constant source, and odd widths that do not
  // divide into groups of four.
  for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {3, 2}, {16, 16}, {7, 33}}) {
    std::vector<uint32_t> rgba(static_cast<size_t>(w) * h);
    for (uint32_t& p : rgba) p = static_cast<uint32_t>(rng());
    textures.push_back(Texture::From_Rgba(w, h, rgba, "random"));
    ASSERT_NE(textures.back(), nullptr);
  }
  const Blend blends[] = {Blend::Alpha, Blend::Add, Blend::Multiply, Blend::Punch};
  std::vector<Scene_Draw> draws;
  constexpr size_t DRAWS = 400, SWITCH_AT = 150;
  for (size_t i = 0; i < DRAWS; ++i) {
    Scene_Draw d;
    const uint32_t pick = rng() % 6;
    // Picks 0 to 3 choose one of the four textures, 4 draws flat and 5 samples the render target.
    d.texture = pick < 4 ? static_cast<int32_t>(pick) : pick == 4 ? -1 : -2;
    d.blend = blends[rng() % 4];
    d.clipped = rng() % 4 == 0;
    // The rectangle can start up to 5 pixels outside the frame, reach past its far side or have no
    // width or height, so clipping to the target and empty clips both occur.
    d.clip = {static_cast<int32_t>(rng() % 70) - 5, static_cast<int32_t>(rng() % 50) - 5,
              static_cast<int32_t>(rng() % 60), static_cast<int32_t>(rng() % 40)};
    const uint32_t form = rng() % 3;
    // An axis-aligned sprite (the fast paths), any four corners as a quad, or loose triangles.
    const float cx = range(-10, 74), cy = range(-10, 58), hw = range(0.2f, 30), hh = range(0.2f, 30);
    // Form 0 stays upright, while the other forms turn by up to about one full circle.
    const float turn = form == 0 ? 0 : range(0, 6.3f), c = std::cos(turn), s = std::sin(turn);
    const SDL_Color colour = rng() % 2 ? WHITE : SDL_Color{byte(), byte(), byte(), byte()};
    const float u0 = rng() % 3 ? 0 : range(-0.5f, 0.5f), u1 = rng() % 3 ? 1 : range(0.5f, 1.5f);
    // Each row is x, y, u, v of a corner, going round the sprite; the same range serves u and v.
    const float corners[4][4] = {{-hw, -hh, u0, u0}, {hw, -hh, u1, u0}, {hw, hh, u1, u1}, {-hw, hh, u0, u1}};
    for (const auto& k : corners)
      d.vertices.push_back(Vertex(cx + k[0] * c - k[1] * s, cy + k[0] * s + k[1] * c, k[2], k[3], colour));
    if (form == 2) {
      // Replaces the corners with random points, many of them off the frame, while keeping their
      // colours and texture coordinates.
      for (SDL_Vertex& v : d.vertices) v.position = {range(-40, 104), range(-40, 88)};
      // Now and then one corner is thrown tens of millions of pixels away, to exercise coordinates
      // far beyond the frame.
      if (rng() % 20 == 0) d.vertices[rng() % 4].position.x = 3.0e7f;
    }
    // Form 2 is two triangles that share corners 1 and 2 and may overlap. The other forms use the
    // order 0, 1, 2, 0, 2, 3, a quad cut along its first diagonal.
    d.indices = form == 2 ? std::vector<int32_t>{0, 1, 2, 1, 3, 2} : std::vector<int32_t>{0, 1, 2, 0, 2, 3};
    draws.push_back(std::move(d));
  }
  const std::vector<uint8_t> first = Render_Scene(draws, textures, SWITCH_AT);
  // Repeats the same call with a new renderer, so output that depends on leftover or uninitialised
  // memory is likely to differ.
  const std::vector<uint8_t> second = Render_Scene(draws, textures, SWITCH_AT);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second);
  // Drawn in bands of rows, down to bands thinner than the quads, by one to eight threads.
  for (int32_t threads : {1, 2, 3, 8})
    EXPECT_TRUE(Render_Scene(draws, textures, SWITCH_AT, threads) == first) << threads;
  // The scene really drew: a good part of the frame differs from the clear colour.
  size_t drawn = 0;
  // Compares four bytes at a time with the colour the frame was cleared to, opaque 30, 40, 50.
  for (size_t i = 0; i + 3 < first.size(); i += 4)
    drawn += !(first[i] == 30 && first[i + 1] == 40 && first[i + 2] == 50 && first[i + 3] == 255);
  // There are size / 4 pixels, so this asks for more than a quarter of them to have changed.
  EXPECT_GT(drawn, first.size() / 16);
}

}  // namespace
