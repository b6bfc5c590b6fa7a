// The battle HUD on the real screen: the score count-up and the kill label, blood, shield and boss
// bars, the floating numbers and their pools, the flashes, pause and the keys, the end banner, and
// the screen's layout in both languages (everything loads, nothing overflows its box).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle_ui/Ad_On_Start.h"
#include "battle_ui/Buff_Element.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Float_Text_Pool.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Potrait_Mgr.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timer_Service.h"
#include "engine/audio/Audio_Clip.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/platform/Localization.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/ads/House_Video_Player.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Texture_Manager.h"
#include "services/config/Game_Settings.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"
#include "windows/Menu_Manager.h"

namespace {

// Loads the real battle screen and looks at what the HUD shows for given manager fields. A test
// sets a field such as blood or kill_reward, calls ui->Update or a Show method, and reads back the
// texts, bars and active flags. Calling Update alone refreshes the display without running a
// battle frame, while Step lets tweens, clips and timers move on. Open can be called again for
// another kind of battle and then fetches ui and gm anew, so pointers taken from the earlier
// screen must not be used after it.
class Hud_Test : public Battle_Fixture {
 protected:
  // The real screen with its set-up done (one frame).
  void Open(const Battle_Options& options = {}) {
    ASSERT_TRUE(Load_Battle_Screen(options));
    Step();
    ui = Game_UI_Root::Ins();
    gm = Game_Manager::Ins();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(gm, nullptr);
  }
  // Compares whole names, so "Failure_SE_Baby" does not pass for "Failure_SE".
  bool Played(const std::string& clip) const {
    for (const std::string& s : Sounds())
      if (s == clip) return true;
    return false;
  }
  // Counts the pooled texts too: a finished number is only switched off and stays a child. The
  // count grows only when a new text had to be made.
  size_t Float_Texts() const { return ui->float_damage_container->Child_Count(); }
  // A key as the frame loop would read it, then the HUD's frame.
  void Press(Key key) {
    Input::Ins().Begin_Frame();
    Input::Ins().Press(key);
    ui->Update();
    Input::Ins().Begin_Frame();
  }

