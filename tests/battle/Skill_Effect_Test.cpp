// The battle items' timed field effects on a minimal battle (a manager without a HUD): what each
// changes on the field while it runs, how effects of several items add up, and their icons.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/Skill.h"
#include "battle/Skill_Fixture.h"
#include "battle_ui/Buff_Element.h"
#include "engine/ui/Image.h"
#include "services/assets/Texture_Manager.h"

namespace {

class Skill_Effect_Test : public Skill_Fixture {};

// ---- timed field effects ----

// What one running effect changes on the manager, compared against a fresh battle's values.
struct Field {
  float speed = 1, tap = 1, cd = 1, attack = 1;
  int32_t dispel = 0, awake = 0, mad = 0;
  std::map<std::string, float> poison;
};

void Expect_Field(const Game_Manager* gm, const Field& f) {
  EXPECT_FLOAT_EQ(gm->Speed_Factor, f.speed);
  EXPECT_FLOAT_EQ(gm->Tap_Factor, f.tap);
  EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, f.cd);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, f.attack);
  EXPECT_EQ(gm->Dispel_Buff_Count, f.dispel);
  EXPECT_EQ(gm->Awake_Buff_Count, f.awake);
  EXPECT_EQ(gm->Mad_Buff_Count, f.mad);
  EXPECT_EQ(gm->Posion, f.poison);
}

TEST_F(Skill_Effect_Test, Each_Timed_Effect_Changes_The_Field_And_Its_End_Undoes_It) {
  struct Case {
    const char* item;
    Field running;
  };
  Field dry_ice, gas, scent, coffee, nunchucks, firework, plaster;
  dry_ice.speed = 0.7f;
  gas.poison = {{"Gas_Tank", 8.0f}};
  gas.mad = 1;
  gas.attack = 1.5f;
  scent.dispel = 1;
  coffee.awake = 1;
  coffee.cd = 1.3f;
  nunchucks.tap = 1.2f;
  firework.awake = 1;
  const Case cases[] = {{"Dry_Ice", dry_ice},     {"Gas_Tank", gas},      {"Scent_Bag", scent}, {"Coffee", coffee},
                        {"Nunchucks", nunchucks}, {"Firework", firework}, {"Plaster", plaster}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Start_Battle({});
    Skill* s = Make_Item(c.item);
    s->Buff_Start();
    Expect_Field(gm, c.running);
    const bool timed = s->skill_data->Is_Last_Effect;
    EXPECT_FLOAT_EQ(s->Buff_Timer, timed ? s->skill_power->Last_Time : 0.0f);
    Frames({s}, static_cast<int32_t>(s->skill_power->Last_Time * 64));
    EXPECT_LE(s->Buff_Timer, 0.0f);
    Expect_Field(gm, Field{});
  }
}

TEST_F(Skill_Effect_Test, Effects_Of_Different_Items_Count_Up_And_Down_And_An_Item_Never_Stacks_With_Itself) {
  Skill* coffee = Make_Item("Coffee");      // awake, 6 s
  Skill* firework = Make_Item("Firework");  // awake, 2 s
  Skill* dry_ice = Make_Item("Dry_Ice");    // slow 0.3, 5 s
  coffee->Buff_Start();
  firework->Buff_Start();
  EXPECT_EQ(gm->Awake_Buff_Count, 2);
  Frames({coffee, firework}, 2 * 64);
  EXPECT_EQ(gm->Awake_Buff_Count, 1);
  Frames({coffee, firework}, 4 * 64);
  EXPECT_EQ(gm->Awake_Buff_Count, 0);

  dry_ice->Buff_Start();
  Frames({dry_ice}, 3 * 64);
  dry_ice->Buff_Start();  // again while it runs: only its time restarts
  EXPECT_FLOAT_EQ(gm->Speed_Factor, 0.7f);
  EXPECT_FLOAT_EQ(dry_ice->Buff_Timer, 5.0f);
  Frames({dry_ice}, 5 * 64 - 1);
  EXPECT_FLOAT_EQ(gm->Speed_Factor, 0.7f);
  Frames({dry_ice}, 1);
  EXPECT_FLOAT_EQ(gm->Speed_Factor, 1.0f);

  // Madness of a commanding mosquito already raised the pace: the gas neither raises it again nor
  // lowers it when it ends.
  gm->Mad_Buff_Count = 1;
  gm->Attack_Factor = 1.5f;
  Skill* gas = Make_Item("Gas_Tank");
  gas->Buff_Start();
  EXPECT_EQ(gm->Mad_Buff_Count, 2);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
  gas->Buff_End();
  EXPECT_EQ(gm->Mad_Buff_Count, 1);
  EXPECT_FLOAT_EQ(gm->Attack_Factor, 1.5f);
}

TEST_F(Skill_Effect_Test, Second_Use_While_Running_Spends_A_Use_But_Slows_The_Field_Once) {
  Storage("Mosquito_Net") = 5;
  Skill* net = Make_Item("Mosquito_Net");
  net->Do_Skill();
  Frames({net}, 64);
  net->CD_Timer = 0;
  net->Do_Skill();
  EXPECT_EQ(net->equip_count, 3);
  EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, 0.7f);
  EXPECT_FLOAT_EQ(net->Buff_Timer, net->skill_power->Last_Time);
}

TEST_F(Skill_Effect_Test, Buff_Icon_Shows_The_Elapsed_Share_Restarts_On_Refresh_And_Goes_With_The_Effect) {
  ASSERT_NE(Add_Template("Prefabs/Texture_Manager"), nullptr);
  const Texture_Manager* tm = Texture_Manager::Ins();
  ASSERT_NE(tm, nullptr);
  Skill* dry_ice = Make_Item("Dry_Ice");  // 5 s
  dry_ice->Buff_Start();
  // Without the battle HUD no icon is made; give the item one from the HUD's template.
  ASSERT_EQ(dry_ice->buff_ele, nullptr);
  Node* icon_node = Add_Template("Prefabs/Buff_Element");
  ASSERT_NE(icon_node, nullptr);
  Buff_Element* icon = icon_node->Get_Component<Buff_Element>();
  ASSERT_NE(icon, nullptr);
  icon->Set_Skill(dry_ice);
  dry_ice->buff_ele = icon;
  EXPECT_EQ(icon->rank_img->sprite, tm->At(tm->Skill_Rank, 0));
  EXPECT_EQ(icon->icon_img->sprite, tm->Get_Skill_Icon("Dry_Ice"));
  EXPECT_NE(icon->icon_img->sprite, tm->Get_Skill_Icon(Texture_Manager::ITEM_FALLBACK));

  Frames({dry_ice}, 2 * 64);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 0.4f, 1e-5f);
  dry_ice->Buff_Start();  // refreshed
  Frames({dry_ice}, 1);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 1.0f / (64 * 5), 1e-5f);
  Frames({dry_ice}, 4 * 64);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 0.8f + 1.0f / (64 * 5), 1e-5f);
  Frames({dry_ice}, 64);
  EXPECT_EQ(dry_ice->buff_ele, nullptr);
  EXPECT_TRUE(icon_node->is_destroy_pending());
}

}  // namespace
