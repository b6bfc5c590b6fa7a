// The battle keeps to the bedroom on every window shape: on a wide window the room beside the bed is
// only scenery, so nothing of the battle may appear there, and a window that changes shape mid-battle
// moves the field, its areas and the HUD with it.

#include <gtest/gtest.h>

#include <string>

#include "autoplay/Autoplayer.h"
#include "battle/Battle_Field.h"
#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "support/Battle_Fixture.h"

namespace {

class Battle_Field_Test : public Battle_Fixture {
 protected:
  void TearDown() override {
    if (player) player->node()->Destroy();
    Battle_Fixture::TearDown();
    Render_System::Ins().Shutdown();
  }

  static void Open_Window(int32_t w, int32_t h) {
    Render_Config config;
    config.backend = Render_Config::Backend::Null;
    config.window_width = w;
    config.window_height = h;
    std::string error;
    ASSERT_TRUE(Render_System::Ins().Init(config, error)) << error;
  }

  static Rect Field() { return Battle_Field::Field_For(Render_System::Ins().canvas_size()); }

  Autoplayer* player = nullptr;
};

// A wide window, a stage played by the built-in player: every mosquito, every effect on it (hit stars,
// dodges, item effects) and every floating number or "Miss" stays on the field, frame after frame.
TEST_F(Battle_Field_Test, On_A_Wide_Window_Nothing_Of_The_Battle_Leaves_The_Field) {
  int32_t numbers_seen = 0;  // over both stages: the crowded one may end before a slap lands
  for (const char* stage : {"1", "38"}) {
    SCOPED_TRACE(std::string("stage ") + stage);
    Open_Window(1280, 720);
    Battle_Options options;
    options.stage = stage;
    ASSERT_TRUE(Load_Battle_Screen(options));
    Step();
    player = Autoplayer::Enable("");
    Game_Manager* gm = Game_Manager::Ins();
    const Rect field = Field();
    ASSERT_LT(field.width, Render_System::Ins().canvas_size().x) << "the window shows room beside the field";
    Node* floating = Find("Canvas/Float_Damage");
    ASSERT_NE(floating, nullptr);
    int32_t mosquitoes_seen = 0, effects_seen = 0, outside = 0;
    for (int32_t frame = 0; frame < static_cast<int32_t>(60 / DT) && !gm->is_game_end; ++frame) {
      Step();
      for (Mosquito* m : gm->Live_Mosquitoes()) {
        ++mosquitoes_seen;
        const Vec2 p = m->node()->World_Position().xy();
        if (!field.Contains(p) && outside++ < 5)
          ADD_FAILURE() << "frame " << frame << ": mosquito at " << p.x << ", " << p.y;
      }
      for (Effect* e : gm->Live_Effects()) {
        ++effects_seen;
        const Vec2 p = e->node()->World_Position().xy();
        if (!field.Contains(p) && outside++ < 5)
          ADD_FAILURE() << "frame " << frame << ": effect at " << p.x << ", " << p.y;
      }
      for (const auto& child : floating->children()) {
        if (!child->Active_In_Hierarchy()) continue;
        ++numbers_seen;
        const Vec2 p = Centre_Of(child.get());
        if (!field.Contains(p) && outside++ < 5)
          ADD_FAILURE() << "frame " << frame << ": " << child->name() << " at " << p.x << ", " << p.y;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(mosquitoes_seen, 0);
    EXPECT_GT(effects_seen, 0);
    player->node()->Destroy();
    player = nullptr;
    Battle_Fixture::TearDown();
    Render_System::Ins().Shutdown();
  }
  EXPECT_GT(numbers_seen, 0);
}

TEST_F(Battle_Field_Test, A_Window_That_Changes_Shape_Lays_The_Battle_Out_Again) {
  Open_Window(1280, 720);
  ASSERT_TRUE(Load_Battle_Screen());
  Step();
  Game_Manager* gm = Game_Manager::Ins();
  gm->create_timer = 1e9f;
  for (Mosquito* m : gm->Live_Mosquitoes()) gm->Kill_Mosquito(m);
  Mosquito* m = gm->Add_Mosquito(Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index), "Normal_1");
  ASSERT_NE(m, nullptr);
  m->node()->Set_World_Position(Vec3(350, -300, m->node()->World_Position().z));
  m->target_pos = Vec2(330, 300);
  Node* blood = Find("Canvas/Hud_Top/Blood");
  ASSERT_NE(blood, nullptr);
  const float wide_left = -Render_System::Ins().canvas_size().x / 2;
  EXPECT_NEAR(Centre_Of(blood).x, wide_left + 16 + 160, 1) << "the HUD sits at the window's left edge";

  Render_System::Ins().On_Window_Resized(540, 960);
  Step();
  const Vec2 canvas = Render_System::Ins().canvas_size();
  ASSERT_EQ(canvas, Vec2(640, 1137));
  EXPECT_EQ(Rect_Transform::Of(Find("Canvas"))->size(), canvas) << "the canvas follows the window";
  EXPECT_NEAR(Centre_Of(blood).x, -canvas.x / 2 + 16 + 160, 1) << "the HUD follows the new left edge";
  EXPECT_EQ(Define::CREATE_AREA.size(), Vec2(610, 837)) << "the areas follow the narrower field";
  EXPECT_EQ(Define::SAVE_AREA.size(), Vec2(460, 537));
  EXPECT_TRUE(Define::CREATE_AREA.Contains(m->node()->World_Position().xy()))
      << "the mosquito came back onto the field";
  EXPECT_TRUE(Define::SAVE_AREA.Contains(m->target_pos)) << "and lands where the field is";

  Render_System::Ins().On_Window_Resized(2560, 1080);
  Step();
  EXPECT_EQ(Define::CREATE_AREA.size(), Vec2(730, 836)) << "a wider window widens the field up to the bedroom";
}

}  // namespace
