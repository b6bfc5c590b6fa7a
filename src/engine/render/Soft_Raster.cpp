#include "engine/render/Soft_Raster.h"

#include <SDL.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Corners snap to 1/16 pixel, so edges are exact integers; corners farther out than the limit (pixels)
// are pulled in before snapping.
constexpr int64_t SUB = 16;
constexpr float POSITION_LIMIT = 4194304.0f;
// Texel coordinates step in 16.16 fixed point.
constexpr int FRAC = 16;
constexpr int64_t FIXED_ONE = int64_t{1} << FRAC;
constexpr double GRADIENT_LIMIT = 1099511627776.0;  // 2^40: 2^24 texels per pixel
constexpr double COORD_LIMIT = 1125899906842624.0;  // 2^50: 2^34 texels
// How far (texels) the fourth corner of a quad may lie off the plane of the other three.
constexpr double PLANE_TOLERANCE = 1.0 / 32;

struct Point {
  int64_t x, y;  // 1/16 pixel
};

int64_t Floor_Div(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Nearest integer, halves upwards; inline, where llround is a library call. |value| < 2^62.
int64_t Round(double value) {
  const double w = value + 0.5;
  const auto t = static_cast<int64_t>(w);
  return t - (static_cast<double>(t) > w);
}

int64_t To_Fixed(double value, double limit) {
  if (!(value > -limit)) return static_cast<int64_t>(-limit);
  if (!(value < limit)) return static_cast<int64_t>(limit);
  return Round(value);
}

bool Snap(const SDL_Vertex& v, Point& p) {
  const float x = v.position.x, y = v.position.y;
  if (std::isnan(x) || std::isnan(y)) return false;
  p.x = Round(static_cast<double>(std::clamp(x, -POSITION_LIMIT, POSITION_LIMIT)) * SUB);
  p.y = Round(static_cast<double>(std::clamp(y, -POSITION_LIMIT, POSITION_LIMIT)) * SUB);
  return true;
}

int64_t Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Texel coordinates as planes over the screen, fitted through three corners (unsnapped positions).
struct Texel_Plane {
  double x0 = 0, y0 = 0, u0 = 0, v0 = 0, dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;

  Texel_Plane() = default;
  Texel_Plane(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double tw, double th)
      : x0(a.position.x), y0(a.position.y), u0(a.tex_coord.x * tw), v0(a.tex_coord.y * th) {
    const double e1x = b.position.x - x0, e1y = b.position.y - y0;
    const double e2x = c.position.x - x0, e2y = c.position.y - y0;
    const double du1 = b.tex_coord.x * tw - u0, du2 = c.tex_coord.x * tw - u0;
    const double dv1 = b.tex_coord.y * th - v0, dv2 = c.tex_coord.y * th - v0;
    const double det = e1x * e2y - e2x * e1y;
    if (det == 0) return;
    dudx = (du1 * e2y - du2 * e1y) / det;
    dudy = (du2 * e1x - du1 * e2x) / det;
    dvdx = (dv1 * e2y - dv2 * e1y) / det;
    dvdy = (dv2 * e1x - dv1 * e2x) / det;
  }
  double U(double x, double y) const { return u0 + dudx * (x - x0) + dudy * (y - y0); }
  double V(double x, double y) const { return v0 + dvdx * (x - x0) + dvdy * (y - y0); }
};

// ---- Blending four ARGB pixels at once, channels widened to 16-bit lanes (b, g, r, a per pixel).
// Every product stays within 255 * 255, and Div255 is an exact floor(x / 255) there, so each blend
// gives the same bytes as the per-channel formula it stands for.

inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i Lo16(__m128i p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
inline __m128i Hi16(__m128i p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }
// Each pixel's alpha in all four of its lanes.
inline __m128i Alpha16(__m128i p16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
inline __m128i Alpha_Lanes() { return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0); }
inline __m128i Colour_Lanes() { return _mm_set_epi16(0, 255, 255, 255, 0, 255, 255, 255); }

inline __m128i Tinted(__m128i t, __m128i tint16) {
  return _mm_packus_epi16(Div255(_mm_mullo_epi16(Lo16(t), tint16)), Div255(_mm_mullo_epi16(Hi16(t), tint16)));
}

// c = (s * sa + d * (255 - sa)) / 255; a = sa + da * (255 - sa) / 255.
inline __m128i Alpha_Half(__m128i s, __m128i d) {
  const __m128i sa = Alpha16(s);
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), sa);
  return Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, Alpha_Lanes()), sa), _mm_mullo_epi16(d, inv)));
}
// c = min(255, d + s * sa / 255); alpha kept.
inline __m128i Add_Half(__m128i s) { return Div255(_mm_mullo_epi16(s, _mm_and_si128(Alpha16(s), Colour_Lanes()))); }
// c = s * d / 255; alpha kept.
inline __m128i Multiply_Half(__m128i s, __m128i d) {
  return Div255(_mm_mullo_epi16(_mm_or_si128(s, Alpha_Lanes()), d));
}
// a = da * (255 - sa) / 255; colour kept.
inline __m128i Punch_Half(__m128i s, __m128i d) {
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_and_si128(Alpha16(s), Alpha_Lanes()));
  return Div255(_mm_mullo_epi16(d, keep));
}

