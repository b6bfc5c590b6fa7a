/*
 * Turns the options into lists of runs and gives each run a folder with its save and a command
 * line for the pool. The runs are tied together by files alone: a campaign run writes snapshots
 * that Campaign_Runs looks for later, and the strong save run fills the folder from which the
 * strong battles and endless games copy theirs. Nothing changes after the constructor, so the same
 * question can get a new answer once files appear. Prepare must come before the run of a Job
 * starts, because it empties the folder.
 */
#include "Run_Plan.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "rules/Define.h"
#include "services/config/Game_Settings.h"

namespace fs = std::filesystem;

namespace {
// Programs the tool starts live beside it unless the command line names them.
std::string Beside_Tool(const std::string& given, const char* name) {
  if (!given.empty()) return fs::absolute(given).string();
  std::error_code ec;
  // Linux's link to the running program. If it cannot be read, the bare name is returned without a
  // folder.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(name) : (self.parent_path() / name).string();
}

// Prints without trailing zeros, so 2 gives "2" where std::to_string would give "2.000000".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}
}  // namespace

// The lists in the options win over the defaults. stages_ is the cleaned list to use; the stages
// inside options_ stay as they were given.
Run_Plan::Run_Plan(const Balance_Options& options, std::string work)
    : options_(options),
      work_(std::move(work)),
      game_(Beside_Tool(options.game, "buzzoff")),
      strong_save_(Beside_Tool(options.strong_save, "strong_save")),
      profiles_(options.profiles.empty() ? Game_Settings::Ins().autoplay_profiles() : options.profiles),
      stages_(options.stages) {
  if (stages_.empty())
    for (int32_t s = Define::MIN_STAGE_ID; s <= Define::MAX_STAGE_ID; ++s) stages_.push_back(s);
  // unique drops only equal neighbours, so the sort comes first: 3, 1, 3 becomes 1, 3. Job also
  // relies on back() being the highest stage.
  std::sort(stages_.begin(), stages_.end());
  stages_.erase(std::unique(stages_.begin(), stages_.end()), stages_.end());
  // A seed is part of a run's folder name, so a repeated one would put two runs into one folder.
  std::sort(options_.seeds.begin(), options_.seeds.end());
  options_.seeds.erase(std::unique(options_.seeds.begin(), options_.seeds.end()), options_.seeds.end());
}

bool Run_Plan::Plays(Balance_Run::State state) const {
  return std::find(options_.states.begin(), options_.states.end(), state) != options_.states.end();
}

bool Run_Plan::Plays_Campaign() const { return Plays(Balance_Run::State::Campaign) && options_.snapshots.empty(); }

// Nests stage, profile, seed: 3 stages, 2 profiles and 2 seeds give 12 runs, with all runs of the
// highest stage first.
std::vector<Balance_Run> Run_Plan::Battles(Balance_Run::State state, const std::vector<std::string>& profiles) const {
  std::vector<Balance_Run> runs;
  std::vector<int32_t> stages = stages_;
  // Sorting through reverse iterators puts the highest stage first; stages_ itself stays
  // ascending.
  std::sort(stages.rbegin(), stages.rend());
  for (int32_t stage : stages) {
    for (const std::string& profile : profiles) {
      // Looks at the disk at the moment of the call, so a stage whose snapshot is not written yet
      // gets no run.
      if (state == Balance_Run::State::Campaign && Snapshot(profile, stage).empty()) continue;
      for (uint64_t seed : options_.seeds) {
        Balance_Run run;
        run.kind = Balance_Run::Kind::Battle;
        run.state = state;
        run.profile = profile;
        run.stage = stage;
        run.seed = seed;
        run.dir = work_ + "/" + Balance_Run::State_Name(state) + "/" + profile + "/stage_" + std::to_string(stage) +
                  "/seed_" + std::to_string(seed);
        runs.push_back(run);
      }
    }
  }
  return runs;
}

std::vector<Balance_Run> Run_Plan::First_Runs() const {
  std::vector<Balance_Run> runs;
  if (Plays_Campaign()) {
    for (const std::string& profile : profiles_) {
      Balance_Run run;
      run.kind = Balance_Run::Kind::Campaign;
      run.state = Balance_Run::State::Campaign;
      run.profile = profile;
      // The lowest seed, since the constructor sorted them. The list must not be empty here.
      run.seed = options_.seeds.front();
      run.dir = work_ + "/campaign_play/" + profile;
      runs.push_back(run);
    }
  }
  // Endless games start from the strong save too, so it is made even when no strong battles were
  // asked for.
  if (Plays(Balance_Run::State::Strong_Save) || options_.endless) {
    Balance_Run run;
    run.kind = Balance_Run::Kind::Strong_Save;
    run.state = Balance_Run::State::Strong_Save;
    // Prepare later copies save.db from this same folder for the runs of Strong_Runs.
    run.dir = Strong_Template();
    runs.push_back(run);
  }
  // Snapshots given by the user are there already, so these battles need not wait for a campaign.
  if (Plays(Balance_Run::State::Campaign) && !Plays_Campaign()) {
    for (const std::string& profile : profiles_) {
      const auto campaign = Campaign_Runs(profile);
      runs.insert(runs.end(), campaign.begin(), campaign.end());
    }
  }
  if (Plays(Balance_Run::State::New_Save)) {
    const auto battles = Battles(Balance_Run::State::New_Save, profiles_);
    runs.insert(runs.end(), battles.begin(), battles.end());
  }
  return runs;
}

