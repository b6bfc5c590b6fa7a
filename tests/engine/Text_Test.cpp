/*
 * Checks how marked-up label text turns into coloured spans, then into measured and wrapped lines,
 * and how raw bytes turn into code points. The parser cases compare spans directly. The layout
 * cases build labels in a fresh scene per test and take expected widths from the same font
 * library, so no pixel count of a particular font is written down. Several tests change a label's
 * plain fields between two readings, so they also require that the next reading follows the
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Ui_Test_Support.h"
#include "engine/render/Font_Library.h"
#include "engine/ui/Rich_Text.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text_Layout.h"

namespace {

const Color RED(1, 0, 0);
const Color GREEN(0, 1, 0);

struct Parse_Case {
  // Becomes the suffix of the generated test name, so it must be unique in the list and use only
  // letters, digits and underscores.
  const char* name;
  std::string input;
  // A span whose colour is nullopt lies outside every accepted tag, which is different from being
  // given a default colour.
  std::vector<Text_Span> spans;
};

class Rich_Text_Parse_Test : public testing::TestWithParam<Parse_Case> {};

TEST_P(Rich_Text_Parse_Test, Splits_Into_Coloured_Spans) {
  const Parse_Case& c = GetParam();
  const std::vector<Text_Span> got = Rich_Text::Parse(c.input);
  // Fatal on purpose: the loop indexes both lists by the size of the parsed one, so unequal
  // lengths must stop the test here.
  ASSERT_EQ(got.size(), c.spans.size()) << c.input;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, c.spans[i].text) << c.input << " span " << i;
    EXPECT_EQ(got[i].color.has_value(), c.spans[i].color.has_value()) << c.input << " span " << i;
    // The check above does not stop the test on a mismatch, so both colours must be known to exist
    // before they are dereferenced.
    if (got[i].color && c.spans[i].color) {
      // One step of a two-digit hex channel is 1/255, about 0.0039, so this tolerance absorbs
      // float rounding yet still catches a value that is off by one.
      EXPECT_NEAR(got[i].color->r, c.spans[i].color->r, 1e-3) << c.input;
      EXPECT_NEAR(got[i].color->g, c.spans[i].color->g, 1e-3) << c.input;
      EXPECT_NEAR(got[i].color->a, c.spans[i].color->a, 1e-3) << c.input;
    }
  }
}

// Colours nest like a stack: in "nested" the inner close brings red back for the last r. Anything
// that does not form a whole colour tag stays as text; in "tag_broken_by_another" the first
// "<color=" is kept as letters because a second tag opens before it ends. An eight-digit value
// carries alpha last, so 80 is 128 of 255, about 0.502.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rich_Text_Parse_Test,
    testing::Values(
        Parse_Case{"plain", "Hello", {{"Hello", std::nullopt}}},
        Parse_Case{"one_tag", "a<color=#ff0000>b</color>c", {{"a", std::nullopt}, {"b", RED}, {"c", std::nullopt}}},
        Parse_Case{
            "nested", "<color=#ff0000>r<color=#00ff00>g</color>r</color>", {{"r", RED}, {"g", GREEN}, {"r", RED}}},
        Parse_Case{"unclosed_runs_to_end", "x<color=#00ff00>yz", {{"x", std::nullopt}, {"yz", GREEN}}},
        Parse_Case{"stray_close_is_text", "a</color>b", {{"a</color>b", std::nullopt}}},
        Parse_Case{"bad_hex_is_text", "<color=#zz0000>q</color>", {{"<color=#zz0000>q</color>", std::nullopt}}},
        Parse_Case{"unterminated_tag_is_text", "<color=#ff0000 oops", {{"<color=#ff0000 oops", std::nullopt}}},
        Parse_Case{"tag_broken_by_another", "<color=<color=#ff0000>x", {{"<color=", std::nullopt}, {"x", RED}}},
        Parse_Case{"other_tags_stay", "<b>x</b>", {{"<b>x</b>", std::nullopt}}},
        Parse_Case{"alpha_and_quotes", "<color=\"#ff000080\">x</color>", {{"x", Color(1, 0, 0, 128 / 255.0f)}}},
        Parse_Case{"named", "<color=red>x</color>", {{"x", RED}}},
        Parse_Case{"empty_span_dropped", "<color=#ff0000></color>ok", {{"ok", std::nullopt}}},
        Parse_Case{"cjk_inside",
                   "获得<color=#ff0000>金币</color>！",
                   {{"获得", std::nullopt}, {"金币", RED}, {"！", std::nullopt}}}),
    [](const testing::TestParamInfo<Parse_Case>& info) { return std::string(info.param.name); });

TEST(Rich_Text_Test, Strip_Leaves_What_A_Reader_Sees) {
  EXPECT_EQ(Rich_Text::Strip("Deals <color=#c18d6e>always hit</color> damage"), "Deals always hit damage");
  // A lone "<" and a close with no open tag are not markup, so stripping must leave them visible.
  EXPECT_EQ(Rich_Text::Strip("5 < 6 </color>"), "5 < 6 </color>");
}

class Text_Test : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, which matters because Width uses the font
  // pointer unchecked.
  void SetUp() override { ASSERT_NE(Font_Library::Ins().Get(24), nullptr) << "font missing"; }

  Text* Make_Text(const std::string& s, Vec2 box, int size = 24) {
    Node* n = ui_test::Add_Rect(scene.canvas_node, "Label", box);
    auto* t = n->Add_Component<Text>();
    t->font_size = size;
    t->Set_Text(s);
    return t;
  }
  static float Width(const std::string& s, int size = 24) {
    // Measures the string as given, with no tag handling, so callers pass only visible text.
    return static_cast<float>(Font_Library::Ins().Get(size)->Measure(s));
  }
  ui_test::Ui_Scene scene;
};

TEST_F(Text_Test, Preferred_Width_Ignores_Tags_And_The_Box) {
  Text* plain = Make_Text("Gold 300", {40, 40});
  Text* tagged = Make_Text("Gold <color=#ff0000>300</color>", {40, 40});
  EXPECT_NEAR(plain->preferred_width(), Width("Gold 300"), 1.0f);
  EXPECT_NEAR(tagged->preferred_width(), plain->preferred_width(), 1.0f);
  // With rich text off the tags are letters like any other.
  tagged->rich_text = false;
  EXPECT_GT(tagged->preferred_width(), plain->preferred_width() + 20);
  // Empty text takes no room at all, not the height of one blank line.
  EXPECT_EQ(Make_Text("", {100, 100})->preferred_width(), 0.0f);
  EXPECT_EQ(Make_Text("", {100, 100})->preferred_height(), 0.0f);
}

TEST_F(Text_Test, Preferred_Height_Counts_Wrapped_Lines_And_Spacing) {
  Text* one = Make_Text("word", {1000, 100});
  const float line = one->Line_Height();
  EXPECT_NEAR(one->preferred_height(), line, 0.01f);
  const std::string sentence = "the quick brown fox jumps over the lazy dog again and again";
  Text* wide = Make_Text(sentence, {2000, 100});
  Text* narrow = Make_Text(sentence, {160, 100});
  EXPECT_EQ(wide->Lines().lines.size(), 1u);
  const size_t n = narrow->Lines().lines.size();
  EXPECT_GE(n, 3u);
  EXPECT_NEAR(narrow->preferred_height(), line * n, 0.01f);
  for (const Text_Line& l : narrow->Lines().lines) EXPECT_LE(l.width, 160.0f) << "a wrapped line overflows";
  narrow->line_spacing = 1.5f;
  // The first line counts in full and each further one adds the spacing factor: with three lines
  // that is 1 + 1.5 × 2 = 4 line heights.
  EXPECT_NEAR(narrow->preferred_height(), line * (1 + 1.5f * (n - 1)), 0.01f);
  // Preferred width is the unwrapped width whatever the box.
  EXPECT_NEAR(narrow->preferred_width(), wide->preferred_width(), 0.5f);
  narrow->wrap = false;
  EXPECT_EQ(narrow->Lines().lines.size(), 1u);
}

TEST_F(Text_Test, Newlines_And_Wrapping_Keep_Every_Letter_Once) {
  Text* t = Make_Text("alpha beta\n\ngamma delta epsilon", {120, 100});
  std::string joined;
  for (const Text_Line& l : t->Lines().lines)
    for (const Text_Run& r : l.runs) joined += r.text;
  // Spaces at a break may be dropped and newlines belong to no run, so both sides lose their
  // spaces and only the letters and their order are compared.
  std::string expected = "alpha beta gamma delta epsilon";
  expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  EXPECT_EQ(joined, expected);
  // The blank line between the paragraphs stays a line of its own.
  bool has_empty = false;
  for (const Text_Line& l : t->Lines().lines) has_empty |= l.runs.empty();
  EXPECT_TRUE(has_empty);
}

TEST_F(Text_Test, Cjk_Wraps_Between_Characters_But_Keeps_Punctuation_With_Them) {
  const std::string s = "蚊子来了，快拍死它们吧。不要让它们吸血！";
  const float one = Width("蚊");
  // Room for four and a half characters forces breaks in a sentence that has no spaces to break
  // at.
  Text* t = Make_Text(s, {one * 4.5f, 300});
  const auto& lines = t->Lines().lines;
  ASSERT_GE(lines.size(), 4u);
  for (const Text_Line& l : lines) {
    ASSERT_FALSE(l.runs.empty());
    const std::string& first = l.runs.front().text;
    // No line starts with closing punctuation.
    EXPECT_NE(first.rfind("，", 0), 0u) << first;
    EXPECT_NE(first.rfind("。", 0), 0u) << first;
    EXPECT_NE(first.rfind("！", 0), 0u) << first;
  }
  std::string joined;
  // Taking just the first run is enough for untagged text; a line split into more runs would make
  // the joined text come up short.
  for (const Text_Line& l : lines) joined += l.runs.front().text;
  EXPECT_EQ(joined, s);
}

TEST_F(Text_Test, A_Word_Longer_Than_The_Box_Is_Broken_Inside) {
  Text* t = Make_Text("Supercalifragilistic", {Width("Super"), 300});
  ASSERT_GE(t->Lines().lines.size(), 3u);
  for (const Text_Line& l : t->Lines().lines) EXPECT_LE(l.width, Width("Super") + 0.5f);
}

TEST_F(Text_Test, Colour_Runs_Survive_Wrapping) {
  // The box is as wide as "pay one", so the break has to fall inside the coloured words and the
  // colour must carry on to the next line.
  Text* t = Make_Text("pay <color=#ff0000>one hundred</color> gold", {Width("pay one"), 300});
  int red_runs = 0;
  std::string red_text;
  for (const Text_Line& l : t->Lines().lines)
    for (const Text_Run& r : l.runs)
      if (r.color) {
        ++red_runs;
        red_text += r.text;
      }
  EXPECT_GE(red_runs, 2) << "the coloured words span two lines";
  red_text.erase(std::remove(red_text.begin(), red_text.end(), ' '), red_text.end());
  EXPECT_EQ(red_text, "onehundred");
}

TEST_F(Text_Test, Best_Fit_Shrinks_Until_The_Text_Fits_The_Box) {
  Text* t = Make_Text("a long label that will not fit at forty", {200, 60}, 40);
  t->best_fit = true;
  t->min_size = 8;
  const int32_t size = t->Effective_Font_Size();
  EXPECT_LT(size, 40);
  EXPECT_GE(size, 8);
  EXPECT_LE(t->preferred_height(), 60.0f);
  // One size larger would not have fitted.
  Text* bigger = Make_Text(t->text(), {200, 60}, size + 1);
  EXPECT_GT(bigger->preferred_height(), 60.0f);
  // Short text keeps its size.
  Text* fits = Make_Text("ok", {200, 60}, 40);
  fits->best_fit = true;
  EXPECT_EQ(fits->Effective_Font_Size(), 40);
}

TEST(Text_Layout_Test, Malformed_Utf8_Reads_As_Replacement_Characters) {
  // E8 9A starts a three-byte character that "b" cuts short, FF is never valid, and C3 lacks its
  // second byte at the end of the string. Each bad byte yields one replacement, so six bytes give
  // six code points. "b" is a separate literal because it is a hex digit and would otherwise join
  // the escape before it.
  const std::string bad = std::string("a") + '\xE8' + '\x9A' + "b" + '\xFF' + '\xC3';
  size_t i = 0;
  std::vector<char32_t> got;
  while (i < bad.size()) got.push_back(Text_Layout::Next_Code_Point(bad, i));
  EXPECT_EQ(got, (std::vector<char32_t>{U'a', U'\uFFFD', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD'}));
  const std::string good = "蚊a";
  i = 0;
  EXPECT_EQ(Text_Layout::Next_Code_Point(good, i), U'蚊');
  // The index is advanced by the call itself, here past the three bytes of the character, leaving
  // it on "a".
  EXPECT_EQ(i, 3u);
}

}  // namespace
