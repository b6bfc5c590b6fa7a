#pragma once
// A fixed team of worker threads that runs one job over several parts at once and waits for all of
// them: the calling thread takes part 0, each worker one more. A team of one runs everything on the
// calling thread. The workers sleep between jobs.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Thread_Team {
 public:
  // `size` threads in all, the caller included (at least 1), or as many as the platform gives.
  explicit Thread_Team(int32_t size);
  ~Thread_Team();
  Thread_Team(const Thread_Team&) = delete;
  Thread_Team& operator=(const Thread_Team&) = delete;

  int32_t size() const { return static_cast<int32_t>(workers_.size()) + 1; }
  // Calls job(0) .. job(size() - 1), each on its own thread, and returns when all have returned.
  void Run(const std::function<void(int32_t part)>& job);

  // The team size that suits this machine: its hardware threads, at most `limit`.
  static int32_t Suited_Size(int32_t limit);

 private:
  void Work(int32_t part);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int32_t)>* job_ = nullptr;
  uint64_t generation_ = 0;  // one per job, so a worker runs each job once
  int32_t running_ = 0;      // workers still in the current job
  bool stopping_ = false;
};
