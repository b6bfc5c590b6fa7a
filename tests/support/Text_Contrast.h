#pragma once
// Whether every shown text reads against what lies behind it. The frame is drawn three times: as
// shown, with every text made transparent, and with every text in a probe colour of its own. The pixels
// inside a text's box that show its probe colour are those its glyphs cover whole and nothing covers
// (not a pop-up, not the dim behind one, not another text); there the shown frame has its ink and the
// frame without texts its background. A text passes when nearly all those pixels reach the contrast
// ratio, so a label half over a glossy highlight fails.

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

  // Draws the current screens three times and reports, as test failures naming `frame`, every text of `texts`
  // that does not reach its ratio. Opens an offscreen renderer for the check when none is open; does
  // nothing with a renderer that draws no pixels.
  static void Check(const std::string& frame, const std::vector<Text*>& texts);
};
