// The main menu driven through its real layout: taps reach it as pointer events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/runtime/App.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Image.h"
#include "menus/Start_UI_Root.h"
#include "meta/Achieve_Tip_Mgr.h"
#include "meta/Ad_Pop_Mgr.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/ads/House_Video_Player.h"
#include "support/Screen_Fixture.h"
#include "windows/Check_Pop_Mgr.h"
#include "windows/Menu_Manager.h"

namespace {
// Ends in a slash, so tests append the path of a button or label directly.
const std::string MAIN = "Canvas/Main/";

// The parts must form a real date, since the result is dereferenced at once.
Date_Time At(int year, int month, int day, int hour, int minute) {
  return *Date_Time::From_Parts(year, month, day, hour, minute);
}
}  // namespace

// A window that notes when it closes and may change something then.
class Closing_Window : public Menu_Manager {
 public:
  // Not owned, and may stay null. Windows that share one list record the order in which they
  // closed.
  std::vector<Closing_Window*>* closed = nullptr;
  std::function<void()> on_close;
  // The base class closes first, then the window is noted, then the callback runs. A change made
  // in on_close therefore still falls within the closing, before the caller goes on to the next
  // window or to saving.
  void Do_Close() override {
    Menu_Manager::Do_Close();
    if (closed) closed->push_back(this);
    if (on_close) on_close();
  }
};

class Start_UI_Root_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    // The flags that travel between screens: as the title screen leaves them.
    Game_Manager::Auto_Enter_Stage = false;
    Game_Manager::Is_Tutorial = false;
    Game_Manager::Stage_Index.clear();
    Start_UI_Root::Is_Login = false;
    Start_UI_Root::Show_Dev_Tools = false;
    // A video can then be counted on once its loading time has passed; the test about a missing
    // video overrides this with Never.
    House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
  }
  // Auto_Enter_Stage goes to true, which is not the value SetUp chose. It is static and would
  // otherwise carry false into the tests that follow.
  void TearDown() override {
    Game_Manager::Auto_Enter_Stage = true;
    Start_UI_Root::Show_Dev_Tools = false;
    Screen_Fixture::TearDown();
  }

  void Open_Menu() {
    ASSERT_TRUE(Load_Screen("start"));
    Step(2);
    ASSERT_NE(Start_UI_Root::Ins(), nullptr);
  }
  // Opens the stage in its normal mode and leaves the other modes alone. The key must exist, as
  // at() throws for an unknown one.
  static void Unlock(const std::string& stage) { Game_Data::Ins().Stage_Lock.at(stage).Unlock_Normal = true; }
  // Valid only while the menu is loaded; once the battle screen is up, Ins() is null.
  static Start_UI_Root& Root() { return *Start_UI_Root::Ins(); }
  // The key as the frame loop reads it, then the root's frame.
  static void Press_Escape() {
    // The first Begin_Frame drops older presses, and the last one keeps this press from being seen
    // again in a later Step. Just the root's Update runs in between, so one call is worth exactly
    // one Esc.
    Input::Ins().Begin_Frame();
    Input::Ins().Press(Key::Escape);
    Root().Update();
    Input::Ins().Begin_Frame();
  }
  // A stand-in window in a slot of the menu, in place of whatever window the layout has there.
  template <class Window = Menu_Manager>
  Window* Put_Window(Start_UI_Root::Menu_Index index) {
    // The new node belongs to the screen's tree, and window_menus merely points at it. It is made
    // inactive so that it starts out closed, and a test can tell that the menu opened it. Call
    // this after the screen has loaded, since the root and the Windows node must exist.
    Node* slot = Find("Canvas/Windows")->Create_Child("Test_Window");
    auto* m = slot->Add_Component<Window>();
    slot->Set_Active(false);
    Root().window_menus.at(static_cast<size_t>(index)) = m;
    return m;
  }
};

