/*
 * Checks that a team gives each part of a job to a different thread exactly once, with part 0 on
 * the calling thread, for teams of one, two and five, and that Suited_Size(8) stays between 1 and
 * 8.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Thread_Team.h"

namespace {

TEST(Thread_Team_Test, Each_Job_Runs_Every_Part_Once_On_Its_Own_Thread_And_Run_Waits_For_All) {
  for (int32_t size : {1, 2, 5}) {
    Thread_Team team(size);
    ASSERT_EQ(team.size(), size);
    for (int32_t job = 0; job < 50; ++job) {
      std::vector<std::atomic<int32_t>> calls(static_cast<size_t>(size));
      std::vector<std::thread::id> threads(static_cast<size_t>(size));
      // The parts write to locals captured by reference, read without a lock below, so Run must
      // not return early.
      team.Run([&](int32_t part) {
        ++calls[static_cast<size_t>(part)];
        threads[static_cast<size_t>(part)] = std::this_thread::get_id();
      });
      for (int32_t part = 0; part < size; ++part) EXPECT_EQ(calls[static_cast<size_t>(part)], 1) << size;
      EXPECT_EQ(threads[0], std::this_thread::get_id());  // the caller takes part 0
      for (int32_t a = 0; a < size; ++a)
        for (int32_t b = a + 1; b < size; ++b)
          EXPECT_NE(threads[static_cast<size_t>(a)], threads[static_cast<size_t>(b)]);
    }
  }
  EXPECT_GE(Thread_Team::Suited_Size(8), 1);
  EXPECT_LE(Thread_Team::Suited_Size(8), 8);
}

}  // namespace
