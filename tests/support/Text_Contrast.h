#pragma once
// Whether every shown text reads against what lies behind it. The frame is drawn twice, with the texts
// and with every text made transparent: the pixels inside a text's box that differ between the two are
// its glyphs, and the same pixels of the frame without texts are its background. A text passes when
// nearly all its glyph pixels reach the contrast ratio between its colour (tint and alpha applied)
// and that background, so a label half over a glossy highlight fails.

#include <string>
#include <vector>

#include "engine/core/Color.h"

class Text;

class Text_Contrast {
 public:
  // Readable body text; a faint text (a disabled control's tinted label) must still reach FAINT.
  static constexpr double NORMAL = 4.5;
  static constexpr double FAINT = 3.0;
  // Share of a text's glyph pixels that must reach its ratio.
  static constexpr double SHARE = 0.9;

  // Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
  static double Luminance(const Color& c);
  // (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
  static double Ratio(const Color& a, const Color& b);

  // Draws the current screens twice and reports, as test failures naming `frame`, every text of `texts`
  // that does not reach its ratio. Opens an offscreen renderer for the check when none is open; does
  // nothing with a renderer that draws no pixels.
  static void Check(const std::string& frame, const std::vector<Text*>& texts);
};
