// A desktop player's mouse and keys on the main menu, sent as SDL events through the frame loop: the
// wheel and the scroll hints move the stage map, buttons show the hover and ask for the hand, Enter
// confirms the dialog on top and Esc backs out of the map.

#include <gtest/gtest.h>

#include <string>

#include "Stage_Windows_Fixture.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input_Router.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"
#include "menus/Start_UI_Root.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"
#include "support/Sdl_Device.h"
#include "windows/Check_Pop_Mgr.h"

namespace {

class Desktop_Input_Test : public Stage_Windows_Fixture {
 protected:
  void Open_Stages() {
    Win_Stages(44);
    Open_Start();
    ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
    Step(30);
    ASSERT_TRUE(Shown(STAGES));
  }
  static float List_Y() { return Anchored(std::string(STAGES) + "/View/Content").y; }
  static Vec2 View_Centre() { return Centre_Of(Find(std::string(STAGES) + "/View")); }
  static float Row() { return 200 + 44; }  // the map's grid: cell and spacing
  static float Page() { return Rect_Transform::Of(Find(std::string(STAGES) + "/View"))->size().y; }

  Sdl_Device device;
};

TEST_F(Desktop_Input_Test, The_Wheel_Scrolls_The_Stage_Map_A_Row_A_Notch_And_Stops_At_Its_Ends) {
  ASSERT_NO_FATAL_FAILURE(Open_Stages());
  Scroll_View* view = Find(std::string(STAGES) + "/View")->Get_Component<Scroll_View>();
  view->Set_Normalized_Position({0, 1});  // the top of the list
  Step(30);
  const float top = List_Y();

  device.Wheel(View_Centre(), -1);  // towards the player: down the list
  Step();
  EXPECT_NEAR(List_Y(), top + Row(), 0.5f);
  device.Wheel(View_Centre(), -2);
  Step();
  EXPECT_NEAR(List_Y(), top + 3 * Row(), 0.5f);
  device.Wheel(View_Centre(), 1);
  Step(30);
  EXPECT_NEAR(List_Y(), top + 2 * Row(), 0.5f) << "no inertia carries it on";

  device.Wheel(View_Centre(), 40);  // far past the top
  Step();
  EXPECT_NEAR(List_Y(), top, 0.5f) << "clamped at the top, no spring past it";
  device.Wheel(View_Centre(), -400);  // far past the bottom
  Step(30);
  const float bottom = List_Y();
  EXPECT_NEAR(view->normalized_position().y, 0, 0.01f);
  device.Wheel(View_Centre(), -1);
  Step(30);
  EXPECT_NEAR(List_Y(), bottom, 0.5f);
  EXPECT_TRUE(Shown(std::string(STAGES) + "/Top_Tip"));
  EXPECT_FALSE(Shown(std::string(STAGES) + "/Bottom_Tip")) << "the hints follow the wheel";
}

TEST_F(Desktop_Input_Test, A_Click_On_A_Scroll_Hint_Scrolls_The_Map_By_Most_Of_A_Page) {
  ASSERT_NO_FATAL_FAILURE(Open_Stages());
  Scroll_View* view = Find(std::string(STAGES) + "/View")->Get_Component<Scroll_View>();
  view->Set_Normalized_Position({0, 1});
  Step(30);
  const float top = List_Y();
  const std::string down = std::string(STAGES) + "/Bottom_Tip";
  const std::string up = std::string(STAGES) + "/Top_Tip";
  ASSERT_TRUE(Shown(down));
  device.Click(Centre_Of(Find(down)));
  Step(2);
  const float paged = List_Y() - top;
  EXPECT_GT(paged, 0.75f * Page());
  EXPECT_LT(paged, Page()) << "a little of the last page stays in view";
  ASSERT_TRUE(Shown(up));
  device.Click(Centre_Of(Find(up)));
  Step(2);
  EXPECT_NEAR(List_Y(), top, 0.5f);
}

TEST_F(Desktop_Input_Test, A_Button_Under_The_Mouse_Shows_Its_Hover_And_Asks_For_The_Hand) {
  Open_Start();
  Node* story = Find("Canvas/Main/Story_Btn");
  ASSERT_NE(story, nullptr);
  Button* button = story->Get_Component<Button>();
  const Graphic* picture = story->Get_Component<Graphic>();
  ASSERT_NE(button, nullptr);
  device.Move_To(Centre_Of(story));
  Step();
  EXPECT_TRUE(button->is_hovered());
  EXPECT_EQ(picture->state_tint, button->hover_color);
  EXPECT_TRUE(Input_Router::Ins().Hover_Shows_Hand());

  // Off the button, and out of the window.
  device.Move_To({0, -560});
  Step();
  EXPECT_FALSE(button->is_hovered());
  EXPECT_EQ(picture->state_tint, Color::White());
  device.Move_To(Centre_Of(story));
  Step();
  device.Leave();
  Step();
  EXPECT_FALSE(button->is_hovered());
  EXPECT_FALSE(Input_Router::Ins().Hover_Shows_Hand());

  // A gate still shut (the shop before its stage is won) explains itself when clicked, but shows no
  // hover and no hand.
  Node* shop = Find("Canvas/Main/Row_1/Shop");
  ASSERT_NE(shop, nullptr);
  device.Move_To(Centre_Of(shop));
  Step();
  ASSERT_EQ(Input_Router::Ins().hovered(), shop->Get_Component<Button>());
  EXPECT_EQ(shop->Get_Component<Graphic>()->state_tint, Color::White());
  EXPECT_FALSE(Input_Router::Ins().Hover_Shows_Hand());

  // A button that cannot be pressed shows no hover and no hand.
  button->interactable = false;
  device.Move_To(Centre_Of(story));
  Step();
  EXPECT_EQ(picture->state_tint, button->disabled_color);
  EXPECT_FALSE(Input_Router::Ins().Hover_Shows_Hand());
}

// The hover is seen on the button under the mouse and nowhere else, and goes with the mouse.
TEST_F(Desktop_Input_Test, The_Hover_Shows_On_The_Button_Under_The_Mouse_Only) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  Open_Start();
  Step(30);
  Node* story = Find("Canvas/Main/Story_Btn");
  ASSERT_NE(story, nullptr);
  const Vec2 centre = Centre_Of(story);
  const Vec2 half = Rect_Transform::Of(story)->size() * 0.5f;
  const Screen_Shot rest = Screen_Shot::Take("hover_0_none");
  device.Move_To(centre);
  Step();
  const Screen_Shot hovered = Screen_Shot::Take("hover_1_story");
  EXPECT_GT(Screen_Shot::Changed(rest, hovered, centre, half * 0.8f), 0.3) << "the button";
  EXPECT_EQ(Screen_Shot::Changed(rest, hovered, {0, -450}, {300, 100}), 0) << "the rest of the menu";
  device.Move_To({0, -560});
  Step();
  EXPECT_EQ(Screen_Shot::Changed(rest, Screen_Shot::Take("hover_2_gone"), centre, half), 0);
}

