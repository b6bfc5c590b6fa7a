/*
 * Builds a line chart as one SVG string. The constructor and the settings store the data, and Text
 * only reads it, first fixing the y range and then writing the elements from back to front, since
 * SVG paints later ones over earlier ones: bands, grid, axes, series, legend. X and Y turn stages
 * and values into positions for all of them. A series' values are matched to the stages by index.
 */
#include "Svg_Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
// The margins leave a plot 820 - 70 - 150 = 600 wide and 400 - 44 - 56 = 300 high.
constexpr double WIDTH = 820;
constexpr double HEIGHT = 400;
constexpr double LEFT = 70;
constexpr double RIGHT = 150;  // room for the legend
constexpr double TOP = 44;
constexpr double BOTTOM = 56;
// Told apart by people with any colour vision, and by their dashes in black and white.
const char* const COLORS[] = {"#0072b2", "#e69f00", "#009e73", "#cc79a7", "#d55e00", "#56b4e9"};
// Read with the same index as COLORS, but STYLES counts COLORS alone: a new colour needs a dash
// pattern here too.
const char* const DASHES[] = {"", "7 4", "2 3", "10 3 2 3", "4 4", "1 2"};
constexpr size_t STYLES = sizeof(COLORS) / sizeof(COLORS[0]);

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}
}  // namespace

// The stages must be ascending, because X takes the first and last as the ends of the axis.
Svg_Chart::Svg_Chart(std::string title, std::string y_label, std::vector<int32_t> stages)
    : title_(std::move(title)), y_label_(std::move(y_label)), stages_(std::move(stages)) {
  format_ = [](double v) {
    std::ostringstream text;
    text << v;
    return text.str();
  };
}

// The three belong together: Text checks only low_ and then reads the others. high must be above
// low, or Y divides by zero, and step must be positive, or the tick loop does not end.
void Svg_Chart::Set_Y_Range(double low, double high, double step) {
  low_ = low;
  high_ = high;
  step_ = step;
}

// Works in one pass over the input, so the ampersand of a replacement is not escaped again.
std::string Svg_Chart::Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Rounds the step up to 1, 2 or 5 times a power of ten. A span of 87 in 5 parts is 17.4 each and
// gives 20; a span of 300 is 60 each, more than 5 * 10, and gives 100.
double Svg_Chart::Round_Step(double span, int32_t parts) {
  // Written this way round to catch NaN as well as zero, for which the logarithm is of no use.
  if (!(span > 0)) return 1;
  const double rough = span / std::max(parts, 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double f : {1.0, 2.0, 5.0})
    if (f * power >= rough) return f * power;
  return 10 * power;
}

// Places by stage number, not by index, so left-out stages leave a gap. With stages 1 to 30, stage
// 1 is at 70 + 600 * 0.5 / 30 = 80 and stage 30 at 660.
double Svg_Chart::X(int32_t stage) const {
  const double plot = WIDTH - LEFT - RIGHT;
  if (stages_.size() < 2) return LEFT + plot / 2;
  const double first = stages_.front(), last = stages_.back();
  // Half a stage of room at each end keeps the first and last dots off the axes.
  return LEFT + plot * (stage - first + 0.5) / (last - first + 1);
}

// SVG's y grows downwards, hence the 1 minus: low lands at 344, high at 44, and 25 on a range of 0
// to 100 at 269.
double Svg_Chart::Y(double value, double low, double high) const {
  const double plot = HEIGHT - TOP - BOTTOM;
  return TOP + plot * (1 - (value - low) / (high - low));
}

