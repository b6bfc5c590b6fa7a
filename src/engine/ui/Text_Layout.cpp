/*
 * Turns coloured spans into measured lines in two stages. Split_Units first cuts the text into
 * units that should stay whole, then Break places them in order, asking Line_Builder to close a
 * line when the next unit would overrun the width. Until a line is closed, text is held as byte
 * ranges into the caller's spans, so a word may cross a colour change and still move as one.
 * Closing a line copies those ranges into runs, one for each stretch of a span, and measures them
 * again.
 */
#include "engine/ui/Text_Layout.h"

#include <algorithm>
#include <functional>

#include "engine/render/Font.h"

namespace {

// A half-open byte range [begin, end) in spans[span].text; it holds no text itself, so the spans
// must stay unchanged while it is in use.
struct Piece {
  size_t span;
  size_t begin;
  size_t end;
};

// The smallest thing Break moves to another line as a whole. Its width stays 0 until Break
// measures it.
struct Unit {
  enum class Kind { Word, Cjk, Space, Newline };
  Kind kind = Kind::Word;
  std::vector<Piece> pieces;
  float width = 0;
};

bool Closing_Punctuation(char32_t c) {
  switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'）':
    case U'》':
    case U'」':
    case U'』':
    case U'】':
    case U'〕':
    case U'…':
    case U'”':
    case U'’':
    case U'·':
    case U'％':
    case U'〉': return true;
    default: return false;
  }
}

bool Opening_Punctuation(char32_t c) {
  switch (c) {
    case U'（':
    case U'《':
    case U'「':
    case U'『':
    case U'【':
    case U'〔':
    case U'“':
    case U'‘':
    case U'〈': return true;
    default: return false;
  }
}

// Grows the last piece when the new bytes follow it directly in the same span; a span change or a
// skipped character starts another piece.
void Extend(Unit& unit, size_t span, size_t begin, size_t end) {
  if (!unit.pieces.empty() && unit.pieces.back().span == span && unit.pieces.back().end == begin)
    unit.pieces.back().end = end;
  else unit.pieces.push_back({span, begin, end});
}

// Both flags live outside the span loop, so a word or an opening bracket carries on into the next
// span. For example, "Hi 你好。" gives the units "Hi", a space, "你" and "好。".
std::vector<Unit> Split_Units(const std::vector<Text_Span>& spans) {
  std::vector<Unit> units;
  bool word_open = false;  // the last unit is a word that takes more letters
  bool glue_next = false;  // the last character opened a bracket: what follows stays with it
  for (size_t s = 0; s < spans.size(); ++s) {
    const std::string& text = spans[s].text;
    size_t i = 0;
    while (i < text.size()) {
      const size_t begin = i;
      const char32_t c = Text_Layout::Next_Code_Point(text, i);
      if (c == U'\r') continue;
      if (c == U'\n') {
        units.push_back({Unit::Kind::Newline, {}, 0});
        word_open = glue_next = false;
        continue;
      }
      if (c == U' ' || c == U'\t' || c == U'\u3000') {
        // Neighbouring blanks share one unit, even across spans.
        if (units.empty() || units.back().kind != Unit::Kind::Space) units.push_back({Unit::Kind::Space, {}, 0});
        Extend(units.back(), s, begin, i);
        word_open = glue_next = false;
        continue;
      }
      const bool cjk = Text_Layout::Is_Cjk(c);
      const bool after_text =
          !units.empty() && (units.back().kind == Unit::Kind::Word || units.back().kind == Unit::Kind::Cjk);
      // Attaching the mark to the unit before it keeps it from starting a line. After a space, a
      // newline or nothing there is no such unit, and it is handled like other characters.
      if (Closing_Punctuation(c) && after_text) {
        Extend(units.back(), s, begin, i);
        word_open = glue_next = false;
        continue;
      }
      // A letter joins an open word, while a CJK character joins only after an opening mark. So
      // "（你" is one unit, and "你好" is two.
      if ((glue_next || (word_open && !cjk)) && after_text) {
        Extend(units.back(), s, begin, i);
      } else {
        units.push_back({cjk ? Unit::Kind::Cjk : Unit::Kind::Word, {}, 0});
        Extend(units.back(), s, begin, i);
      }
      word_open = !cjk;
      glue_next = Opening_Punctuation(c);
    }
  }
  return units;
}

std::string Piece_Text(const std::vector<Text_Span>& spans, const Piece& p) {
  return spans[p.span].text.substr(p.begin, p.end - p.begin);
}

float Unit_Width(const std::vector<Text_Span>& spans, const Unit& unit, Font& font) {
  float w = 0;
  for (const Piece& p : unit.pieces) w += static_cast<float>(font.Measure(Piece_Text(spans, p)));
  return w;
}

// One character per unit: a word too long for any line is broken where it must be.
std::vector<Unit> Split_Characters(const std::vector<Text_Span>& spans, const Unit& unit) {
  std::vector<Unit> out;
  for (const Piece& p : unit.pieces) {
    size_t i = p.begin;
    const std::string& text = spans[p.span].text;
    while (i < p.end) {
      const size_t begin = i;
      Text_Layout::Next_Code_Point(text, i);
      // Each character is a Word unit, which lets Break measure and place it like any other.
      out.push_back({Unit::Kind::Word, {{p.span, begin, std::min(i, p.end)}}, 0});
    }
  }
  return out;
}

