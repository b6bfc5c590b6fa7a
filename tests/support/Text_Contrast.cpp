#include "support/Text_Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/render/Render_System.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Every pixel of every text is measured: the linearisation of 8-bit channels is looked up.
const std::array<double, 256>& Linear_Table() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = Linear(i / 255.0);
    return t;
  }();
  return table;
}

struct Rgb {
  int r, g, b;
};

Rgb From_Argb(uint32_t p) {
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

double Luminance_8(const Rgb& c) {
  const auto& t = Linear_Table();
  return 0.2126 * t[c.r] + 0.7152 * t[c.g] + 0.0722 * t[c.b];
}

double Ratio_Of_Luminances(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::string Hex(const Rgb& c) {
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", c.r, c.g, c.b);
  return out;
}

std::string Hex(const Color& c) {
  char out[10];
  std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", c.R8(), c.G8(), c.B8(), c.A8());
  return out;
}

// A colour no art uses, one for each text of a frame, so the probe frame tells the texts apart.
Color Probe_Colour(size_t i) {
  return Color::From_255(static_cast<int>((37 * i + 11) % 256), static_cast<int>((91 * i + 201) % 256),
                         static_cast<int>((53 * i + 97) % 256));
}

// A glyph covers a pixel whole where the probe frame shows the text's probe colour itself; a pixel
// drawn over by something else (a pop-up, the dim behind it, another text) shows something else.
bool Is_Probe(uint32_t pixel, const Color& probe) {
  const Rgb p = From_Argb(pixel);
  return std::abs(p.r - probe.R8()) <= 1 && std::abs(p.g - probe.G8()) <= 1 && std::abs(p.b - probe.B8()) <= 1;
}

struct Sample {
  double ratio;
  Rgb behind;
  Rgb ink;
};

}  // namespace

double Text_Contrast::Luminance(const Color& c) {
  return 0.2126 * Linear(std::clamp(c.r, 0.0f, 1.0f)) + 0.7152 * Linear(std::clamp(c.g, 0.0f, 1.0f)) +
         0.0722 * Linear(std::clamp(c.b, 0.0f, 1.0f));
}

double Text_Contrast::Ratio(const Color& a, const Color& b) { return Ratio_Of_Luminances(Luminance(a), Luminance(b)); }

void Text_Contrast::Check(const std::string& frame, const std::vector<Text*>& texts) {
  if (texts.empty()) return;
  Render_System& rs = Render_System::Ins();
  std::optional<Offscreen_Renderer> own;
  const Vec2 canvas = rs.canvas_size();
  if (!rs.initialised()) {
    own.emplace();
    ASSERT_TRUE(own->Started()) << frame;
    rs.Set_Canvas_Size(canvas);  // the shape the test laid the screens out for
  }
  if (rs.renderer()->Has_Pixels()) {
    // The frame as shown; without any text; and with every text in its own probe colour.
    const Screen_Shot shown = Screen_Shot::Render();
    std::vector<Color> kept;
    kept.reserve(texts.size());
    for (Text* t : texts) kept.push_back(t->color), t->color.a = 0;
    const Screen_Shot without = Screen_Shot::Render();
    for (size_t i = 0; i < texts.size(); ++i) {
      texts[i]->color = kept[i];
      // A text faded out is not drawn in the probe either, so it hides nothing of the texts under it.
      if (texts[i]->Draw_Color().a >= 0.05f) texts[i]->flat_color = Probe_Colour(i);
    }
    const Screen_Shot probe = Screen_Shot::Render();
    for (Text* t : texts) t->flat_color.reset();

    const SDL_Rect view = rs.viewport();
    const float k = rs.pixel_scale();
    const Vec2 size = rs.canvas_size();
    const int width = std::min({shown.width, without.width, probe.width});
    const int height = std::min({shown.height, without.height, probe.height});
    std::vector<Sample> samples;
    for (size_t i = 0; i < texts.size(); ++i) {
      Text* text = texts[i];
      if (text->Draw_Color().a < 0.05f) continue;  // faded out
      const bool faint = !(text->state_tint == Color::White());
      const double need = faint ? FAINT : NORMAL;
      // An outlined text is read against its own ring, whatever lies behind the ring.
      if (text->outline_width > 0) {
        const Color ink = text->Draw_Color();
        EXPECT_GE(Ratio(Color(ink.r, ink.g, ink.b, 1), text->outline_color), need)
            << frame << " " << text->node()->Path() << " \"" << text->text() << "\": text " << Hex(ink)
            << " on its outline " << Hex(text->outline_color);
        continue;
      }
      Rect_Transform* rt = Rect_Transform::Of(text->node());
      if (!rt) continue;
      Vec2 c[4];
      rt->World_Corners(c);
      const int x0 = std::max(0, static_cast<int>(std::floor(view.x + (c[0].x + size.x / 2) * k)));
      const int x1 = std::min(width, static_cast<int>(std::ceil(view.x + (c[2].x + size.x / 2) * k)));
      const int y0 = std::max(0, static_cast<int>(std::floor(view.y + (size.y / 2 - c[2].y) * k)));
      const int y1 = std::min(height, static_cast<int>(std::ceil(view.y + (size.y / 2 - c[0].y) * k)));
      const Color id = Probe_Colour(i);
      samples.clear();
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const auto at = [&](const Screen_Shot& s) { return s.pixels[static_cast<size_t>(y) * s.width + x]; };
          if (!Is_Probe(at(probe), id)) continue;
          const Rgb behind = From_Argb(at(without)), ink = From_Argb(at(shown));
          samples.push_back({Ratio_Of_Luminances(Luminance_8(ink), Luminance_8(behind)), behind, ink});
        }
      if (samples.empty()) continue;  // wholly under something drawn over it
      // The ratio that SHARE of the glyph pixels reach.
      const size_t nth = static_cast<size_t>(static_cast<double>(samples.size()) * (1.0 - SHARE));
      std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(nth), samples.end(),
                       [](const Sample& a, const Sample& b) { return a.ratio < b.ratio; });
      const Sample& s = samples[nth];
      EXPECT_GE(s.ratio, need) << frame << " " << text->node()->Path() << " \"" << text->text()
                               << "\": " << static_cast<int>(SHARE * 100) << "% of " << samples.size()
                               << " glyph pixels reach only " << s.ratio << " : 1 (needs " << need << "), text "
                               << Hex(s.ink) << " on " << Hex(s.behind) << (faint ? " (faint)" : "");
    }
  }
  if (own) {
    own.reset();
    rs.Set_Canvas_Size(canvas);
  }
}
