// What a pooled object schedules in one life stays in that life: a dodge that ends, a conversion or a
// follow effect that finishes, and a floating number's show never act on the next life of the body.

#include <gtest/gtest.h>

#include <string>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Monster_Ability.h"
#include "rules/Monster_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "support/Battle_Fixture.h"

namespace {

using State = Define::Mosquito_State;

class Pool_Life_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    Use_Reference_Areas();
    // An empty field that rests for ever: only what a test adds flies.
    Add_Quiet_Stage();
    gm = Make_Minimal_Battle({.stage = "Quiet"});
    ASSERT_NE(gm, nullptr);
    Step();
    ASSERT_TRUE(gm->is_game_start);
    gm->create_timer = 1e6f;
    gm->blood = 1000;
  }

  static const Rule::Stage_Data& Stage() { return Sys_Data::Ins().Stage.at("Quiet"); }

  // Kills m and hands the same body out again as a new mosquito of `kind`; with same_slot the pool
  // also gives it back its slot, as a pool that reuses slots would.
  Mosquito* Kill_And_Respawn(Mosquito* m, const std::string& kind, bool same_slot) {
    const int32_t slot = m->in_list_id;
    EXPECT_FALSE(m->Lose_Hp(1e6f, "Hand", false)) << "the slap kills";
    if (same_slot) gm->idle_mosquito_index.push(slot);
    Mosquito* back = gm->Add_Mosquito(Stage(), kind);
    EXPECT_EQ(back, m) << "the pool hands the body out again";
    if (same_slot) { EXPECT_EQ(back->in_list_id, slot); }
    return back;
  }

  Game_Manager* gm = nullptr;
};

TEST_F(Pool_Life_Test, A_Dodge_Ending_After_The_Dodger_Died_Leaves_The_Next_Mosquito_In_That_Body_Alone) {
  // Japan_2 heals a quarter after each dodge; here it dodges every flying hit.
  Rule::Monster_Data md = Sys_Data::Ins().Monster.at("Japan_2");
  md.Dodge_Rate = 1;
  Sys_Data::Ins().Monster.insert_or_assign("Japan_2", md);
  Mosquito* m = gm->Add_Mosquito(Stage(), "Japan_2");
  ASSERT_NE(m, nullptr);
  m->mosquito_state = State::Leave;
  ASSERT_FALSE(m->Be_Hit(20, "Swatter")) << "dodged";
  ASSERT_EQ(m->mosquito_state, State::Dodge);

  Mosquito* next = Kill_And_Respawn(m, "Japan_2", false);
  next->hp = 20;
  Step(20);  // past the end of the dodge clip
  EXPECT_FLOAT_EQ(next->hp, 20.0f) << "no heal of the last life's dodge";
  EXPECT_EQ(next->mosquito_state, State::Come) << "not sent back to the last life's state";
}

TEST_F(Pool_Life_Test, Follow_Effects_And_Conversions_Let_Go_Of_A_Mosquito_Whose_Body_Came_Back_In_Its_Slot) {
  Mosquito* m = gm->Add_Mosquito(Stage(), "Normal_1");
  ASSERT_NE(m, nullptr);
  m->summon_timer = 100;  // held still
  int32_t ended = 0;
  Effect* heal = gm->Add_Follow_Effect(m, 1, "heal", [&] { ++ended; }, {});
  ASSERT_NE(heal, nullptr);
  Rule::Monster_Ability convert;
  convert.Convert_Id = "Normal_2";
  m->summon_timer = 0;
  m->Do_Ability(convert);

  Mosquito* next = Kill_And_Respawn(m, "Normal_1", true);
  next->summon_timer = 100;
  Step();
  EXPECT_EQ(ended, 1) << "the heal followed the last life, which is over";
  EXPECT_EQ(heal->mos_target, nullptr);
  Step(64);  // the convert clip has long played out
  EXPECT_EQ(next->mosquito_data, &Sys_Data::Ins().Monster.at("Normal_1")) << "the dead one's conversion is void";
}

TEST_F(Pool_Life_Test, Spores_Outlive_Their_Caster_And_May_Land_On_The_Next_Mosquito_In_Its_Body) {
  Mosquito* mother = gm->Add_Mosquito(Stage(), "Final_Boss_2");
  ASSERT_NE(mother, nullptr);
  mother->Do_Spore();
  Mosquito* next = Kill_And_Respawn(mother, "Normal_1", false);
  Step(64);  // the cloud has long played out
  EXPECT_EQ(next->mosquito_data, &Sys_Data::Ins().Monster.at("Final_Boss_1"))
      << "the only living mosquito is someone other than the caster";
}

}  // namespace
