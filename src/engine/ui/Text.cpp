/*
 * Lays out, measures and draws a string in its node's rectangle. A query first settles the font
 * size, which best fit may search for, then gets its lines from Layout_At; drawing turns their
 * runs into quads. The wrapped lines, the unwrapped lines and the fitted size are cached apart,
 * each beside a key of the inputs it came from, so repeated queries within a frame cost little
 * more than a comparison.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw_Context.h"
#include "engine/render/Font_Library.h"
#include "engine/render/Render_Fields.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Text)

namespace {
// Serves as the box size of a node without a Rect_Transform and as the width for unwrapped layout.
constexpr float UNBOUNDED = 1e9f;
}

float Text::Box_Width() {
  Rect_Transform* rt = Rect_Transform::Of(node());
  return rt ? rt->size().x : UNBOUNDED;
}

float Text::Box_Height() {
  Rect_Transform* rt = Rect_Transform::Of(node());
  return rt ? rt->size().y : UNBOUNDED;
}

// The result refers to `cache`, which is rebuilt in place when `key` no longer matches, so a
// reference from an earlier call then shows the new lines.
const Text_Lines& Text::Layout_At(int32_t size, float width, bool wrap_lines, Key& key, Text_Lines& cache) {
  // The width counts only when wrapping, so resizing the box does not discard an unwrapped layout.
  Key wanted{text_, size, wrap_lines ? width : 0, wrap_lines, rich_text};
  if (wanted == key) return cache;
  key = std::move(wanted);
  Font* font = Font_Library::Ins().Get(size);
  if (!font) {
    cache = {};
    return cache;
  }
  const std::vector<Text_Span> spans =
      rich_text ? Rich_Text::Parse(text_) : std::vector<Text_Span>{{text_, std::nullopt}};
  cache = Text_Layout::Break(spans, *font, width, wrap_lines);
  return cache;
}

float Text::Block_Height(const Text_Lines& lines, int32_t size) {
  // Without this exit, size() - 1 below would wrap around to a huge unsigned number.
  if (lines.lines.empty()) return 0;
  Font* font = Font_Library::Ins().Get(size);
  const float line = font ? static_cast<float>(font->line_height()) : static_cast<float>(size);
  // The first line counts in full, later ones by the spacing: 3 lines of height 20 at spacing 1.5
  // take 20 * (1 + 2 * 1.5) = 80.
  return line * (1.0f + static_cast<float>(lines.lines.size() - 1) * line_spacing);
}

int32_t Text::Effective_Font_Size() {
  if (!best_fit) return font_size;
  const float width = Box_Width(), height = Box_Height();
  Key wanted{text_, font_size, width, wrap, rich_text};
  if (wanted == fit_key_ && fit_height_ == height) return fit_size_;
  fit_key_ = wanted;
  fit_height_ = height;
  // The largest size whose lines fit the box, found by halving (taller text never gets shorter).
  Key scratch_key;
  // Trial layouts stay in local storage, so the search leaves lines_ and its key alone.
  Text_Lines scratch;
  auto fits = [&](int32_t size) {
    const Text_Lines& lines = Layout_At(size, width, wrap, scratch_key, scratch);
    // Wrapping already breaks lines at the width, so the widest line is checked only without it.
    return Block_Height(lines, size) <= height && (wrap || lines.widest <= width);
  };
  // A font_size below min_size is kept rather than enlarged. If no size fits, the search ends at
  // lo, which is used anyway.
  int32_t lo = std::min(min_size, font_size), hi = font_size;
  if (fits(hi)) lo = hi;
  while (lo < hi) {
    // Rounds up so that lo = mid makes progress: with 10 and 11 left, rounding down would try 10
    // forever. Between 10 and 24 the first try is 17.
    const int32_t mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  fit_size_ = lo;
  return fit_size_;
}

const Text_Lines& Text::Lines() { return Layout_At(Effective_Font_Size(), Box_Width(), wrap, key_, lines_); }

float Text::Line_Height() {
  Font* font = Font_Library::Ins().Get(Effective_Font_Size());
  return font ? static_cast<float>(font->line_height()) : static_cast<float>(Effective_Font_Size());
}

float Text::preferred_width() {
  // A cache of its own keeps this query from evicting the wrapped lines that drawing needs.
  return Layout_At(Effective_Font_Size(), UNBOUNDED, false, unwrapped_key_, unwrapped_).widest;
}

float Text::preferred_height() { return Block_Height(Lines(), Effective_Font_Size()); }

void Text::Load_Fields(Layout_Reader& reader) {
  text_ = reader.String("text", text_);
  font_size = reader.Int("font_size", font_size);
  color = reader.Color_Value("color", color);
  // The names must stay in the order of Align, since the chosen index is cast to it.
  alignment = static_cast<Align>(
      Render_Fields::Choice_Field(reader, "alignment",
                                  {"upper_left", "upper_center", "upper_right", "middle_left", "middle_center",
                                   "middle_right", "lower_left", "lower_center", "lower_right"},
                                  static_cast<int>(alignment)));
  line_spacing = reader.Float("line_spacing", line_spacing);
  wrap = reader.Bool("wrap", wrap);
  rich_text = reader.Bool("rich_text", rich_text);
  best_fit = reader.Bool("best_fit", best_fit);
  min_size = reader.Int("min_size", min_size);
  outline_width = reader.Float("outline_width", outline_width);
  outline_color = reader.Color_Value("outline_color", outline_color);
  raycast_target = reader.Bool("raycast_target", raycast_target);
}

void Text::Draw(Draw_Context& context) {
  // Draw_Runs uses the Rect_Transform without checking it, so a node lacking one must stop here.
  if (text_.empty() || !Rect_Transform::Of(node())) return;
  if (outline_width > 0 && outline_color.a > 0) {
    // Eight shifted copies make a ring thick enough at any angle without a second rasterisation.
    static const Vec2 DIRECTIONS[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                       {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    // The ring goes first so that the text itself is drawn over its middle.
    Color ring = outline_color;
    ring.a *= Draw_Color().a;
    for (const Vec2& d : DIRECTIONS) Draw_Runs(context, Vec2(d.x * outline_width, d.y * outline_width), ring);
  }
  Draw_Runs(context, Vec2(0, 0), flat_color);
}

void Text::Draw_Runs(Draw_Context& context, const Vec2& offset, const std::optional<Color>& fill) {
  const Rect box = Rect_Transform::Of(node())->rect();
  const Text_Lines& lines = Lines();
  if (lines.lines.empty()) return;
  const int32_t size = Effective_Font_Size();
  const float line_height = Line_Height();
  const float step = line_height * line_spacing;
  const float block = Block_Height(lines, size);
  // Align lists three columns per row: Middle_Right is 5, giving column 5 % 3 = 2 and row 5 / 3 =
  // 1.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  // Y grows upwards: top is the first line's upper edge, and each further line subtracts step.
  float top = (row == 0 ? box.y_max() : row == 1 ? box.center().y + block / 2 : box.y_min() + block) + offset.y;

  // Rasterised at the size it covers on screen; drawn at the layout's size in canvas units.
  const float scale = context.pixel_scale() * node()->Lossy_Scale().y;
  // At least one pixel, which also keeps the division below from dividing by zero.
  const int32_t pixel_size = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(size) * scale)));
  Font* raster = context.has_pixels() ? Font_Library::Ins().Get(pixel_size) : nullptr;
  // With size 24 and scale 1.5 the glyphs are rasterised at 36 pixels, so a texture 90 pixels wide
  // covers 90 * 24 / 36 = 60 units.
  const float unit_per_pixel = static_cast<float>(size) / static_cast<float>(pixel_size);
  const Affine world = node()->World_Matrix();
  const Color base = Draw_Color();
  const int64_t frame = Font_Library::Ins().frame();
  for (const Text_Line& line : lines.lines) {
    const float left = (column == 0   ? box.x_min()
                        : column == 1 ? box.center().x - line.width / 2
                                      : box.x_max() - line.width) +
                       offset.x;
    for (const Text_Run& run : line.runs) {
      Color c = fill        ? *fill
                : run.color ? Color(run.color->r, run.color->g, run.color->b, run.color->a * base.a) * state_tint
                            : base;
      Texture* texture = raster ? raster->Rasterise(run.text, frame) : nullptr;
      const float w = texture ? static_cast<float>(texture->width()) * unit_per_pixel : run.width;
      const float h = texture ? static_cast<float>(texture->height()) * unit_per_pixel : line_height;
      const float x = left + run.x;
      const Vec2 corners[4] = {world.Apply({x, top - h}), world.Apply({x + w, top - h}), world.Apply({x + w, top}),
                               world.Apply({x, top})};
      // The corners start at the lower left, while v is 0 at the upper edge, so the lower two take
      // v = 1.
      static const Vec2 UVS[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      // Without pixels the quad is still issued, sized from the layout; with pixels, a run that
      // got no texture is skipped.
      if (texture || !context.has_pixels()) context.Quad(texture, corners, UVS, c, Blend::Alpha);
    }
    top -= step;
  }
}