  Game_UI_Root* ui = nullptr;
  Game_Manager* gm = nullptr;
};

TEST_F(Hud_Test, The_Score_Counts_Up_By_A_Ninetieth_Of_The_Gap_And_At_Least_One) {
  struct Case {
    int32_t shown, real, next;
  };
  // The step is the gap divided by 90 in whole numbers, but at least 1: 900 / 90 = 10, 180 / 90 =
  // 2, while 89 / 90 is 0 and becomes 1. A shown score already above the real one stays, as 950
  // does.
  const Case cases[] = {{0, 900, 10},    {0, 50, 1},      {0, 89, 1},      {0, 180, 2},
                        {890, 900, 891}, {900, 900, 900}, {950, 900, 950}, {-5, 0, -4}};
  for (const Case& c : cases)
    EXPECT_EQ(Game_UI_Root::Next_Show_Score(c.shown, c.real), c.next) << c.shown << " towards " << c.real;
  // A gap under 90 closes by one point a frame, so 50 points take exactly 50 frames.
  int32_t shown = 0, frames = 0;
  while (shown < 50) {
    shown = Game_UI_Root::Next_Show_Score(shown, 50);
    ++frames;
  }
  EXPECT_EQ(frames, 50);
}

TEST_F(Hud_Test, The_Kill_Label_Shows_Kills_And_The_Counting_Score_And_The_Wave_In_Endless) {
  Open();
  gm->kills_count = 3;
  gm->kill_reward = 900;
  ui->show_score = 0;
  ui->Update();
  // One update from 0 towards 900 moves by 900 / 90 = 10, and the label below must print this
  // running value, not the real score.
  EXPECT_EQ(ui->show_score, 10);
  EXPECT_EQ(ui->kill_count->text(), "Kills\n3\nScore\n10");
  EXPECT_TRUE(ui->kill_count->node()->Active_In_Hierarchy());
  EXPECT_TRUE(ui->pause_btn->Active_In_Hierarchy());
  EXPECT_FALSE(ui->tutorial_mgr->node()->active_self());

  Battle_Options endless;
  endless.endless = true;
  Open(endless);
  gm->endless_stage_count = 7;
  gm->kills_count = 120;
  gm->kill_reward = 0;
  // Above the real score of 0 on purpose, to show that the label keeps 40 and does not count
  // backwards.
  ui->show_score = 40;
  ui->Update();
  EXPECT_EQ(ui->kill_count->text(), "Wave\n7\nKills\n120\nScore\n40") << "six lines, the score never counts down";

  Battle_Options tutorial;
  tutorial.tutorial = true;
  Open(tutorial);
  EXPECT_FALSE(ui->kill_count->node()->active_self());
  EXPECT_FALSE(ui->pause_btn->active_self());
  EXPECT_TRUE(ui->tutorial_mgr->node()->active_self());
}

TEST_F(Hud_Test, Blood_And_Boss_Bars) {
  Open();
  gm->blood_limit = 10;
  gm->blood = 5;
  ui->Update();
  EXPECT_FLOAT_EQ(ui->blood_bar->fill_amount(), 0.5f);
  EXPECT_EQ(ui->blood->text(), "5");
  EXPECT_FALSE(ui->boss_hp_bar_obj->active_self());
  // The maximum decides whether the bar is there at all: above 0 it shows 100 / 400 = 0.25, and
  // back at 0 it disappears.
  gm->total_boss_max_hp = 400;
  gm->total_boss_hp = 100;
  ui->Update();
  EXPECT_TRUE(ui->boss_hp_bar_obj->active_self());
  EXPECT_FLOAT_EQ(ui->boss_hp_img->fill_amount(), 0.25f);
  gm->total_boss_max_hp = 0;
  ui->Update();
  EXPECT_FALSE(ui->boss_hp_bar_obj->active_self());

  // The boss icon by the kind's icon key, the fallback for a key without one.
  const Texture_Manager* tm = Texture_Manager::Ins();
  ASSERT_NE(tm, nullptr);
  // A copy, so that the made-up icon key further down does not get into the shared monster table.
  Rule::Monster_Data md = Sys_Data::Ins().Monster.at("Boss_1");
  ui->Set_Boss_Icon(md);
  EXPECT_EQ(ui->boss_potrait_img->sprite, tm->Get_Mosquito_Icon(md.Icon_Key));
  EXPECT_EQ(ui->boss_name_txt->text(), Localization::Ins().Get(md.Name_Key)) << "the bar names its boss";
  // Without this, a name missing from the language table could pass the check above by showing its
  // own key.
  EXPECT_NE(ui->boss_name_txt->text(), md.Name_Key);
  md.Icon_Key = "No_Such_Icon";
  ui->Set_Boss_Icon(md);
  EXPECT_EQ(ui->boss_potrait_img->sprite, tm->Mosquito_Icon.at(Texture_Manager::MOSQUITO_FALLBACK));
  errors.clear();  // the unknown key is reported, as it should be

  Battle_Options baby;
  baby.one_blood = true;
  Open(baby);
  // With a limit of 1 the bar knows just two states, 1 / 1 = full and 0 / 1 = empty.
  ASSERT_EQ(gm->blood_limit, 1);
  ui->Update();
  EXPECT_FLOAT_EQ(ui->blood_bar->fill_amount(), 1.0f);
  gm->blood = 0;
  ui->Update();
  EXPECT_FLOAT_EQ(ui->blood_bar->fill_amount(), 0.0f);
}

TEST_F(Hud_Test, The_Shield_Bar_Shows_Building_Then_Points_Through_Key_1) {
  // Slot 0 belongs to the bare hand, so the net goes into slot 1, the one that key 1 uses.
  Game_Data::Ins().Equip_List[1] = "Mosquito_Net";
  Game_Data::Ins().Skill_Storage.at("Mosquito_Net") = 5;
  Open();
  EXPECT_FALSE(ui->shield_obj->active_self());
  ASSERT_NE(gm->skill_list.at(1), nullptr);
  EXPECT_TRUE(ui->btn_list.at(1)->node()->active_self());
  EXPECT_FALSE(ui->btn_list.at(2)->node()->active_self()) << "an empty slot has no button";

  Press(Key::Num_1);
  const Rule::Skill_Data& net = Sys_Data::Ins().Skill.at("Mosquito_Net");
  ASSERT_EQ(gm->shield_skill, &net) << "key 1 used the item of slot 1";
  ASSERT_TRUE(gm->is_shield_building);
  EXPECT_TRUE(ui->shield_obj->active_self());
  EXPECT_EQ(ui->shield_icon->sprite, Texture_Manager::Ins()->Get_Skill_Icon(net.UI_Key));
  // Icon and bar stay half transparent while the shield is being built and turn opaque once it
  // holds.
  EXPECT_FLOAT_EQ(ui->shield_icon->color.a, 0.5f);
  EXPECT_FLOAT_EQ(ui->shield_bar_sp->color.a, 0.5f);

  // The timer counts down, so three quarters of the time left means one quarter built, and both
  // bar and text show 25 %.
  gm->shield_building_timer = gm->shield_power->Shield_Prepair_Time * 0.75f;
  ui->Update();
  EXPECT_FLOAT_EQ(ui->shield_bar->fill_amount(), 0.25f);
  EXPECT_EQ(ui->shield->text(), "Charging 25.0%");

  // These fields are set the way the manager would leave them at the end of a build, but with a
  // single point, so that a partly used bar can be read as 1 out of the full number.
  gm->is_shield_building = false;
  gm->shield = 1;
  ui->Shield_Build_End(net);
  ui->Update();
  const int32_t full = gm->shield_power->Shield;
  EXPECT_EQ(ui->shield->text(), "1/" + std::to_string(full));
  EXPECT_FLOAT_EQ(ui->shield_bar->fill_amount(), 1.0f / static_cast<float>(full));
  EXPECT_FLOAT_EQ(ui->shield_icon->color.a, 1.0f);
  EXPECT_TRUE(Played("Shield_Equip"));
  EXPECT_EQ(ui->potrait_mgr->equip_ani->current_state(), net.Potrait_Ani_Key);

  // Breaking takes away both signs of the shield, the bar and the item worn on the portrait.
  ui->Shield_Break();
  EXPECT_FALSE(ui->shield_obj->active_self());
  EXPECT_EQ(ui->potrait_mgr->equip_ani->current_state(), "None");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Hud_Test, The_Percent_Texts_Have_A_Fixed_Number_Of_Decimals) {
  EXPECT_EQ(Game_UI_Root::Percent_Text(0.25f, 1), "25.0%");
  EXPECT_EQ(Game_UI_Root::Percent_Text(0.0f, 1), "0.0%");
  EXPECT_EQ(Game_UI_Root::Percent_Text(1.0f, 1), "100.0%");
  EXPECT_EQ(Game_UI_Root::Percent_Text(0.123456f, 1), "12.3%");
  EXPECT_EQ(Game_UI_Root::Percent_Text(1.35f, 0), "135%");
  // As a float 2.35 lies slightly below its written value, so cutting off the decimals could print
  // 234%. The text has to round.
  EXPECT_EQ(Game_UI_Root::Percent_Text(2.35f, 0), "235%");
}

TEST_F(Hud_Test, Floating_Numbers_Rise_Fade_And_Go_Back_To_Their_Pools) {
  Open();
  ui->Show_Normal_Damage_Text(Vec2(40, 100), 12, 50);
  ASSERT_EQ(Float_Texts(), 1u);
  Text* t = ui->float_damage_container->Child(0)->Get_Component<Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "12");
  EXPECT_EQ(t->color, Define::FLOAT_DAMAGE[0]);
  EXPECT_EQ(t->node()->World_Position(), Vec3(40, 100, 0));
  // The scale is (size + 25) / 75, so a mosquito of size 50 gives 1 and one of size 25 gives 50 /
  // 75. Damage of 12 is too small to enlarge it further.
  EXPECT_EQ(t->node()->local_scale, Vec3(1, 1, 1)) << "(50 + 25) / 75";
  Step(16);  // a quarter of a second: half way up (linear); the fade eases out, so 1 - 0.75 is left
  EXPECT_NEAR(t->node()->World_Position().y, 200, 0.5f);
  EXPECT_NEAR(t->alpha(), 0.25f, 0.02f);
  // Sixteen and seventeen frames make 33, one past the half second of the rise. By then the number
  // has climbed 200 units from y 100 to 300 and switched itself off.
  Step(17);
  EXPECT_FALSE(t->node()->active_self());
  ASSERT_EQ(ui->normal_damage_pool.size(), 1u);
  EXPECT_NEAR(t->node()->World_Position().y, 300, 0.01f);

