// Screen roots: the canvas for each screen shape and the two battle areas it places, the window-menu
// stack (with the battle's touch blocker), the floating tip and the confirmation dialog.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle_ui/Ad_On_Start.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/config/Game_Settings.h"
#include "support/Battle_Fixture.h"
#include "windows/Check_Pop_Mgr.h"
#include "windows/Menu_Manager.h"
#include "windows/UI_Root.h"

namespace {

// A root that opens its windows through the shared stack protocol, counting its screen steps.
class Test_Root : public UI_Root {
 public:
  // The top is the window on show; the ones below it are covered. Push_Menu and Pop_Menu get this
  // stack by reference, so each root keeps its own.
  std::stack<Menu_Manager*> active_menus;
  int32_t screen_steps = 0;
  int32_t empty_steps = 0;
  bool Show(Menu_Manager& m) {
    // The callback counts accepted windows: a refusal by Can_Show leaves screen_steps as it was.
    return Push_Menu(m, active_menus, [this] { ++screen_steps; });
  }
  void Close() {
    // This callback runs when a pop empties the stack, not when it uncovers another window.
    Pop_Menu(active_menus, [this] { ++empty_steps; });
  }
};

// A window that records what the stack asked of it.
class Test_Menu : public Menu_Manager {
 public:
  bool can_show = true;
  // Not owned, and used without a null check, so Make_Root must set it before a window is shown or
  // closed.
  std::vector<std::string>* journal = nullptr;
  bool Can_Show() override { return can_show; }
  void Do_Show() override {
    Menu_Manager::Do_Show();
    journal->push_back(node()->name() + " show");
  }
  void Do_Close() override {
    Menu_Manager::Do_Close();
    journal->push_back(node()->name() + " close");
  }
};

class Ui_Root_Test : public Battle_Fixture {
 protected:
  void TearDown() override {
    // An ASSERT that fails inside the canvas loop returns before the loop's own Shutdown, so the
    // renderer is shut down here too. After a full run of that test this is one more call on a
    // renderer already shut down.
    Render_System::Ins().Shutdown();
    Battle_Fixture::TearDown();
  }

  // A screen of one root and two windows, A and B.
  Test_Root* Make_Root() {
    auto root = std::make_unique<Node>("Screen");
    root->Add_Component<Rect_Transform>();
    Test_Root* r = root->Add_Component<Test_Root>();
    for (const char* name : {"A", "B"}) {
      Node* n = root->Create_Child(name);
      Test_Menu* m = n->Add_Component<Test_Menu>();
      m->journal = &journal;
      // Windows start hidden, so an active node later on shows that the stack opened it.
      n->Set_Active(false);
      (name[0] == 'A' ? a : b) = m;
    }
    Node* tip = root->Create_Child("Tip");
    r->float_tip_obj = tip;
    r->float_tip_txt = tip->Add_Component<Text>();
    tip->Set_Active(false);
    // Moving the pointer leaves the node where it is, so r, a and b stay valid. A second call
    // frees the previous screen, and pointers into that one must no longer be used.
    screen = std::move(root);
    return r;
  }

