#pragma once
// Frame time as the frame loop sets it: the last frame's duration, the time since start, the frame count.
// Headless runs use a fixed frame time, so every one of these is deterministic there.

#include <cstdint>

class Time {
 public:
  static float delta_time() { return delta_time_; }
  // Seconds since start: wall-clock in a window, the sum of frame times headless.
  static double real_time_since_startup() { return real_time_; }
  static int64_t frame_count() { return frame_count_; }
  static int target_frame_rate() { return target_frame_rate_; }
  static void Set_Target_Frame_Rate(int fps) { target_frame_rate_ = fps; }

  // Only the frame loop (and tests standing in for it) advance time.
  static void Advance(float dt, double real_time) {
    delta_time_ = dt;
    real_time_ = real_time;
    ++frame_count_;
  }
  static void Reset() {
    delta_time_ = 0;
    real_time_ = 0;
    frame_count_ = 0;
  }

 private:
  static inline float delta_time_ = 0;
  static inline double real_time_ = 0;
  static inline int64_t frame_count_ = 0;
  static inline int target_frame_rate_ = 60;
};
