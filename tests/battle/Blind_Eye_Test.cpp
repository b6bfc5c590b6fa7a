// The lit spot of a blind battle on a minimal battle (its manager paused so the test drives the eye
// frame by frame): drifting inside the save area, following taps, rushing to bites, the shrink, the
// awake items and the choice of closing clip; then the dark room on the battle screen.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "battle/Blind_Eye.h"
#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Rect.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

// Checks how the lit spot of a blind battle moves, widens and shrinks. Set-up hangs an eye with
// its animator and a sprite child in a minimal blind battle; Tick then advances it, one scene step
// and one Do_Update per frame, with an optional probe after each. Tests push the eye with taps,
// bites and awake items, then read its position, scale, speed and timers. The second fixture loads
// the whole battle screen under an offscreen renderer and compares pictures taken before and after
// a bite.
class Blind_Eye_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Use_Reference_Areas();
    Battle_Options blind;
    blind.blind = true;
    gm = Make_Minimal_Battle(blind);
    ASSERT_NE(gm, nullptr);
    Node* eye_node = Battle_Node()->Add_Child(std::make_unique<Node>("Eye"));
    eye_node->Add_Child(std::make_unique<Node>("Sprite"))->Add_Component<Sprite_Renderer>();
    Animator* ani = eye_node->Add_Component<Animator>();
    eye = eye_node->Add_Component<Blind_Eye>();
    // Both links, the eye's animator and the manager's pointer to the eye, are made before the
    // first Step, because that frame initialises the eye.
    eye->ani = ani;
    gm->blind_eye = eye;
    Step();  // set-up: the eye is initialised
    // Paused only after that frame. A running manager would update the eye as well, and Tick would
    // then move it twice a frame.
    gm->Pause();
  }

  void TearDown() override {
    // The message is built only when the expectation fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Battle_Fixture::TearDown();
  }

  // Frames of the eye alone; `each` sees every one.
  void Tick(int32_t frames, const std::function<void()>& each = {}) {
    for (int32_t i = 0; i < frames; ++i) {
      Step();
      eye->Do_Update();
      if (each) each();
    }
  }
  Vec2 Pos() const { return eye->node()->World_Position().xy(); }
  float Scale() const { return eye->node()->local_scale.x; }

  Game_Manager* gm = nullptr;
  Blind_Eye* eye = nullptr;
};

TEST_F(Blind_Eye_Test, Drifts_Slowly_Inside_The_Save_Area_And_Shrinks_Once) {
  eye->Init();
  EXPECT_EQ(eye->target_pos, Vec2(0, 0));
  const Rect& save = Define::SAVE_AREA;
  float fastest = 0;
  Vec2 last = Pos();
  Tick(64 * 30, [&] {
    const Vec2 p = Pos();
    fastest = std::max(fastest, Vec2::Distance(p, last) / DT);
    last = p;
    // An ASSERT inside a lambda leaves only the lambda: Tick runs on, and every further frame
    // outside the area adds its own failure.
    ASSERT_TRUE(save.x_min() - 1 <= p.x && p.x <= save.x_max() + 1 && save.y_min() - 1 <= p.y &&
                p.y <= save.y_max() + 1)
        << p.x << ", " << p.y;
  });
  // The bound is the start speed because the run includes the first leg, before the first stop
  // sets the drift speed.
  EXPECT_LE(fastest, Blind_Eye::START_SPEED + 0.1f);
  EXPECT_FLOAT_EQ(eye->dodge_speed, Blind_Eye::DRIFT_SPEED) << "after its first stop it drifts at 100";
  EXPECT_TRUE(eye->is_shrink);
  EXPECT_NEAR(Scale(), Blind_Eye::SHRUNK_SCALE, 0.01);
  // The timer is not held at zero but runs on below it, so "not bitten" means zero or less.
  EXPECT_LT(eye->bite_timer, 0);
}

