#pragma once
// What the balance tool's games came to: each run's summary read back, gathered per progress state,
// profile and stage (win rate, blood left, battle time, kills, gold), endless mode per profile, the
// campaign player's own summary, and every run that did not end as it should, with the reason.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Balance_Run.h"
#include "Process_Pool.h"

class Balance_Results {
 public:
  // One game's outcome; `problem` is why it has none.
  struct Game {
    bool ended = false;
    bool capped = false;  // still playing at the battle cap: not won, lasted the cap
    bool won = false;
    int32_t kills = 0;
    int32_t gold = 0;
    int32_t blood_left = 0;
    int32_t endless_stage = 0;
    double seconds = 0;
    std::string problem;
  };
  // The runs of one stage for one state and profile. A game stopped at the cap counts as not won and
  // as lasting the cap; it has no blood, kills or gold to add.
  struct Cell {
    int32_t runs = 0;
    int32_t ended = 0;
    int32_t capped = 0;
    int32_t wins = 0;
    double blood = 0;  // sums over the games that ended
    double kills = 0;
    double gold = 0;
    double seconds = 0;        // over the games played, ended or capped
    bool not_reached = false;  // the campaign did not get there
    int32_t Played() const { return ended + capped; }
    double Mean(double sum) const { return ended ? sum / ended : 0; }
    double Mean_Seconds() const { return Played() ? seconds / Played() : 0; }
    double Win_Rate() const { return Played() ? static_cast<double>(wins) / Played() : 0; }
  };
  struct Endless {
    int32_t runs = 0;
    int32_t capped = 0;           // still alive at the cap
    std::vector<int32_t> waves;   // the endless stage each ended run reached
    std::vector<double> seconds;  // and how long it lasted
    std::vector<int32_t> kills;
  };
  struct Campaign {
    bool ended = false;  // it wrote a summary
    bool reached = false;
    int32_t highest_won = 0;
    int32_t battles = 0;
    int32_t battles_lost = 0;
    double battle_seconds = 0;
    std::string problem;
  };
  struct Problem {
    std::string run;  // which run, as a designer would name it
    std::string why;
  };

  // Reads the summary a finished game wrote; without one, the last words it printed say why.
  static Game Read(const Balance_Run& run, const Process_Pool::Outcome& outcome, double cap_seconds);
  static std::string Describe(const Balance_Run& run);

  void Add(const Balance_Run& run, const Game& game);
  void Add_Campaign(const Balance_Run& run, const Process_Pool::Outcome& outcome);
  void Not_Reached(Balance_Run::State state, const std::string& profile, int32_t stage);
  void Add_Problem(const std::string& run, const std::string& why);

  const Cell* Find(Balance_Run::State state, const std::string& profile, int32_t stage) const;
  const Endless* Find_Endless(const std::string& profile) const;
  const Campaign* Find_Campaign(const std::string& profile) const;
  const std::vector<Problem>& problems() const { return problems_; }
  int32_t games() const { return games_; }

 private:
  // Why a run without a summary ended: its exit, and the last line it printed.
  static std::string Failure(const Balance_Run& run, const Process_Pool::Outcome& outcome);

  std::map<std::tuple<Balance_Run::State, std::string, int32_t>, Cell> cells_;
  std::map<std::string, Endless> endless_;
  std::map<std::string, Campaign> campaigns_;
  std::vector<Problem> problems_;
  int32_t games_ = 0;
};
