#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace {
constexpr float frame = 1.0f / 60.0f;

class Tween_Test : public testing::Test {
 protected:
  void SetUp() override { Tween_Engine::Ins().Kill_All(); }
  void TearDown() override {
    Tween_Engine::Ins().Kill_All();
    Tween_Engine::Ins().Advance(0);  // sweeps the killed records
  }
  static void Run(float seconds, float dt = frame) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) Tween_Engine::Ins().Advance(dt);
  }
  std::unique_ptr<Node> root = std::make_unique<Node>("Root");
  Node* a = root->Create_Child("A");
  Node* b = root->Create_Child("B");
};

void Expect_Vec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(Tween_Test, Moves_Follow_Their_Ease_And_Land_Exactly) {
  a->local_position = Vec3(0, 0, 5);
  Tween::Local_Move(a, Vec3(100, 50, 5), 1.0f);  // default ease: out-quad
  b->local_position = Vec3(0, 0, 5);
  Tween::Local_Move(b, Vec3(100, 50, 5), 1.0f).Set_Ease(Ease::Linear);
  Tween_Engine::Ins().Advance(0.5f);
  Expect_Vec(a->local_position, Vec3(75, 37.5f, 5));
  Expect_Vec(b->local_position, Vec3(50, 25, 5));
  Run(0.5f);
  EXPECT_EQ(a->local_position, Vec3(100, 50, 5));
  EXPECT_EQ(b->local_position, Vec3(100, 50, 5));
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 0u);
}

TEST_F(Tween_Test, Single_Axis_Moves_Leave_The_Other_Axes_Alone) {
  a->local_position = Vec3(7, 0, 3);
  Tween::Local_Move_Y(a, 100, 2.0f);
  Run(1.0f);
  a->local_position.x = 20;  // someone else moves x meanwhile
  Run(1.0f);
  EXPECT_EQ(a->local_position, Vec3(20, 100, 3));

  // World moves under a moved and scaled parent.
  root->local_position = Vec3(100, 0, 0);
  root->local_scale = Vec3(2, 2, 1);
  b->local_position = Vec3(10, 10, 0);
  Tween::Move(b, Vec3(300, 40, 0), 0.5f);
  Run(0.5f);
  Expect_Vec(b->World_Position(), Vec3(300, 40, 0));
  Tween::Move_Y(b, -60, 0.5f);
  Run(0.5f);
  Expect_Vec(b->World_Position(), Vec3(300, -60, 0));
}

TEST_F(Tween_Test, Rotation_Beyond_A_Full_Turn_Is_Taken_Literally) {
  Tween::Rotate(a, Vec3(0, 0, -720), 3.0f).Set_Ease(Ease::Linear);
  Tween::Rotate(b, Vec3(0, 0, 5 * 360 + 30), 6.0f).Set_Ease(Ease::Out_Cubic);
  Tween_Engine::Ins().Advance(1.5f);
  EXPECT_NEAR(a->local_euler.z, -360, 1e-3f);
  Tween_Engine::Ins().Advance(1.5f);
  EXPECT_EQ(a->local_euler.z, -720);
  Tween_Engine::Ins().Advance(3.0f);
  EXPECT_EQ(b->local_euler.z, 1830);
}

TEST_F(Tween_Test, Scale_Uniform_And_Per_Axis) {
  a->local_scale = Vec3(220, 220, 1);
  Tween::Scale(a, 180, 3.0f);
  Tween::Scale(b, Vec3(35, 35, 1), 0.1f).Set_Ease(Ease::Linear);
  Run(3.0f);
  EXPECT_EQ(a->local_scale, Vec3(180, 180, 180));
  EXPECT_EQ(b->local_scale, Vec3(35, 35, 1));
}

