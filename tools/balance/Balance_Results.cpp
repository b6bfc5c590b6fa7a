/*
 * Turns what a finished process left behind into figures and gathers them for the report. Read
 * sorts a game into ended, stopped at the cap or failed, and Add then puts it into the cell of its
 * state, profile and stage, or into its profile's endless record. Campaign runs go straight to
 * Add_Campaign. Runs without a usable result end up in one list of problems, and the Find methods
 * give the report read access.
 */
#include "Balance_Results.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {
// Parsing without exceptions turns broken JSON into a discarded value, which is not an object, so
// a half-written summary fails like a missing one.
bool Read_Json(const std::string& path, nlohmann::json& out) {
  std::ifstream in(path);
  if (!in) return false;
  out = nlohmann::json::parse(in, nullptr, false);
  return out.is_object();
}

// The line of a game's output that tells why it stopped: its last error (the game's own words or a
// logged error) rather than the usage text after it; else its last line.
std::string Telling_Line(const std::string& path) {
  std::ifstream in(path);
  std::string line, last, error;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    last = line;
    // rfind with position 0 tests only the start of the line. A later match replaces an earlier
    // one.
    if (line.rfind("buzzoff:", 0) == 0 || line.rfind("error:", 0) == 0) error = line;
  }
  return error.empty() ? last : error;
}

bool Output_Says(const std::string& path, const std::string& words) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.find(words) != std::string::npos) return true;
  return false;
}

// The fallback's type picks the type read: 0 reads an int32_t, 0.0 a double. A missing member or
// one of the wrong type gives the fallback, so a "won" of 1 instead of true counts as false.
template <class T>
T Field(const nlohmann::json& summary, const char* name, T fallback) {
  const auto it = summary.find(name);
  if (it == summary.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else {
    return it->is_number() ? it->template get<T>() : fallback;
  }
}
}  // namespace

std::string Balance_Results::Describe(const Balance_Run& run) {
  std::ostringstream text;
  switch (run.kind) {
    case Balance_Run::Kind::Battle:
      text << "stage " << run.stage << ", " << Balance_Run::State_Name(run.state) << " save, " << run.profile
           << ", seed " << run.seed;
      break;
    case Balance_Run::Kind::Endless: text << "endless, " << run.profile << ", seed " << run.seed; break;
    case Balance_Run::Kind::Campaign: text << "the campaign of " << run.profile; break;
    case Balance_Run::Kind::Strong_Save: text << "the strong save"; break;
  }
  return text.str();
}

// The time-out is tested before the signal because a child killed for being overdue also carries a
// signal, and the time-out is the reason worth reporting.
std::string Balance_Results::Failure(const Balance_Run& run, const Process_Pool::Outcome& outcome) {
  if (!outcome.error.empty()) return outcome.error;
  std::string why;
  if (outcome.timed_out) {
    std::ostringstream text;
    text << "still playing after " << static_cast<int64_t>(outcome.wall_seconds) << " s of wall time: stopped";
    why = text.str();
  } else if (outcome.signal) {
    why = "killed by signal " + std::to_string(outcome.signal);
  } else {
    why = "exit status " + std::to_string(outcome.exit_status);
  }
  const std::string last = Telling_Line(run.Output_Path());
  return last.empty() ? why : why + ": " + last;
}

Balance_Results::Game Balance_Results::Read(const Balance_Run& run, const Process_Pool::Outcome& outcome,
                                            double cap_seconds) {
  Game game;
  nlohmann::json summary;
  // A game stopped at the cap exits with status 1, like other failures, so its printed words must
  // tell the two apart. This has to come before the general test of the status, which would report
  // it as a problem.
  if (outcome.exit_status == 1 && Output_Says(run.Output_Path(), "the frame budget of")) {
    game.capped = true;
    game.seconds = cap_seconds;
    return game;
  }
  if (outcome.exit_status != 0 || !Read_Json(run.Summary_Path(), summary)) {
    game.problem = Failure(run, outcome);
    return game;
  }
  game.ended = true;
  game.won = Field(summary, "won", false);
  game.kills = Field(summary, "kills", 0);
  game.gold = Field(summary, "gold", 0);
  game.blood_left = Field(summary, "blood_left", 0);
  game.endless_stage = Field(summary, "endless_stage", 0);
  game.seconds = Field(summary, "seconds", 0.0);
  return game;
}