// With stage 1 still locked the tutorial has not been won, so Story skips the map and goes
// straight to the battle.
TEST_F(Start_UI_Root_Test, A_Fresh_Save_Shows_The_Locks_Hides_The_Later_Buttons_And_Story_Starts_The_Tutorial) {
  Open_Menu();
  EXPECT_TRUE(Shown(MAIN + "Row_1/Shop/Lock"));
  EXPECT_TRUE(Shown(MAIN + "Row_1/Factory/Lock"));
  EXPECT_TRUE(Shown(MAIN + "Row_1/Gym/Lock"));
  EXPECT_TRUE(Shown(MAIN + "Endless_Btn/Lock"));
  EXPECT_FALSE(Shown(MAIN + "Endless_Btn/Record"));
  for (const char* hidden : {"Row_2/Handbook", "Row_2/Achievement", "Row_2/Sign_In", "Dev_Strip"})
    EXPECT_FALSE(Shown(MAIN + hidden)) << hidden;
  EXPECT_TRUE(Shown(MAIN + "Row_1/Setting"));
  EXPECT_EQ(Text_Of(MAIN + "Gold_Bar/Value"), std::to_string(Game_Data::Ins().Gold));
  Check_Texts("fresh save");

  // The mode flags are static and outlive a battle, so the tutorial has to clear them itself.
  Game_Manager::Is_Double_Hp = true;  // left over from an earlier battle
  ASSERT_TRUE(Tap_Node(MAIN + "Story_Btn"));
  EXPECT_TRUE(Game_Manager::Is_Tutorial);
  EXPECT_EQ(Game_Manager::Stage_Index, "Tutorial");
  EXPECT_FALSE(Game_Manager::Is_Endless);
  EXPECT_FALSE(Game_Manager::Is_Double_Hp);
  // The load was asked for at the end of the tap's frame, and the battle screen is up.
  EXPECT_EQ(Screen_Manager::Ins().current_name(), "game");
}

TEST_F(Start_UI_Root_Test, After_The_Tutorial_Story_Asks_For_The_Stage_Map_And_The_Later_Buttons_Appear) {
  // An open stage 1 is the sign that the tutorial is done. It also frees the factory, while the
  // shop waits for stage 4.
  Unlock("1");
  Open_Menu();
  EXPECT_FALSE(Shown(MAIN + "Row_1/Factory/Lock"));
  EXPECT_TRUE(Shown(MAIN + "Row_1/Shop/Lock"));
  for (const char* shown : {"Row_2/Handbook", "Row_2/Achievement", "Row_2/Sign_In"})
    EXPECT_TRUE(Shown(MAIN + shown)) << shown;
  Check_Texts("stage 1 open");

  Menu_Manager* map = Put_Window(Start_UI_Root::Menu_Index::Stage_Select);
  ASSERT_TRUE(Tap_Node(MAIN + "Story_Btn"));
  // The size is asserted first because top() on an empty stack is undefined.
  ASSERT_EQ(Root().active_menus.size(), 1u);
  EXPECT_EQ(Root().active_menus.top(), map);
  EXPECT_TRUE(map->node()->active_self());
  EXPECT_FALSE(Shown("Canvas/Main"));
  EXPECT_TRUE(Shown("Canvas/Background")) << "a window lies over the room, not over black";
  EXPECT_FALSE(Game_Manager::Is_Tutorial);
  EXPECT_NE(Screen_Manager::Ins().current_name(), "game");
}

TEST_F(Start_UI_Root_Test, Locked_Buttons_Tip_The_Stage_To_Win_And_Open_Nothing) {
  struct Case {
    const char* button;
    std::string tip;
  };
  Open_Menu();
  // The tip names the stage to win, which is one before the stage that opens the gate: the shop
  // needs stage 4 open and so says 3, the gym needs 6 and says 5. The factory has a fixed text of
  // its own.
  const Case cases[] = {
      {"Row_1/Shop", "Win stage 3 to unlock this"},
      {"Row_1/Gym", "Win stage 5 to unlock this"},
      {"Row_1/Factory", Localization::Ins().Get("UI_Warming_Unlock_Shop")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Tap_Node(MAIN + c.button));
    EXPECT_EQ(Text_Of("Canvas/Float_Tip/Text"), c.tip);
    EXPECT_TRUE(Root().active_menus.empty());
    EXPECT_TRUE(Shown("Canvas/Main"));
  }
  // The raw text still carries its placeholder, so the numbers in the tips above were filled in by
  // the menu.
  EXPECT_EQ(Localization::Ins().Get("UI_Warming_Unlock").find("[Params_0]") != std::string::npos, true);
}

