/*
 * Builds the balance report as Markdown with SVG charts beside it, out of the run plan, the
 * gathered results and the machine's figures. Write makes the folder, then the charts, then the
 * text from Markdown, which joins the sections that the other methods return as strings. Tables
 * and charts walk the plan's profiles and stages and look up each cell, so the plan sets the order
 * and a missing result still gets its place.
 */
#include "Report_Writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>

#include "rules/Sys_Data.h"
#include "services/config/Game_Settings.h"

namespace fs = std::filesystem;

namespace {
// Rounds to the given digits: 12.34 with 1 digit gives "12.3". Text beyond the buffer is cut, not
// overrun.
std::string Fixed(double value, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// Takes a share from 0 to 1: 2 wins of 3 give "67 %".
std::string Percent(double rate) { return Fixed(rate * 100, 0) + " %"; }

// The stream is closed before it is tested, so a failure while flushing the last bytes is noticed
// as well as one on opening.
bool Write_File(const fs::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}
}  // namespace

Report_Writer::Report_Writer(const Run_Plan& plan, const Balance_Results& results, Machine machine)
    : plan_(plan), results_(results), machine_(std::move(machine)) {}

// Rounds to whole seconds once, before splitting, so that 59.6 becomes "1:00" and not "0:60". 3725
// gives "1:02:05", and negative times count as 0.
std::string Report_Writer::Clock(double seconds) {
  const int64_t total = std::llround(std::max(seconds, 0.0));
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
  return text;
}

// The stage table is keyed by the number as text. A stage that is not in it, or whose Boss is
// empty or "NoUse", is no boss stage.
bool Report_Writer::Is_Boss(int32_t stage) {
  const Rule::Stage_Data* data = Sys_Data::Ins().Stage.find(std::to_string(stage));
  return data && !data->Boss.empty() && data->Boss != "NoUse";
}

// Drops repeats but keeps the order asked for; "--states new,new" would otherwise give the same
// section twice and write its charts twice.
std::vector<Balance_Run::State> Report_Writer::States() const {
  std::vector<Balance_Run::State> states;
  for (Balance_Run::State s : plan_.options().states)
    if (std::find(states.begin(), states.end(), s) == states.end()) states.push_back(s);
  return states;
}

// Used both for the files written and for the links to them, so the two agree: "balance",
// "win_rate" and the new save give "balance_win_rate_new.svg".
std::string Report_Writer::Chart_Name(const std::string& prefix, const char* what, Balance_Run::State state) {
  return prefix + "_" + what + "_" + Balance_Run::State_Name(state) + ".svg";
}

// `value` turns a cell into the height to draw and is called only for cells with a game played, so
// it need not handle empty ones.
Svg_Chart Report_Writer::Stage_Chart(Balance_Run::State state, const std::string& title, const std::string& axis,
                                     const std::function<double(const Balance_Results::Cell&)>& value) const {
  Svg_Chart chart(title + " — " + Balance_Run::State_Name(state) + " save", axis, plan_.stages());
  chart.Set_Mark_Name("boss stage");
  chart.Set_Empty_Note("No stage played from this state");
  for (int32_t stage : plan_.stages())
    if (Is_Boss(stage)) chart.Mark_Stage(stage);
  for (const std::string& profile : plan_.profiles()) {
    Svg_Chart::Series series{profile, {}};
    for (int32_t stage : plan_.stages()) {
      const auto* cell = results_.Find(state, profile, stage);
      // One entry is pushed for every stage of the plan, so that values and stages stay in step. A
      // stage without games gets no value, as a 0 would read as a stage that was lost each time.
      series.values.push_back(cell && cell->Played() ? std::optional<double>(value(*cell)) : std::nullopt);
    }
    chart.Add(series);
  }
  return chart;
}

Svg_Chart Report_Writer::Win_Rate_Chart(Balance_Run::State state) const {
  Svg_Chart chart =
      Stage_Chart(state, "Win rate", "Win rate", [](const Balance_Results::Cell& c) { return c.Win_Rate() * 100; });
  // A fixed range gives the charts of all states the same scale, so they can be compared by eye.
  chart.Set_Y_Range(0, 100, 20);
  chart.Set_Y_Format([](double v) { return Fixed(v, 0) + " %"; });
  return chart;
}

// Games stopped at the cap are part of this mean with the cap as their time, so a point may lie
// below the true length of the fights.
Svg_Chart Report_Writer::Battle_Time_Chart(Balance_Run::State state) const {
  return Stage_Chart(state, "Battle time", "Mean battle time (minutes)",
                     [](const Balance_Results::Cell& c) { return c.Mean_Seconds() / 60; });
}

// Makes one row for each state and profile, over the stages that had at least one game played.
std::string Report_Writer::Glance() const {
  std::ostringstream md;
  md << "| State | Profile | Mean win rate | Stages always won | Stages never won | First stage lost "
        "| Lowest win rate | Longest mean battle | Games stopped at the cap | Not reached |\n"
     << "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|\n";
  for (Balance_Run::State state : States()) {
    for (const std::string& profile : plan_.profiles()) {
      // The starting values lie outside what a cell can give: a rate is at most 1 and a time at
      // least 0, so the first stage played replaces both. The comparisons are strict, so the
      // earlier stage stays on a tie.
      double rate_sum = 0, longest = -1, lowest = 2;
      int32_t played = 0, always = 0, never = 0, not_reached = 0, capped = 0;
      int32_t first_lost = 0, lowest_stage = 0, longest_stage = 0;
      for (int32_t stage : plan_.stages()) {
        const auto* cell = results_.Find(state, profile, stage);
        // Counted before the skip below, because a stage the campaign did not reach usually has no
        // games played.
        if (cell && cell->not_reached) ++not_reached;
        if (!cell || !cell->Played()) continue;
        ++played;
        capped += cell->capped;
        const double rate = cell->Win_Rate();
        // Stages weigh the same however many of their games ended: rates of 1 and 0.5 give 75 %.
        rate_sum += rate;
        always += cell->wins == cell->Played() ? 1 : 0;
        never += cell->wins == 0 ? 1 : 0;
        // 0 stands for none yet. A stage counts as soon as one game was not won, be it lost or
        // capped, and "first" follows the plan's order of stages.
        if (!first_lost && cell->wins < cell->Played()) first_lost = stage;
        if (rate < lowest) lowest = rate, lowest_stage = stage;
        if (cell->Mean_Seconds() > longest) longest = cell->Mean_Seconds(), longest_stage = stage;
      }
      md << "| " << Balance_Run::State_Name(state) << " | " << profile << " | ";
      // Without this the mean would divide by zero. The row must still fill the eight columns
      // after the profile.
      if (!played) {
        md << "— | — | — | — | — | — | — | " << not_reached << " |\n";
        continue;
      }
      md << Percent(rate_sum / played) << " | " << always << " of " << played << " | " << never << " | "
         << (first_lost ? std::to_string(first_lost) : std::string("none")) << " | " << Percent(lowest) << " (stage "
         << lowest_stage << ") | " << Clock(longest) << " (stage " << longest_stage << ") | " << capped << " | "
         << not_reached << " |\n";
    }
  }
  return md.str();
}

// Profiles are chosen on the shared settings object, and the choice is not put back afterwards.
// The figures are read after a choice succeeds, so they belong to the profile of that row.
std::string Report_Writer::Players() const {
  std::ostringstream md;
  md << "| Profile | Reaction time | Taps per second | Aim error (canvas units) |\n|---|--:|--:|--:|\n";
  Game_Settings& settings = Game_Settings::Ins();
  for (const std::string& profile : plan_.profiles()) {
    std::string error;
    md << "| " << profile << " | ";
    if (!settings.Choose_Autoplay_Profile(profile, error)) {
      md << "not in the settings | | |\n";
      continue;
    }
    const Game_Settings::Autoplay& a = settings.autoplay();
    md << Fixed(a.reaction_time, 2) << " s | " << Fixed(a.taps_per_second, 1) << " | " << Fixed(a.aim_error, 0)
       << " |\n";
  }
  return md.str();
}

// Each profile takes five columns under the stage. Whichever branch a cell goes through must write
// five, or the profiles to its right shift.
std::string Report_Writer::State_Table(Balance_Run::State state) const {
  std::ostringstream md;
  md << "| Stage |";
  for (const std::string& profile : plan_.profiles())
    md << " **" << profile << "** win | blood | time | kills | gold |";
  md << "\n|--:|";
  for (size_t i = 0; i < plan_.profiles().size(); ++i) md << "--:|--:|--:|--:|--:|";
  md << '\n';
  for (int32_t stage : plan_.stages()) {
    md << "| " << stage << (Is_Boss(stage) ? " boss" : "") << " |";
    for (const std::string& profile : plan_.profiles()) {
      const auto* cell = results_.Find(state, profile, stage);
      // Tested first, since a stage that was not reached has no games played and would otherwise
      // be shown as one that did not end.
      if (cell && cell->not_reached) {
        md << " not reached | | | | |";
      } else if (!cell || !cell->Played()) {
        md << " did not end | | | | |";
      } else {
        // Marks on the win rate: † some games did not end and are not in it; ‡ some were stopped at the cap.
        md << ' ' << Percent(cell->Win_Rate()) << (cell->Played() < cell->runs ? " †" : "")
           << (cell->capped ? " ‡" : "") << " | ";
        // With only capped games there is nothing to average; a dash avoids the 0.0 that Mean
        // returns, which would look like a measured figure.
        md << (cell->ended ? Fixed(cell->Mean(cell->blood), 1) : std::string("—")) << " | ";
        // A capped game would have gone on, so the mean is only a lower bound.
        md << (cell->capped ? "≥ " : "") << Clock(cell->Mean_Seconds()) << " | ";
        if (cell->ended) md << Fixed(cell->Mean(cell->kills), 0) << " | " << Fixed(cell->Mean(cell->gold), 0) << " |";
        else md << "— | — |";
      }
    }
    md << '\n';
  }
  return md.str();
}

// The means cover the games that ended. Capped ones still show in the number of games and by their
// mark.
std::string Report_Writer::Endless_Table() const {
  std::ostringstream md;
  md << "| Profile | Games | Waves reached (mean) | Fewest – most | Mean game time | Time per wave | Mean kills |\n"
     << "|---|--:|--:|--:|--:|--:|--:|\n";
  for (const std::string& profile : plan_.profiles()) {
    const auto* e = results_.Find_Endless(profile);
    md << "| " << profile << " | ";
    // Leaves early when no game ended, so the divisions and the minimum and maximum below have at
    // least one entry.
    if (!e || e->waves.empty()) {
      md << (e ? e->runs : 0) << " | " << (e && e->capped ? "all alive at the cap" : "none ended") << " | | | | |\n";
      continue;
    }
    const double n = static_cast<double>(e->waves.size());
    const double waves = std::accumulate(e->waves.begin(), e->waves.end(), 0.0) / n;
    const double seconds = std::accumulate(e->seconds.begin(), e->seconds.end(), 0.0) / n;
    const double kills = std::accumulate(e->kills.begin(), e->kills.end(), 0.0) / n;
    const auto [fewest, most] = std::minmax_element(e->waves.begin(), e->waves.end());
    // True when some run neither ended nor was capped: of 3 runs with 1 ended and 1 capped, 2 < 3
    // shows one failed.
    const bool left_out = static_cast<int32_t>(e->waves.size()) + e->capped < e->runs;
    // Time per wave is mean time over mean waves, so longer games weigh more: 10 waves in 600 s
    // and 30 in 1200 s give 900 / 20 = 45 s, not the 50 s of averaging 60 and 40.
    md << e->runs << (left_out ? " †" : "") << (e->capped ? " ‡" : "") << " | " << Fixed(waves, 1) << " | " << *fewest
       << " – " << *most << " | " << Clock(seconds) << " | " << (waves > 0 ? Clock(seconds / waves) : std::string("—"))
       << " | " << Fixed(kills, 0) << " |\n";
  }
  return md.str();
}

std::string Report_Writer::Campaign_Table() const {
  std::ostringstream md;
  // With saves made beforehand there are no campaign figures to show, so a sentence on where they
  // came from replaces the table.
  if (!plan_.Plays_Campaign()) {
    md << "The saves of this state were made before, by the campaign player, and taken from `"
       << plan_.options().snapshots << "`.\n";
    return md.str();
  }
  const double hours = plan_.options().hours_per_stage;
  // Whole hours are printed without a decimal, 8 as "8" and 7.5 as "7.5".
  md << "The campaign player plays the story from the title through the menus, spending its gold, with a network "
        "clock that advances "
     << Fixed(hours, hours == std::floor(hours) ? 0 : 1)
     << " hours each stage. Before the first battle of each stage it keeps its save, which the table of the "
        "campaign state starts from.\n\n"
     << "| Profile | Highest stage won | Reached the last stage | Battles | Battles lost | Battle time | "
        "Network time given |\n|---|--:|---|--:|--:|--:|--:|\n";
  for (const std::string& profile : plan_.profiles()) {
    const auto* c = results_.Find_Campaign(profile);
    md << "| " << profile << " | ";
    if (!c || !c->ended) {
      md << "did not play | no | | | | |\n";
      continue;
    }
    // Network time is worked out from the highest stage won, not measured: 8 hours for each of 45
    // stages are 360 hours, or 15.0 days.
    md << c->highest_won << " | " << (c->reached ? "yes" : "no") << " | " << c->battles << " | " << c->battles_lost
       << " | " << Fixed(c->battle_seconds / 3600, 1) << " h | " << Fixed(hours * c->highest_won / 24, 1)
       << " days |\n";
  }
  // A second pass, because a list item between the rows would break the table. The newline before
  // the first item leaves the blank line that ends it.
  for (const std::string& profile : plan_.profiles()) {
    const auto* c = results_.Find_Campaign(profile);
    // One that wrote no summary is among the runs that did not end.
    if (c && c->ended && !c->problem.empty()) md << "\n- " << profile << ": " << c->problem;
  }
  md << '\n';
  return md.str();
}

// Lists the problems in the order they were added, each with the reason recorded for it.
std::string Report_Writer::Problems() const {
  std::ostringstream md;
  if (results_.problems().empty()) {
    md << "Every run ended as it should.\n";
    return md.str();
  }
  md << "These runs wrote no summary and are left out of the figures (a † beside a figure marks them):\n\n";
  for (const auto& p : results_.problems()) md << "- " << p.run << ": " << p.why << '\n';
  return md.str();
}

// CPU time is summed over the child processes, so it can exceed the wall time when several run at
// once. The command is indented by four spaces after a blank line, which Markdown shows as code.
std::string Report_Writer::Machine_Time() const {
  std::ostringstream md;
  md << "| | |\n|---|--:|\n"
     << "| Wall time | " << Clock(machine_.wall_seconds) << " (" << Fixed(machine_.wall_seconds, 0) << " s) |\n"
     << "| CPU time of the games | " << Clock(machine_.cpu_seconds) << " (" << Fixed(machine_.cpu_seconds, 0)
     << " s) |\n"
     << "| Games at once | " << machine_.jobs << " |\n"
     << "| Cores of the machine | " << machine_.cores << " |\n"
     << "| Processes run | " << machine_.processes << " |\n\n"
     << "Made with:\n\n    " << machine_.command << "\n";
  return md.str();
}

// Returns the whole text and writes no file. The links use only the file name part of
// `chart_prefix`, so the report and its charts can be moved together.
std::string Report_Writer::Markdown(const std::string& chart_prefix) const {
  const Balance_Options& o = plan_.options();
  std::ostringstream md;
  md << "# Balance report\n\n"
     << "The game's built-in player plays every story stage with each profile, from each progress state, "
     << o.seeds.size() << (o.seeds.size() == 1 ? " seed" : " seeds")
     << " a stage, headless. A win rate is the share of those games won; blood left, battle time (minutes:seconds), "
        "kills and gold (earned in the battle) are means over the games. A game still playing after "
     << Fixed(o.battle_cap, 0)
     << " minutes of battle is stopped: it counts as not won and as lasting that long (‡ beside its win rate, ≥ "
        "before its time; it has no blood, kills or gold). † marks a figure that leaves out games that did not end, "
        "listed near the end. This file is written by the balance tool from the rule tables; the command that made it "
        "is at the end.\n\n"
     << "## At a glance\n\n"
     << Glance() << "\n## The players\n\n"
     << Players() << '\n';
  const auto states = States();
  if (!states.empty()) {
    md << "## Charts\n\n";
    for (Balance_Run::State state : states) {
      md << "![Win rate against the stage, " << Balance_Run::State_Name(state) << " save]("
         << Chart_Name(fs::path(chart_prefix).filename().string(), "win_rate", state) << ")\n\n";
      md << "![Battle time against the stage, " << Balance_Run::State_Name(state) << " save]("
         << Chart_Name(fs::path(chart_prefix).filename().string(), "battle_time", state) << ")\n\n";
    }
  }
  // A section for each state follows the charts. The campaign's also tells how its player fared,
  // because its battles start from that player's saves.
  for (Balance_Run::State state : states) {
    md << "## " << Balance_Run::State_Title(state) << "\n\n" << State_Table(state) << '\n';
    if (state == Balance_Run::State::Campaign) md << "### The campaign player\n\n" << Campaign_Table() << '\n';
  }
  if (o.endless)
    md << "## Endless mode (strong save)\n\nHow many waves each profile survives with the strong save, and how long "
          "a wave lasts. ‡: some games were still alive at the cap; their waves are left out.\n\n"
       << Endless_Table() << '\n';
  md << "## Runs that did not end\n\n" << Problems() << "\n## Machine time\n\n" << Machine_Time();
  return md.str();
}

// Writes the charts before the report, so a report written by this call has its charts in place.
// It stops at the first failure and leaves the files already written.
bool Report_Writer::Write(const std::string& path, std::string& error) const {
  // A bare name such as "balance.md" has no folder part; made absolute, it has a parent to create
  // and to put the charts in.
  const fs::path out = fs::absolute(path);
  std::error_code ec;
  // The error code is not looked at here: if the folder is missing afterwards, writing the first
  // file fails and names the path.
  fs::create_directories(out.parent_path(), ec);
  // The report's name without its extension starts the chart names, so reports with different
  // names in one folder keep separate charts.
  const std::string prefix = (out.parent_path() / out.stem()).string();
  for (Balance_Run::State state : States()) {
    if (!Write_File(Chart_Name(prefix, "win_rate", state), Win_Rate_Chart(state).Text(), error)) return false;
    if (!Write_File(Chart_Name(prefix, "battle_time", state), Battle_Time_Chart(state).Text(), error)) return false;
  }
  return Write_File(out, Markdown(prefix), error);
}
