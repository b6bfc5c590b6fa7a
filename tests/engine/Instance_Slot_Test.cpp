#include <gtest/gtest.h>

#include "engine/scene/Instance_Slot.h"

namespace {
class Slot_Holder : public Instance_Slot<Slot_Holder> {
 public:
  void Claim() { Claim_Instance(); }
  bool Release() { return Release_Instance(); }
};
}  // namespace

// The latest claim holds the slot; only its holder's release clears it, so a copy going away after
// another took over leaves the newer one reachable.
TEST(Instance_Slot, Only_The_Holder_Clears_The_Slot) {
  Slot_Holder first;
  Slot_Holder second;
  EXPECT_EQ(Slot_Holder::Ins(), nullptr);

  first.Claim();
  EXPECT_EQ(Slot_Holder::instance, &first);
  second.Claim();
  EXPECT_EQ(Slot_Holder::Ins(), &second) << "a later claim takes over";

  EXPECT_FALSE(first.Release());
  EXPECT_EQ(Slot_Holder::Ins(), &second) << "a former holder leaves the slot alone";
  EXPECT_TRUE(second.Release());
  EXPECT_EQ(Slot_Holder::Ins(), nullptr);
  EXPECT_FALSE(second.Release()) << "an empty slot has nothing to give back";
}