// Collects the pieces of one line at a time. Finish must be called to move the current line into
// the result, after which the builder is ready for the next; Take empties it at the end.
class Line_Builder {
 public:
  Line_Builder(const std::vector<Text_Span>& spans, Font& font) : spans_(spans), font_(font) {}

  void Add_Text(const Unit& unit) {
    pieces_.insert(pieces_.end(), unit.pieces.begin(), unit.pieces.end());
    x_ += unit.width;
    has_text_ = true;
    // Spaces before this text are now inside the line, so Finish must keep them.
    trailing_space_ = 0;
  }
  void Add_Space(const Unit& unit) {
    if (!has_text_ && wrapped_) return;  // a wrapped line starts at its first word
    pieces_.insert(pieces_.end(), unit.pieces.begin(), unit.pieces.end());
    x_ += unit.width;
    // Counts pieces, not units, because Finish removes pieces and a space crossing spans has
    // several.
    trailing_space_ += unit.pieces.size();
  }
  float x() const { return x_; }
  bool has_text() const { return has_text_; }

  void Finish(bool wrapped_next) {
    // Dropping the trailing spaces keeps them out of the width, which would otherwise shift
    // centred and right-aligned lines. A line of spaces alone ends up empty.
    pieces_.resize(pieces_.size() - std::min(trailing_space_, pieces_.size()));
    Text_Line line;
    for (const Piece& p : pieces_) {
      // run_span_ may be left over from the previous line, so it counts only once this line has a
      // run.
      if (!line.runs.empty() && run_span_ == p.span) {
        line.runs.back().text += Piece_Text(spans_, p);
        continue;
      }
      run_span_ = p.span;
      line.runs.push_back({Piece_Text(spans_, p), spans_[p.span].color, 0, 0});
    }
    float x = 0;
    for (Text_Run& run : line.runs) {
      run.x = x;
      // Measures the joined text of the run, so the final width need not equal the sum in x_,
      // which only guides the breaking.
      run.width = static_cast<float>(font_.Measure(run.text));
      x += run.width;
    }
    line.width = x;
    out_.widest = std::max(out_.widest, line.width);
    // A line without runs is stored too: "a\n\nb" gives three lines, the middle one with width 0.
    out_.lines.push_back(std::move(line));
    pieces_.clear();
    x_ = 0;
    has_text_ = false;
    trailing_space_ = 0;
    wrapped_ = wrapped_next;
  }

  Text_Lines Take() { return std::move(out_); }

 private:
  const std::vector<Text_Span>& spans_;
  Font& font_;
  std::vector<Piece> pieces_;
  float x_ = 0;
  bool has_text_ = false;
  bool wrapped_ = false;
  size_t trailing_space_ = 0;
  size_t run_span_ = 0;
  Text_Lines out_;
};

}  // namespace

namespace Text_Layout {

Text_Lines Break(const std::vector<Text_Span>& spans, Font& font, float max_width, bool wrap) {
  std::vector<Unit> units = Split_Units(spans);
  if (units.empty()) return {};
  Line_Builder line(spans, font);
  // A std::function because the lambda calls itself for the characters of an overlong word.
  std::function<void(Unit&)> place = [&](Unit& unit) {
    switch (unit.kind) {
      case Unit::Kind::Newline: line.Finish(false); return;
      case Unit::Kind::Space:
        unit.width = Unit_Width(spans, unit, font);
        line.Add_Space(unit);
        return;
      default: break;
    }
    unit.width = Unit_Width(spans, unit, font);
    // x() includes the spaces before the unit. With a limit of 100, a word of 60, a space of 5 and
    // a word of 50 make 115, so the second word starts a new line and the first line ends at 60.
    if (wrap && line.has_text() && line.x() + unit.width > max_width) line.Finish(true);
    if (wrap && unit.width > max_width) {
      std::vector<Unit> chars = Split_Characters(spans, unit);
      // A single character wider than the limit is placed as it is; splitting it again would
      // recurse without end.
      if (chars.size() > 1) {
        for (Unit& c : chars) place(c);
        return;
      }
    }
    line.Add_Text(unit);
  };
  for (Unit& unit : units) place(unit);
  line.Finish(false);
  return line.Take();
}

char32_t Next_Code_Point(const std::string& text, size_t& i) {
  const unsigned char b0 = static_cast<unsigned char>(text[i]);
  size_t extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) extra = 1, c = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, c = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, c = b0 & 0x07;
  // Covers a stray continuation byte, an invalid lead byte and a sequence cut off by the end of
  // the text. Advancing one byte keeps the callers' loops moving.
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return U'\uFFFD';
  }
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    // Each continuation byte adds six bits: E4 BD A0 becomes 0x4, then 0x13D, then 0x4F60, which
    // is 你.
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return c;
}

// The ranges also take in Hangul, kana and full-width forms, so such text may break between
// characters.
bool Is_Cjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace Text_Layout