template <Blend B>
inline __m128i Blend4(__m128i s, __m128i d) {
  if constexpr (B == Blend::Alpha) {
    return _mm_packus_epi16(Alpha_Half(Lo16(s), Lo16(d)), Alpha_Half(Hi16(s), Hi16(d)));
  } else if constexpr (B == Blend::Add) {
    return _mm_adds_epu8(d, _mm_packus_epi16(Add_Half(Lo16(s)), Add_Half(Hi16(s))));
  } else if constexpr (B == Blend::Multiply) {
    return _mm_packus_epi16(Multiply_Half(Lo16(s), Lo16(d)), Multiply_Half(Hi16(s), Hi16(d)));
  } else {
    return _mm_packus_epi16(Punch_Half(Lo16(s), Lo16(d)), Punch_Half(Hi16(s), Hi16(d)));
  }
}

inline uint32_t Div255_1(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

uint32_t Tinted_1(uint32_t t, const SDL_Color& c) {
  return (Div255_1((t >> 24) * c.a) << 24) | (Div255_1(((t >> 16) & 0xff) * c.r) << 16) |
         (Div255_1(((t >> 8) & 0xff) * c.g) << 8) | Div255_1((t & 0xff) * c.b);
}

// ---- Spans: one row's run of pixels, fed four texels at a time by a sampler.

struct Span_Source {
  const uint32_t* pixels = nullptr;
  int64_t pitch = 0;  // texels
  int64_t max_u = 0, max_v = 0;
  int64_t dudx = 0, dvdx = 0;            // 16.16 per pixel
  __m128i tint{};                        // the colour in 16-bit lanes, for Tint spans
  uint32_t constant = 0;                 // the tinted texel of a one-texel source
  bool opaque_tint = false;              // opaque texels stay opaque after tinting
  const uint32_t* target_end = nullptr;  // one past the last pixel of the band's rows
};

inline __m128i Four(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
}

// Samplers give the next four texels, or the last one to three (`n`) with the spare lanes filled by
// any texel of the texture.
struct Constant_Sampler {
  uint32_t texel;
  __m128i Next4() { return _mm_set1_epi32(static_cast<int>(texel)); }
  __m128i Last(int64_t) { return Next4(); }
};

// Consecutive texels of one row, all inside the texture.
struct Run_Sampler {
  const uint32_t* at;
  __m128i Next4() {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    at += 4;
    return t;
  }
  __m128i Last(int64_t n) {
    return Four(at[0], at[std::min<int64_t>(1, n - 1)], at[std::min<int64_t>(2, n - 1)], at[n - 1]);
  }
};

// Texels of one row at any step; clamped to the texture unless the whole span is known to be inside.
template <bool Clamp>
struct Row_Sampler {
  const uint32_t* row;
  int64_t max_u, u, du;
  template <bool C>
  uint32_t Next() {
    const int64_t tx = C ? std::clamp<int64_t>(u >> FRAC, 0, max_u) : u >> FRAC;
    u += du;
    return row[tx];
  }
  __m128i Next4() {
    const uint32_t a = Next<Clamp>(), b = Next<Clamp>(), c = Next<Clamp>(), d = Next<Clamp>();
    return Four(a, b, c, d);
  }
  __m128i Last(int64_t) {
    const uint32_t a = Next<true>(), b = Next<true>(), c = Next<true>(), d = Next<true>();
    return Four(a, b, c, d);
  }
};

// Texels anywhere (turned quads), clamped alike.
template <bool Clamp>
struct Free_Sampler {
  const uint32_t* pixels;
  int64_t pitch, max_u, max_v, u, v, du, dv;
  template <bool C>
  uint32_t Next() {
    const int64_t tx = C ? std::clamp<int64_t>(u >> FRAC, 0, max_u) : u >> FRAC;
    const int64_t ty = C ? std::clamp<int64_t>(v >> FRAC, 0, max_v) : v >> FRAC;
    u += du;
    v += dv;
    return pixels[ty * pitch + tx];
  }
  __m128i Next4() {
    const uint32_t a = Next<Clamp>(), b = Next<Clamp>(), c = Next<Clamp>(), d = Next<Clamp>();
    return Four(a, b, c, d);
  }
  __m128i Last(int64_t) {
    const uint32_t a = Next<true>(), b = Next<true>(), c = Next<true>(), d = Next<true>();
    return Four(a, b, c, d);
  }
};

// Whether a coordinate stepping linearly from `start` over n pixels stays on texels 0..max.
inline bool Inside(int64_t start, int64_t step, int64_t n, int64_t max) {
  const int64_t end = start + step * (n - 1);
  return std::min(start, end) >= 0 && (std::max(start, end) >> FRAC) <= max;
}

// Four source texels onto four pixels: transparent ones leave the target alone, opaque ones under the
// ordinary blend are copied.
template <Blend B, bool Tint, class Load, class Store>
inline void Put4(const Span_Source& s, bool opaque_tint, __m128i t, Load load, Store store) {
  const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i alpha = _mm_and_si128(t, alpha_mask);
  if constexpr (B != Blend::Multiply)
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) return;
  if constexpr (Tint) t = Tinted(t, s.tint);
  if constexpr (B == Blend::Alpha)
    if (opaque_tint && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alpha_mask)) == 0xffff) {
      store(t);
      return;
    }
  store(Blend4<B>(t, load()));
}