std::string Svg_Chart::Text() const {
  double low = 0, high = 0, step = 1;
  bool any = false;
  for (const Series& s : series_)
    for (const auto& v : s.values) any = any || v.has_value();
  if (low_) {
    low = *low_;
    high = *high_;
    step = *step_;
  } else {
    // The automatic range starts at zero. A highest value of 87 gives a step of 20 and a top of
    // 100.
    for (const Series& s : series_)
      for (const auto& v : s.values)
        if (v) high = std::max(high, *v);
    step = Round_Step(high, 5);
    // With no values or only zeros the top would equal the bottom; the larger of the two keeps it
    // at one step.
    high = std::max(step, std::ceil(high / step) * step);
  }
  const double plot_right = WIDTH - RIGHT, plot_bottom = HEIGHT - BOTTOM;
  // The distance between neighbouring stage numbers: (660 - 80) / 29 = 20 for stages 1 to 30. A
  // lone stage has no neighbour and gets a fixed width.
  const double stage_width =
      stages_.size() < 2 ? 20 : (X(stages_.back()) - X(stages_.front())) / (stages_.back() - stages_.front());
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << HEIGHT << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg << "<rect width=\"" << WIDTH << "\" height=\"" << HEIGHT << "\" fill=\"#ffffff\"/>\n";
  svg << "<text x=\"" << WIDTH / 2 << "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">"
      << Escape(title_) << "</text>\n";
  for (int32_t stage : marked_) {
    // A marked stage that is not on the chart could fall outside the plot.
    if (std::find(stages_.begin(), stages_.end(), stage) == stages_.end()) continue;
    svg << "<rect x=\"" << Num(X(stage) - stage_width / 2) << "\" y=\"" << TOP << "\" width=\"" << Num(stage_width)
        << "\" height=\"" << plot_bottom - TOP << "\" fill=\"#f1e4d3\"/>\n";
  }
  // Grid and the y axis's ticks.
  for (double v = low; v <= high + step / 1000; v += step) {
    // Repeated adding gathers rounding errors: three steps of 0.1 come out just above 0.3. The
    // thousandth of a step in the loop's limit keeps that top tick.
    const std::string y = Num(Y(v, low, high));
    svg << "<line x1=\"" << LEFT << "\" y1=\"" << y << "\" x2=\"" << plot_right << "\" y2=\"" << y
        << "\" stroke=\"#dddddd\"/>\n";
    svg << "<text x=\"" << LEFT - 8 << "\" y=\"" << y << "\" dy=\"4\" text-anchor=\"end\">" << Escape(format_(v))
        << "</text>\n";
  }
  // The x axis: every stage a tick, a label at round stages.
  const int32_t label_every = stages_.size() > 20 ? 5 : 1;
  for (int32_t stage : stages_) {
    const std::string x = Num(X(stage));
    svg << "<line x1=\"" << x << "\" y1=\"" << plot_bottom << "\" x2=\"" << x << "\" y2=\"" << plot_bottom + 4
        << "\" stroke=\"#444444\"/>\n";
    // Stages 1 to 30 get the labels 1, 5, 10 and so on to 30; up to 20 stages are all labelled.
    if (stage % label_every == 0 || stages_.size() <= 20 || stage == stages_.front())
      svg << "<text x=\"" << x << "\" y=\"" << plot_bottom + 18 << "\" text-anchor=\"middle\">" << stage << "</text>\n";
  }
  svg << "<line x1=\"" << LEFT << "\" y1=\"" << plot_bottom << "\" x2=\"" << plot_right << "\" y2=\"" << plot_bottom
      << "\" stroke=\"#444444\"/>\n";
  svg << "<line x1=\"" << LEFT << "\" y1=\"" << TOP << "\" x2=\"" << LEFT << "\" y2=\"" << plot_bottom
      << "\" stroke=\"#444444\"/>\n";
  svg << "<text x=\"" << (LEFT + plot_right) / 2 << "\" y=\"" << HEIGHT - 14
      << "\" text-anchor=\"middle\">Stage</text>\n";
  // Moves first and then turns, so the label rotates about its own middle and not the chart's
  // corner.
  svg << "<text transform=\"translate(18 " << (TOP + plot_bottom) / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
      << Escape(y_label_) << "</text>\n";
  // The series: a line through each stretch of stages with values, a dot at each value.
  for (size_t i = 0; i < series_.size(); ++i) {
    const Series& s = series_[i];
    // The styles repeat after the last one, so a seventh series looks like the first.
    const char* color = COLORS[i % STYLES];
    const char* dash = DASHES[i % STYLES];
    std::vector<std::string> stretch;
    // Writes the points gathered so far as one line and starts afresh. A single point makes no
    // line and shows only as its dot.
    auto end_stretch = [&] {
      if (stretch.size() > 1) {
        svg << "<polyline fill=\"none\" stroke=\"" << color << "\" stroke-width=\"2\"";
        if (*dash) svg << " stroke-dasharray=\"" << dash << '"';
        svg << " points=\"";
        for (size_t p = 0; p < stretch.size(); ++p) svg << (p ? " " : "") << stretch[p];
        svg << "\"/>\n";
      }
      stretch.clear();
    };
    for (size_t k = 0; k < stages_.size() && k < s.values.size(); ++k) {
      // A missing value breaks the line instead of being bridged: 1, 2, none, 4 gives a line over
      // the first two and a lone dot for the last.
      if (!s.values[k]) {
        end_stretch();
        continue;
      }
      // Values outside the range are drawn on the plot's edge, not over the title or the labels.
      const double v = std::clamp(*s.values[k], low, high);
      stretch.push_back(Num(X(stages_[k])) + "," + Num(Y(v, low, high)));
    }
    // The last stretch has no gap after it to end it.
    end_stretch();
    // A second pass, so that the dots lie on top of their line.
    for (size_t k = 0; k < stages_.size() && k < s.values.size(); ++k) {
      if (!s.values[k]) continue;
      const double v = std::clamp(*s.values[k], low, high);
      svg << "<circle cx=\"" << Num(X(stages_[k])) << "\" cy=\"" << Num(Y(v, low, high)) << "\" r=\"3\" fill=\""
          << color << "\"/>\n";
    }
    // Legend rows are 22 apart: 54, 76, 98.
    const double ly = TOP + 10 + 22 * static_cast<double>(i);
    svg << "<line x1=\"" << plot_right + 16 << "\" y1=\"" << ly << "\" x2=\"" << plot_right + 46 << "\" y2=\"" << ly
        << "\" stroke=\"" << color << "\" stroke-width=\"2\"";
    if (*dash) svg << " stroke-dasharray=\"" << dash << '"';
    svg << "/>\n<text x=\"" << plot_right + 52 << "\" y=\"" << ly << "\" dy=\"4\">" << Escape(s.name) << "</text>\n";
  }
  // Tested apart from the range, since a fixed range says nothing about whether there are values.
  if (!any)
    svg << "<text x=\"" << (LEFT + plot_right) / 2 << "\" y=\"" << (TOP + plot_bottom) / 2
        << "\" text-anchor=\"middle\" font-size=\"15\" fill=\"#666666\">" << Escape(empty_note_) << "</text>\n";
  if (!marked_.empty()) {
    // The row after the last series: with two series, 44 + 10 + 22 * 2 = 98.
    const double ly = TOP + 10 + 22 * static_cast<double>(series_.size());
    svg << "<rect x=\"" << plot_right + 16 << "\" y=\"" << ly - 7
        << "\" width=\"30\" height=\"14\" fill=\"#f1e4d3\"/>\n"
        << "<text x=\"" << plot_right + 52 << "\" y=\"" << ly << "\" dy=\"4\">" << Escape(mark_name_) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}