TEST_F(Start_UI_Root_Test, The_Gates_Open_With_Stages_4_And_6) {
  Unlock("1");
  Unlock("4");
  Open_Menu();
  EXPECT_FALSE(Shown(MAIN + "Row_1/Shop/Lock"));
  EXPECT_TRUE(Shown(MAIN + "Row_1/Gym/Lock"));
  Menu_Manager* shop = Put_Window(Start_UI_Root::Menu_Index::Shop);
  ASSERT_TRUE(Tap_Node(MAIN + "Row_1/Shop"));
  ASSERT_FALSE(Root().active_menus.empty());
  EXPECT_EQ(Root().active_menus.top(), shop);
  Root().Close_Menu();
  // The stage opens while the menu is on screen, and one frame is enough for the lock to go; no
  // reload is needed.
  Unlock("6");
  Step();
  EXPECT_FALSE(Shown(MAIN + "Row_1/Gym/Lock"));
}

// One chest counts at a time. At 11:59 it is the gold chest, already collected at 8:00 that day,
// so there is no gift. At 12:00 it becomes the item chest, last collected the evening before, so
// there is one. Without a network clock neither counts.
TEST_F(Start_UI_Root_Test, The_Shop_Dot_Follows_The_Gold_Chest_Before_Noon_And_The_Item_Chest_After) {
  Unlock("1");
  Unlock("4");
  Game_Data& gd = Game_Data::Ins();
  gd.Gold_Chest_Get_Time = At(2026, 5, 4, 8, 0);   // collected this morning
  gd.Item_Chest_Get_Time = At(2026, 5, 3, 20, 0);  // collected yesterday
  Open_Menu();
  EXPECT_FALSE(Root().Has_Daily_Gift()) << "no network clock yet";
  EXPECT_FALSE(Shown(MAIN + "Row_1/Shop/Red_Dot"));

  Network_Clock(At(2026, 5, 4, 11, 59));
  Step();
  EXPECT_FALSE(Root().Has_Daily_Gift());
  EXPECT_FALSE(Shown(MAIN + "Row_1/Shop/Red_Dot"));

  Network_Clock(At(2026, 5, 4, 12, 0));
  Step();
  EXPECT_TRUE(Root().Has_Daily_Gift());
  EXPECT_TRUE(Shown(MAIN + "Row_1/Shop/Red_Dot"));

  // While the shop is locked the dot stays away, gift or not.
  gd.Stage_Lock.at("4").Unlock_Normal = false;
  Step();
  EXPECT_FALSE(Shown(MAIN + "Row_1/Shop/Red_Dot"));
}

TEST_F(Start_UI_Root_Test, The_Achievement_Dot_Calls_When_A_Reward_Waits) {
  Unlock("1");
  Open_Menu();
  Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins();
  ASSERT_NE(tips, nullptr);
  EXPECT_FALSE(Shown(MAIN + "Row_2/Achievement/Red_Dot")) << "a fresh save has nothing to claim";
  // A million kills of each kind is meant to reach some reward. The counts are changed behind the
  // tip manager's back, so ReCheck_All must run before it can report a waiting reward.
  for (auto& [kind, kills] : Game_Data::Ins().Achieve_Kill_Type) kills = 1000000;
  tips->ReCheck_All();
  ASSERT_TRUE(tips->Achieve_Need_Tip());
  Step();
  EXPECT_TRUE(Shown(MAIN + "Row_2/Achievement/Red_Dot"));
}

