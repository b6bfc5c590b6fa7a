// The full-screen light of a blind battle: the clips of the items that flash (the firework's blast and
// the gas tank's) switch it on and off, whatever ends their effect early, and on the battle screen the
// dark room lights up with the flash and goes dark again.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "battle/Camera_Manager.h"
#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Skill.h"
#include "engine/anim/Animator.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "rules/Skill_Data.h"
#include "save/Game_Data.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

class Blind_Light_Test : public Battle_Fixture {
 protected:
  static inline const char* const FLASHING_ITEMS[] = {"Firework", "Gas_Tank"};

  // The battle screen in blind mode with the flashing items in slots 1 and 2, its field frozen so
  // only the items change anything.
  void Start_Blind_Battle() {
    Game_Data::Ins().Equip_List = {"Hand", "Firework", "Gas_Tank"};
    Battle_Options blind;
    blind.blind = true;
    ASSERT_TRUE(Load_Battle_Screen(blind));
    Step();
    gm = Game_Manager::Ins();
    cm = Camera_Manager::Ins();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(cm, nullptr);
    gm->Pause();
  }
  // Uses the equipped item, ready again whatever its cool-down, and hands back its effect.
  Effect* Use(const std::string& item) {
    for (Skill* skill : gm->skill_list) {
      if (!skill || skill->skill_data->Index != item) continue;
      skill->CD_Timer = 0;
      skill->equip_count = std::max(skill->equip_count, 1);
      skill->Do_Skill();
    }
    for (Effect* e : gm->effect_list)
      if (e && e->skill_data && e->skill_data->Index == item) return e;
    return nullptr;
  }
  // Frames until the effect's clip has switched the light on.
  ::testing::AssertionResult Until_Lit() {
    if (Run_Until([this] { return cm->light_on_count > 0; }, 1)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the light never came on";
  }
  float Light() const { return cm->light_sp->alpha(); }
  // The light's fade plus a margin.
  void After_The_Fade() { Step(80); }
  // The clip, the light's fade and the gas tank's fog over the screen have all run out.
  void After_The_Flash() { Step(200); }

  Game_Manager* gm = nullptr;
  Camera_Manager* cm = nullptr;
};

TEST_F(Blind_Light_Test, A_Flash_Lights_The_Room_And_Leaves_It_Dark_However_Its_Effect_Ends) {
  const struct {
    const char* name;
    std::function<void(Effect*)> end;
  } ends[] = {
      {"played out", [](Effect*) {}},
      {"ended early", [](Effect* e) { e->Effect_End(); }},
      {"taken for another clip", [](Effect* e) { e->Do_Effect("hit_air", nullptr, nullptr, {}); }},
      // A new battle's set-up forgets the requests; the effect letting its own go owes nothing.
      {"outlived by its battle", [this](Effect*) { cm->Set_LightMask(true); }},
  };
  ASSERT_NO_FATAL_FAILURE(Start_Blind_Battle());
  for (const char* item : FLASHING_ITEMS) {
    for (const auto& end : ends) {
      SCOPED_TRACE(std::string(item) + ", " + end.name);
      Effect* e = Use(item);
      ASSERT_NE(e, nullptr);
      ASSERT_TRUE(Until_Lit());
      EXPECT_EQ(cm->light_on_count, 1);
      EXPECT_EQ(Light(), 1) << "the whole room lit";
      const std::string clip = e->ani->current_state();
      end.end(e);
      ASSERT_TRUE(Run_Until([e, &clip] { return e->in_list_id < 0 || e->ani->current_state() != clip; }, 2));
      After_The_Fade();
      EXPECT_EQ(cm->light_on_count, 0);
      EXPECT_EQ(Light(), 0) << "dark again";
      // Whatever the clip had left to say changes nothing any more.
      Step(60);
      EXPECT_EQ(cm->light_on_count, 0);
    }
  }
}

// The flash as a person sees it (set BUZZOFF_SHOT_DIR to keep the pictures).
class Blind_Light_Look_Test : public Blind_Light_Test {
 protected:
  void SetUp() override {
    Blind_Light_Test::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Blind_Light_Test::TearDown();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Blind_Light_Look_Test, The_Dark_Room_Lights_Up_With_A_Flash_And_Goes_Dark_Again) {
  ASSERT_NO_FATAL_FAILURE(Start_Blind_Battle());
  const Vec2 canvas = Render_System::Ins().canvas_size();
  // Beside the bed, far from the eye, the blasts and the buttons.
  const Vec2 corner(-canvas.x / 2 + 40, -canvas.y / 2 + 320);
  for (const char* item : FLASHING_ITEMS) {
    SCOPED_TRACE(item);
    const Screen_Shot before = Screen_Shot::Take(std::string("blind_light_") + item + "_0_before");
    ASSERT_NE(Use(item), nullptr);
    ASSERT_TRUE(Until_Lit());
    const Screen_Shot flash = Screen_Shot::Take(std::string("blind_light_") + item + "_1_flash");
    EXPECT_GT(Screen_Shot::Changed(before, flash, corner, Vec2(30, 30)), 0.5) << "the room is lit to its corners";
    After_The_Flash();
    const Screen_Shot after = Screen_Shot::Take(std::string("blind_light_") + item + "_2_after");
    EXPECT_LT(Screen_Shot::Changed(before, after, corner, Vec2(30, 30)), 0.05) << "dark again";
  }
}

}  // namespace
