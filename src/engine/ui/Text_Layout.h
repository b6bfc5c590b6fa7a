#pragma once
// Breaks coloured spans into lines that fit a width: between words, around every CJK character
// (keeping closing punctuation on its line and opening punctuation with what follows), at newlines,
// and inside a word that is wider than the whole line. Widths are the font's, in its pixels.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rich_Text.h"

class Font;

struct Text_Run {
  std::string text;
  std::optional<Color> color;
  float x = 0;  // from the line's left edge
  float width = 0;
};

struct Text_Line {
  std::vector<Text_Run> runs;
  float width = 0;  // trailing spaces excluded
};

struct Text_Lines {
  std::vector<Text_Line> lines;
  float widest = 0;
};

namespace Text_Layout {
// `wrap` false keeps every line whole whatever `max_width` is.
Text_Lines Break(const std::vector<Text_Span>& spans, Font& font, float max_width, bool wrap);
// Decodes one UTF-8 code point at `i`, advancing `i`; malformed bytes read as U+FFFD one at a time.
char32_t Next_Code_Point(const std::string& text, size_t& i);
bool Is_Cjk(char32_t c);
}  // namespace Text_Layout