  // The next number reuses it, opaque again; two at once need a second one.
  ui->Show_Normal_Damage_Text(Vec2(-60, 0), 7, 25);
  EXPECT_TRUE(t->node()->active_self());
  EXPECT_EQ(t->text(), "7");
  // The text went back to the pool faded out, so it has to be made opaque again before the next
  // number can be seen.
  EXPECT_FLOAT_EQ(t->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(t->node()->local_scale.x, 50.0f / 75.0f);
  // The first text is in use again and the pool is empty, so this call has to make a second one.
  ui->Show_Normal_Damage_Text(Vec2(0, 0), 8, 50);
  EXPECT_EQ(Float_Texts(), 2u);
  EXPECT_TRUE(ui->normal_damage_pool.empty());

  // "Miss": half size, a punch of the scale that ends where it began, its own colour and pool.
  ui->Show_Miss_Text(Vec2(10, 20), 50);
  ASSERT_EQ(Float_Texts(), 3u);
  Text* miss = ui->float_damage_container->Child(2)->Get_Component<Text>();
  EXPECT_EQ(miss->text(), "Miss");
  EXPECT_EQ(miss->color, Define::FLOAT_DAMAGE[2]);
  // Half of the scale 1 that size 50 gives a damage number.
  EXPECT_EQ(miss->node()->local_scale, Vec3(0.5f, 0.5f, 0.5f));
  // Forty frames are 0.625 s, enough for the miss and for both damage numbers still in the air.
  // This is why the normal pool holds two afterwards.
  Step(40);
  EXPECT_FALSE(miss->node()->active_self());
  EXPECT_NEAR(miss->node()->local_scale.x, 0.5f, 1e-4f);
  EXPECT_EQ(ui->miss_pool.size(), 1u);
  EXPECT_EQ(ui->normal_damage_pool.size(), 2u);

  // Poison jumps 200·s aside and 100·s up, either way.
  ui->Show_Posion_Damage_Text(Vec2(0, 0), 3, 50);
  Text* poison = ui->float_damage_container->Child(3)->Get_Component<Text>();
  EXPECT_EQ(poison->color, Define::FLOAT_DAMAGE[1]);
  Step(40);
  EXPECT_FALSE(poison->node()->active_self());
  // The jump may go to either side, so only the distance is checked. At size 50 the scale s is 1,
  // which gives 200 across and 100 up.
  EXPECT_NEAR(std::abs(poison->node()->World_Position().x), 200, 0.01f);
  EXPECT_NEAR(poison->node()->World_Position().y, 100, 0.01f);
  EXPECT_EQ(ui->poison_damage_pool.size(), 1u);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Hud_Test, Bigger_Hits_Float_Bigger_Numbers_And_Every_Number_Is_Outlined) {
  struct Case {
    int32_t damage;
    float emphasis;
  };
  // Up to 20 damage the factor is 1. Each doubling above that adds 0.3, so 40 gives 1.3, 80 gives
  // 1.6 and 160 gives 1.9, where it stops: 5000 gets no more.
  const Case cases[] = {{1, 1}, {20, 1}, {40, 1.3f}, {80, 1.6f}, {160, 1.9f}, {5000, 1.9f}};
  for (const Case& c : cases) EXPECT_NEAR(Float_Text_Pool::Damage_Emphasis(c.damage), c.emphasis, 1e-4f) << c.damage;

  Open();
  ui->Show_Normal_Damage_Text(Vec2(0, 0), 80, 50);
  ui->Show_Posion_Damage_Text(Vec2(0, 0), 80, 50);
  ui->Show_Miss_Text(Vec2(0, 0), 50);
  ASSERT_EQ(Float_Texts(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Text* t = ui->float_damage_container->Child(i)->Get_Component<Text>();
    EXPECT_GT(t->outline_width, 0) << t->text() << ": a pale number must read on a pale mosquito";
    // The three channels together stay below 1, which means a dark outline whatever its tint.
    EXPECT_LT(t->outline_color.r + t->outline_color.g + t->outline_color.b, 1.0f) << t->text();
  }
  EXPECT_NEAR(ui->float_damage_container->Child(0)->local_scale.x, 1.6f, 1e-4f);
  Step(33);
  // The rise starts at y 0 and ends at 200 as it does for a plain number: the factor of 1.6
  // enlarges the digits and not the path.
  EXPECT_NEAR(ui->float_damage_container->Child(0)->World_Position().y, 200, 0.01f) << "it rises as far as any";
}

TEST_F(Hud_Test, Flashes_Play_From_Their_Start_And_The_Red_One_Flinches_The_Sleeper) {
  Open();
  gm->blood = gm->blood_limit - 1;
  ui->Do_Red_Screen();
  EXPECT_EQ(ui->screen_ani->current_state(), "Red_Screen");
  EXPECT_EQ(ui->potrait_mgr->potrait_ani->current_state(), "Adult_Be_Bite_1");
  // Lets the clip run a little, so that a time of 0 after the second call can only come from a
  // restart.
  Step(8);
  ui->Do_Red_Screen();
  EXPECT_FLOAT_EQ(ui->screen_ani->time(), 0.0f) << "a second bite restarts the flash";
  ui->Do_Gold_Screen();
  EXPECT_EQ(ui->screen_ani->current_state(), "Gold_Screen");
  // One second is longer than the flash, so what is read next is its final state.
  Step(64);
  Image* flash = ui->screen_ani->node()->Get_Component<Image>();
  EXPECT_FLOAT_EQ(flash->alpha(), 0.0f) << "the flash fades out completely";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Hud_Test, Esc_Pauses_And_Resumes_But_Not_After_The_End_Or_In_The_Tutorial) {
  Open();
  ASSERT_TRUE(gm->is_game_start);
  Press(Key::Escape);
  EXPECT_FALSE(gm->is_game_start);
  EXPECT_TRUE(ui->pause_obj->active_self());
  EXPECT_TRUE(ui->point_blocker->active_self());
  Press(Key::Num_1);  // item keys do nothing while paused
  Press(Key::Escape);
  EXPECT_TRUE(gm->is_game_start);
  EXPECT_FALSE(ui->pause_obj->active_self());
  EXPECT_FALSE(ui->point_blocker->active_self());

  gm->is_game_end = true;
  // Called directly and not through the key, to show that the menu itself refuses once the battle
  // has ended.
  ui->System_Menu();
  EXPECT_FALSE(ui->pause_obj->active_self());

  Battle_Options tutorial;
  tutorial.tutorial = true;
  Open(tutorial);
  ui->System_Menu();
  EXPECT_FALSE(ui->pause_obj->active_self());
}

TEST_F(Hud_Test, A_Battle_Lost_During_A_Pause_Stays_Lost_And_Pays_What_It_Had) {
  // The bite lunge is a tween and finishes under the pause panel, taking the last blood there.
  Game_Data::Ins().Equip_List = {"Hand", "Swatter", "NoUse", "NoUse", "NoUse"};
  Battle_Options baby;
  baby.stage = "3";
  baby.one_blood = true;
  Open(baby);
  // True while some mosquito has begun its bite but not finished it, the short span in which the
  // pause has to fall.
  const auto lunging = [this] {
    for (const Mosquito* m : gm->mosquito_list)
      if (m && m->mosquito_state == Define::Mosquito_State::Bite && !m->bite_finish) return true;
    return false;
  };
  ASSERT_TRUE(Run_Until(lunging, 60));
  // An odd figure on purpose: a tenth of 205 rounded down gives the 20 gold expected below.
  gm->kill_reward = 205;
  ui->System_Menu();
  ASSERT_TRUE(ui->pause_obj->active_self());
  // The paused battle runs no frames of its own, so the loss must come from the tween that was
  // already under way.
  ASSERT_TRUE(Run_Until([this] { return gm->is_game_end; }, 1));
  EXPECT_FALSE(ui->pause_obj->active_self()) << "the pause panel goes with the battle";
  EXPECT_TRUE(ui->point_blocker->active_self());

  const int32_t gold_before = Game_Data::Ins().Gold;
  const int32_t swatters = Game_Data::Ins().Skill_Storage.at("Swatter");
  ui->Resume();
  EXPECT_FALSE(gm->is_game_start) << "Resume";
  Press(Key::Escape);
  EXPECT_FALSE(gm->is_game_start) << "Esc";
  Press(Key::Num_1);
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), swatters) << "an item key after the end";
  // A running cool-down would also stop the button. Clearing it leaves the ended battle as the
  // reason that nothing is used up.
  gm->skill_list[1]->CD_Timer = 0;
  ui->btn_list[1]->Click();
  EXPECT_EQ(Game_Data::Ins().Skill_Storage.at("Swatter"), swatters) << "an item button after the end";

