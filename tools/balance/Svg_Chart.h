#pragma once
// A line chart against the story stage, written as SVG text: one line per series with a dot at each
// stage, gaps where a series has no value, shaded bands at the marked stages (the bosses), axes with
// round ticks and a legend. Nothing but text goes in, so any browser or viewer shows it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Svg_Chart {
 public:
  struct Series {
    std::string name;
    std::vector<std::optional<double>> values;  // one for each stage of the chart
  };
  using Format = std::function<std::string(double)>;

  Svg_Chart(std::string title, std::string y_label, std::vector<int32_t> stages);

  // A fixed range of the y axis (the win rate's 0..100 %); without it the axis fits the values.
  void Set_Y_Range(double low, double high, double step);
  void Set_Y_Format(Format format) { format_ = std::move(format); }
  void Mark_Stage(int32_t stage) { marked_.push_back(stage); }
  void Set_Mark_Name(std::string name) { mark_name_ = std::move(name); }
  void Add(Series series) { series_.push_back(std::move(series)); }
  // Said across the plot when no series has a value, so an empty chart explains itself.
  void Set_Empty_Note(std::string note) { empty_note_ = std::move(note); }

  std::string Text() const;
  static std::string Escape(const std::string& text);
  // A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
  static double Round_Step(double span, int32_t parts);

 private:
  double X(int32_t stage) const;
  double Y(double value, double low, double high) const;

  std::string title_;
  std::string y_label_;
  std::vector<int32_t> stages_;
  std::optional<double> low_, high_, step_;
  Format format_;
  std::vector<int32_t> marked_;
  std::string mark_name_ = "marked";
  std::string empty_note_ = "no values";
  std::vector<Series> series_;
};
