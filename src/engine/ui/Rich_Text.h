#pragma once
// Splits text with colour tags into spans: <color=#rrggbb> or <color=#rrggbbaa> (or a plain colour
// name) up to the matching </color>, nested. Anything that is not a well-formed colour tag stays in
// the text as written; an unclosed tag colours to the end; a stray </color> is shown as text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

struct Text_Span {
  std::string text;
  std::optional<Color> color;  // none: the text's own colour
  bool operator==(const Text_Span& o) const { return text == o.text && color == o.color; }
};

namespace Rich_Text {
std::vector<Text_Span> Parse(std::string_view text);
// The text with every well-formed tag removed (what a reader sees).
std::string Strip(std::string_view text);
}  // namespace Rich_Text