// Days are counted by date and not by 24 hours: a sign-in at 22:00 on 3 May leaves the button
// calling at 00:05 on 4 May, barely two hours later. A sign-in at 00:01 on the same day silences
// it.
TEST_F(Start_UI_Root_Test, The_Sign_In_Button_Calls_Once_A_Day_And_Goes_After_Seven_Days) {
  Unlock("1");
  Game_Data& gd = Game_Data::Ins();
  gd.Sign_In_Index = 3;
  gd.Sign_In_Time = At(2026, 5, 3, 22, 0);
  Open_Menu();
  EXPECT_TRUE(Shown(MAIN + "Row_2/Sign_In"));
  EXPECT_FALSE(Shown(MAIN + "Row_2/Sign_In/Red_Dot")) << "no network clock yet";

  Network_Clock(At(2026, 5, 4, 0, 5));
  Step();
  EXPECT_TRUE(Shown(MAIN + "Row_2/Sign_In/Red_Dot"));
  gd.Sign_In_Time = At(2026, 5, 4, 0, 1);
  Step();
  EXPECT_FALSE(Shown(MAIN + "Row_2/Sign_In/Red_Dot"));

  // With the index at 7 all days are used up, so the button itself goes and its neighbours in the
  // row stay.
  gd.Sign_In_Index = 7;
  Step();
  EXPECT_FALSE(Shown(MAIN + "Row_2/Sign_In"));
  EXPECT_TRUE(Shown(MAIN + "Row_2/Handbook"));
  EXPECT_TRUE(Shown(MAIN + "Row_2/Achievement"));
  Check_Texts("sign-in gone");
}

TEST_F(Start_UI_Root_Test, Returning_From_A_Story_Battle_Reopens_The_Stage_Map_And_From_The_Title_Does_Not) {
  Unlock("1");
  // Each pass loads the screen again, which gives a new root with an empty window stack, so the
  // second pass does not see the map opened in the first.
  for (bool auto_enter : {true, false}) {
    SCOPED_TRACE(auto_enter ? "from a battle" : "from the title");
    Game_Manager::Auto_Enter_Stage = auto_enter;
    ASSERT_TRUE(Load_Screen("start"));
    // The stand-in must be there before the root's first frame, as a laid-out window is.
    Menu_Manager* map = Put_Window(Start_UI_Root::Menu_Index::Stage_Select);
    Step();
    // The emptiness check comes first so that top() is never called on an empty stack. The whole
    // condition must equal auto_enter, which covers both passes in one line.
    EXPECT_EQ(!Root().active_menus.empty() && Root().active_menus.top() == map, auto_enter);
    EXPECT_EQ(Shown("Canvas/Main"), !auto_enter);
  }
}

