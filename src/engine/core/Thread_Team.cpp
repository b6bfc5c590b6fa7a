/*
 * Hands one job at a time to sleeping workers under a single mutex. Run publishes the job and
 * raises generation_, each worker wakes in Work and runs its part, and the last to finish wakes
 * Run. Calls to Run must not overlap or nest, since job_ and running_ describe one job.
 */
#include "engine/core/Thread_Team.h"

#include <algorithm>
#include <system_error>

Thread_Team::Thread_Team(int32_t size) {
  // A platform that gives fewer threads (a browser page has only its own) gets a smaller team.
  try {
    for (int32_t part = 1; part < size; ++part) workers_.emplace_back([this, part] { Work(part); });
  } catch (const std::system_error&) {}
}

Thread_Team::~Thread_Team() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void Thread_Team::Run(const std::function<void(int32_t)>& job) {
  if (workers_.empty()) {
    job(0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A pointer is enough: Run waits for running_ to reach 0 before the caller's job can go away.
    job_ = &job;
    running_ = static_cast<int32_t>(workers_.size());
    ++generation_;
  }
  start_.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
  job_ = nullptr;
}

void Thread_Team::Work(int32_t part) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    const std::function<void(int32_t)>* job = job_;
    lock.unlock();
    (*job)(part);
    lock.lock();
    if (--running_ == 0) done_.notify_one();
  }
}

int32_t Thread_Team::Suited_Size(int32_t limit) {
  // hardware_concurrency may return 0 when unknown; the clamp makes that 1.
  const auto hardware = static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(hardware, 1, std::max(limit, 1));
}