TEST_F(Tween_Test, Completions_Come_In_Creation_Order_And_Once) {
  std::vector<std::string> order;
  // Different durations, all done by the same frame: creation order decides, not the duration.
  Tween::Local_Move(a, Vec3(1, 0, 0), 0.3f).On_Complete([&] { order.push_back("a-move"); });
  Tween::Delay(0.1f).On_Complete([&] { order.push_back("delay"); });
  Tween::Scale(b, 2, 0.2f).On_Complete([&] { order.push_back("b-scale"); });
  Tween::Rotate(a, Vec3(0, 0, 90), 0.3f).On_Complete([&] { order.push_back("a-rotate"); });
  Tween_Engine::Ins().Advance(1.0f);
  Run(1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"a-move", "delay", "b-scale", "a-rotate"}));
}

TEST_F(Tween_Test, A_Tween_Started_In_A_Callback_Begins_With_The_Next_Pass) {
  // The hand-over: grow while moving, then bounce back to normal size.
  std::vector<std::string> steps;
  Tween::Scale(a, Vec3(1.3f, 1.3f, 1), 0.3f);
  Tween::Move(a, Vec3(200, 300, 0), 0.5f).On_Complete([&] {
    steps.push_back("arrived");
    Tween::Scale(a, Vec3(1, 1, 1), 0.3f).Set_Ease(Ease::Out_Bounce).On_Complete([&] { steps.push_back("settled"); });
    EXPECT_EQ(Tween_Engine::Ins().running_count(), 1u);
  });
  Run(0.5f);
  EXPECT_EQ(steps, std::vector<std::string>{"arrived"});
  EXPECT_EQ(a->local_scale, Vec3(1.3f, 1.3f, 1));  // the new tween has not moved yet
  Run(0.3f);
  EXPECT_EQ(steps, (std::vector<std::string>{"arrived", "settled"}));
  EXPECT_EQ(a->local_scale, Vec3(1, 1, 1));
}

TEST_F(Tween_Test, Kill_By_Target_Stops_Only_That_Node) {
  int completed = 0;
  Tween::Local_Move(a, Vec3(100, 0, 0), 1.0f).On_Complete([&] { ++completed; });
  Tween::Scale(a, 3, 1.0f).On_Complete([&] { ++completed; });
  Tween::Local_Move(b, Vec3(100, 0, 0), 1.0f).On_Complete([&] { ++completed; });
  Run(0.5f);
  const float a_x = a->local_position.x;
  EXPECT_EQ(Tween_Engine::Ins().Kill(a), 2);
  EXPECT_FALSE(Tween_Engine::Ins().Is_Tweening(a));
  EXPECT_TRUE(Tween_Engine::Ins().Is_Tweening(b));
  Run(1.0f);
  EXPECT_EQ(a->local_position.x, a_x);
  EXPECT_EQ(completed, 1);  // only b's
  EXPECT_EQ(Tween_Engine::Ins().Kill(a), 0);
  EXPECT_EQ(Tween_Engine::Ins().Kill(nullptr), 0);
}

TEST_F(Tween_Test, Kill_With_Complete_Jumps_To_The_End_And_Calls_Back) {
  int completed = 0;
  a->local_position = Vec3(5, 5, 0);
  Tween::Local_Move(a, Vec3(100, 0, 0), 1.0f).Set_Delay(0.5f).On_Complete([&] { ++completed; });
  Tween_Engine::Ins().Advance(frame);  // still in its delay: the start is taken at the kill
  EXPECT_EQ(Tween_Engine::Ins().Kill(a, true), 1);
  EXPECT_EQ(a->local_position, Vec3(100, 0, 0));
  EXPECT_EQ(completed, 1);
  Run(2.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tween_Test, Killing_From_Inside_A_Callback_Is_Safe) {
  std::vector<std::string> fired;
  // All three finish in the same frame; the first kills b's tweens, which come later in the pass.
  Tween::Delay(0.2f).On_Complete([&] {
    fired.push_back("first");
    EXPECT_EQ(Tween_Engine::Ins().Kill(b), 2);
  });
  Tween::Scale(b, 2, 0.2f).On_Complete([&] { fired.push_back("b-scale"); });
  Tween::Local_Move(b, Vec3(1, 1, 1), 0.2f).On_Complete([&] { fired.push_back("b-move"); });
  // A callback that kills its own node's tweens, including a new one it just started.
  Tween::Local_Move(a, Vec3(10, 0, 0), 0.2f).On_Complete([&] {
    fired.push_back("a");
    Tween::Scale(a, 5, 1.0f).On_Complete([&] { fired.push_back("never"); });
    Tween_Engine::Ins().Kill(a);
  });
  Run(0.2f);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "a"}));
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 0u);

  // Kill_All from a callback stops the tweens behind it in the same pass.
  fired.clear();
  Tween::Delay(0.1f).On_Complete([&] {
    fired.push_back("stopper");
    Tween_Engine::Ins().Kill_All();
  });
  Tween::Delay(0.1f).On_Complete([&] { fired.push_back("later"); });
  Run(0.5f);
  EXPECT_EQ(fired, std::vector<std::string>{"stopper"});
}