template <Blend B, bool Tint, class Sampler>
inline void Run_Span(const Span_Source& s, uint32_t* dst, int64_t n, Sampler sampler) {
  const bool opaque_tint = s.opaque_tint;
  for (; n >= 4; n -= 4, dst += 4) {
    auto* p = reinterpret_cast<__m128i*>(dst);
    Put4<B, Tint>(
        s, opaque_tint, sampler.Next4(), [p] { return _mm_loadu_si128(p); },
        [p](__m128i x) { _mm_storeu_si128(p, x); });
  }
  if (n == 0) return;
  const __m128i t = sampler.Last(n);
  if (dst + 4 <= s.target_end) {
    // The last one to three pixels as a group of four whose spare lanes get back what they held.
    auto* p = reinterpret_cast<__m128i*>(dst);
    const __m128i old = _mm_loadu_si128(p);
    const __m128i mine = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(static_cast<int>(n)));
    Put4<B, Tint>(
        s, opaque_tint, t, [old] { return old; },
        [p, old, mine](__m128i x) {
          _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(mine, x), _mm_andnot_si128(mine, old)));
        });
    return;
  }
  // At the very end of the target: only the pixels of the span are read and written.
  auto load = [dst, n] {
    const __m128i two =
        n == 1 ? _mm_cvtsi32_si128(static_cast<int>(dst[0])) : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
    return n == 3 ? _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(dst[2]))) : two;
  };
  auto store = [dst, n](__m128i x) {
    if (n == 1) {
      dst[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(x));
      return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), x);
    if (n == 3) dst[2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 8)));
  };
  Put4<B, Tint>(s, opaque_tint, t, load, store);
}

enum class Sampling { Constant, Row, Free };