  // The end banner stands for two seconds before its window opens, so 3 s are enough to wait for
  // it.
  ASSERT_TRUE(Run_Until([this] { return !ui->active_menus.empty(); }, 3));
  auto* failure = dynamic_cast<Failure_Stage*>(ui->active_menus.top());
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(gm->kill_reward, 205);
  EXPECT_EQ(failure->gold, 20);
  EXPECT_EQ(Game_Data::Ins().Gold, gold_before + 20);
  // The give-up button of the panel that was open at the end must not end the battle a second time.
  ui->Exit();
  // Three seconds outlast another banner, so a second ending would by now have opened a second
  // window and paid again.
  Step(64 * 3);
  EXPECT_EQ(ui->active_menus.size(), 1u);
  EXPECT_EQ(Game_Data::Ins().Gold, gold_before + 20);
}

TEST_F(Hud_Test, An_Item_Blast_Still_On_Its_Way_At_The_End_Scores_Nothing) {
  Game_Data& data = Game_Data::Ins();
  data.Equip_List = {"Hand", "Firework", "Gas_Tank", "NoUse", "NoUse"};
  data.Skill_Storage["Firework"] = 5;
  data.Skill_Storage["Gas_Tank"] = 5;
  Open();
  // Needs targets on the field. With nobody there the blasts would change nothing in either case,
  // and the test would show nothing.
  ASSERT_TRUE(Run_Until([this] { return gm->total_alive >= 3; }, 30));
  // Both blasts land at an event of their effect's clip, a moment after the use.
  ui->btn_list[1]->Click();
  ui->btn_list[2]->Click();
  // Ended right after the clicks, with no frame between them, so both effects have begun but
  // neither has reached the event that deals its damage.
  gm->is_game_end = true;
  gm->Pause();
  ui->Show_Failure_Stage();
  const int32_t kills = gm->kills_count;
  // The sum over all living mosquitoes catches a hit that only wounds as well as one that kills
  // and empties a slot.
  float hp = 0;
  for (const Mosquito* m : gm->mosquito_list)
    if (m) hp += m->hp;
  Step(64);
  EXPECT_EQ(gm->kills_count, kills);
  EXPECT_EQ(gm->kill_reward, 0);
  float hp_after = 0;
  for (const Mosquito* m : gm->mosquito_list)
    if (m) hp_after += m->hp;
  EXPECT_FLOAT_EQ(hp_after, hp) << "no hit lands on a battle that is over";
}

