// The balance tool: plays every story stage with the game's built-in player for each profile, seed
// and progress state (a new save, the campaign player's progress on reaching the stage, the strong
// save), and endless mode with the strong save, on every core; then writes the report a designer
// reads, with its charts.
//   balance --out docs/balance.md [options]   (balance --help lists them)

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Balance_Options.h"
#include "Balance_Results.h"
#include "Process_Pool.h"
#include "Report_Writer.h"
#include "Run_Plan.h"
#include "services/config/Game_Settings.h"

namespace fs = std::filesystem;

namespace {
std::string Quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t'\"\\$") == std::string::npos) return arg;
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Make_Work_Dir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/balance_XXXXXX";
  return mkdtemp(templ.data()) ? templ : std::string();
}
}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::printf("%s", Balance_Options::Usage().c_str());
      return 0;
    }
  }
  Balance_Options options;
  std::string error;
  if (!Balance_Options::Parse(args, options, error)) {
    std::fprintf(stderr, "balance: %s\n%s", error.c_str(), Balance_Options::Usage().c_str());
    return 2;
  }
  // A profile the settings lack would fail every one of its games: say so before the first.
  for (const std::string& profile : options.profiles) {
    if (!Game_Settings::Ins().Choose_Autoplay_Profile(profile, error)) {
      std::fprintf(stderr, "balance: %s\n", error.c_str());
      return 2;
    }
  }
  // A battle needs no network time: the games ask a port on this machine that refuses at once, so a
  // report needs no network, waits on none and plays the same on every machine.
  setenv("BUZZOFF_TIME_SERVERS", "127.0.0.1:9", 0);
  const bool temporary = options.work.empty();
  const std::string work = temporary ? Make_Work_Dir() : fs::absolute(options.work).string();
  std::error_code ec;
  if (work.empty() || (fs::create_directories(work, ec), ec)) {
    std::fprintf(stderr, "balance: cannot make a folder for the runs: %s\n", ec.message().c_str());
    return 1;
  }

  const Run_Plan plan(options, work);
  if (access(plan.game().c_str(), X_OK) != 0) {
    std::fprintf(stderr, "balance: no game binary at %s (--game names one)\n", plan.game().c_str());
    if (temporary) fs::remove_all(work, ec);
    return 1;
  }
  const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const int32_t jobs = options.jobs ? options.jobs : cores;
  Process_Pool pool(jobs);
  Balance_Results results;
  std::vector<Balance_Run> runs;
  auto queue = [&](const std::vector<Balance_Run>& more) {
    for (const Balance_Run& run : more) {
      std::string why;
      if (!plan.Prepare(run, why)) {
        Balance_Results::Game game;
        game.problem = why;
        results.Add(run, game);
        continue;
      }
      runs.push_back(run);
      pool.Add(plan.Job(run, runs.size() - 1));
    }
  };
  auto campaign_done = [&](const std::string& profile) {
    queue(plan.Campaign_Runs(profile));
    for (int32_t stage : plan.Stages_Not_Reached(profile))
      results.Not_Reached(Balance_Run::State::Campaign, profile, stage);
  };
  queue(plan.First_Runs());
  if (plan.Plays(Balance_Run::State::Campaign) && !plan.Plays_Campaign())
    for (const std::string& profile : plan.profiles())
      for (int32_t stage : plan.Stages_Not_Reached(profile))
        results.Not_Reached(Balance_Run::State::Campaign, profile, stage);

  bool games_failed = false;
  size_t finished = 0;
  pool.Run([&](size_t tag, const Process_Pool::Outcome& outcome) {
    const Balance_Run run = runs[tag];
    switch (run.kind) {
      case Balance_Run::Kind::Strong_Save:
        if (outcome.exit_status == 0) {
          queue(plan.Strong_Runs());
        } else {
          results.Add_Problem(Balance_Results::Describe(run), Balance_Results::Read(run, outcome, 0).problem);
          games_failed = true;
        }
        break;
      case Balance_Run::Kind::Campaign:
        results.Add_Campaign(run, outcome);
        campaign_done(run.profile);
        break;
      case Balance_Run::Kind::Battle:
      case Balance_Run::Kind::Endless: {
        const Balance_Results::Game game = Balance_Results::Read(run, outcome, options.battle_cap * 60);
        games_failed = games_failed || (!game.ended && !game.capped);
        results.Add(run, game);
        break;
      }
    }
    if (++finished % 100 == 0) std::fprintf(stderr, "balance: %zu of %zu runs done\n", finished, runs.size());
  });

  Report_Writer::Machine machine;
  machine.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  machine.cpu_seconds = pool.cpu_seconds();
  machine.jobs = jobs;
  machine.cores = cores;
  machine.processes = pool.jobs_run();
  machine.command = Quoted(argv[0]);
  for (const std::string& a : args) machine.command.append(1, ' ').append(Quoted(a));
  const Report_Writer writer(plan, results, machine);
  if (!writer.Write(options.out, error)) {
    std::fprintf(stderr, "balance: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "balance: games played: %d, in %.0f s (%.0f s of CPU, %d at once); report in %s\n",
               results.games(), machine.wall_seconds, machine.cpu_seconds, jobs, options.out.c_str());
  if (!results.problems().empty()) {
    std::fprintf(stderr, "balance: runs that did not end as they should: %zu; their folders are kept in %s\n",
                 results.problems().size(), work.c_str());
  } else if (temporary) {
    fs::remove_all(work, ec);
  }
  return games_failed ? 1 : 0;
}