  // Owns the whole node tree. It lives until the fixture is destroyed, which is after TearDown.
  std::unique_ptr<Node> screen;
  Test_Menu* a = nullptr;
  Test_Menu* b = nullptr;
  std::vector<std::string> journal;
};

TEST_F(Ui_Root_Test, The_Canvas_Keeps_The_Reference_And_Follows_The_Screen_Shape) {
  struct Case {
    int32_t w, h;
    int32_t canvas_w, canvas_h;
  };
  // Integer products divided afterwards and truncated: 1280 x 640 / 720 = 1137.
  const Case cases[] = {
      {640, 1136, 640, 1136},  {720, 1280, 640, 1137},  {1080, 1920, 640, 1137}, {1080, 2340, 640, 1386},
      {1536, 2048, 852, 1136}, {1136, 640, 2016, 1136}, {2000, 900, 2524, 1136}, {450, 800, 640, 1137},
  };
  // Shapes narrower than 640 x 1136 keep the width: 1080 x 2340 gives 640 x 2340 / 1080 = 1386.
  // Wider ones keep the height: 2000 x 900 gives 1136 x 2000 / 900 = 2524.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    Render_Config config;
    config.backend = Render_Config::Backend::Null;
    config.window_width = c.w;
    config.window_height = c.h;
    std::string error;
    ASSERT_TRUE(Render_System::Ins().Init(config, error)) << error;
    Test_Root* root = Make_Root();
    // Must follow Init, as the result depends on the window size set there. It writes static
    // values that the next case overwrites, so they are checked within the same pass.
    root->Reset_Cavans_Size();
    EXPECT_EQ(UI_Root::screen_width, c.canvas_w);
    EXPECT_EQ(UI_Root::screen_height, c.canvas_h);
    EXPECT_EQ(Rect_Transform::Of(root->node())->size(), Vec2(c.canvas_w, c.canvas_h));
    // Mosquitoes land in the upper middle and appear anywhere but the field's edges; the field is
    // the canvas, but never wider than the bedroom picture (760): on wider shapes the rest is scenery.
    const Vec2 field(std::min(c.canvas_w, 760), std::min(c.canvas_h, 1400));
    // For 1536 x 2048 the canvas is 852 x 1136 and the field 760 x 1136, so the save area is 580 x
    // 536 and the create area 730 x 836.
    const Rect& save = Define::SAVE_AREA;
    const Rect& create = Define::CREATE_AREA;
    EXPECT_EQ(save.center(), Vec2(0, 200));
    EXPECT_EQ(save.size(), field - Vec2(180, 600));
    EXPECT_EQ(create.center(), Vec2(0, 0));
    EXPECT_EQ(create.size(), field - Vec2(30, 300));
    // Ends this case's renderer so that the next Init can start with another window size.
    Render_System::Ins().Shutdown();
  }
}