TEST_F(Blind_Eye_Test, Follows_A_Tap_And_Drops_One_Outside_The_Band) {
  Tick(10);
  // The tap is put on the other side of y = 200, so the eye has at least 150 units to travel: from
  // y = 210 it goes down to 50, from y = 200 up to 350.
  const Vec2 tap = Pos().y > 200 ? Vec2(-100, 50) : Vec2(100, 350);
  eye->Tap_Pos(tap);
  EXPECT_FLOAT_EQ(eye->dodge_speed, Blind_Eye::TAP_SPEED);
  bool arrived = false;
  // Arrival is noted as it happens, within two frames of travel, because the eye drifts off again
  // and its last position would prove nothing.
  Tick(64 * 3, [&] { arrived = arrived || Vec2::Distance(Pos(), tap) < 2 * Blind_Eye::TAP_SPEED * DT; });
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(eye->dodge_speed, Blind_Eye::DRIFT_SPEED) << "drifts off once it arrived";
  EXPECT_NE(eye->target_pos, tap);

  const Vec2 outside(Define::CREATE_AREA.x_max() + 10, 200);
  eye->Tap_Pos(outside);
  Tick(1);
  EXPECT_TRUE(Define::SAVE_AREA.Contains(eye->target_pos)) << "a tap beside the bed is abandoned";
  EXPECT_FLOAT_EQ(eye->dodge_speed, Blind_Eye::DRIFT_SPEED);
}

TEST_F(Blind_Eye_Test, A_Bite_Opens_It_Wide_And_Rushes_It_There) {
  Tick(64 * 4);  // shrunk already
  const Vec2 bite(-150, 350);
  eye->Be_Bite(bite);
  EXPECT_FLOAT_EQ(eye->bite_timer, Define::BITE_AWAKE_TIME);
  EXPECT_FLOAT_EQ(Scale(), Blind_Eye::WIDE_SCALE);
  EXPECT_FLOAT_EQ(eye->dodge_speed, Blind_Eye::BITE_SPEED);
  EXPECT_EQ(eye->speed_v2, Vec2(0, 0));
  ASSERT_NE(eye->ani, nullptr);
  bool reached = false;
  Tick(64, [&] { reached = reached || Vec2::Distance(Pos(), bite) < Blind_Eye::BITE_SPEED * DT; });
  EXPECT_TRUE(reached);
  Tick(64);
  // Two runs of 64 frames have used about 2 of the 3 seconds, so roughly 1 is left. The bite must
  // give 3 again, not add up to 4.
  eye->Be_Bite(bite);  // every bite sets the awake time back to 3 s
  EXPECT_FLOAT_EQ(eye->bite_timer, Define::BITE_AWAKE_TIME);
  Tick(64 * 3 + 2);
  EXPECT_NEAR(Scale(), Blind_Eye::SHRUNK_SCALE, 0.01) << "back to 180 over 3 s";
  EXPECT_LE(eye->bite_timer, 0);
}

TEST_F(Blind_Eye_Test, Awake_Items_Keep_It_Wide_Until_They_End) {
  Tick(64 * 4);
  // The test raises the count itself, as Energy_Drink alone is not what keeps the eye wide: the
  // shrink starts once the count is back at 0.
  gm->Awake_Buff_Count = 1;
  eye->Energy_Drink();
  EXPECT_FALSE(eye->is_shrink);
  Tick(64 * 5);
  EXPECT_FLOAT_EQ(Scale(), Blind_Eye::WIDE_SCALE) << "no shrink while awake";

  const Vec2 bite(100, 150);
  eye->Be_Bite(bite);  // moves it but leaves the size alone
  EXPECT_FLOAT_EQ(Scale(), Blind_Eye::WIDE_SCALE);
  EXPECT_EQ(eye->target_pos, bite);
  Tick(32);
  EXPECT_FLOAT_EQ(Scale(), Blind_Eye::WIDE_SCALE);

  gm->Awake_Buff_Count = 0;
  Tick(64 * 3 + 2);
  EXPECT_NEAR(Scale(), Blind_Eye::SHRUNK_SCALE, 0.01);
}