TEST_F(Hud_Test, The_End_Banner_Shows_Two_Seconds_Then_Its_Window_And_Cancels_Old_Timers) {
  Open();
  int32_t late_calls = 0;
  // Due after 5 s, well past the end of the battle. It stands for any callback that play has left
  // waiting.
  Timer_Service::Ins().Call_After(
      5, [&] { ++late_calls; }, gm->node());
  gm->kill_reward = 300;
  gm->Pause();
  gm->is_game_end = true;
  ui->Show_Victory_Stage();
  EXPECT_TRUE(ui->point_blocker->active_self());
  EXPECT_TRUE(ui->fight_end_effect_ani->node()->active_self());
  EXPECT_EQ(ui->fight_end_effect_ani->current_state(), Localization::Ins().Get("Ani_Victory"));
  EXPECT_TRUE(Played("Victory_SE"));
  ui->Show_Failure_Stage();
  EXPECT_EQ(ui->fight_end_effect_ani->current_state(), Localization::Ins().Get("Ani_Victory")) << "one ending only";
  // Two seconds are 128 frames: after 127 the banner must still stand alone, and the two steps
  // that follow carry it past the mark.
  Step(127);
  EXPECT_TRUE(ui->active_menus.empty());
  Step(2);
  EXPECT_FALSE(ui->fight_end_effect_ani->node()->active_self());
  ASSERT_EQ(ui->active_menus.size(), 1u);
  EXPECT_EQ(ui->active_menus.top(), ui->window_menus[Game_UI_Root::MENU_VICTORY]);
  EXPECT_EQ(Timer_Service::Ins().pending_count(), 0u);
  // With the 129 frames before, this makes just over 6 s, so the call due at 5 s would have come
  // by now had it not been cancelled.
  Step(64 * 4);
  EXPECT_EQ(late_calls, 0) << "nothing scheduled in the battle fires over the results";
}

