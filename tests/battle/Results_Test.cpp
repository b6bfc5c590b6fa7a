// The result windows on the real screen: gold (a tenth of the score, times the challenge factor
// after a win), the count-ups, the first-clear item, the unlocks of stages and modes with the
// challenge marker, the endless record, doubling for a watched video, and closing, which saves.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Game_Manager.h"
#include "battle_ui/Ad_On_Start.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/config/Game_Settings.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

// Ends a battle by hand and checks what the result windows show, pay and save. Finish loads the
// screen, sets score and kills and opens the window; it refills ui, gm, victory and failure, so
// pointers kept from an earlier call must not be used after it. Gold is credited as the window
// opens, and Gained measures it from just before that. Tests then step frames through the
// count-ups, call Gold_Up_Callback in place of a video, and call Close, which writes the save. The
// look tests at the end reuse all this with a renderer.
class Results_Test : public Battle_Fixture {
 protected:
  // A battle of this kind set up and ended with this score; the window is opened as the banner would.
  void Finish(const Battle_Options& options, int32_t score, int32_t kills, bool won) {
    ASSERT_TRUE(Load_Battle_Screen(options));
    Step();
    // The wait comes before the window opens, because the window decides on its video offer at
    // that moment.
    if (wait_for_video) {
      ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 3));
    }
    ui = Game_UI_Root::Ins();
    gm = Game_Manager::Ins();
    // The menus are stored by their base type. The cast gives null for a window of another kind,
    // which the assertions below catch.
    victory = dynamic_cast<Victory_Stage*>(ui->window_menus.at(Game_UI_Root::MENU_VICTORY));
    failure = dynamic_cast<Failure_Stage*>(ui->window_menus.at(Game_UI_Root::MENU_FAILURE));
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(failure, nullptr);
    // Score and kills must be in place before Show_Menu, since opening the window works out the
    // pay from them.
    gm->kill_reward = score;
    gm->kills_count = kills;
    gm->Pause();
    gm->is_game_end = true;
    // Read before the window opens. Taken any later, it would already hold the pay and Gained
    // would return 0.
    gold_before = Game_Data::Ins().Gold;
    ui->Show_Menu(won ? Game_UI_Root::MENU_VICTORY : Game_UI_Root::MENU_FAILURE);
  }
  static Battle_Options Story(const std::string& stage) {
    Battle_Options o;
    o.stage = stage;
    return o;
  }
  // From now on a video is loaded and waiting when a battle ends.
  void Video_Ready() {
    House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
    // Only later Finish calls look at this. Each test gets a new fixture object, so the flag
    // starts as false again.
    wait_for_video = true;
  }
  int32_t Gained() const { return Game_Data::Ins().Gold - gold_before; }
  static Vec2 Size(Menu_Manager* m) { return Rect_Transform::Of(m->node())->size(); }
  static int32_t Saved_Gold() {
    const std::string text = Key_Value_Store::Ins().Get_String(Define::SAVE_NAME);
    // -1 means that nothing has been stored yet, which keeps it apart from a saved purse of 0.
    if (text.empty()) return -1;
    // at() throws when the save has no Gold entry, so a broken save fails the test.
    return nlohmann::json::parse(text).at("Gold").get<int32_t>();
  }

  Game_UI_Root* ui = nullptr;
  Game_Manager* gm = nullptr;
  Victory_Stage* victory = nullptr;
  Failure_Stage* failure = nullptr;
  int32_t gold_before = 0;
  bool wait_for_video = false;
};