// Planning does not touch the strong save; only Prepare copies it, so it must be finished by then.
std::vector<Balance_Run> Run_Plan::Strong_Runs() const {
  std::vector<Balance_Run> runs;
  // Endless games are the longest of all: they start first.
  if (options_.endless) {
    for (const std::string& profile : profiles_) {
      for (uint64_t seed : options_.seeds) {
        Balance_Run run;
        run.kind = Balance_Run::Kind::Endless;
        run.state = Balance_Run::State::Strong_Save;
        run.profile = profile;
        run.seed = seed;
        run.dir = work_ + "/endless/" + profile + "/seed_" + std::to_string(seed);
        runs.push_back(run);
      }
    }
  }
  if (Plays(Balance_Run::State::Strong_Save)) {
    const auto battles = Battles(Balance_Run::State::Strong_Save, profiles_);
    runs.insert(runs.end(), battles.begin(), battles.end());
  }
  return runs;
}

std::vector<Balance_Run> Run_Plan::Campaign_Runs(const std::string& profile) const {
  return Battles(Balance_Run::State::Campaign, {profile});
}

// Uses the same test as Battles, so a stage is either planned for the campaign or listed here.
std::vector<int32_t> Run_Plan::Stages_Not_Reached(const std::string& profile) const {
  std::vector<int32_t> missing;
  for (int32_t stage : stages_)
    if (Snapshot(profile, stage).empty()) missing.push_back(stage);
  return missing;
}

std::string Run_Plan::Snapshot_Dir(const std::string& profile) const {
  return options_.snapshots.empty() ? work_ + "/campaign_play/" + profile + "/snapshots"
                                    : options_.snapshots + "/" + profile;
}

std::string Run_Plan::Snapshot(const std::string& profile, int32_t stage) const {
  const std::string path = Snapshot_Dir(profile) + "/stage_" + std::to_string(stage) + ".db";
  std::error_code ec;
  // With the error code a path that cannot be read counts as no snapshot instead of throwing.
  return fs::is_regular_file(path, ec) ? path : std::string();
}

std::string Run_Plan::Campaign_Summary(const std::string& profile) const {
  return work_ + "/campaign_play/" + profile + "/summary.json";
}

bool Run_Plan::Prepare(const Balance_Run& run, std::string& error) const {
  std::error_code ec;
  // A campaign's own snapshots lie inside its folder and go too; left in place, old ones would
  // make a stage look reached in this run.
  fs::remove_all(run.dir, ec);
  fs::create_directories(run.dir, ec);
  if (ec) {
    error = "cannot make the folder " + run.dir + ": " + ec.message();
    return false;
  }
  // Stays empty for battles with a new save, for campaigns and for the strong save run: they start
  // in a folder without a save.
  std::string save;
  if (run.kind == Balance_Run::Kind::Battle && run.state == Balance_Run::State::Campaign)
    save = Snapshot(run.profile, run.stage);
  if ((run.kind == Balance_Run::Kind::Battle && run.state == Balance_Run::State::Strong_Save) ||
      run.kind == Balance_Run::Kind::Endless)
    save = Strong_Template() + "/save.db";
  if (run.kind == Balance_Run::Kind::Campaign) fs::create_directories(Snapshot_Dir(run.profile), ec);
  // Each run gets its own copy, so games running side by side do not share one save file.
  if (!save.empty()) fs::copy_file(save, run.dir + "/save.db", ec);
  if (ec) {
    error = "cannot put the save " + save + " into " + run.dir + ": " + ec.message();
    return false;
  }
  return true;
}

Process_Pool::Job Run_Plan::Job(const Balance_Run& run, size_t tag) const {
  Process_Pool::Job job;
  job.tag = tag;
  job.output_path = run.Output_Path();
  job.timeout_seconds = options_.timeout;
  if (run.kind == Balance_Run::Kind::Strong_Save) {
    job.argv = {strong_save_, "--data-dir", run.dir};
    return job;
  }
  job.argv = {game_,        "--headless", "--seed",    std::to_string(run.seed),
              "--data-dir", run.dir,      "--summary", run.Summary_Path(),
              "--profile",  run.profile};
  // Headless games step a fixed 1/60 s a frame: the cap in frames is the same on every machine.
  const std::string cap_frames = std::to_string(std::llround(options_.battle_cap * 60 * 60));
  // battle_cap is in minutes: 2.5 gives 2.5 * 60 * 60 = 9000 frames.
  switch (run.kind) {
    case Balance_Run::Kind::Battle:
      job.argv.insert(job.argv.end(), {"--autoplay", "--stage", std::to_string(run.stage), "--frames", cap_frames});
      break;
    case Balance_Run::Kind::Endless:
      job.argv.insert(job.argv.end(), {"--autoplay", "--endless", "--frames", cap_frames});
      break;
    // Gets no frame cap; hours per stage and the timeout limit it. The timeout grows with the
    // highest stage, not the number of stages: for stages 5 and 20 and a timeout of 600 it is
    // 12000.
    case Balance_Run::Kind::Campaign:
      job.argv.insert(job.argv.end(),
                      {"--autoplay-campaign", "--until-stage", std::to_string(stages_.back()), "--hours-per-stage",
                       Number(options_.hours_per_stage), "--snapshot-dir", Snapshot_Dir(run.profile)});
      // The campaign plays every stage up to the last: each may take a battle's time a few times over.
      job.timeout_seconds = options_.timeout * stages_.back();
      break;
    // Returned above; listed so that the switch names this kind too.
    case Balance_Run::Kind::Strong_Save: break;
  }
  return job;
}