TEST_F(Tween_Test, Tweens_Die_With_Their_Node_Without_Calling_Back) {
  Node* child = a->Create_Child("Child");
  int completed = 0;
  Tween::Local_Move(child, Vec3(10, 0, 0), 1.0f).On_Complete([&] { ++completed; });
  Tween::Scale(a, 2, 1.0f).On_Complete([&] { ++completed; });
  Tween::Float([] { return 0.0f; }, [](float) {}, 1, 1.0f, child).On_Complete([&] { ++completed; });
  Tween::Delay(1.0f, a).On_Complete([&] { ++completed; });
  Tween::Scale(b, 2, 1.0f).On_Complete([&] { ++completed; });
  Run(0.5f);
  a->Destroy();
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 5u);  // destruction waits for the end of the frame
  Node::Flush_Destroyed();
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 1u);
  Run(1.0f);
  EXPECT_EQ(completed, 1);  // b's only; nothing touched the freed nodes
}

TEST_F(Tween_Test, Punch_Swings_Both_Ways_And_Returns_Exactly) {
  // The "Miss" number: punch of the scale by 1.5 s, 0.5 s, one vibration, elasticity 1, linear.
  a->local_scale = Vec3(0.5f, 0.5f, 0.5f);
  Tween::Punch_Scale(a, Vec3(1.5f, 1.5f, 1.5f), 0.5f, 1, 1.0f).Set_Ease(Ease::Linear);
  b->local_position = Vec3(10, 20, 0);
  Tween::Punch_Position(b, Vec3(0, 30, 0), 0.5f, 3, 0.0f);
  float high = 0, low = 10, b_low = 100;
  for (int i = 0; i < 30; ++i) {
    Tween_Engine::Ins().Advance(frame);
    if (i == 29) break;
    high = std::max(high, a->local_scale.x);
    low = std::min(low, a->local_scale.x);
    b_low = std::min(b_low, b->local_position.y);
  }
  EXPECT_NEAR(high, 2.0f, 0.02f);  // out by the full punch
  EXPECT_LT(low, 0.4f);            // and back past the start
  EXPECT_GE(b_low, 20 - 1e-4f);    // no elasticity: never past the start
  EXPECT_EQ(a->local_scale, Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(b->local_position, Vec3(10, 20, 0));
}

TEST_F(Tween_Test, Shake_Stays_Within_Its_Strength_Fades_And_Returns_Exactly) {
  const auto path_of = [this](uint64_t seed, bool fade_out, bool snapping) {
    Random::Ins().Seed(seed);
    a->local_position = Vec3(0.25f, 0.5f, 0);
    Tween::Shake_Position(a, 1.0f, 40, 20, 90, snapping, fade_out);
    std::vector<Vec3> path;
    for (int i = 0; i < 60; ++i) {
      Tween_Engine::Ins().Advance(frame);
      path.push_back(a->local_position);
    }
    return path;
  };
  const std::vector<Vec3> path = path_of(7, false, false);
  float widest = 0;
  for (const Vec3& p : path) {
    const float d = std::hypot(p.x - 0.25f, p.y - 0.5f);
    EXPECT_LE(d, 40 + 1e-3f);
    EXPECT_EQ(p.z, 0);
    widest = std::max(widest, d);
  }
  EXPECT_GT(widest, 30);
  EXPECT_EQ(path.back(), Vec3(0.25f, 0.5f, 0));
  EXPECT_EQ(path_of(7, false, false), path);  // the same seed shakes the same way
  EXPECT_NE(path_of(8, false, false), path);

  const std::vector<Vec3> faded = path_of(7, true, false);
  float late = 0;
  for (size_t i = 54; i < faded.size(); ++i) late = std::max(late, std::hypot(faded[i].x - 0.25f, faded[i].y - 0.5f));
  EXPECT_LT(late, 40 * 0.25f);

  const std::vector<Vec3> snapped = path_of(7, false, true);
  for (size_t i = 0; i + 1 < snapped.size(); ++i) {
    EXPECT_EQ(snapped[i].x, std::round(snapped[i].x));
    EXPECT_EQ(snapped[i].y, std::round(snapped[i].y));
  }
  EXPECT_EQ(snapped.back(), Vec3(0.25f, 0.5f, 0));  // the end is the start itself, not a snapped one

  // The shield bar: a short scale shake with a single swing and no fade-out.
  b->local_scale = Vec3(1, 1, 1);
  Tween::Shake_Scale(b, 0.1f, 1, 1, 90, false);
  bool moved = false;
  for (int i = 0; i < 6; ++i) {
    Tween_Engine::Ins().Advance(frame);
    moved = moved || b->local_scale != Vec3(1, 1, 1);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(b->local_scale, Vec3(1, 1, 1));
}

TEST_F(Tween_Test, Jump_Hops_And_Lands_Exactly_On_The_End) {
  a->local_position = Vec3(0, 0, 0);
  Tween::Jump(a, Vec3(200, 100, 0), 50, 1, 1.0f).Set_Ease(Ease::Linear);
  b->local_position = Vec3(0, 0, 0);
  Tween::Local_Jump(b, Vec3(100, 0, 0), 30, 2, 1.0f).Set_Ease(Ease::Linear);
  Tween_Engine::Ins().Advance(0.5f);
  Expect_Vec(a->local_position, Vec3(100, 50 + 50, 0));  // on the line, one full hop above it
  Expect_Vec(b->local_position, Vec3(50, 0, 0));         // between two hops, on the ground
  Tween_Engine::Ins().Advance(0.25f);
  Expect_Vec(b->local_position, Vec3(75, 30, 0));
  Tween_Engine::Ins().Advance(0.25f);
  EXPECT_EQ(a->local_position, Vec3(200, 100, 0));
  EXPECT_EQ(b->local_position, Vec3(100, 0, 0));
}

TEST_F(Tween_Test, Fade_And_Tint_Drive_The_Graphics_Colour) {
  Graphic* text = a->Add_Component<Graphic>();
  text->color = Color(0.2f, 0.4f, 0.6f, 1);
  Tween::Fade(text, 0, 0.5f).Set_Ease(Ease::Linear);
  Graphic* light = b->Add_Component<Graphic>();
  light->color = Color::White();
  Tween::Tint(light, Color(1, 0, 0, 0.5f), 1.0f).Set_Ease(Ease::Linear);
  Tween_Engine::Ins().Advance(0.25f);
  EXPECT_NEAR(text->color.a, 0.5f, 1e-5f);
  EXPECT_EQ(text->color.r, 0.2f);
  Tween_Engine::Ins().Advance(0.25f);
  EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_NEAR(light->color.g, 0.5f, 1e-5f);
  Tween_Engine::Ins().Advance(0.5f);
  EXPECT_EQ(light->color, Color(1, 0, 0, 0.5f));
  // Stopping the node's tweens stops its graphics' fades too.
  Tween::Fade(text, 1, 1.0f);
  EXPECT_EQ(Tween_Engine::Ins().Kill(a), 1);
}

TEST_F(Tween_Test, Values_Run_Through_Getter_And_Setter) {
  int32_t gold = 0;
  std::vector<int32_t> seen;
  Tween::Int([&] { return gold; },
             [&](int32_t v) {
               gold = v;
               seen.push_back(v);
             },
             135, 1.35f);
  float volume = 0.25f;
  // The start is read when the delay is over, not when the tween is made.
  Tween::Float([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f).Set_Delay(0.5f).Set_Ease(Ease::Linear);
  Run(0.4f);
  volume = 0.5f;
  Tween_Engine::Ins().Advance(0.6f);  // 0.1 s of delay left, then half of the tween
  EXPECT_NEAR(volume, 0.75f, 1e-5f);
  Run(1.0f);
  EXPECT_EQ(gold, 135);
  EXPECT_EQ(volume, 1.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(Tween_Test, Setters_And_Callbacks_May_Start_Many_Tweens_While_They_Run) {
  // Enough new tweens to outgrow any storage the running ones sit in; the running setter keeps using
  // what it captured afterwards.
  std::vector<std::string> labels;
  const std::string label = "count-up";
  int32_t shown = 0;
  Tween::Int([&] { return shown; },
             [&, label](int32_t v) {
               shown = v;
               for (int i = 0; i < 200; ++i) Tween::Delay(0.1f, b);
               labels.push_back(label);
             },
             10, 0.05f)
      .On_Complete([&, label] {
        for (int i = 0; i < 200; ++i) Tween::Scale(b, 2, 0.1f);
        labels.push_back(label + " done");
      });
  Run(0.05f);
  EXPECT_EQ(shown, 10);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back(), "count-up done");
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 200 * labels.size());
  EXPECT_EQ(Tween_Engine::Ins().Kill(b), static_cast<int32_t>(200 * labels.size()));
}

TEST_F(Tween_Test, Delays_Loops_And_Handles) {
  int delays = 0;
  Tween delay = Tween::Delay(0.5f).On_Complete([&] { ++delays; });
  EXPECT_TRUE(delay.Is_Active());
  Run(0.45f);
  EXPECT_EQ(delays, 0);
  Run(0.05f);
  EXPECT_EQ(delays, 1);
  EXPECT_FALSE(delay.Is_Active());
  delay.Set_Ease(Ease::Linear).On_Complete([&] { delays += 10; }).Kill(true);  // a dead handle ignores it all
  EXPECT_EQ(delays, 1);

  int loops_done = 0;
  Tween::Local_Move_X(a, 10, 0.5f).Set_Ease(Ease::Linear).Set_Loops(3).On_Complete([&] { ++loops_done; });
  Tween::Local_Move_X(b, 10, 0.5f).Set_Ease(Ease::Linear).Set_Loops(2, Tween::Loop_Mode::Yoyo);
  Tween forever = Tween::Rotate(root.get(), Vec3(0, 0, 360), 0.5f).Set_Loops(-1);
  Tween_Engine::Ins().Advance(0.75f);
  EXPECT_NEAR(a->local_position.x, 5, 1e-4f);  // restarted
  EXPECT_NEAR(b->local_position.x, 5, 1e-4f);  // on the way back
  Tween_Engine::Ins().Advance(0.5f);
  EXPECT_EQ(b->local_position.x, 0);
  EXPECT_EQ(loops_done, 0);
  Tween_Engine::Ins().Advance(0.25f);
  EXPECT_EQ(loops_done, 1);
  EXPECT_EQ(a->local_position.x, 10);
  Tween_Engine::Ins().Advance(100.0f);
  EXPECT_TRUE(forever.Is_Active());
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 1u);
  forever.Kill();
  EXPECT_EQ(Tween_Engine::Ins().running_count(), 0u);

  // A zero duration finishes on the next pass; a tween without a node is refused.
  Tween::Local_Move(a, Vec3(1, 2, 3), 0).On_Complete([&] { ++delays; });
  Tween_Engine::Ins().Advance(frame);
  EXPECT_EQ(a->local_position, Vec3(1, 2, 3));
  EXPECT_EQ(delays, 2);
  EXPECT_FALSE(Tween::Scale(nullptr, 1, 1).Is_Active());
  EXPECT_FALSE(Tween::Fade(nullptr, 1, 1).Is_Active());
}