TEST_F(Blind_Eye_Test, Energy_Drink_Outside_Blind_Mode_Changes_Nothing) {
  Tick(64 * 4);
  Game_Manager::Is_Blind = false;
  const float scale = Scale();
  // In blind mode this call clears is_shrink, as the test above shows, so the flag staying true
  // proves that the call did nothing.
  eye->Energy_Drink();
  EXPECT_FLOAT_EQ(Scale(), scale);
  EXPECT_TRUE(eye->is_shrink);
}

TEST_F(Blind_Eye_Test, Ani_End_Only_Blinks_While_Nothing_Keeps_It_Awake) {
  ASSERT_NE(eye->ani, nullptr);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool only_open;
  };
  const Case cases[] = {
      {"after a bite",
       [&] {
         eye->bite_timer = 1;
         gm->Awake_Buff_Count = 0;
       },
       true},
      {"awake item",
       [&] {
         eye->bite_timer = 0;
         gm->Awake_Buff_Count = 1;
       },
       true},
      {"dozing",
       [&] {
         eye->bite_timer = 0;
         gm->Awake_Buff_Count = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    // The cases share one eye, so each arrange sets both fields and inherits nothing from the case
    // before.
    c.arrange();
    std::set<std::string> seen;
    // Many calls, so that every clip the eye may choose turns up. With five equally likely clips,
    // the chance of missing one in 200 calls is about 5 × 0.8^200, below one in 10^18.
    for (int32_t i = 0; i < 200; ++i) {
      eye->Ani_End();
      seen.insert(eye->ani->current_state());
    }
    if (c.only_open) {
      EXPECT_EQ(seen, std::set<std::string>{"Blind_Close_1"}) << c.name;
    } else {
      EXPECT_EQ(seen, (std::set<std::string>{"Blind_Close_1", "Blind_Close_2", "Blind_Close_3", "Blind_Close_4",
                                             "Blind_Close_5"}))
          << c.name;
    }
  }
}

// The dark room as a person sees it (set BUZZOFF_SHOT_DIR to keep the pictures).
class Blind_Eye_Look_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Battle_Fixture::TearDown();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Blind_Eye_Look_Test, The_Room_Is_Dark_But_Where_The_Eye_Looks) {
  Battle_Options blind;
  blind.blind = true;
  ASSERT_TRUE(Load_Battle_Screen(blind));
  Step();
  Game_Manager* gm = Game_Manager::Ins();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->blind_eye, nullptr);
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("blind_0_drift");
  const Vec2 start = gm->blind_eye->node()->World_Position().xy();
  const Vec2 bite(-150, 0);
  gm->blind_eye->Be_Bite(bite);
  // It overshoots and drifts off again, so the picture is taken as it gets there.
  for (int32_t i = 0; i < 64 && Vec2::Distance(gm->blind_eye->node()->World_Position().xy(), bite) > 30; ++i) {
    Step();
    gm->blind_eye->Do_Update();
  }
  // The loop also stops after 64 frames, so this tells arriving from running out of time before
  // the picture is compared.
  ASSERT_LT(Vec2::Distance(gm->blind_eye->node()->World_Position().xy(), bite), 30);
  const Screen_Shot bitten = Screen_Shot::Take("blind_1_bite");
  EXPECT_GT(Screen_Shot::Changed(before, bitten, bite, Vec2(60, 60)), 0.3) << "light where the eye went";
  EXPECT_GT(Screen_Shot::Changed(before, bitten, start, Vec2(40, 40)), 0.3) << "dark where it was";
  const Vec2 canvas = Render_System::Ins().canvas_size();
  // The canvas has its origin in the centre: at 640 by 1137 this point would be (260, -468.5),
  // near the bottom right corner.
  const Vec2 far_corner(canvas.x / 2 - 60, -canvas.y / 2 + 100);
  EXPECT_LT(Screen_Shot::Changed(before, bitten, far_corner, Vec2(40, 40)), 0.05) << "the rest of the room stays dark";
}

}  // namespace