TEST_F(Hud_Test, The_Hud_Behind_The_Results_Shows_The_Score_They_Name) {
  Open();
  // Large enough that the count-up cannot finish by itself: closing a ninetieth of the gap in each
  // of the banner's 128 frames would still leave more than a thousand points.
  gm->kill_reward = 4360;
  ui->show_score = 0;
  gm->Pause();
  gm->is_game_end = true;
  ui->Show_Victory_Stage();
  ASSERT_TRUE(Run_Until([this] { return !ui->active_menus.empty(); }, 3));
  const std::string hud = ui->kill_count->text();
  // The score is the last line of the label, so the text after the last line break is compared.
  EXPECT_EQ(hud.substr(hud.rfind('\n') + 1), "4360") << "the count-up is cut short when the results open";
  EXPECT_EQ(Text_Of("Canvas/Victory_Stage/Score/Value"), "4360");
}

TEST_F(Hud_Test, Giving_Up_Counts_As_A_Failure_With_The_Baby_Crying_In_One_Blood) {
  Battle_Options baby;
  baby.one_blood = true;
  Open(baby);
  ui->System_Menu();
  ui->Exit();
  EXPECT_FALSE(ui->pause_obj->active_self());
  EXPECT_FALSE(gm->is_game_start) << "the battle stays paused";
  EXPECT_EQ(ui->fight_end_effect_ani->current_state(), Localization::Ins().Get("Ani_Failure"));
  EXPECT_TRUE(Played("Failure_SE_Baby"));
  EXPECT_FALSE(Played("Failure_SE"));
}

TEST_F(Hud_Test, Buff_Icons_Come_From_Their_Template_Into_The_Row) {
  Open();
  Buff_Element* a = ui->Get_Buff_Element();
  Buff_Element* b = ui->Get_Buff_Element();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ui->buff_container->node()->Child_Count(), 2u);
  // The icons get their places when the row is laid out, which takes a frame. Right after creation
  // their positions would say nothing.
  Step();
  // The row lays its icons out side by side.
  const Vec3 pa = a->node()->World_Position(), pb = b->node()->World_Position();
  EXPECT_FLOAT_EQ(pa.y, pb.y);
  EXPECT_GT(pb.x - pa.x, 60);
}

TEST_F(Hud_Test, A_Tap_Is_Read_Under_The_Finger_In_Field_Units) {
  Open();
  Input::Ins().Add_Pointer({Pointer_Event::Type::Down, Vec2(120, -80), 0});
  EXPECT_EQ(ui->Get_Click_Pos(), Vec2(120, -80));
}

// ---- the pre-battle video offer ----

class Offer_Test : public Hud_Test {
 protected:
  // A video is waiting when the battle opens, so the offer shows and the battle waits.
  void Open_With_Offer() {
    // The order matters: the fill is fixed before the ad manager starts to load, then the loading
    // time passes, and only then does the battle open, because the offer needs a video that is
    // already waiting.
    House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
    Ad_Manager::Ins();
    Step(static_cast<int32_t>(House_Video_Client::LOAD_SECONDS / DT) + 2);
    ASSERT_TRUE(Ad_Manager::Ins()->Has_Ad_Ready());
    Open();
    offer = dynamic_cast<Ad_On_Start*>(ui->window_menus.at(Game_UI_Root::MENU_AD_ON_START));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->node()->active_self());
    ASSERT_FALSE(gm->is_game_start);
    ASSERT_TRUE(ui->point_blocker->active_self());
  }
  Ad_On_Start* offer = nullptr;
};