template <Blend B, bool Tint, Sampling S>
inline void Span(const Span_Source& s, uint32_t* dst, int64_t n, int64_t u, int64_t v) {
  if constexpr (S == Sampling::Constant) {
    Run_Span<B, false>(s, dst, n, Constant_Sampler{s.constant});
  } else if constexpr (S == Sampling::Row) {
    const uint32_t* row = s.pixels + std::clamp<int64_t>(v >> FRAC, 0, s.max_v) * s.pitch;
    if (!Inside(u, s.dudx, n, s.max_u)) Run_Span<B, Tint>(s, dst, n, Row_Sampler<true>{row, s.max_u, u, s.dudx});
    else if (s.dudx == FIXED_ONE) Run_Span<B, Tint>(s, dst, n, Run_Sampler{row + (u >> FRAC)});
    else Run_Span<B, Tint>(s, dst, n, Row_Sampler<false>{row, s.max_u, u, s.dudx});
  } else {
    if (Inside(u, s.dudx, n, s.max_u) && Inside(v, s.dvdx, n, s.max_v))
      Run_Span<B, Tint>(s, dst, n, Free_Sampler<false>{s.pixels, s.pitch, s.max_u, s.max_v, u, v, s.dudx, s.dvdx});
    else Run_Span<B, Tint>(s, dst, n, Free_Sampler<true>{s.pixels, s.pitch, s.max_u, s.max_v, u, v, s.dudx, s.dvdx});
  }
}

// ---- Polygons.

// One edge's bound on the rows below, x >= -q (left edges) or x <= q (right edges), q = floor(k / m)
// kept exactly from row to row with a remainder instead of a division.
struct Edge_Walk {
  int64_t q = 0, r = 0, m = 1, step_q = 0, step_r = 0;

  void Start(int64_t k, int64_t per_row, int64_t divisor) {
    m = divisor;
    q = Floor_Div(k, m);
    r = k - q * m;
    step_q = Floor_Div(per_row, m);
    step_r = per_row - step_q * m;
  }
  void Next() {
    q += step_q;
    r += step_r;
    const bool carry = r >= m;
    q += carry;
    r -= carry ? m : 0;
  }
  // Exactly `rows` calls of Next (rows >= 0).
  void Skip(int64_t rows) {
    const int64_t t = r + rows * step_r;
    q += rows * step_q + t / m;
    r = t % m;
  }
};

// A polygon set up for filling: its edges at the first row, where its rows start and end, and its
// texel coordinates there.
struct Row_Walk {
  Edge_Walk left[4], right[4];
  int32_t lefts = 0, rights = 0;
  int64_t y_first = 0, y_last = -1, x_min = 0, x_max = -1;
  int64_t u_row = 0, v_row = 0, dudy = 0, dvdy = 0;  // at x_min
  uint32_t* pixels = nullptr;
  int64_t pitch = 0;
  // The rows this pass fills; the polygon is still set up from its first row, so a band's pixels come
  // out exactly as they do when the whole polygon is filled at once.
  int64_t band_first = 0, band_last = std::numeric_limits<int64_t>::max();

  // Starts the walk at the band's first row, as if the rows above it had been walked.
  void Enter_Band() {
    if (band_first > y_first) {
      const int64_t rows = std::min(band_first, y_last + 1) - y_first;
      for (int32_t i = 0; i < lefts; ++i) left[i].Skip(rows);
      for (int32_t i = 0; i < rights; ++i) right[i].Skip(rows);
      u_row += rows * dudy;
      v_row += rows * dvdy;
      y_first += rows;
    }
    y_last = std::min(y_last, band_last);
  }
};

template <Blend B, bool Tint, Sampling S>
void Walk_Rows(Row_Walk& w, const Span_Source& s) {
  const int64_t x_min = w.x_min;
  w.Enter_Band();
  uint32_t* row = w.pixels + w.y_first * w.pitch;
  for (int64_t y = w.y_first; y <= w.y_last; ++y, row += w.pitch) {
    int64_t lo = x_min, hi = w.x_max;
    for (int32_t i = 0; i < w.lefts; ++i) {
      lo = std::max(lo, -w.left[i].q);
      w.left[i].Next();
    }
    for (int32_t i = 0; i < w.rights; ++i) {
      hi = std::min(hi, w.right[i].q);
      w.right[i].Next();
    }
    if (lo <= hi)
      Span<B, Tint, S>(s, row + lo, hi - lo + 1, w.u_row + s.dudx * (lo - x_min), w.v_row + s.dvdx * (lo - x_min));
    w.u_row += w.dudy;
    w.v_row += w.dvdy;
  }
}

