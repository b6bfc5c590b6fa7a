// The item buttons: a button on a minimal battle (a manager without a HUD) with its item, uses and
// cool-down cover, and the buttons, the icon row and a touch on the field of the real battle screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Fixture.h"
#include "battle_ui/Buff_Element.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "engine/scene/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "services/assets/Texture_Manager.h"

namespace {

// These tests check the item button from two sides. The first fixture builds buttons by hand on a
// minimal battle, so each call to Init, Click and Update is explicit and the cover can be checked
// after an exact number of frames. The second loads the real battle screen from an equip list,
// where the screen makes the buttons and steps them itself. There the tests follow a click from
// the button through its item to the icon row, and a queued touch to the effect it leaves on the
// field.
class Skill_Button_Test : public Skill_Fixture {};

// ---- item buttons ----

TEST_F(Skill_Button_Test, Item_Button_Shows_Its_Item_Uses_And_Cool_Down_Cover) {
  ASSERT_NE(Add_Template("Prefabs/Texture_Manager"), nullptr);
  const Texture_Manager* tm = Texture_Manager::Ins();
  Storage("Swatter") = 3;
  Skill* swatter = Make_Item("Swatter");
  // A button takes its item from this list by skill_id, so the list must be filled before Init.
  // Slot 1 holds the swatter and slot 2 is null, which gives one visible button and one hidden
  // one.
  gm->skill_list = {Make_Item("Hand"), swatter, nullptr, nullptr, nullptr};

  auto make_button = [this](int32_t id) {
    Node* n = Battle_Node()->Create_Child("Btn_" + std::to_string(id));
    Skill_Btn* b = n->Add_Component<Skill_Btn>();
    b->skill_id = id;
    b->cover = n->Create_Child("Cover")->Add_Component<Image>();
    b->rank = n->Create_Child("Rank")->Add_Component<Image>();
    b->icon = n->Create_Child("Icon")->Add_Component<Image>();
    b->amount_txt = n->Create_Child("Amount")->Add_Component<Text>();
    return b;
  };
  Skill_Btn* empty = make_button(2);
  Skill_Btn* btn = make_button(1);
  empty->Init();
  btn->Init();
  EXPECT_FALSE(empty->node()->active_self()) << "a slot without an item hides its button";
  ASSERT_TRUE(btn->node()->active_self());
  EXPECT_EQ(btn->skill, swatter);
  EXPECT_EQ(btn->skill_key, "Swatter");
  EXPECT_EQ(btn->rank->sprite, tm->At(tm->Skill_Rank, 0));
  EXPECT_EQ(btn->icon->sprite, tm->Get_Skill_Icon("Swatter"));
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.0f);

  btn->Click();
  btn->Update();
  EXPECT_EQ(btn->amount_txt->text(), "2");
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 1.0f) << "full right after use";
  // Only the item is stepped here, so Update has to be called by hand before the cover is read.
  // The swatter cools down for 2 s at 64 frames a second: 32 frames leave 1.5 of 2 s, or 0.75, and
  // 64 more leave 0.5 s, or 0.25.
  Frames({swatter}, 32);
  btn->Update();
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.75f);
  Frames({swatter}, 64);
  btn->Update();
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.25f);
  Frames({swatter}, 32);
  btn->Update();
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 0.0f);

  // Two uses remain of the three stored. The timer is cleared before each click because an item
  // that is still cooling ignores it.
  for (int32_t i = 0; i < 2; ++i) {
    swatter->CD_Timer = 0;
    btn->Click();
  }
  // With the cool-down cleared, a full cover can only come from the empty stock.
  swatter->CD_Timer = 0;
  btn->Update();
  EXPECT_EQ(btn->amount_txt->text(), "0");
  EXPECT_FLOAT_EQ(btn->cover->fill_amount(), 1.0f) << "used up: fully covered";
  btn->Click();
  EXPECT_EQ(swatter->equip_count, 0);

  Skill_Btn* again = make_button(1);
  again->Init();
  EXPECT_FLOAT_EQ(again->cover->fill_amount(), 1.0f) << "set up covered when nothing is left";
}

// ---- on the battle screen ----

