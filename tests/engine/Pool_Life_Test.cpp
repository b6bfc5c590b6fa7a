#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Pool_Life.h"

// A callback bound to one life runs while that life lasts, and never after a renewal or after the
// object that held the life is gone.
TEST(Pool_Life_Test, A_Bound_Callback_Runs_Only_In_Its_Own_Life) {
  int32_t runs = 0;
  auto life = std::make_unique<Pool_Life>();
  const std::function<void()> first = life->Bind([&] { ++runs; });
  first();
  EXPECT_EQ(runs, 1);

  const Pool_Life::Stamp stamp = life->Now();
  life->Renew();
  EXPECT_FALSE(life->Is_Now(stamp));
  first();
  EXPECT_EQ(runs, 1) << "a later life drops it";

  const std::function<void()> second = life->Bind([&] { runs += 10; });
  life.reset();
  second();
  EXPECT_EQ(runs, 1) << "an object that is gone calls nothing back";
}