TEST_F(Start_UI_Root_Test, Endless_Opens_By_A_Watched_Video_And_Stays_Shut_After_A_Skipped_One) {
  Open_Menu();
  Ad_Manager::Ins();
  // The cast drops any fraction of a frame, and the two extra frames make up for it, so the video
  // has finished loading when it is asked for.
  Step(static_cast<int32_t>(House_Video_Client::LOAD_SECONDS / DT) + 2);
  ASSERT_TRUE(Ad_Manager::Ins()->Has_Ad_Ready());

  ASSERT_TRUE(Tap_Node(MAIN + "Endless_Btn"));
  ASSERT_TRUE(Shown("Canvas/Ad_Pop"));
  EXPECT_EQ(Text_Of("Canvas/Ad_Pop/Header/Title"), Localization::Ins().Get("UI_Endless_Mode"));
  EXPECT_EQ(Text_Of("Canvas/Ad_Pop/Watch/Label"), Localization::Ins().Get("UI_Unlock_Endless_Ad_Btn"));
  Check_Texts("endless offer");

  // Skipped: a tip, the offer stays open and nothing is unlocked or written.
  ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Watch"));
  ASSERT_NE(House_Video_Player::instance, nullptr);
  // Close stands for a viewer who skips, Finish further down for one who watches to the end. Only
  // the second may unlock anything.
  House_Video_Player::instance->Close();
  Step();
  EXPECT_EQ(Text_Of("Canvas/Float_Tip/Text"), Localization::Ins().Get("UI_Warming_Ad_Not_Complete"));
  EXPECT_TRUE(Shown("Canvas/Ad_Pop"));
  EXPECT_FALSE(Game_Data::Ins().Endless_Unlock);
  EXPECT_TRUE(Shown(MAIN + "Endless_Btn/Lock"));

  // Watched: unlocked, shown as unlocked, the offer gone and the progress written at once.
  Key_Value_Store::Ins().Set_String("Save", "");
  // The skipped video is used up, so the next one needs its loading time again before Watch can
  // play it.
  Step(static_cast<int32_t>(House_Video_Client::LOAD_SECONDS / DT) + 2);
  ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Watch"));
  ASSERT_NE(House_Video_Player::instance, nullptr);
  House_Video_Player::instance->Finish();
  Step();
  EXPECT_TRUE(Game_Data::Ins().Endless_Unlock);
  EXPECT_FALSE(Shown("Canvas/Ad_Pop"));
  EXPECT_FALSE(Shown(MAIN + "Endless_Btn/Lock"));
  EXPECT_EQ(Text_Of(MAIN + "Endless_Btn/Record"), Localization::Ins().Get("UI_Kill_Record") + "0");
  // The stored text was blanked before this second try, so finding the flag here proves a write
  // made by the unlock itself.
  EXPECT_NE(Key_Value_Store::Ins().Get_String("Save").find("\"Endless_Unlock\":true"), std::string::npos);

  // The record follows a change of language made in the settings.
  Localization::Ins().Set_Language("简体中文");
  // The menu picks up a new language on its next frame without being reloaded, both in the
  // record's label and in the logo's picture.
  Step();
  EXPECT_EQ(Text_Of(MAIN + "Endless_Btn/Record"), Localization::Ins().Get("UI_Kill_Record") + "0");
  EXPECT_EQ(Find(MAIN + "Logo")->Get_Component<Image>()->sprite, Sprite_Registry::Ins().Get("ui/Logo_zh"));
  Localization::Ins().Set_Language("English");
  Step();

  // Now the button prepares an endless battle.
  Menu_Manager* prepare = Put_Window(Start_UI_Root::Menu_Index::Prepair_Game);
  // Left over on purpose: preparing an endless battle must clear the special modes and the stage
  // index.
  Game_Manager::Is_Blind = true;
  ASSERT_TRUE(Tap_Node(MAIN + "Endless_Btn"));
  EXPECT_TRUE(Game_Manager::Is_Endless);
  EXPECT_EQ(Game_Manager::Stage_Index, "");
  EXPECT_FALSE(Game_Manager::Is_Blind);
  ASSERT_FALSE(Root().active_menus.empty());
  EXPECT_EQ(Root().active_menus.top(), prepare);
}

// With no video to be had, Watch gives a tip and starts no player. The offer stays until it is
// closed by hand, and endless stays locked.
TEST_F(Start_UI_Root_Test, Without_A_Video_The_Offer_Says_So) {
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Never);
  Open_Menu();
  ASSERT_TRUE(Tap_Node(MAIN + "Endless_Btn"));
  ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Watch"));
  EXPECT_EQ(Text_Of("Canvas/Float_Tip/Text"), Localization::Ins().Get("UI_Warming_Not_Ad"));
  EXPECT_EQ(House_Video_Player::instance, nullptr);
  ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Close"));
  EXPECT_FALSE(Shown("Canvas/Ad_Pop"));
  EXPECT_FALSE(Game_Data::Ins().Endless_Unlock);
}

TEST_F(Start_UI_Root_Test, A_Stage_Of_The_Map_Prepares_A_Plain_Story_Battle) {
  Unlock("1");
  Open_Menu();
  Put_Window(Start_UI_Root::Menu_Index::Stage_Select);
  Menu_Manager* prepare = Put_Window(Start_UI_Root::Menu_Index::Prepair_Game);
  Root().story_mode();
  // Both flags are set after the map has opened, as leftovers of an endless battle, so it is
  // enter_stage that has to clear them.
  Game_Manager::Is_Endless = true;
  Game_Manager::Is_One_Blood = true;
  Root().enter_stage("12");
  EXPECT_EQ(Game_Manager::Stage_Index, "12");
  EXPECT_FALSE(Game_Manager::Is_Endless);
  EXPECT_FALSE(Game_Manager::Is_One_Blood);
  // The preparation window lies on top of the map instead of replacing it, so Esc leads back to
  // the map first.
  ASSERT_EQ(Root().active_menus.size(), 2u);
  EXPECT_EQ(Root().active_menus.top(), prepare);

  // Esc backs out one window at a time, down to the main view.
  Press_Escape();
  EXPECT_EQ(Root().active_menus.size(), 1u);
  Press_Escape();
  EXPECT_TRUE(Root().active_menus.empty());
  EXPECT_TRUE(Shown("Canvas/Main"));
}