class Skill_Screen_Test : public Battle_Fixture {
 protected:
  // The battle screen with these items equipped, set up and running.
  Game_Manager* Start_Screen(const std::vector<std::string>& equip) {
    Game_Data::Ins().Equip_List = equip;
    // The stock must be in place before the screen loads and makes the items. "NoUse" marks an
    // empty slot and is skipped.
    for (const std::string& key : equip)
      if (key != "NoUse") Game_Data::Ins().Skill_Storage.at(key) = 5;
    EXPECT_TRUE(Load_Battle_Screen());
    Step();
    Game_Manager* gm = Game_Manager::Ins();
    // A helper that returns a value cannot use ASSERT, so the result may be null and callers check
    // it before going on.
    EXPECT_TRUE(gm && gm->is_game_start);
    return gm;
  }

  static Node* Buff_Row() { return Game_UI_Root::Ins()->buff_container->node(); }
};

TEST_F(Skill_Screen_Test, Buttons_Show_The_Equipped_Items_And_A_Timed_Item_Puts_Its_Icon_In_The_Row) {
  Game_Manager* gm = Start_Screen({"Hand", "Nunchucks", "NoUse", "Swatter", "NoUse"});
  ASSERT_NE(gm, nullptr);
  const std::vector<Skill_Btn*>& btns = Game_UI_Root::Ins()->btn_list;
  ASSERT_EQ(btns.size(), 5u);
  EXPECT_TRUE(btns[1]->node()->active_self());
  EXPECT_FALSE(btns[2]->node()->active_self());
  EXPECT_TRUE(btns[3]->node()->active_self());
  EXPECT_FALSE(btns[4]->node()->active_self());
  EXPECT_EQ(btns[1]->skill_key, "Nunchucks");
  EXPECT_EQ(btns[1]->icon->sprite, Texture_Manager::Ins()->Get_Skill_Icon("Nunchucks"));
  EXPECT_EQ(btns[3]->amount_txt->text(), "5");

  Skill* nunchucks = gm->skill_list[1];
  btns[1]->Click();
  ASSERT_EQ(Buff_Row()->Child_Count(), 1u);
  Buff_Element* icon = Buff_Row()->Child(0)->Get_Component<Buff_Element>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->skill, nunchucks);
  // Item and icon point at each other, and the item's pointer is null again once the effect ends.
  EXPECT_EQ(nunchucks->buff_ele, icon);
  EXPECT_EQ(icon->icon_img->sprite, Texture_Manager::Ins()->Get_Skill_Icon("Nunchucks"));
  Step(2 * 64);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 0.4f, 1e-5f);  // 2 of its 5 s
  EXPECT_EQ(btns[1]->amount_txt->text(), "4");
  EXPECT_NEAR(btns[1]->cover->fill_amount(), 6.0f / 8.0f, 1e-5f);  // 6 of its 8 s cool-down left

  // The effect still has 3 s to run, but the cool-down has 6 s left and would block the second
  // click.
  nunchucks->CD_Timer = 0;
  btns[1]->Click();  // again while it runs: the same icon starts over
  Step();
  EXPECT_EQ(Buff_Row()->Child_Count(), 1u);
  EXPECT_NEAR(icon->cover_img->fill_amount(), 1.0f / (64 * 5), 1e-5f);
  Step(5 * 64);
  EXPECT_EQ(nunchucks->buff_ele, nullptr);
  EXPECT_EQ(Buff_Row()->Child_Count(), 0u);
  EXPECT_FLOAT_EQ(gm->Tap_Factor, 1.0f);
}

TEST_F(Skill_Screen_Test, A_Touch_On_The_Field_Slaps_Where_It_Lands) {
  Game_Manager* gm = Start_Screen({"Hand", "NoUse", "NoUse", "NoUse", "NoUse"});
  ASSERT_NE(gm, nullptr);
  // An empty field, so the slap meets the air where the finger came down.
  for (Mosquito*& m : gm->mosquito_list) m = nullptr;
  gm->create_timer = 1000;
  const size_t before = gm->effect_list.size();
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, Vec2(40, -120), 0});
  Step();
  ASSERT_EQ(gm->effect_list.size(), before + 1);
  const Effect* e = gm->effect_list.back();
  EXPECT_EQ(e->ani->current_state(), "hit_air");
  // The slap is compared with the UI's own click position rather than with the queued 40, -120, so
  // the test does not assume that both use the same coordinates.
  const Vec2 at = Game_UI_Root::Ins()->Get_Click_Pos();
  EXPECT_FLOAT_EQ(e->node()->local_position.x, at.x);
  EXPECT_FLOAT_EQ(e->node()->local_position.y, at.y);
}

}  // namespace
