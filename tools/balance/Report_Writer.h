#pragma once
// Writes the balance report a designer reads: a Markdown file with a table per progress state (the
// stages as rows; per profile the win rate, blood left, battle time, kills and gold), the endless and
// campaign results, the runs that went wrong, the machine time and the command, and beside it SVG
// charts of the win rate and the battle time against the stage for each profile.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Balance_Results.h"
#include "Run_Plan.h"
#include "Svg_Chart.h"

class Report_Writer {
 public:
  struct Machine {
    double wall_seconds = 0;
    double cpu_seconds = 0;
    int32_t jobs = 0;  // games at once
    int32_t cores = 0;
    size_t processes = 0;
    std::string command;
  };

  Report_Writer(const Run_Plan& plan, const Balance_Results& results, Machine machine);

  // The report at `path` and its charts beside it; false with the reason.
  bool Write(const std::string& path, std::string& error) const;

  std::string Markdown(const std::string& chart_prefix) const;
  // A chart of one figure against the stage, a line per profile, boss stages marked.
  Svg_Chart Stage_Chart(Balance_Run::State state, const std::string& title, const std::string& axis,
                        const std::function<double(const Balance_Results::Cell&)>& value) const;
  Svg_Chart Win_Rate_Chart(Balance_Run::State state) const;
  Svg_Chart Battle_Time_Chart(Balance_Run::State state) const;
  // "1:05", "1:02:03".
  static std::string Clock(double seconds);

 private:
  // The states with a table and charts, in the order of the command line.
  std::vector<Balance_Run::State> States() const;
  std::string Glance() const;
  std::string Players() const;
  std::string State_Table(Balance_Run::State state) const;
  std::string Endless_Table() const;
  std::string Campaign_Table() const;
  std::string Problems() const;
  std::string Machine_Time() const;
  static std::string Chart_Name(const std::string& prefix, const char* what, Balance_Run::State state);
  static bool Is_Boss(int32_t stage);

  const Run_Plan& plan_;
  const Balance_Results& results_;
  Machine machine_;
};
