#pragma once
// A minimal battle (a manager without a HUD) for the battle items: every item in stock, the items made
// by the test and their frames stepped by hand, and no error logged unless the test expects it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "rules/Skill_Data.h"
#include "save/Game_Data.h"
#include "support/Battle_Fixture.h"

class Skill_Fixture : public Battle_Fixture {
 protected:
  void SetUp() override {
    Battle_Fixture::SetUp();
    // A new game owns only the starter items; every item here has uses unless a test says otherwise.
    for (auto& [key, stored] : Game_Data::Ins().Skill_Storage) stored = 10;
    Start_Battle({});
  }

  void TearDown() override {
    EXPECT_EQ(errors.size(), expected_errors) << (errors.empty() ? "" : errors.front());
    Battle_Fixture::TearDown();
  }

  // The manager's set-up is never run: the items are made here, the frames stepped by hand.
  void Start_Battle(const Battle_Options& options) {
    gm = Make_Minimal_Battle(options);
    ASSERT_NE(gm, nullptr);
    real_time = 0;
  }

  // The effect placed last, checked against its clip, place, size and drawing layer.
  void Expect_Effect(const std::string& clip, const Vec3& pos, float scale, int layer, const Rule::Skill_Data* record) {
    ASSERT_FALSE(gm->effect_list.empty());
    const Effect* e = gm->effect_list.back();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ani->current_state(), clip);
    const Node* n = e->node();
    EXPECT_FLOAT_EQ(n->local_position.x, pos.x);
    EXPECT_FLOAT_EQ(n->local_position.y, pos.y);
    EXPECT_FLOAT_EQ(n->local_position.z, pos.z);
    EXPECT_FLOAT_EQ(n->local_scale.x, scale);
    EXPECT_FLOAT_EQ(n->local_scale.y, scale);
    EXPECT_FLOAT_EQ(n->local_scale.z, 1.0f);
    EXPECT_EQ(n->layer, layer);
    EXPECT_EQ(e->skill_data, record);
  }

  static int32_t& Storage(const std::string& key) { return Game_Data::Ins().Skill_Storage.at(key); }

  Game_Manager* gm = nullptr;
  size_t expected_errors = 0;
};