using Walk_Fn = void (*)(Row_Walk&, const Span_Source&);

template <Blend B>
Walk_Fn Pick(bool tint, Sampling sampling) {
  switch (sampling) {
    case Sampling::Constant: return &Walk_Rows<B, false, Sampling::Constant>;
    case Sampling::Row: return tint ? &Walk_Rows<B, true, Sampling::Row> : &Walk_Rows<B, false, Sampling::Row>;
    case Sampling::Free: break;
  }
  return tint ? &Walk_Rows<B, true, Sampling::Free> : &Walk_Rows<B, false, Sampling::Free>;
}

Walk_Fn Pick(Blend blend, bool tint, Sampling sampling) {
  switch (blend) {
    case Blend::Alpha: return Pick<Blend::Alpha>(tint, sampling);
    case Blend::Add: return Pick<Blend::Add>(tint, sampling);
    case Blend::Multiply: return Pick<Blend::Multiply>(tint, sampling);
    case Blend::Punch: break;
  }
  return Pick<Blend::Punch>(tint, sampling);
}

// Sets up the rows of a convex polygon (corners either way round) within the clip; false when no
// pixel centre lies inside.
bool Start_Rows(Point* p, int32_t n, const SDL_Rect& clip, Row_Walk& w) {
  int64_t area = 0;
  for (int32_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  if (area == 0) return false;
  if (area < 0) std::reverse(p, p + n);

  int64_t y_min = p[0].y, y_max = p[0].y;
  for (int32_t i = 1; i < n; ++i) {
    y_min = std::min(y_min, p[i].y);
    y_max = std::max(y_max, p[i].y);
  }
  // Rows whose pixel centres (16 y + 8) lie within the corners' span.
  w.y_first = std::max<int64_t>(clip.y, -Floor_Div(SUB / 2 - y_min, SUB));
  w.y_last = std::min<int64_t>(clip.y + clip.h - 1, Floor_Div(y_max - SUB / 2, SUB));

  // Edge i holds pixel (x, y) when a x + b y + c >= 0: its edge function at the pixel centre, positive
  // inside, less one where a pixel centre exactly on the edge belongs to the neighbour (not a top or
  // left edge).
  int64_t ea[4], eb[4], ec[4];
  for (int32_t i = 0; i < n; ++i) {
    const Point& s = p[i];
    const Point& e = p[(i + 1) % n];
    const int64_t dx = e.x - s.x, dy = e.y - s.y;
    const bool top_left = (dy == 0 && dx > 0) || dy < 0;
    ea[i] = -SUB * dy;
    eb[i] = SUB * dx;
    ec[i] = dx * (SUB / 2 - s.y) - dy * (SUB / 2 - s.x) - (top_left ? 0 : 1);
    if (ea[i] != 0) continue;
    // Level edges only bound the rows.
    if (eb[i] > 0) w.y_first = std::max(w.y_first, -Floor_Div(ec[i], eb[i]));
    else if (eb[i] < 0) w.y_last = std::min(w.y_last, Floor_Div(ec[i], -eb[i]));
  }
  if (w.y_first > w.y_last) return false;
  for (int32_t i = 0; i < n; ++i) {
    const int64_t k = eb[i] * w.y_first + ec[i];
    if (ea[i] > 0) w.left[w.lefts++].Start(k, eb[i], ea[i]);
    else if (ea[i] < 0) w.right[w.rights++].Start(k, eb[i], -ea[i]);
  }
  w.x_min = clip.x;
  w.x_max = static_cast<int64_t>(clip.x) + clip.w - 1;
  return w.lefts > 0 && w.rights > 0;
}

}  // namespace

Soft_Raster::Soft_Raster(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* source, Blend blend, Rows band)
    : target_(target), clip_(clip), source_(source), blend_(blend), band_(band) {}

void Soft_Raster::Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const {
  const SDL_Vertex* corners[3] = {&a, &b, &c};
  Fill(corners, 3);
}

