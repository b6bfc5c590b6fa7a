#pragma once
// Runs programs as child processes, a given number at a time, so a plan of many short games keeps
// every core busy. A job that outlives its time-out is killed and reported as such; what each child
// printed goes to a file of its own. The pool measures the wall time and the children's CPU time.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class Process_Pool {
 public:
  struct Job {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string output_path;        // stdout and stderr
    double timeout_seconds = 0;     // 0: no limit
    size_t tag = 0;                 // handed back with the outcome
  };
  struct Outcome {
    int exit_status = -1;  // -1 when it did not start or did not exit by itself
    int signal = 0;        // the signal that ended it
    bool timed_out = false;
    std::string error;  // why it did not start
    double wall_seconds = 0;
    double cpu_seconds = 0;  // user and system time of the child and what it waited for
  };
  using On_Finish = std::function<void(size_t tag, const Outcome& outcome)>;

  explicit Process_Pool(int32_t jobs);

  void Add(Job job);
  // Runs every job added before and during the call; `on_finish` is called on this thread as each
  // job ends and may add more. Returns when none is left.
  void Run(const On_Finish& on_finish);

  double cpu_seconds() const { return cpu_seconds_; }
  size_t jobs_run() const { return jobs_run_; }
  int32_t most_at_once() const { return most_at_once_; }

 private:
  struct Running {
    pid_t pid = 0;
    Job job;
    std::chrono::steady_clock::time_point started;
    bool timed_out = false;
  };

  // False (with the reason in `outcome`) when the program could not be started.
  bool Start(Job job, Outcome& outcome);
  // Reaps one child that ended, or naps a moment when none has.
  void Reap_One(const On_Finish& on_finish);
  void Kill_Overdue();

  int32_t jobs_;
  std::deque<Job> queue_;
  std::vector<Running> running_;
  double cpu_seconds_ = 0;
  size_t jobs_run_ = 0;
  int32_t most_at_once_ = 0;
};
