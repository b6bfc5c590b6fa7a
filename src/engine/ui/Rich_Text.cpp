/*
 * Turns tagged text into coloured spans in one pass from left to right. Parse keeps a stack of
 * open colours and, at each recognised tag, hands the plain text before it to Append. Strip joins
 * the spans of the same parse, so both agree on what counts as a tag.
 */
#include "engine/ui/Rich_Text.h"

#include <utility>

namespace {
std::optional<Color> Named_Color(std::string_view name) {
  static const std::pair<const char*, Color> NAMES[] = {
      {"white", Color::White()},       {"black", Color::Black()},         {"red", Color(1, 0, 0)},
      {"green", Color(0, 0.5f, 0)},    {"blue", Color(0, 0, 1)},          {"yellow", Color(1, 0.92f, 0.016f)},
      {"orange", Color(1, 0.647f, 0)}, {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)},
      {"cyan", Color(0, 1, 1)},        {"magenta", Color(1, 0, 1)},       {"purple", Color(0.5f, 0, 0.5f)},
  };
  for (const auto& [n, c] : NAMES)
    if (name == n) return c;
  return std::nullopt;
}

std::optional<Color> Tag_Color(std::string_view value) {
  // Quotes go only as a matching pair: "red" in quotes becomes red, while a lone quote stays and
  // the name is then not found.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') return Color::From_Hex(value);
  return Named_Color(value);
}

void Append(std::vector<Text_Span>& spans, std::string_view text, const std::optional<Color>& color) {
  if (text.empty()) return;
  // Neighbours of one colour merge, so a<color=red></color>b yields the single span ab.
  if (!spans.empty() && spans.back().color == color) spans.back().text.append(text);
  else spans.push_back({std::string(text), color});
}
}  // namespace

namespace Rich_Text {

std::vector<Text_Span> Parse(std::string_view text) {
  constexpr std::string_view OPEN = "<color=";
  constexpr std::string_view CLOSE = "</color>";
  std::vector<Text_Span> spans;
  std::vector<Color> stack;
  auto current = [&]() -> std::optional<Color> {
    if (stack.empty()) return std::nullopt;
    return stack.back();
  };
  size_t plain_start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // With nothing open this fails, and the closing tag falls through to stay as text.
    if (text.substr(i, CLOSE.size()) == CLOSE && !stack.empty()) {
      Append(spans, text.substr(plain_start, i - plain_start), current());
      stack.pop_back();
      i += CLOSE.size();
      plain_start = i;
      continue;
    }
    if (text.substr(i, OPEN.size()) == OPEN) {
      const size_t close = text.find('>', i + OPEN.size());
      const size_t next_open = text.find('<', i + 1);
      // Another '<' before the '>' means this tag never closed. In <color=red <color=blue>x the
      // first part stays text and the second colours x.
      if (close != std::string_view::npos && (next_open == std::string_view::npos || next_open > close)) {
        if (auto c = Tag_Color(text.substr(i + OPEN.size(), close - i - OPEN.size()))) {
          // Flushed before the push, so the text ahead of the tag keeps the outer colour.
          Append(spans, text.substr(plain_start, i - plain_start), current());
          stack.push_back(*c);
          i = close + 1;
          plain_start = i;
          continue;
        }
      }
    }
    ++i;  // not a tag we know: it stays in the text
  }
  Append(spans, text.substr(plain_start), current());
  return spans;
}

std::string Strip(std::string_view text) {
  std::string out;
  for (const Text_Span& s : Parse(text)) out += s.text;
  return out;
}

}  // namespace Rich_Text