TEST_F(Offer_Test, Each_Bonus_Is_Granted_Once_The_Video_Has_Played_To_Its_End) {
  struct Case {
    const char* name;
    // Callables, not member pointers: the sanitizer tree misreads calls through those.
    std::function<void(Ad_On_Start&)> press;
    // Without a bonus these are 0, 1 and 1, as the declined offer further down shows. Each case
    // changes one of them and leaves the other two at those values.
    float save, cd;
    int32_t damage;
    int32_t ring;
  };
  const Case cases[] = {
      {"no item use spent", [](Ad_On_Start& o) { o.Skill_Save_Up(); }, 1, 1, 1, 0},
      {"double damage", [](Ad_On_Start& o) { o.Damage_Up(); }, 0, 1, 2, 1},
      {"faster cool-down", [](Ad_On_Start& o) { o.CD_Speed_Up(); }, 0, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open_With_Offer();
    EXPECT_FALSE(ui->ad_buff_img->node()->active_self());
    c.press(*offer);
    ASSERT_NE(House_Video_Player::instance, nullptr);
    // Pressing a button only starts the video. The bonus, the ring and the start of the battle all
    // hang on this finish.
    House_Video_Player::instance->Finish();
    EXPECT_FLOAT_EQ(gm->Skill_Save_Factor, c.save);
    EXPECT_EQ(gm->Damage_Factor, c.damage);
    EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, c.cd);
    EXPECT_TRUE(ui->ad_buff_img->node()->active_self());
    EXPECT_EQ(ui->ad_buff_img->sprite, Texture_Manager::Ins()->Buff_Ring.at(c.ring));
    EXPECT_FALSE(offer->node()->active_self());
    EXPECT_FALSE(ui->point_blocker->active_self());
    EXPECT_TRUE(gm->is_game_start);
  }
  // The message part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Offer_Test, A_Skipped_Video_Keeps_The_Offer_And_Declining_Plays_With_No_Bonus) {
  Open_With_Offer();
  offer->Damage_Up();
  ASSERT_NE(House_Video_Player::instance, nullptr);
  House_Video_Player::instance->Close();  // before its end: a skip
  // The skip gives no bonus but does not use up the offer either: the window stays open and the
  // battle keeps waiting behind it.
  EXPECT_EQ(gm->Damage_Factor, 1);
  EXPECT_TRUE(offer->node()->active_self());
  EXPECT_FALSE(gm->is_game_start);
  EXPECT_EQ(ui->float_tip_txt->text(), Localization::Ins().Get("UI_Warming_Ad_Not_Complete"));

  // Esc backs out of the offer the way its decline button does.
  Press(Key::Escape);
  EXPECT_FALSE(offer->node()->active_self());
  EXPECT_TRUE(gm->is_game_start);
  EXPECT_FALSE(ui->point_blocker->active_self());
  EXPECT_FLOAT_EQ(gm->Skill_Save_Factor, 0);
  EXPECT_EQ(gm->Damage_Factor, 1);
  EXPECT_FLOAT_EQ(gm->Skill_CD_Factor, 1);
  EXPECT_FALSE(ui->ad_buff_img->node()->active_self());
}

TEST_F(Offer_Test, No_Offer_In_Endless_Or_The_Tutorial) {
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
  Ad_Manager::Ins();
  // A video is made ready just as in Open_With_Offer, so a missing offer comes from the kind of
  // battle and not from a lack of ads.
  Step(static_cast<int32_t>(House_Video_Client::LOAD_SECONDS / DT) + 2);
  Battle_Options endless, tutorial;
  endless.endless = true;
  tutorial.tutorial = true;
  for (const Battle_Options& kind : {endless, tutorial}) {
    Open(kind);
    EXPECT_TRUE(ui->active_menus.empty());
    EXPECT_TRUE(gm->is_game_start);
  }
}

// Every battle kind loads the real screen and plays a few seconds without a layout or clip fault.
TEST_F(Hud_Test, The_Screen_Loads_For_Every_Battle_Kind) {
  // Entry 0 stays at the defaults and covers the plain story battle.
  std::vector<Battle_Options> kinds(6);
  kinds[1].endless = true;
  kinds[2].tutorial = true;
  kinds[3].one_blood = true;
  kinds[4].blind = true;
  kinds[5].stage = "45";
  kinds[5].double_amount = kinds[5].double_hp = true;
  for (const Battle_Options& kind : kinds) {
    SCOPED_TRACE(kind.stage + (kind.endless ? " endless" : "") + (kind.tutorial ? " tutorial" : ""));
    Open(kind);
    Step(64 * 3);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Emptied after each kind, so that a fault is reported under the battle it belongs to and not
    // again under the next ones.
    errors.clear();
  }
}

