// The sleeper's portrait: blood levels, the flinch at a bite and the way back to idle, shields worn on
// the sleeper or over it, the drowsy and awake families of blind mode, and the baby of one blood.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Potrait_Ani.h"
#include "battle_ui/Potrait_Mgr.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Skill_Data.h"
#include "rules/Sys_Data.h"
#include "support/Battle_Fixture.h"

namespace {

class Portrait_Test : public Battle_Fixture {
 protected:
  // A manager without a HUD and the portrait's three nodes, built the way the battle screen has them.
  void Make(const Battle_Options& options) {
    gm = Make_Minimal_Battle(options);
    gm->blood_limit = 10;
    gm->blood = 10;
    Node* sleeper = Screen_Manager::Ins().Current_Root()->Create_Child("Sleeper");
    Node* face = sleeper->Create_Child("Potrait");
    face->Add_Component<Sprite_Renderer>();
    Node* equip = sleeper->Create_Child("Equip");
    equip->Add_Component<Sprite_Renderer>();
    pm = sleeper->Add_Component<Potrait_Mgr>();
    pm->potrait_ani = face->Add_Component<Animator>();
    pm->equip_ani = equip->Add_Component<Animator>();
    face->Add_Component<Potrait_Ani>()->pm = pm;
    pm->Init();
  }
  std::string Face() const { return pm->potrait_ani->current_state(); }
  std::string Equip() const { return pm->equip_ani->current_state(); }
  // Blood lost to a bite, then the flinch the HUD asks for.
  void Bite_To(int32_t blood) {
    gm->blood = blood;
    pm->Be_Bite();
  }
  // Runs the sleeper's clip by hand (the manager's own set-up never runs here) until `state` shows.
  bool Play_Until(const std::string& state, float max_seconds = 3) {
    for (float t = 0; t < max_seconds && Face() != state; t += DT) pm->potrait_ani->Advance(DT);
    return Face() == state;
  }
  static const Rule::Skill_Data& Item(const std::string& key) { return Sys_Data::Ins().Skill.at(key); }