// `runs` counts failed games too, while the means leave them out. With a win of 100 s, a loss of
// 200 s and a game capped at 3600 s, Played() is 3, the win rate 1/3 and the mean time 1300 s, but
// blood, kills and gold are divided by the 2 that ended.
void Balance_Results::Add(const Balance_Run& run, const Game& game) {
  ++games_;
  if (!game.ended && !game.capped) Add_Problem(Describe(run), game.problem);
  if (run.kind == Balance_Run::Kind::Endless) {
    Endless& e = endless_[run.profile];
    ++e.runs;
    e.capped += game.capped ? 1 : 0;
    if (game.ended) {
      // The three lists grow together, so the same index means the same game in each.
      e.waves.push_back(game.endless_stage);
      e.seconds.push_back(game.seconds);
      e.kills.push_back(game.kills);
    }
    return;
  }
  Cell& cell = cells_[{run.state, run.profile, run.stage}];
  ++cell.runs;
  if (game.capped) {
    ++cell.capped;
    cell.seconds += game.seconds;
  }
  if (!game.ended) return;
  ++cell.ended;
  cell.wins += game.won ? 1 : 0;
  cell.blood += game.blood_left;
  cell.seconds += game.seconds;
  cell.kills += game.kills;
  cell.gold += game.gold;
}

void Balance_Results::Add_Campaign(const Balance_Run& run, const Process_Pool::Outcome& outcome) {
  Campaign& c = campaigns_[run.profile];
  nlohmann::json summary;
  // A campaign that lost a stage three times ends with a failing status but still says how far it got.
  if (!Read_Json(run.Summary_Path(), summary)) {
    c.problem = Failure(run, outcome);
    Add_Problem(Describe(run), c.problem);
    return;
  }
  c.ended = true;
  c.reached = Field(summary, "reached", false);
  c.highest_won = Field(summary, "highest_stage_won", 0);
  // A problem told by the summary stays with the campaign and does not join the list of problems,
  // since the run did leave figures.
  if (const auto it = summary.find("problem"); it != summary.end() && it->is_string()) c.problem = *it;
  if (const auto it = summary.find("stages"); it != summary.end() && it->is_array()) {
    for (const auto& battle : *it) {
      if (!battle.is_object()) continue;
      ++c.battles;
      // An entry without a boolean "won" counts as lost.
      c.battles_lost += Field(battle, "won", false) ? 0 : 1;
      c.battle_seconds += Field(battle, "seconds", 0.0);
    }
  }
}

// This creates a cell with no runs, so a cell that is found may still have nothing played.
void Balance_Results::Not_Reached(Balance_Run::State state, const std::string& profile, int32_t stage) {
  cells_[{state, profile, stage}].not_reached = true;
}

void Balance_Results::Add_Problem(const std::string& run, const std::string& why) { problems_.push_back({run, why}); }

// Looks up without inserting, so asking for a stage that was never added leaves the map as it was
// and gives nullptr.
const Balance_Results::Cell* Balance_Results::Find(Balance_Run::State state, const std::string& profile,
                                                   int32_t stage) const {
  const auto it = cells_.find({state, profile, stage});
  return it == cells_.end() ? nullptr : &it->second;
}

const Balance_Results::Endless* Balance_Results::Find_Endless(const std::string& profile) const {
  const auto it = endless_.find(profile);
  return it == endless_.end() ? nullptr : &it->second;
}

const Balance_Results::Campaign* Balance_Results::Find_Campaign(const std::string& profile) const {
  const auto it = campaigns_.find(profile);
  return it == campaigns_.end() ? nullptr : &it->second;
}