// A window, the ad offer and the question are opened on top of one another, and each Esc takes
// away just one: the question first, then the offer, then the window.
TEST_F(Start_UI_Root_Test, Esc_Declines_The_Top_Pop_Up_Before_Any_Window) {
  Unlock("1");
  Open_Menu();
  Menu_Manager* settings = Put_Window(Start_UI_Root::Menu_Index::Setting);
  Root().setting();
  Root().endless_mode();
  int32_t declined = 0;
  // The accept callback is null, and the counter sits in the decline callback, so Esc is shown to
  // answer no instead of merely hiding the pop-up.
  Root().check_pop_mgr->Show("t", "d", nullptr, [&declined] { ++declined; });

  Press_Escape();
  EXPECT_EQ(declined, 1);
  EXPECT_FALSE(Shown("Canvas/Check_Pop"));
  EXPECT_TRUE(Shown("Canvas/Ad_Pop"));
  Press_Escape();
  EXPECT_FALSE(Shown("Canvas/Ad_Pop"));
  EXPECT_TRUE(settings->node()->active_self());
  Press_Escape();
  EXPECT_TRUE(Root().active_menus.empty());
  EXPECT_TRUE(Shown("Canvas/Main"));
  Press_Escape();  // nothing left to close
  EXPECT_TRUE(Shown("Canvas/Main"));
  // The streamed part is evaluated only when the expectation fails, and then the list has a first
  // entry to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Start_UI_Root_Test, Pending_Changes_Are_Written_When_The_Last_Window_Closes_Or_The_Game_Quits_From_The_Menu) {
  Unlock("1");
  Open_Menu();
  Save_Load_Manager& slm = Save_Load_Manager::Ins();
  // Looks in the stored text and not in the live data, so it turns true only after a real write.
  auto stored_gold = [] {
    const std::string save = Key_Value_Store::Ins().Get_String("Save");
    return save.find("\"Gold\":4321") != std::string::npos;
  };

  // Closing the last window: written when a window asked for it, and only then.
  Put_Window(Start_UI_Root::Menu_Index::Setting);
  Game_Data::Ins().Gold = 4321;
  ASSERT_TRUE(Tap_Node(MAIN + "Row_1/Setting"));
  Root().Close_Menu();
  EXPECT_FALSE(stored_gold()) << "nothing asked for a save";
  ASSERT_TRUE(Tap_Node(MAIN + "Row_1/Setting"));
  // The count is a request to save and not a number of writes: one closing takes it from 2 to 0.
  slm.Need_Save_Count = 2;
  Root().Close_Menu();
  EXPECT_TRUE(stored_gold());
  EXPECT_EQ(slm.Need_Save_Count, 0);

  // Quitting from the main menu with a change pending writes it.
  Game_Data::Ins().Gold = 4322;
  slm.Need_Save_Count = 1;
  Start_UI_Root::On_App_Quit();
  EXPECT_NE(Key_Value_Store::Ins().Get_String("Save").find("\"Gold\":4322"), std::string::npos);
  EXPECT_EQ(slm.Need_Save_Count, 0);

  // Quitting with windows open closes them first, top down, as their close buttons would: what a
  // window keeps at its close is kept, and the change it asked to save is written.
  Closing_Window* lower = Put_Window<Closing_Window>(Start_UI_Root::Menu_Index::Stage_Select);
  Closing_Window* upper = Put_Window<Closing_Window>(Start_UI_Root::Menu_Index::Prepair_Game);
  Root().story_mode();
  Root().enter_stage("2");
  std::vector<Closing_Window*> closed;
  // Both windows write into the same list, which then holds their closing order. The list is a
  // local of this test and has to outlive the quit below.
  lower->closed = upper->closed = &closed;
  // The change is made during the closing itself. Finding 4323 in the store therefore shows that
  // the save comes after the windows have closed.
  upper->on_close = [] {
    Game_Data::Ins().Gold = 4323;
    Save_Load_Manager::Ins().Need_Save_Count += 1;
  };
  Start_UI_Root::On_App_Quit();
  EXPECT_EQ(closed, (std::vector<Closing_Window*>{upper, lower}));
  EXPECT_TRUE(Root().active_menus.empty());
  EXPECT_NE(Key_Value_Store::Ins().Get_String("Save").find("\"Gold\":4323"), std::string::npos);
}