TEST_F(Ui_Root_Test, The_Menu_Stack_Hides_The_Covered_Window_And_Shows_It_Again) {
  Test_Root* root = Make_Root();
  ASSERT_TRUE(root->Show(*a));
  ASSERT_TRUE(root->Show(*b));
  // The covered window is closed before the new one is shown; the order in the journal is part of
  // the check.
  EXPECT_EQ(journal, (std::vector<std::string>{"A show", "A close", "B show"}));
  EXPECT_FALSE(a->node()->active_self());
  EXPECT_TRUE(b->node()->active_self());
  EXPECT_EQ(root->active_menus.size(), 2u) << "the covered window stays on the stack";
  EXPECT_EQ(root->screen_steps, 2);

  journal.clear();
  root->Close();
  // The uncovered window goes through Do_Show again, but no screen step is counted, since that
  // callback belongs to Push_Menu.
  EXPECT_EQ(journal, (std::vector<std::string>{"B close", "A show"}));
  EXPECT_TRUE(a->node()->active_self());
  EXPECT_EQ(root->empty_steps, 0);
  root->Close();
  EXPECT_EQ(root->empty_steps, 1) << "the main view comes back with the last window";
  EXPECT_TRUE(root->active_menus.empty());

  // Closing with nothing open is a fault that is reported, not a crash.
  root->Close();
  EXPECT_EQ(root->empty_steps, 1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Ui_Root_Test, A_Window_That_Refuses_Changes_Nothing) {
  Test_Root* root = Make_Root();
  ASSERT_TRUE(root->Show(*a));
  journal.clear();
  b->can_show = false;
  EXPECT_FALSE(root->Show(*b));
  // An empty journal proves that b was asked before a was closed; otherwise "A close" would be
  // here.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(root->screen_steps, 1);
  EXPECT_EQ(root->active_menus.top(), a);
  // No check stops a window from being opened twice.
  ASSERT_TRUE(root->Show(*a));
  // Both entries are the same window, so it takes two closes to empty the stack.
  EXPECT_EQ(root->active_menus.size(), 2u);
}

TEST_F(Ui_Root_Test, The_Floating_Tip_Rises_For_Two_Seconds_And_A_New_One_Starts_Again) {
  Test_Root* root = Make_Root();
  root->Show_Float_Tip("first");
  Node* tip = root->float_tip_obj;
  EXPECT_TRUE(tip->active_self());
  Step(64);  // 1 s
  const float halfway = tip->local_position.y;
  // Past 50 of the 100 units at half the time: the rise is fast at first and slows towards its
  // end.
  EXPECT_GT(halfway, 50);
  EXPECT_LT(halfway, 100);
  root->Show_Float_Tip("second");
  EXPECT_EQ(root->float_tip_txt->text(), "second");
  EXPECT_EQ(tip->local_position.y, 0) << "a new tip restarts the rise";
  // 127 frames are just short of two seconds. Had the first tip's timing survived, it would have
  // hidden the node about 64 frames in, and the next check would fail.
  Step(64 * 2 - 1);
  EXPECT_TRUE(tip->active_self());
  Step(2);
  EXPECT_FALSE(tip->active_self());
  // The hidden tip stays at its end height; the next Show_Float_Tip puts it back to 0.
  EXPECT_FLOAT_EQ(tip->local_position.y, 100);
}

TEST_F(Ui_Root_Test, The_Confirmation_Dialog_Calls_Each_Answer_Once) {
  auto dialog_node = std::make_unique<Node>("Dialog");
  Check_Pop_Mgr* dialog = dialog_node->Add_Component<Check_Pop_Mgr>();
  int32_t yes = 0, no = 0;
  dialog->Show(
      "title", "des", [&] { ++yes; }, [&] { ++no; });
  EXPECT_TRUE(dialog_node->active_self());
  dialog->Click_Yes();
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(dialog_node->active_self());
  dialog->Click_Yes();
  EXPECT_EQ(yes, 1) << "the answer is used up";
  // An answer may be null: clicking it calls nothing but still closes the dialog.
  dialog->Show("title", "des", nullptr, [&] { ++no; });
  dialog->Click_Yes();
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(dialog_node->active_self());
  // Click_Yes used up only its own answer, so the other one can still be called after the dialog
  // has closed.
  dialog->Click_No();
  EXPECT_EQ(no, 1);
}

TEST_F(Ui_Root_Test, The_Battle_Blocks_Touches_While_A_Window_Is_Open) {
  // Set before the screen loads, so that a video does become ready later in the test, though none
  // is at the start.
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
  ASSERT_TRUE(Load_Battle_Screen());
  Step();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->window_menus.size(), 3u);
  // The casts tie each MENU_ constant to the window at that index; reordering window_menus without
  // the constants fails here.
  EXPECT_NE(dynamic_cast<Ad_On_Start*>(ui->window_menus[Game_UI_Root::MENU_AD_ON_START]), nullptr);
  EXPECT_NE(dynamic_cast<Victory_Stage*>(ui->window_menus[Game_UI_Root::MENU_VICTORY]), nullptr);
  EXPECT_NE(dynamic_cast<Failure_Stage*>(ui->window_menus[Game_UI_Root::MENU_FAILURE]), nullptr);
  for (Menu_Manager* m : ui->window_menus) EXPECT_FALSE(m->node()->active_self());
  EXPECT_FALSE(ui->point_blocker->active_self());
  EXPECT_TRUE(Game_Manager::Ins()->is_game_start) << "no video was ready, so the battle began at once";

  // While no video is ready the offer refuses: no blocker, nothing on the stack.
  ui->Show_Ad_On_Start();
  EXPECT_TRUE(ui->active_menus.empty());
  EXPECT_FALSE(ui->point_blocker->active_self());

  // Waits up to three seconds for a video; from then on the same call that was refused above opens
  // the offer.
  ASSERT_TRUE(Run_Until([] { return Ad_Manager::Ins()->Has_Ad_Ready(); }, 3));
  ui->Show_Ad_On_Start();
  Menu_Manager* offer = ui->window_menus[Game_UI_Root::MENU_AD_ON_START];
  ASSERT_EQ(ui->active_menus.size(), 1u);
  EXPECT_TRUE(offer->node()->active_self());
  EXPECT_TRUE(ui->point_blocker->active_self());
  ui->Close_Menu();
  EXPECT_FALSE(offer->node()->active_self());
  EXPECT_FALSE(ui->point_blocker->active_self()) << "the blocker goes with the last window";
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