TEST_F(Results_Test, A_Plain_Win_Pays_A_Tenth_Of_The_Score_And_Doubles_For_A_Video) {
  // A score of 95 gives 9.5, cut to 9. Without a challenge the factor is 1, so raw gold and pay
  // are the same.
  Finish(Story("3"), 95, 9, true);
  ASSERT_TRUE(victory->node()->active_self());
  EXPECT_EQ(victory->kill_count_txt->text(), "9");
  EXPECT_EQ(victory->kill_score_txt->text(), "95");
  EXPECT_EQ(victory->raw_gold_txt->text(), "9");
  EXPECT_EQ(victory->gold_factor_txt->text(), " x 100%");
  EXPECT_EQ(victory->gold, 9);
  EXPECT_EQ(Gained(), 9) << "credited at once, before the window closes";
  EXPECT_FLOAT_EQ(victory->calculate_time, 1.0f);
  EXPECT_FALSE(victory->double_gold_txt->node()->active_self());
  EXPECT_FALSE(victory->gold_delete->active_self());
  // The count-up runs from 0 over as many seconds as the factor.
  Step(32);
  // The frame counts reckon with 64 to a second, so 32 frames are the middle of a one-second
  // count.
  EXPECT_GT(victory->show_gold, 0);
  EXPECT_LT(victory->show_gold, 9);
  // 32 + 33 = 65 frames, one more than the second the count takes.
  Step(33);
  EXPECT_EQ(victory->show_gold, 9);
  EXPECT_EQ(victory->result_gold_txt->text(), "9");

  // A skipped video gives nothing and the offer stays.
  victory->Gold_Up_Callback(false);
  // The pay credited at opening stays; only the bonus is refused.
  EXPECT_EQ(Gained(), 9);
  EXPECT_EQ(ui->float_tip_txt->text(), Localization::Ins().Get("UI_Warming_Ad_Not_Complete"));
  EXPECT_TRUE(ui->float_tip_obj->active_self());
  victory->Gold_Up_Callback(true);
  // The video adds the same 9 once more to the purse, 9 + 9 = 18.
  EXPECT_EQ(Gained(), 18);
  EXPECT_FALSE(victory->reward_up_obj->active_self());
  EXPECT_FLOAT_EQ(victory->close_trans->local_position.x, 0.0f) << "the close button alone, centred";
  EXPECT_TRUE(victory->double_gold_txt->node()->active_self());
  EXPECT_TRUE(victory->gold_delete->active_self());
  // The doubled count takes two seconds: 64 frames are half of it, and 64 + 65 = 129 are one past
  // its end.
  Step(64);
  EXPECT_GT(victory->ad_gold, 0);
  EXPECT_LT(victory->ad_gold, 18);
  Step(65);
  EXPECT_EQ(victory->ad_gold, 18);
  EXPECT_EQ(victory->double_gold_txt->text(), "18");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Results_Test, The_Challenge_Factor_Rounds_The_Gold_Up_And_Sets_The_Count_Up_Time) {
  struct Case {
    int32_t modes;
    float factor;
    const char* factor_text;
    int32_t raw, gold;
  };
  // The product is rounded up: 7 x 1.35 = 9.45 gives 10, 7 x 1.8 = 12.6 gives 13 and 10 x 2.35 =
  // 23.5 gives 24, while 7 x 3 = 21 is whole and stays.
  const Case cases[] = {{1, 1.35f, " x 135%", 7, 10},
                        {2, 1.8f, " x 180%", 7, 13},
                        {3, 2.35f, " x 235%", 10, 24},
                        {4, 3.0f, " x 300%", 7, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modes);
    Battle_Options o = Story("5");
    // The modes add up in this order, so a count of 3 turns on double amount, double hp and blind.
    o.double_amount = c.modes >= 1;
    o.double_hp = c.modes >= 2;
    o.blind = c.modes >= 3;
    o.one_blood = c.modes >= 4;
    // The last digit 9 shows that the tenth is cut before the factor applies. With one mode the
    // score is 79: 7 x 1.35 rounds up to 10, whereas 7.9 x 1.35 = 10.665 would give 11.
    Finish(o, c.raw * 10 + 9, 1, true);
    EXPECT_EQ(victory->raw_gold_txt->text(), std::to_string(c.raw));
    EXPECT_FLOAT_EQ(victory->gold_factor, c.factor);
    EXPECT_FLOAT_EQ(victory->calculate_time, c.factor);
    EXPECT_EQ(victory->gold_factor_txt->text(), c.factor_text);
    EXPECT_EQ(victory->gold, c.gold);
    EXPECT_EQ(Gained(), c.gold);
  }
}

