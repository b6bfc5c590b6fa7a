/*
 * Starts queued jobs as child processes and collects them on the calling thread. Run fills the
 * free places, kills children past their time-out, then reaps one ended child or naps, until both
 * the queue and the running list are empty. Callbacks may add jobs meanwhile, because the queue is
 * looked at again on each round.
 */
#include "Process_Pool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }
}  // namespace

// At least one place is needed: with none, Run would never start a job and never end.
Process_Pool::Process_Pool(int32_t jobs) : jobs_(std::max(jobs, 1)) {}

void Process_Pool::Add(Job job) { queue_.push_back(std::move(job)); }

bool Process_Pool::Start(Job job, Outcome& outcome) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, job.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This must follow the opening of 1, so that errors share the same file and write position as
  // normal output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  // These pointers lead into the job's own strings, so the job is moved into the running list only
  // after the spawn.
  for (std::string& a : job.argv) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    outcome.error = "cannot start " + job.argv[0] + ": " + std::strerror(failed);
    return false;
  }
  running_.push_back({pid, std::move(job), std::chrono::steady_clock::now(), false});
  most_at_once_ = std::max(most_at_once_, static_cast<int32_t>(running_.size()));
  return true;
}

// Only sends the signal; Reap_One collects the child later. The flag stops a second kill and tells
// the outcome why the child died.
void Process_Pool::Kill_Overdue() {
  const auto now = std::chrono::steady_clock::now();
  for (Running& r : running_) {
    if (r.timed_out || r.job.timeout_seconds <= 0) continue;
    if (std::chrono::duration<double>(now - r.started).count() > r.job.timeout_seconds) {
      kill(r.pid, SIGKILL);
      r.timed_out = true;
    }
  }
}

void Process_Pool::Reap_One(const On_Finish& on_finish) {
  int status = 0;
  rusage usage{};
  // WNOHANG returns 0 while the children still run, so the time-outs keep being checked.
  const pid_t pid = wait4(-1, &status, WNOHANG, &usage);
  if (pid <= 0) {
    // Short games end every few milliseconds; a short nap keeps the tool itself off the cores.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return;
  }
  const auto it = std::find_if(running_.begin(), running_.end(), [pid](const Running& r) { return r.pid == pid; });
  if (it == running_.end()) return;  // not one of the pool's
  Running done = std::move(*it);
  running_.erase(it);
  Outcome outcome;
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.timed_out = done.timed_out;
  outcome.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - done.started).count();
  outcome.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  cpu_seconds_ += outcome.cpu_seconds;
  ++jobs_run_;
  on_finish(done.job.tag, outcome);
}

void Process_Pool::Run(const On_Finish& on_finish) {
  while (!queue_.empty() || !running_.empty()) {
    while (!queue_.empty() && static_cast<int32_t>(running_.size()) < jobs_) {
      Job job = std::move(queue_.front());
      queue_.pop_front();
      // Start takes the job away, so the tag is copied first for the callback of a failed start.
      const size_t tag = job.tag;
      Outcome outcome;
      if (!Start(std::move(job), outcome)) {
        ++jobs_run_;
        on_finish(tag, outcome);
      }
    }
    if (running_.empty()) continue;
    Kill_Overdue();
    Reap_One(on_finish);
  }
}
