/*
 * Drives made-up pointer events through the shared input router into a small canvas tree and
 * checks how buttons, masks, scroll views, sliders and event triggers respond. Every test builds
 * its own scene, whose constructor resets the router, so a press from one test cannot carry into
 * the next. Presses, moves and releases go through the scene's helpers, and callbacks append to a
 * log that the test compares in order. Nothing here runs an engine loop: the scroll tests step
 * time and update the view by hand, so a drag without frames and a drag with frames exercise
 * different things.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ui_Test_Support.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event_Trigger.h"
#include "engine/ui/Rect_Mask.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Slider.h"

namespace {

using ui_test::Add_Image;
using ui_test::Add_Rect;

// Builds buttons that write their name to a shared log when clicked. The listeners hold a pointer
// to this object, so it must stay where it is for as long as taps are sent.
struct Clicks {
  std::vector<std::string> log;
  Button* Make(Node* parent, const std::string& name, Vec2 size, Vec2 at = {}) {
    Image* image = Add_Image(parent, name, size, at);
    auto* b = image->node()->Add_Component<Button>();
    // The name is captured by copy because the parameter may refer to a temporary that is gone
    // once Make returns.
    b->Add_Listener([this, name] { log.push_back(name); });
    return b;
  }
};

// The canvas is centred on the origin, so Back spans -200..200 on x, Front 0..100 and Child
// 40..60. Each tap is chosen to lie in one more or one fewer of these than the next, and one click
// per tap shows that a hit does not also reach what lies beneath.
TEST(Input_Router_Test, A_Tap_Goes_To_The_Top_Most_Target_Under_It) {
  ui_test::Ui_Scene scene;
  Clicks clicks;
  clicks.Make(scene.canvas_node, "Back", {400, 400});
  Button* front = clicks.Make(scene.canvas_node, "Front", {100, 100}, {50, 0});
  Node* label_parent = front->node();
  clicks.Make(label_parent, "Child", {20, 20});  // children are drawn over their parent

  scene.Tap({50, 0});     // the front button's child
  scene.Tap({90, 0});     // the front button, beside its child
  scene.Tap({-150, 0});   // only the back one is there
  scene.Tap({300, 300});  // nothing
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Child", "Front", "Back"}));
  // The last tap, at 300, lies beyond Back's edge at 200. The ray finds no node there, and pointer
  // 0's latest press is therefore not counted as being on the interface.
  EXPECT_EQ(Input_Router::Ins().Raycast({300, 300}, scene.roots()), nullptr);
  EXPECT_FALSE(Input_Router::Ins().Pressed_On_Ui(0));
}

TEST(Input_Router_Test, Blockers_Inactive_Nodes_And_Masks) {
  ui_test::Ui_Scene scene;
  Clicks clicks;
  Button* button = clicks.Make(scene.canvas_node, "Button", {100, 100});

  // A full-screen transparent image later in the tree swallows the tap.
  Image* blocker = Add_Image(scene.canvas_node, "Blocker", {640, 1136}, {}, Color::Clear());
  scene.Tap({0, 0});
  EXPECT_TRUE(clicks.log.empty());
  // Tap has already sent the release, so the answer has to outlast the press itself.
  EXPECT_TRUE(Input_Router::Ins().Pressed_On_Ui(0)) << "the blocker counts as interface";
  // Hidden, or not a raycast target, it lets taps through.
  blocker->node()->Set_Active(false);
  scene.Tap({0, 0});
  blocker->node()->Set_Active(true);
  blocker->raycast_target = false;
  scene.Tap({0, 0});
  // One click came from the tap with the blocker hidden and one from the tap with its raycast flag
  // off.
  EXPECT_EQ(clicks.log.size(), 2u);

  // An inactive parent hides the whole branch; a disabled button swallows without clicking.
  button->node()->Set_Active(false);
  scene.Tap({0, 0});
  button->node()->Set_Active(true);
  button->interactable = false;
  scene.Tap({0, 0});
  EXPECT_EQ(clicks.log.size(), 2u);
  // The button spans -50..50 on both axes, so making it clickable again cannot affect the taps at
  // y 300 and 170 below.
  button->interactable = true;

  // Content outside a mask cannot be hit, even where it would be drawn unmasked.
  Node* view = Add_Rect(scene.canvas_node, "View", {100, 100}, {0, 300});
  view->Add_Component<Rect_Mask>();
  clicks.Make(view, "Row", {100, 400});
  scene.Tap({0, 300});
  // The view covers y 250..350 and the 400-tall row 100..500. At 170 the row alone would be hit,
  // so a missing click can only come from the mask.
  scene.Tap({0, 170});  // inside the row, outside the view
  EXPECT_EQ(clicks.log.back(), "Row");
  EXPECT_EQ(clicks.log.size(), 3u);
}

TEST(Input_Router_Test, Later_Canvases_Are_On_Top_And_Sort_Order_Wins) {
  ui_test::Ui_Scene scene;
  Clicks clicks;
  clicks.Make(scene.canvas_node, "First", {100, 100});
  Node* second = scene.root->Create_Child("Second_Canvas");
  auto* canvas = second->Add_Component<Canvas>();
  clicks.Make(second, "Second", {100, 100});
  scene.Tap({0, 0});
  // With equal orders the canvas later in the tree took the first tap. A lower order puts it
  // beneath the first canvas, whatever the tree order.
  canvas->sort_order = -1;
  scene.Tap({0, 0});
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Second", "First"}));
}

// Follows the pressed look as well as the click: pressing shrinks and tints the button, and a
// release must undo both even when it lands elsewhere and no click follows.
TEST(Input_Router_Test, A_Click_Needs_The_Release_Over_The_Same_Button) {
  ui_test::Ui_Scene scene;
  Clicks clicks;
  Button* a = clicks.Make(scene.canvas_node, "A", {100, 100}, {-100, 0});
  clicks.Make(scene.canvas_node, "B", {100, 100}, {100, 0});
  scene.Send(Pointer_Event::Type::Down, {-100, 0});
  EXPECT_TRUE(a->is_pressed());
  EXPECT_FLOAT_EQ(a->node()->local_scale.x, 0.95f);
  // No graphic was assigned and the field stays null, yet the tint shows on the Image of the
  // button's own node, so that is the fallback.
  EXPECT_EQ(a->target_graphic, nullptr);
  EXPECT_EQ(a->node()->Get_Component<Image>()->state_tint, a->pressed_color);
  // Neither button clicks: A was not under the release, and B never received the press.
  scene.Send(Pointer_Event::Type::Up, {100, 0});  // released over B
  EXPECT_TRUE(clicks.log.empty());
  EXPECT_FALSE(a->is_pressed());
  EXPECT_FLOAT_EQ(a->node()->local_scale.x, 1.0f);
  EXPECT_EQ(a->node()->Get_Component<Image>()->state_tint, Color::White());
  // Small moves within the button are still a tap.
  scene.Send(Pointer_Event::Type::Down, {-100, 0});
  // The pointer travels 5 units, from (-100, 0) to (-96, 3), and stays inside A's -150..-50.
  scene.Send(Pointer_Event::Type::Move, {-96, 3});
  scene.Send(Pointer_Event::Type::Up, {-96, 3});
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"A"}));
}

TEST(Input_Router_Test, A_Listener_That_Hides_Its_Panel_Does_Not_Leak_The_Tap) {
  ui_test::Ui_Scene scene;
  Clicks clicks;
  clicks.Make(scene.canvas_node, "Under", {200, 200});
  Node* panel = Add_Rect(scene.canvas_node, "Panel", {200, 200});
  Button* close = clicks.Make(panel, "Close", {50, 50});
  // This runs while the click is being delivered, so the panel disappears in the middle of a tap.
  // If that same tap went on to Under, the log would hold Under twice.
  close->Add_Listener([panel] { panel->Set_Active(false); });
  scene.Tap({0, 0});
  scene.Tap({0, 0});
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Close", "Under"}));
}

TEST(Input_Router_Test, A_Press_Whose_Node_Dies_Is_Forgotten) {
  ui_test::Ui_Scene scene;
  Clicks clicks;
  Button* b = clicks.Make(scene.canvas_node, "Doomed", {100, 100});
  scene.Send(Pointer_Event::Type::Down, {0, 0});
  // The node is destroyed and flushed between press and release, so the router meets the move and
  // the release with its target gone. The pointer b must not be used after the flush.
  b->node()->Destroy();
  Node::Flush_Destroyed();
  scene.Send(Pointer_Event::Type::Move, {40, 0});
  scene.Send(Pointer_Event::Type::Up, {0, 0});
  EXPECT_TRUE(clicks.log.empty());
  EXPECT_EQ(Input_Router::Ins().last_press_target(), nullptr);
}

// Scroll fixture whose content offset y runs from 0 at the top to 700 at the bottom, the 1000 of
// content less the 300 in view. Dragging up raises the offset. Router events and frames are sent
// separately, so each test decides how they interleave.
class Scroll_Test : public testing::Test {
 protected:
  // A 200 x 300 viewport over a 200 x 1000 content pinned at the top.
  void SetUp() override {
    Node* view_node = Add_Rect(scene.canvas_node, "View", {200, 300});
    view_node->Add_Component<Rect_Mask>();
    // The content has no image of its own, so this transparent one gives a press on the view
    // something to land on.
    Image* bg = view_node->Add_Component<Image>();
    bg->color = Color::Clear();
    Node* content_node = Add_Rect(view_node, "Content", {200, 1000});
    content = Rect_Transform::Of(content_node);
    content->anchor_min = content->anchor_max = {0.5f, 1};
    content->pivot = {0.5f, 1};
    // Set again after the anchors and pivot, because the anchored position is measured from them
    // and the one set by Add_Rect was relative to the centre.
    content->Set_Anchored_Position({0, 0});
    scroll = view_node->Add_Component<Scroll_View>();
    scroll->content = content;
  }
  void Run_Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock is a member, so it keeps rising over several calls in one test. Time moves on
      // before Update, which then sees this frame's step of 1/60 s.
      t += 1.0 / 60;
      Time::Advance(1.0f / 60, t);
      scroll->Update();
    }
  }
  // Drags one frame per move so the view can measure the fling.
  void Fling(Vec2 from, Vec2 to, int steps) {
    scene.Send(Pointer_Event::Type::Down, from);
    for (int i = 1; i <= steps; ++i) {
      // The cast forces a float division; with integers each step but the last would give 0 and
      // the whole drag would happen in one jump.
      scene.Send(Pointer_Event::Type::Move, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
      Run_Frames(1);
    }
    scene.Send(Pointer_Event::Type::Up, to);
  }
  ui_test::Ui_Scene scene;
  Rect_Transform* content = nullptr;
  Scroll_View* scroll = nullptr;
  double t = 0;
};

TEST_F(Scroll_Test, Inertia_Carries_A_Fling_And_Then_Stops) {
  // Five moves of 30 units, one per frame, make about 1800 units a second, well above the 500
  // checked below.
  Fling({0, -100}, {0, 50}, 5);
  const float released_at = scroll->content_position().y;
  EXPECT_NEAR(released_at, 150, 1.0f);
  EXPECT_GT(scroll->velocity().y, 500);
  Run_Frames(30);
  EXPECT_GT(scroll->content_position().y, released_at + 50) << "the content glides on";
  // Ten seconds of frames. The velocity must then be exactly zero, not just small, or the content
  // would still creep in the ten frames that follow.
  Run_Frames(600);
  EXPECT_EQ(scroll->velocity(), Vec2()) << "inertia runs out";
  const float rest = scroll->content_position().y;
  Run_Frames(10);
  EXPECT_EQ(scroll->content_position().y, rest);
  EXPECT_LE(rest, 700.01f) << "never past the bottom once settled";
  EXPECT_EQ(scroll->content_position().x, 0) << "a vertical view never moves sideways";
}

TEST_F(Scroll_Test, Clamped_Ends_Hold_Even_When_Dragged_Past) {
  scroll->movement = Scroll_View::Movement::Clamped;
  // Drag runs no frames, so the limit has to hold while the pointer moves and cannot wait for
  // Update to correct it.
  scene.Drag({0, 0}, {0, -400});  // pull the top of the content down
  EXPECT_FLOAT_EQ(scroll->content_position().y, 0);
  scene.Drag({0, -100}, {0, 2000}, 20);
  EXPECT_FLOAT_EQ(scroll->content_position().y, 700);
  // Flings 240 units further up from the bottom end. The speed must be dropped there, and the five
  // seconds of frames show that nothing remains to move the content.
  Fling({0, -100}, {0, 140}, 3);
  Run_Frames(300);
  EXPECT_FLOAT_EQ(scroll->content_position().y, 700);
  EXPECT_EQ(scroll->velocity(), Vec2());
}

TEST_F(Scroll_Test, Elastic_Ends_Give_Way_Then_Spring_Back) {
  // Movement is left at its default here, which gives way at the ends. The two bounds allow any
  // resistance that leaves between 20 and 200 units of the 200 dragged.
  scene.Drag({0, 0}, {0, -200});
  const float pulled = scroll->content_position().y;
  EXPECT_LT(pulled, -20) << "pulled past the top";
  EXPECT_GT(pulled, -200) << "but less than the finger moved";
  Run_Frames(120);
  EXPECT_NEAR(scroll->content_position().y, 0, 1e-3);
  EXPECT_EQ(scroll->velocity(), Vec2());
}

TEST_F(Scroll_Test, Positions_Can_Be_Set_And_Read_Back) {
  std::vector<Vec2> heard;
  scroll->Add_Listener([&](Vec2 n) { heard.push_back(n); });
  // Normalized y counts from the bottom: 0 is offset 700 and 1 is offset 0, so offset 350 reads 1
  // - 350 / 700 = 0.5.
  scroll->Set_Normalized_Position({0, 0});  // bottom
  EXPECT_FLOAT_EQ(scroll->content_position().y, 700);
  EXPECT_NEAR(scroll->normalized_position().y, 0, 1e-4);
  scroll->Set_Content_Position({0, 350});
  EXPECT_NEAR(scroll->normalized_position().y, 0.5f, 1e-4);
  // One call for each of the two setters, so setting a position from code notifies listeners too.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard.back().y, 0.5f, 1e-4);
  // Content shorter than the view rests at its top.
  content->size_delta = {200, 100};
  // The content is now 200 shorter than the view, so there is no scroll range. A second of frames
  // would reveal any spring pulling it away from the top.
  scroll->Set_Content_Position({0, 0});
  Run_Frames(60);
  EXPECT_FLOAT_EQ(scroll->content_position().y, 0);
}

TEST_F(Scroll_Test, Dragging_From_A_Button_Scrolls_Instead_Of_Clicking) {
  Clicks clicks;
  Button* row = clicks.Make(content->node(), "Row", {200, 100});
  auto* row_rt = Rect_Transform::Of(row->node());
  row_rt->anchor_min = row_rt->anchor_max = row_rt->pivot = {0.5f, 1};
  row_rt->Set_Anchored_Position({0, 0});  // the top 100 of the content: 50..150 on the canvas
  scene.Drag({0, 100}, {0, 200});
  EXPECT_TRUE(clicks.log.empty());
  // The content moves the full 100 units, so no distance is lost in telling the drag from a tap.
  EXPECT_NEAR(scroll->content_position().y, 100, 1e-3);
  Run_Frames(600);
  // After the drag the row sits at 150..250, above the view's top edge and masked. Going back to 0
  // puts it under y 100 again for the tap.
  scroll->Set_Content_Position({0, 0});
  scene.Tap({0, 100});
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Row"}));
}

TEST(Slider_Test, Tap_And_Drag_Set_Its_Value_Within_Range) {
  ui_test::Ui_Scene scene;
  Image* track = Add_Image(scene.canvas_node, "Slider", {200, 20});
  auto* slider = track->node()->Add_Component<Slider>();
  Node* fill_area = Add_Rect(track->node(), "Fill_Area", {200, 20});
  Node* fill = Add_Rect(fill_area, "Fill", {0, 0});
  auto* fill_rt = Rect_Transform::Of(fill);
  // The fill has no size of its own and spans the area's full height, so its width comes from the
  // anchors alone. The slider moves anchor_max.x: 0.75 of 200 gives a fill 150 wide.
  fill_rt->anchor_min = {0, 0};
  fill_rt->anchor_max = {0, 1};
  slider->fill_rect = fill_rt;
  slider->Set_Range(0, 100);
  slider->Set_Whole_Numbers(true);
  std::vector<float> heard;
  slider->Add_Listener([&](float v) { heard.push_back(v); });

  // The track spans -100..100, so x 50 is (50 + 100) / 200 = 0.75 of the way, or 75 in a range of
  // 0 to 100.
  scene.Tap({50, 0});  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 75);
  EXPECT_FLOAT_EQ(fill_rt->anchor_max.x, 0.75f);
  scene.Drag({50, 0}, {-300, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0) << "clamped at the start";
  // At -33 the pointer is 67 / 200 along, which is 33.5 and becomes 34.
  scene.Drag({-100, 0}, {-33, 0});
  EXPECT_FLOAT_EQ(slider->value(), 34) << "whole numbers";
  slider->Set_Value(34);  // no change, no call
  slider->Set_Value_Without_Notify(10);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  ASSERT_FALSE(heard.empty());
  // The last value heard is still 34 although the value is 10, so the silent setter told nobody.
  EXPECT_FLOAT_EQ(heard.back(), 34);
  // A narrower range clamps the value and says so.
  slider->Set_Range(20, 30);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  EXPECT_FLOAT_EQ(heard.back(), 20);
  slider->interactable = false;
  // This would land near the top of the range if the slider still took input.
  scene.Tap({90, 0});
  EXPECT_FLOAT_EQ(slider->value(), 20);
}

TEST(Event_Trigger_Test, Reports_Presses_And_Drags) {
  ui_test::Ui_Scene scene;
  Image* field = Add_Image(scene.canvas_node, "Field", {640, 1136}, {}, Color::Clear());
  auto* trigger = field->node()->Add_Component<Event_Trigger>();
  std::vector<std::string> log;
  trigger->on_down = [&](const Pointer_Data& d) {
    log.push_back("down " + std::to_string(static_cast<int>(d.position.x)));
  };
  trigger->on_click = [&](const Pointer_Data&) { log.push_back("click"); };
  trigger->on_drag = [&](const Pointer_Data&) { log.push_back("drag"); };
  scene.Tap({12, 0});
  scene.Drag({0, 0}, {100, 0}, 2);
  // A tap reports a press and a click. A drag reports a press and then one call per move, two
  // here, with no click at the end.
  EXPECT_EQ(log, (std::vector<std::string>{"down 12", "click", "down 0", "drag", "drag"}));
}

}  // namespace