TEST_F(Results_Test, A_First_Clear_Hands_Over_The_Stage_Item_Once) {
  // Locked by hand, so that the win on stage 12 has an item to hand over whatever the starting
  // data holds.
  Game_Data::Ins().Skill_Lock.at("Closestool") = false;
  Finish(Story("12"), 300, 30, true);
  EXPECT_TRUE(Game_Data::Ins().Skill_Lock.at("Closestool"));
  EXPECT_TRUE(victory->unlock_obj->active_self());
  EXPECT_EQ(Size(victory), Vec2(500, 680));
  // Only the item's name is looked for, so the sentence around it may be reworded.
  EXPECT_NE(victory->unlock_info->text().find(Localization::Ins().Get("Skill_Name_Closestool")), std::string::npos)
      << victory->unlock_info->text();
  EXPECT_EQ(victory->unlock_icon->sprite->name, "items/Closestool");
  EXPECT_EQ(victory->unlock_rank->sprite->name, "ui/Skill_Rank_6");

  // The same stage won again: no block, the small panel.
  Finish(Story("12"), 300, 30, true);
  // The first win's unlock is still in Game_Data, as Finish does not reset it, so there is nothing
  // left to hand over.
  EXPECT_FALSE(victory->unlock_obj->active_self());
  EXPECT_EQ(Size(victory), Vec2(500, 480));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Results_Test, A_Win_Opens_The_Next_Stage_And_The_Next_Mode_And_Raises_The_Marker) {
  struct Case {
    const char* name;
    std::string stage;
    bool amount, hp, blind, baby;
    ::Stage_Lock expected;  // the stage's own flags after the win
    // In each case this equals the number of challenge modes that were on.
    int32_t marker;
  };
  // Unlock_Normal is left at its default, so the comparison below clears it in the stage's real
  // flags first.
  const auto lock = [](bool da, bool dh, bool bl, bool ob, bool all) {
    ::Stage_Lock l;
    l.Unlock_Double_Amount = da;
    l.Unlock_Double_Hp = dh;
    l.Unlock_Blind = bl;
    l.Unlock_One_Blood = ob;
    l.Complete_All_Mode = all;
    return l;
  };
  // A win opens double amount in any case. Double amount then opens double hp, and blind opens one
  // blood. Blind alone leaves double hp shut, as no win with double amount came before it.
  const Case cases[] = {
      {"plain", "12", false, false, false, false, lock(true, false, false, false, false), 0},
      {"blind alone", "12", false, false, true, false, lock(true, false, false, true, false), 1},
      {"double amount", "12", true, false, false, false, lock(true, true, false, false, false), 1},
      {"all four", "12", true, true, true, true, lock(true, true, true, true, true), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New data for each case, or flags opened by the case before would still be set.
    Game_Data::New_Data();
    Battle_Options o = Story(c.stage);
    o.double_amount = c.amount;
    o.double_hp = c.hp;
    o.blind = c.blind;
    o.one_blood = c.baby;
    Finish(o, 100, 10, true);
    ::Stage_Lock got = Game_Data::Ins().Stage_Lock.at(c.stage);
    got.Unlock_Normal = false;  // the stage's own entry flag is not the win's business
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("13").Unlock_Normal);
    EXPECT_EQ(Game_Data::Ins().Achieve_Stage.at(c.stage), c.marker);
    // Stage 12 lies well below stage 30, where endless opens.
    EXPECT_FALSE(Game_Data::Ins().Endless_Unlock);
  }

  // The marker only rises; flags are never cleared.
  Game_Data::New_Data();
  Battle_Options all = Story("7");
  all.double_amount = all.double_hp = all.blind = all.one_blood = true;
  Finish(all, 100, 10, true);
  // This win has no mode on and would count as 0 by itself, so it shows that the 4 is kept.
  Finish(Story("7"), 100, 10, true);
  EXPECT_EQ(Game_Data::Ins().Achieve_Stage.at("7"), 4);
  EXPECT_TRUE(Game_Data::Ins().Stage_Lock.at("7").Complete_All_Mode);
}

