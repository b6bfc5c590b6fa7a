/*
 * Drives the shared timer service by hand through Advance, so no test waits for real time.
 * Callbacks mostly append a name to the fixture's list, and the tests compare that list and the
 * pending count after chosen steps. They cover the order of calls, cancelling by id, by tree and
 * altogether, changes made from inside a running callback, and calls that end with their owner
 * node.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timer_Service.h"
#include "engine/scene/Node.h"

namespace {
constexpr float frame = 1.0f / 60.0f;

class Timer_Service_Test : public testing::Test {
 protected:
  // The service is one instance shared by all tests, so calls left by another test would spoil the
  // counts and order here.
  void SetUp() override { Timer_Service::Ins().Cancel_All(); }
  void TearDown() override { Timer_Service::Ins().Cancel_All(); }
  // The callback keeps a pointer to the fixture, so it must not run after the fixture is gone;
  // TearDown cancels what is still pending.
  std::function<void()> Log_As(const std::string& name) {
    return [this, name] { fired.push_back(name); };
  }
  std::vector<std::string> fired;
};
}  // namespace

TEST_F(Timer_Service_Test, Calls_Come_In_Due_Order_Then_Creation_Order) {
  Timer_Service& timers = Timer_Service::Ins();
  timers.Call_After(0.3f, Log_As("a"));
  timers.Call_After(0.1f, Log_As("b"));
  timers.Call_After(0.3f, Log_As("c"));
  timers.Call_After(0.2f, Log_As("d"));
  timers.Call_After(0.0f, Log_As("e"));
  EXPECT_EQ(timers.pending_count(), 5u);
  timers.Advance(0.15f);
  EXPECT_EQ(fired, (std::vector<std::string>{"e", "b"}));
  timers.Advance(1.0f);  // one long frame passes several due times
  EXPECT_EQ(fired, (std::vector<std::string>{"e", "b", "d", "a", "c"}));
  EXPECT_EQ(timers.pending_count(), 0u);
}

TEST_F(Timer_Service_Test, Two_Seconds_At_Sixty_Frames_Fire_On_The_Hundred_Twentieth_Frame) {
  int at_frame = 0;
  int frames = 0;
  // The counter goes up before Advance, so the first pass is frame 1. Adding 1/60 as a float 120
  // times need not give exactly 2, yet the call may come neither a frame early nor a frame late.
  Timer_Service::Ins().Call_After(2.0f, [&] { at_frame = frames; });
  while (frames < 200) {
    ++frames;
    Timer_Service::Ins().Advance(frame);
  }
  EXPECT_EQ(at_frame, 120);
}

TEST_F(Timer_Service_Test, Cancel_Stops_One_Call_And_Reports_Whether_It_Was_Pending) {
  Timer_Service& timers = Timer_Service::Ins();
  const Timer_Service::Id first = timers.Call_After(0.5f, Log_As("first"));
  const Timer_Service::Id second = timers.Call_After(0.5f, Log_As("second"));
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(timers.Cancel(first));
  EXPECT_FALSE(timers.Cancel(first));
  timers.Advance(1.0f);
  EXPECT_EQ(fired, std::vector<std::string>{"second"});
  EXPECT_FALSE(timers.Cancel(second));  // already ran
  EXPECT_FALSE(timers.Cancel(0));
}

TEST_F(Timer_Service_Test, Callbacks_May_Cancel_And_Schedule_Safely) {
  Timer_Service& timers = Timer_Service::Ins();
  // Captured by reference because the id is known only after the cancelling callback has been
  // made.
  Timer_Service::Id victim = 0;
  timers.Call_After(0.1f, [&] {
    fired.push_back("canceller");
    EXPECT_TRUE(timers.Cancel(victim));
    // Due at once, but not in the pass that made it.
    timers.Call_After(0.0f, Log_As("follow-up"));
  });
  victim = timers.Call_After(0.2f, Log_As("victim"));
  timers.Call_After(0.2f, Log_As("survivor"));
  // Both 0.1 and 0.2 fall due in this single pass, so a cancel must also reach calls that are
  // already due but have not run.
  timers.Advance(0.5f);
  EXPECT_EQ(fired, (std::vector<std::string>{"canceller", "survivor"}));
  timers.Advance(0.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"canceller", "survivor", "follow-up"}));
}

TEST_F(Timer_Service_Test, Cancel_All_From_A_Callback_Stops_Everything_Else) {
  // The end-of-battle banner: after 2 s it opens the results and cancels every other pending call.
  Timer_Service& timers = Timer_Service::Ins();
  timers.Call_After(1.0f, Log_As("earlier"));
  timers.Call_After(2.0f, [&] {
    fired.push_back("banner");
    timers.Cancel_All();
  });
  timers.Call_After(2.0f, Log_As("same time, made later"));
  timers.Call_After(5.0f, Log_As("later"));
  timers.Advance(10.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"earlier", "banner"}));
  EXPECT_EQ(timers.pending_count(), 0u);
  timers.Advance(10.0f);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Timer_Service_Test, A_Call_Owned_By_A_Node_Dies_With_It) {
  auto root = std::make_unique<Node>("Root");
  Node* menu = root->Create_Child("Menu");
  Node* item = menu->Create_Child("Item");
  Timer_Service& timers = Timer_Service::Ins();
  timers.Call_After(0.5f, Log_As("menu"), menu);
  timers.Call_After(0.5f, Log_As("item"), item);
  timers.Call_After(0.5f, Log_As("free"));
  timers.Call_After(0.5f, Log_As("root"), root.get());
  menu->Destroy();
  timers.Advance(0.1f);
  EXPECT_EQ(timers.pending_count(), 4u);  // destruction waits for the end of the frame
  Node::Flush_Destroyed();
  // Destroying the menu takes its child's call along as well; the call without an owner and the
  // one on the root stay.
  EXPECT_EQ(timers.pending_count(), 2u);
  timers.Advance(1.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"free", "root"}));
}

TEST_F(Timer_Service_Test, Cancel_Under_Drops_The_Calls_Of_One_Tree_Only) {
  auto battle = std::make_unique<Node>("Battle");
  Node* mosquito = battle->Create_Child("Mosquito");
  auto services = std::make_unique<Node>("Services");
  Timer_Service& timers = Timer_Service::Ins();
  timers.Call_After(0.5f, Log_As("mosquito"), mosquito);
  timers.Call_After(0.5f, Log_As("battle"), battle.get());
  timers.Call_After(0.5f, Log_As("service"), services.get());
  timers.Call_After(0.5f, Log_As("free"));
  // From inside a pass, the way the battle's end banner cancels.
  timers.Call_After(0.2f, [&] { timers.Cancel_Under(battle.get()); });
  // The cancelling call runs at 0.2 and is used up, and two calls go with the battle tree, so two
  // of the five remain.
  timers.Advance(0.3f);
  EXPECT_EQ(timers.pending_count(), 2u);
  timers.Advance(1.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"service", "free"}));
}
