// The built-in player sees what a person sees: a mosquito is slapped only after it has been in view
// for the reaction time, even when it came in a pooled body the last one died in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "support/Battle_Fixture.h"

namespace {

using State = Define::Mosquito_State;

class Autoplayer_Test : public Battle_Fixture {
 protected:
  void TearDown() override {
    if (player) player->node()->Destroy();
    Battle_Fixture::TearDown();
  }

  // The battle screen with no waves of its own and the built-in player on it.
  void Start(float reaction_time) {
    ASSERT_TRUE(Load_Battle_Screen());
    Step();
    gm = Game_Manager::Ins();
    ASSERT_NE(gm, nullptr);
    gm->create_timer = 1e9f;
    for (Mosquito* m : gm->Live_Mosquitoes()) gm->Kill_Mosquito(m);
    player = Autoplayer::Enable("");
    player->settings.reaction_time = reaction_time;
    player->settings.aim_error = 0;
  }

  // A tough mosquito hovering in the open, where a slap reaches it.
  Mosquito* Place(Vec2 at) {
    Mosquito* m = gm->Add_Mosquito(Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index), "Normal_1");
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    m->summon_timer = 0;
    m->dis = 100;
    m->Do_Scale();
    m->node()->Set_World_Position(Vec3(at, 100));
    m->mosquito_state = State::Hung;
    m->hung_timer = 1e9f;
    m->max_hp = m->hp = 1e6f;
    return m;
  }

  Game_Manager* gm = nullptr;
  Autoplayer* player = nullptr;
};

TEST_F(Autoplayer_Test, A_Mosquito_In_The_Body_Of_One_Just_Slapped_Dead_Waits_The_Reaction_Time) {
  Start(1.0f);
  Mosquito* first = Place(Vec2(-100, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Run_Until([&] { return first->hp < 1e6f; }, 3)) << "the player slaps what it has seen";

  // It dies, and in the same frame the next one comes in its body elsewhere on the field.
  gm->Kill_Mosquito(first);
  Mosquito* next = Place(Vec2(100, 50));
  ASSERT_EQ(next, first) << "the pool hands the body out again";
  Step(static_cast<int32_t>(0.8f / DT));
  EXPECT_EQ(next->hp, 1e6f) << "slapped before the player could have noticed it";
  ASSERT_TRUE(Run_Until([&] { return next->hp < 1e6f; }, 2)) << "noticed after the reaction time";
}

}  // namespace