  Game_Manager* gm = nullptr;
  Potrait_Mgr* pm = nullptr;
};

TEST_F(Portrait_Test, Blood_Levels_Use_Strict_Float_Thresholds) {
  struct Case {
    int32_t blood, limit, level;
  };
  const Case cases[] = {{10, 10, 0}, {9, 10, 1}, {6, 10, 1}, {5, 10, 2}, {3, 10, 2}, {2, 10, 3}, {0, 10, 3},
                        {12, 12, 0}, {8, 12, 1}, {7, 12, 2}, {3, 12, 3}, {1, 1, 0},  {0, 1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Potrait_Mgr::Blood_Level(c.blood, c.limit), c.level) << c.blood << " of " << c.limit;
}

TEST_F(Portrait_Test, Each_Battle_Kind_Starts_In_Its_Idle_State) {
  struct Case {
    Battle_Options options;
    const char* face;
  };
  Battle_Options blind, baby;
  blind.blind = true;
  baby.one_blood = true;
  baby.blind = true;  // the baby wins over blind mode
  for (const Case& c : {Case{{}, "Adult_Wait_0"}, Case{blind, "Adult_Sleepy_Wait_0"}, Case{baby, "Baby_Wait"}}) {
    Make(c.options);
    EXPECT_EQ(Face(), c.face);
    EXPECT_EQ(Equip(), "None");
    EXPECT_FALSE(pm->has_helmet);
  }
}

TEST_F(Portrait_Test, A_Bite_Flinches_At_The_Level_After_It_And_Settles_Back_There) {
  Make({});
  Bite_To(9);
  EXPECT_EQ(Face(), "Adult_Be_Bite_1");
  // The flinch plays to its end and hands back through Potrait_Ani.
  pm->potrait_ani->Advance(0.5f);
  EXPECT_EQ(Face(), "Adult_Be_Bite_1") << "still flinching";
  EXPECT_TRUE(Play_Until("Adult_Wait_1"));
  Bite_To(2);
  EXPECT_EQ(Face(), "Adult_Be_Bite_3");
  EXPECT_TRUE(Play_Until("Adult_Wait_3"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Portrait_Test, A_Bite_The_Shield_Took_Leaves_The_Face_Alone) {
  Make({});
  gm->shield = 3;
  Bite_To(10);
  EXPECT_EQ(Face(), "Adult_Wait_0");
  gm->shield = 0;
  Bite_To(8);
  EXPECT_EQ(Face(), "Adult_Be_Bite_1");
}

TEST_F(Portrait_Test, Blind_Mode_Wakes_With_Waking_Effects_Unless_The_Helmet_Is_On) {
  Battle_Options blind;
  blind.blind = true;
  Make(blind);
  gm->blood = 5;
  gm->Awake_Buff_Count = 1;
  pm->Sleepy_End();
  EXPECT_EQ(Face(), "Adult_Wait_2");
  gm->Awake_Buff_Count = 0;
  pm->Sleepy_Start();
  EXPECT_EQ(Face(), "Adult_Sleepy_Wait_2");

  pm->Shield_Start(Item("Closestool"));
  EXPECT_TRUE(pm->has_helmet);
  EXPECT_EQ(Face(), "Adult_Potrait_Closestool");
  EXPECT_EQ(Equip(), "None");
  gm->Awake_Buff_Count = 1;
  pm->Sleepy_End();
  EXPECT_EQ(Face(), "Adult_Potrait_Closestool") << "the helmet keeps the sleeper as it is";
  pm->Shield_Break();
  EXPECT_FALSE(pm->has_helmet);
  EXPECT_EQ(Face(), "Adult_Wait_2") << "awake, since a waking effect still runs";
}

TEST_F(Portrait_Test, Other_Shields_Hang_Over_The_Sleeper) {
  Make({});
  pm->Shield_Start(Item("Mosquito_Net"));
  EXPECT_EQ(Equip(), "Potrait_Mosquito_Net");
  EXPECT_EQ(Face(), "Adult_Wait_0");
  EXPECT_FALSE(pm->has_helmet);
  gm->blood = 4;
  pm->Shield_Break();
  EXPECT_EQ(Equip(), "None");
  EXPECT_EQ(Face(), "Adult_Wait_2");
  // An item with no portrait key shows nothing.
  pm->Shield_Start(Item("Swatter"));
  EXPECT_EQ(Equip(), "None");
}

TEST_F(Portrait_Test, The_Baby_Cries_At_A_Bite_And_Never_Wears_A_Shield) {
  Battle_Options baby;
  baby.one_blood = true;
  Make(baby);
  gm->blood_limit = 1;
  pm->Shield_Start(Item("Closestool"));
  pm->Shield_Start(Item("Mosquito_Net"));
  EXPECT_EQ(Face(), "Baby_Wait");
  EXPECT_EQ(Equip(), "None");
  EXPECT_FALSE(pm->has_helmet);
  Bite_To(0);
  EXPECT_EQ(Face(), "Baby_Be_Bite");
  EXPECT_TRUE(Play_Until("Baby_Wait"));
}

TEST_F(Portrait_Test, Every_State_Has_A_Clip_The_Screen_Can_Play) {
  ASSERT_TRUE(Load_Battle_Screen());
  Potrait_Mgr* screen_pm = Game_UI_Root::Ins()->potrait_mgr;
  ASSERT_NE(screen_pm, nullptr);
  std::vector<std::string> face_states = {"Baby_Wait", "Baby_Be_Bite", "Adult_Potrait_Closestool"};
  for (const char* family : {"Adult_Wait_", "Adult_Sleepy_Wait_", "Adult_Be_Bite_"})
    for (int32_t level = 0; level < 4; ++level) face_states.push_back(family + std::to_string(level));
  for (const std::string& state : face_states) {
    std::string error;
    EXPECT_TRUE(screen_pm->potrait_ani->Check(state, error)) << error;
  }
  for (const std::string state : {"None", "Potrait_Mosquito_Net"}) {
    std::string error;
    EXPECT_TRUE(screen_pm->equip_ani->Check(state, error)) << error;
  }
  // Every item that names a portrait state has its clip.
  for (const auto& [key, item] : Sys_Data::Ins().Skill) {
    if (item.Potrait_Ani_Key.empty()) continue;
    const std::string state = key == "Closestool" ? "Adult_" + item.Potrait_Ani_Key : item.Potrait_Ani_Key;
    EXPECT_NE(Animation_Library::Ins().Find(state), nullptr) << key;
  }
  // The one-shot states end by handing back to the manager.
  for (const std::string state : {"Adult_Be_Bite_0", "Adult_Be_Bite_3", "Baby_Be_Bite"}) {
    const auto clip = Animation_Library::Ins().Find(state);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->loop) << state;
    ASSERT_FALSE(clip->events.empty()) << state;
    EXPECT_EQ(clip->events.back().name, "State_End") << state;
    EXPECT_FLOAT_EQ(clip->events.back().time, clip->length) << state;
  }
}

}  // namespace