// ---- the look in both languages ----

class Hud_Look_Test : public Hud_Test {
 protected:
  void SetUp() override {
    Hud_Test::SetUp();
    // Opened after the battle fixture and closed before it in TearDown, the reverse order. The
    // optional makes that possible, as a plain member would live as long as the whole test object.
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Hud_Test::TearDown();
  }
  static void Shot(const std::string& name) { Screen_Shot::Take(name); }
  // A battle with its counters up and every optional part of the HUD in view.
  void Busy_Hud() {
    gm->kills_count = 128;
    gm->kill_reward = 99999;
    // Set equal to the reward, so that the label shows all five digits at once and does not start
    // counting from 0.
    ui->show_score = 99999;
    gm->total_boss_max_hp = 100;
    gm->total_boss_hp = 60;
    ui->Set_Boss_Icon(Sys_Data::Ins().Monster.at("Boss_1"));
    gm->Set_Shield(Sys_Data::Ins().Skill.at("Mosquito_Net"), Sys_Data::Ins().Skill.at("Mosquito_Net").Level_Power[0]);
    // With a thousandth of the time left the text reads 99.9 %, which is longer than the early
    // values and so the harder one to fit in its box.
    gm->shield_building_timer = gm->shield_power->Shield_Prepair_Time * 0.001f;
    for (int32_t i = 0; i < 3; ++i) ui->Get_Buff_Element();
    ui->Set_Ad_Buff(Texture_Manager::Ins()->Buff_Ring[1]);
    ui->Show_Normal_Damage_Text(Vec2(-120, 260), 888, 50);
    ui->Show_Miss_Text(Vec2(140, 120), 50);
    // Carries the fields set above into the bars and labels without running a frame, so the
    // numbers just shown do not rise or fade before the picture.
    ui->Update();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Hud_Look_Test, Every_Panel_In_Both_Languages) {
  Game_Data::Ins().Equip_List = {"Hand", "Swatter", "Firework", "Mosquito_Net", "Plaster"};
  for (auto& [key, stored] : Game_Data::Ins().Skill_Storage) stored = 99;
  for (const std::string language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    const std::string tag = language == "English" ? "en" : "zh";
    // Chosen before the screen is opened, so that its texts are built in this language from the
    // start.
    ASSERT_TRUE(Localization::Ins().Set_Language(language));
    Battle_Options endless;
    endless.endless = true;
    Open(endless);
    gm->endless_stage_count = 12;
    Busy_Hud();
    Check_Texts(tag + " hud");
    Shot("battle_hud_" + tag);

    ui->System_Menu();
    Check_Texts(tag + " pause");
    Shot("battle_pause_" + tag);
    // Puts the pause panel away, so that it does not lie over the windows photographed next.
    ui->Resume();

    for (Menu_Manager* m : ui->window_menus) {
      // Each window with all its blocks shown, as large as it gets.
      m->node()->Set_Active(true);
      // Blocks that a window shows only in some cases are switched on as well, so that each text
      // gets its check.
      for (const auto& child : m->node()->children()) child->Set_Active(true);
      Check_Texts(tag + " " + m->node()->name());
      Shot("battle_" + m->node()->name() + "_" + tag);
      // Switched off again so that the next window is checked and photographed alone.
      m->node()->Set_Active(false);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(Hud_Look_Test, The_Hurt_Flash_Reddens_The_Edges_Softly_And_Leaves_The_Bed_Clear) {
  Open();
  // Holds the battle still, so that the two pictures differ by the flash and not by mosquitoes
  // that moved in between. The flash itself plays on during a pause.
  gm->Pause();
  ui->Do_Red_Screen();
  Step(4);  // the flash at its height
  const Screen_Shot hurt = Screen_Shot::Take("battle_hurt_flash");
  // Hiding the overlay and stepping no further gives the same moment without the flash.
  ui->screen_ani->node()->Set_Active(false);
  const Screen_Shot calm = Screen_Shot::Take("battle_hurt_flash_off");
  const Vec2 canvas = Render_System::Ins().canvas_size();
  EXPECT_LT(Screen_Shot::Changed(calm, hurt, {0, -60}, {canvas.x * 0.2f, canvas.y * 0.2f}), 0.01)
      << "the middle of the field, the sleeper and the bed, stays untouched";
  // The strips lie 8 units inside the edges, where nearly every point must change, against less
  // than one in a hundred in the middle.
  EXPECT_GT(Screen_Shot::Changed(calm, hurt, {-canvas.x / 2 + 8, 0}, {6, canvas.y / 4}), 0.95) << "left edge";
  EXPECT_GT(Screen_Shot::Changed(calm, hurt, {0, canvas.y / 2 - 8}, {canvas.x / 4, 6}), 0.95) << "top edge";
}

}  // namespace
