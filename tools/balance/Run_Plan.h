#pragma once
// The balance tool's plan: which games to play (each profile, seed, stage and progress state, and
// endless mode with the strong save), in which order, with which save, and how to start each. The
// campaign's state waits for its snapshots: the battles of a stage are planned once the campaign
// player has written the save it had on reaching that stage; without one it did not reach it.

#include <cstdint>
#include <string>
#include <vector>

#include "Balance_Options.h"
#include "Balance_Run.h"
#include "Process_Pool.h"

class Run_Plan {
 public:
  // `work` holds a folder for every run.
  Run_Plan(const Balance_Options& options, std::string work);

  const std::vector<std::string>& profiles() const { return profiles_; }
  const std::vector<int32_t>& stages() const { return stages_; }
  const Balance_Options& options() const { return options_; }
  bool Plays(Balance_Run::State state) const;
  // True when the tool plays the campaign itself (it was asked for and no snapshots were given).
  bool Plays_Campaign() const;

  // What can start at once: the campaigns (the longest runs) and the strong save first, then the
  // battles from the highest stage down, so the long ones do not trail at the end.
  std::vector<Balance_Run> First_Runs() const;
  // What waits for the strong save: its battles and the endless games.
  std::vector<Balance_Run> Strong_Runs() const;
  // The campaign's battles of one profile at each stage it has a snapshot for.
  std::vector<Balance_Run> Campaign_Runs(const std::string& profile) const;
  // The stages the profile's campaign has no snapshot for.
  std::vector<int32_t> Stages_Not_Reached(const std::string& profile) const;

  // Makes the run's folder and puts its save there; false with the reason.
  bool Prepare(const Balance_Run& run, std::string& error) const;
  Process_Pool::Job Job(const Balance_Run& run, size_t tag) const;

  // The save the campaign player had right before the stage's first battle; "" when there is none.
  std::string Snapshot(const std::string& profile, int32_t stage) const;
  std::string Campaign_Summary(const std::string& profile) const;
  const std::string& game() const { return game_; }

 private:
  std::string Snapshot_Dir(const std::string& profile) const;
  std::string Strong_Template() const { return work_ + "/strong_save"; }
  std::vector<Balance_Run> Battles(Balance_Run::State state, const std::vector<std::string>& profiles) const;

  Balance_Options options_;
  std::string work_;
  std::string game_;
  std::string strong_save_;
  std::vector<std::string> profiles_;
  std::vector<int32_t> stages_;
};