bool Soft_Raster::Quad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) const {
  Point p[4];
  if (!Snap(a, p[0]) || !Snap(b, p[1]) || !Snap(c, p[2]) || !Snap(d, p[3])) return false;
  int32_t positive = 0, negative = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const int64_t turn = Cross(p[i], p[(i + 1) % 4], p[(i + 2) % 4]);
    positive += turn > 0;
    negative += turn < 0;
  }
  if (positive != 4 && negative != 4) return false;
  if (source_ && source_->w * source_->h > 1) {
    const double tw = source_->w, th = source_->h;
    const Texel_Plane plane(a, b, c, tw, th);
    if (!(std::fabs(plane.U(d.position.x, d.position.y) - d.tex_coord.x * tw) <= PLANE_TOLERANCE) ||
        !(std::fabs(plane.V(d.position.x, d.position.y) - d.tex_coord.y * th) <= PLANE_TOLERANCE))
      return false;
  }
  const SDL_Vertex* corners[4] = {&a, &b, &c, &d};
  Fill(corners, 4);
  return true;
}

void Soft_Raster::Fill(const SDL_Vertex* const corners[], int32_t count) const {
  if (clip_.w <= 0 || clip_.h <= 0) return;
  const SDL_Color col = corners[0]->color;
  if (col.a == 0 && blend_ != Blend::Multiply) return;
  Point p[4];
  for (int32_t i = 0; i < count; ++i)
    if (!Snap(*corners[i], p[i])) return;
  Row_Walk w;
  if (!Start_Rows(p, count, clip_, w)) return;
  if (w.y_last < band_.first || w.y_first > band_.last) return;
  w.band_first = band_.first;
  w.band_last = band_.last;
  w.pixels = static_cast<uint32_t*>(target_->pixels);
  w.pitch = target_->pitch / 4;

  const bool white = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
  Span_Source s;
  // A span's last group of four may spill into the next row and put back what it held there: never
  // past the band, whose rows another thread may be drawing at the same time.
  s.target_end = w.pixels + std::min<int64_t>(target_->h, int64_t{band_.last} + 1) * w.pitch;
  Sampling sampling = Sampling::Constant;
  if (source_ && source_->w * source_->h > 1) {
    const Texel_Plane plane(*corners[0], *corners[1], *corners[2], source_->w, source_->h);
    s.pixels = static_cast<const uint32_t*>(source_->pixels);
    s.pitch = source_->pitch / 4;
    s.max_u = source_->w - 1;
    s.max_v = source_->h - 1;
    s.dudx = To_Fixed(plane.dudx * FIXED_ONE, GRADIENT_LIMIT);
    s.dvdx = To_Fixed(plane.dvdx * FIXED_ONE, GRADIENT_LIMIT);
    s.tint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>((uint32_t{col.a} << 24) | (uint32_t{col.r} << 16) |
                                                               (uint32_t{col.g} << 8) | col.b)),
                               _mm_setzero_si128());
    s.opaque_tint = col.a == 255;
    sampling = s.dvdx == 0 ? Sampling::Row : Sampling::Free;
    // Texel coordinates at pixel centres: u = u_row + dudx (x - x_min), u_row stepping by dudy.
    const double cx = static_cast<double>(w.x_min) + 0.5, cy = static_cast<double>(w.y_first) + 0.5;
    w.u_row = To_Fixed(plane.U(cx, cy) * FIXED_ONE, COORD_LIMIT);
    w.v_row = To_Fixed(plane.V(cx, cy) * FIXED_ONE, COORD_LIMIT);
    w.dudy = To_Fixed(plane.dudy * FIXED_ONE, GRADIENT_LIMIT);
    w.dvdy = To_Fixed(plane.dvdy * FIXED_ONE, GRADIENT_LIMIT);
  } else {
    const uint32_t texel = source_ ? *static_cast<const uint32_t*>(source_->pixels) : 0xffffffffu;
    s.constant = white ? texel : Tinted_1(texel, col);
    s.opaque_tint = true;
    if (s.constant < 0x01000000u && blend_ != Blend::Multiply) return;
  }
  Pick(blend_, !white, sampling)(w, s);
}

void Soft_Raster::Clear(SDL_Surface* target, uint32_t argb, Rows band) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(argb));
  const int32_t last = std::min(band.last, target->h - 1);
  for (int32_t y = std::max(band.first, 0); y <= last; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
    int32_t x = 0;
    for (; x + 4 <= target->w; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
    for (; x < target->w; ++x) row[x] = argb;
  }
}