TEST_F(Desktop_Input_Test, Enter_Confirms_The_Dialog_On_Top_And_Does_Nothing_Without_One) {
  Open_Start();
  Check_Pop_Mgr* dialog = Start_UI_Root::Ins()->check_pop_mgr;
  ASSERT_NE(dialog, nullptr);
  device.Key(SDLK_RETURN);
  Step(2);
  EXPECT_FALSE(dialog->node()->active_self());
  EXPECT_TRUE(Shown("Canvas/Main"));

  int yes = 0, no = 0;
  dialog->Show(
      "Sure?", "Really.", [&yes] { ++yes; }, [&no] { ++no; });
  Step();
  device.Key(SDLK_KP_ENTER);
  Step(2);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(dialog->node()->active_self());
}

// The stage's windows open one over another; each Esc closes the top one and shows the one below.
TEST_F(Desktop_Input_Test, Esc_Backs_Out_Of_The_Stage_Windows_One_At_A_Time) {
  ASSERT_NO_FATAL_FAILURE(Open_Stages());
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_1"));
  Step(20);
  ASSERT_TRUE(Shown(PREPAIR));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  Step(20);
  ASSERT_TRUE(Shown(MODES));
  const char* const back_to[] = {PREPAIR, STAGES, "Canvas/Main"};
  const char* const closed[] = {MODES, PREPAIR, STAGES};
  for (size_t i = 0; i < std::size(back_to); ++i) {
    SCOPED_TRACE(closed[i]);
    device.Key(SDLK_ESCAPE);
    Step(20);
    EXPECT_FALSE(Shown(closed[i]));
    EXPECT_TRUE(Shown(back_to[i]));
  }
}

}  // namespace