TEST_F(Start_UI_Root_Test, Quitting_During_A_Battle_Writes_Nothing) {
  Open_Menu();
  // A marker that no real save would produce, so a write of any kind would show.
  Key_Value_Store::Ins().Set_String("Save", "before");
  Save_Load_Manager::Ins().Need_Save_Count = 1;
  ASSERT_TRUE(Tap_Node(MAIN + "Story_Btn"));
  ASSERT_EQ(Screen_Manager::Ins().current_name(), "game");
  // The menu is gone by now, so On_App_Quit has no root to work with and must leave the pending
  // change unwritten.
  ASSERT_EQ(Start_UI_Root::Ins(), nullptr);
  Start_UI_Root::On_App_Quit();
  EXPECT_EQ(Key_Value_Store::Ins().Get_String("Save"), "before");
}

TEST_F(Start_UI_Root_Test, The_Developer_Strip_Shows_Only_When_Asked_And_Opens_Everything) {
  Open_Menu();
  EXPECT_FALSE(Shown(MAIN + "Dev_Strip"));
  Start_UI_Root::Show_Dev_Tools = true;
  // The flag is set before the menu is loaded again, so that the new root sees it from its first
  // frame.
  Open_Menu();
  ASSERT_TRUE(Shown(MAIN + "Dev_Strip"));
  const int32_t gold = Game_Data::Ins().Gold;

  ASSERT_TRUE(Tap_Node(MAIN + "Dev_Strip/Items"));
  ASSERT_TRUE(Tap_Node(MAIN + "Dev_Strip/Stages"));
  ASSERT_TRUE(Tap_Node(MAIN + "Dev_Strip/Upgrade"));
  const Game_Data& gd = Game_Data::Ins();
  EXPECT_EQ(gd.Gold, gold + 1000000);
  // Skills that are not items are passed over; the strip is checked for the lock, stock and level
  // of items alone.
  for (const auto& [key, sd] : Sys_Data::Ins().Skill) {
    if (!sd.Is_Item) continue;
    EXPECT_TRUE(gd.Skill_Lock.at(key)) << key;
    EXPECT_GE(gd.Skill_Storage.at(key), 1000) << key;
    EXPECT_EQ(gd.Skill_Lv.at(key), 9) << key;
  }
  for (const auto& [key, lock] : gd.Stage_Lock) EXPECT_TRUE(lock.Complete_All_Mode && lock.Unlock_One_Blood) << key;
  for (const auto& [key, kills] : gd.Achieve_Kill_Type) EXPECT_GE(kills, 1) << key;
  // The gates follow in the same frames, and none of it was written.
  EXPECT_FALSE(Shown(MAIN + "Row_1/Gym/Lock"));
  EXPECT_EQ(Text_Of(MAIN + "Gold_Bar/Value"), std::to_string(gold + 1000000));
  // The gold counter already shows the extra million while the stored progress lacks it: the
  // developer buttons change the live data without asking for a save.
  EXPECT_EQ(Key_Value_Store::Ins().Get_String("Save").find("\"Gold\":" + std::to_string(gold + 1000000)),
            std::string::npos);
  Check_Texts("developer strip");
}