TEST_F(Results_Test, Stage_30_And_Later_Open_Endless_And_The_Last_Stage_Opens_Nothing) {
  // Stage 29 is the last one that leaves endless shut, which pins the limit from below.
  Finish(Story("29"), 100, 10, true);
  EXPECT_FALSE(Game_Data::Ins().Endless_Unlock);
  Finish(Story("30"), 100, 10, true);
  EXPECT_TRUE(Game_Data::Ins().Endless_Unlock);
  Game_Data::New_Data();
  // The data is new again, so stage 45 has to open endless by itself and does not lean on the win
  // at 30.
  Finish(Story("45"), 100, 10, true);
  EXPECT_TRUE(Game_Data::Ins().Endless_Unlock);
  // Winning the last stage must not add an entry for a stage that does not exist.
  EXPECT_FALSE(Game_Data::Ins().Stage_Lock.contains("46"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Results_Test, A_Loss_Pays_Without_A_Factor_And_Offers_The_Video_Only_In_Endless) {
  // With a video ready, a hidden offer can only come from the kind of battle, not from a missing
  // video.
  Video_Ready();
  Battle_Options hard = Story("9");
  // A challenge is on, so a factor applied to a loss would show. The pay is 125 / 10 = 12.5, cut
  // to 12.
  hard.double_hp = true;
  Finish(hard, 125, 12, false);
  ASSERT_TRUE(Ad_Manager::Ins()->Has_Ad_Ready());
  ASSERT_TRUE(failure->node()->active_self());
  EXPECT_EQ(failure->result_gold_txt->text(), "12");
  EXPECT_EQ(failure->kill_count_txt->text(), "12");
  EXPECT_EQ(failure->kill_score_txt->text(), "125");
  EXPECT_EQ(Gained(), 12);
  EXPECT_FALSE(failure->reward_up_obj->active_self()) << "a story loss never offers the video";
  EXPECT_FLOAT_EQ(failure->close_trans->local_position.x, 0.0f);
  EXPECT_FALSE(failure->record_obj->active_self());
  // Without the record block the panel is 570 high; the endless loss below keeps the full 680.
  EXPECT_EQ(Size(failure), Vec2(500, 570));

  Battle_Options endless;
  endless.endless = true;
  // Set before Finish, because the window compares the kills with the record as it opens. 120
  // beats 100.
  Game_Data::Ins().Kill_Record = 100;
  Finish(endless, 250, 120, false);
  EXPECT_EQ(Game_Data::Ins().Kill_Record, 120);
  EXPECT_TRUE(failure->record_obj->active_self());
  EXPECT_EQ(Size(failure), Vec2(500, 680)) << "with the record block the layout's size stays";
  EXPECT_TRUE(failure->reward_up_obj->active_self());
  EXPECT_NE(failure->close_trans->local_position.x, 0.0f);
  failure->Gold_Up_Callback(true);
  // 250 points pay 25, and the video adds 25 more.
  EXPECT_EQ(Gained(), 50);
  Step(64 * 2 + 1);
  EXPECT_EQ(failure->double_gold_txt->text(), "50");

  // No new record: the block stays hidden.
  Finish(endless, 250, 90, false);
  // 90 kills fall short of the 120 stored by the run before, so the record is left as it was.
  EXPECT_EQ(Game_Data::Ins().Kill_Record, 120);
  EXPECT_FALSE(failure->record_obj->active_self());
}

TEST_F(Results_Test, A_Loss_Under_Ten_Points_Skips_The_Window_And_Goes_Home) {
  // 9 is the highest score whose tenth is cut to 0 gold.
  Finish(Story("4"), 9, 1, false);
  EXPECT_FALSE(failure->node()->active_self());
  EXPECT_EQ(Gained(), 0);
  // The load is only requested here. No frame runs after it, so the menu itself is never built.
  EXPECT_TRUE(Screen_Manager::Ins().has_pending_load());
  EXPECT_EQ(Saved_Gold(), Game_Data::Ins().Gold) << "saved all the same";
  EXPECT_TRUE(Game_Manager::Auto_Enter_Stage);
}

TEST_F(Results_Test, The_End_Banner_Leaves_The_Video_Load_The_Window_Asked_For) {
  // The battle's own load found no video; the window asks for a new one when it opens.
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Never);
  // This test does not use Finish, which opens the window directly; here the window has to come
  // through the end banner.
  ASSERT_TRUE(Load_Battle_Screen(Story("3")));
  // Two seconds let the battle's own load finish with nothing before the fill is changed.
  Step(64 * 2);
  ui = Game_UI_Root::Ins();
  gm = Game_Manager::Ins();
  victory = dynamic_cast<Victory_Stage*>(ui->window_menus.at(Game_UI_Root::MENU_VICTORY));
  // Changed before the window opens, so that the load it asks for can succeed.
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
  gm->kill_reward = 95;
  gm->Pause();
  gm->is_game_end = true;
  ui->Show_Victory_Stage();
  // The banner runs first and then opens the window, so frames are run until a menu becomes
  // active.
  ASSERT_TRUE(Run_Until([this] { return !ui->active_menus.empty(); }, 3));
  ASSERT_EQ(ui->active_menus.top(), victory);
  // The offer is decided at opening, so a video that arrives later does not bring the button back.
  EXPECT_FALSE(victory->reward_up_obj->active_self()) << "no video had loaded yet";
  Step(64 * 2);
  EXPECT_TRUE(Ad_Manager::Ins()->Has_Ad_Ready()) << "the window's load ran to its end";
}

// A purse loaded full stays full through a stage's pay, its doubling and the save that follows, won or lost.
TEST_F(Results_Test, A_Full_Purse_Stays_Full_After_A_Stage) {
  const struct {
    const char* what;
    bool won;
  } cases[] = {{"a win", true}, {"a loss", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Battle_Options hard = Story("3");
    hard.double_hp = true;
    // The whole current state is written out and only Gold is replaced, so the save stays complete
    // and loads as usual.
    nlohmann::json stored = nlohmann::json::parse(JsonHelper::SerializeObject(Game_Data::Ins()));
    // The largest value an int32_t holds: one more gold would overflow, so each credit has to stop
    // at it.
    stored["Gold"] = std::numeric_limits<int32_t>::max();
    Key_Value_Store::Ins().Set_String(Define::SAVE_NAME, stored.dump());
    ASSERT_TRUE(Save_Load_Manager::Ins().Load_Game());
    // Even the loss pays 5000 / 10 = 500, far more than the purse has room for.
    Finish(hard, 5000, 40, c.won);
    EXPECT_EQ(Game_Data::Ins().Gold, std::numeric_limits<int32_t>::max());
    // The two windows are different classes, so one branch is cast to the shared base to give the
    // conditional a common type.
    Stage_Result* result = c.won ? static_cast<Stage_Result*>(victory) : failure;
    result->Gold_Up_Callback(true);  // a watched video doubles the pay
    EXPECT_EQ(Game_Data::Ins().Gold, std::numeric_limits<int32_t>::max());
    Game_Manager::Auto_Enter_Stage = false;
    result->Close();
    EXPECT_EQ(Saved_Gold(), std::numeric_limits<int32_t>::max());
    Step(2);  // the main menu the window went back to
  }
}

TEST_F(Results_Test, Closing_Saves_And_Returns_To_The_Main_Menu) {
  Finish(Story("3"), 500, 40, true);
  // The 50 gold of this win is in memory only, so the store must still differ from it.
  EXPECT_NE(Saved_Gold(), Game_Data::Ins().Gold) << "nothing is written before the window closes";
  // Cleared first, so that the true checked below can only come from Close.
  Game_Manager::Auto_Enter_Stage = false;
  victory->Close();
  EXPECT_EQ(Saved_Gold(), Game_Data::Ins().Gold);
  EXPECT_FALSE(victory->node()->active_self());
  EXPECT_TRUE(ui->active_menus.empty());
  EXPECT_TRUE(Game_Manager::Auto_Enter_Stage);
  EXPECT_TRUE(Screen_Manager::Ins().has_pending_load());

  // After an endless run the main menu does not reopen the stage map.
  Screen_Manager::Ins().Unload_All();  // drops the request for the main menu, which does not exist yet
  Battle_Options endless;
  endless.endless = true;
  Finish(endless, 500, 40, false);
  failure->Close();
  // The story win above left this true, so closing after an endless run has to clear it actively.
  EXPECT_FALSE(Game_Manager::Auto_Enter_Stage);
  EXPECT_EQ(Saved_Gold(), Game_Data::Ins().Gold);
  // The main menu is the next issue's: the load is requested, and a frame would report it missing.
  EXPECT_TRUE(Screen_Manager::Ins().has_pending_load());
}

// ---- the look in both languages ----

class Results_Look_Test : public Results_Test {
 protected:
  void SetUp() override {
    Results_Test::SetUp();
    // Built here and not with the fixture object, so that the base set-up has already run.
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    // The language belongs to a shared object that outlives the test, so it is put back for the
    // tests that follow.
    Localization::Ins().Set_Language("English");
    Results_Test::TearDown();
  }
  static void Shot(const std::string& name) { Screen_Shot::Take(name); }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Results_Look_Test, Both_Windows_At_Their_Largest_In_Both_Languages) {
  // A ready video brings up the offer button, so the windows are pictured with all they can hold.
  Video_Ready();
  for (const std::string language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    const std::string tag = language == "English" ? "en" : "zh";
    ASSERT_TRUE(Localization::Ins().Set_Language(language));
    // Stage 28 has to count as a first clear in the second language too, or the item block would
    // be missing there.
    Game_Data::New_Data();
    Battle_Options o = Story("28");  // the first clear hands over the item with the longest name
    o.double_amount = o.double_hp = true;
    Finish(o, 99999, 1234, true);
    ASSERT_TRUE(victory->reward_up_obj->active_self());
    // Double amount and double hp give a factor of 1.8, so the count takes about 115 frames and is
    // over after 128.
    Step(64 * 2);
    Check_Texts(tag + " victory");
    Shot("battle_victory_" + tag);
    victory->Gold_Up_Callback(true);
    Step(64 * 2 + 1);
    Check_Texts(tag + " victory doubled");
    Shot("battle_victory_doubled_" + tag);

    Battle_Options endless;
    endless.endless = true;
    // The new data made above holds no record as high as 1234 kills, so the record block shows.
    Finish(endless, 99999, 1234, false);
    ASSERT_TRUE(failure->record_obj->active_self());
    failure->Gold_Up_Callback(true);
    Step(64 * 2 + 1);
    Check_Texts(tag + " failure");
    Shot("battle_failure_" + tag);

    // The banner over the battle, mid-way.
    ASSERT_TRUE(Load_Battle_Screen(Story("2")));
    Step();
    // A video is ready, so the battle opened with the offer; decline it.
    ASSERT_EQ(Game_UI_Root::Ins()->active_menus.size(), 1u);
    // Closing the offer is what starts the battle, as the next check shows.
    dynamic_cast<Ad_On_Start*>(Game_UI_Root::Ins()->active_menus.top())->Close();
    EXPECT_TRUE(Game_Manager::Ins()->is_game_start);
    Game_UI_Root::Ins()->Show_Failure_Stage();
    // 40 frames are less than a second, which catches the banner before it gives way to the
    // window.
    Step(40);
    Check_Texts(tag + " banner");
    Shot("battle_banner_" + tag);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

}  // namespace
