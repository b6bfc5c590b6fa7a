#pragma once
// A text in its rectangle: font size in canvas units, colour, nine alignments, line spacing,
// wrapping at the rectangle's width, optional best fit (shrinks until it fits), rich-text colour
// tags, an optional outline, and the preferred width (widest line unwrapped) and height (lines at the
// current width).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Text_Layout.h"

class Text : public Graphic {
 public:
  enum class Align {
    Upper_Left,
    Upper_Center,
    Upper_Right,
    Middle_Left,
    Middle_Center,
    Middle_Right,
    Lower_Left,
    Lower_Center,
    Lower_Right,
  };

  Text() { color = Color::From_255(50, 50, 50); }

  const std::string& text() const { return text_; }
  void Set_Text(std::string text) { text_ = std::move(text); }
  int32_t font_size = 24;
  Align alignment = Align::Upper_Left;
  float line_spacing = 1.0f;
  bool wrap = true;
  bool rich_text = true;
  bool best_fit = false;
  int32_t min_size = 10;  // best fit never goes below this
  // A ring of `outline_width` canvas units in `outline_color` around every glyph, so a pale text stays
  // readable over any picture; none while the width is 0. It fades with the text's own alpha.
  float outline_width = 0;
  Color outline_color = Color(0, 0, 0, 1);
  // When set, the glyphs are drawn in exactly this colour, rich-text colours, tint and alpha ignored:
  // a probe that shows which pixels of a frame are this text's.
  std::optional<Color> flat_color;

  // Font size actually used (best fit may shrink it).
  int32_t Effective_Font_Size();
  float preferred_width();
  float preferred_height();
  // The laid-out lines at the effective size, in canvas units.
  const Text_Lines& Lines();
  float Line_Height();

  void Load_Fields(Layout_Reader& reader) override;
  void Draw(Draw_Context& context) override;

 private:
  struct Key {
    std::string text;
    int32_t size = 0;
    float width = 0;
    bool wrap = false;
    bool rich = false;
    bool operator==(const Key&) const = default;
  };
  const Text_Lines& Layout_At(int32_t size, float width, bool wrap_lines, Key& key, Text_Lines& cache);
  float Box_Width();
  float Box_Height();
  float Block_Height(const Text_Lines& lines, int32_t size);
  // Every run's quad shifted by `offset` (canvas units, in the node's frame); `fill` replaces the run
  // colours when set (the outline pass).
  void Draw_Runs(Draw_Context& context, const Vec2& offset, const std::optional<Color>& fill);

  std::string text_;
  Key key_;
  Text_Lines lines_;
  Key unwrapped_key_;
  Text_Lines unwrapped_;
  Key fit_key_;
  float fit_height_ = 0;
  int32_t fit_size_ = 0;
};
