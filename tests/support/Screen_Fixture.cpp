/*
 * Runs real screens without a window, on singletons that SetUp fills and TearDown empties again,
 * so only one fixture can be live at a time. A test loads a screen, steps App frame by frame and
 * looks nodes up by path; taps wait in the Input queue until a frame is stepped. Check_Texts
 * measures the layout itself and hands the texts it found shown to Text_Contrast.
 */
#include "support/Screen_Fixture.h"

#include <memory>

#include "battle/Game_Manager.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/audio/Audio_Clip.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/render/Render_System.h"
#include "engine/runtime/App.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Rect_Mask.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "services/clock/Game_Timer.h"
#include "support/Reset_For_Tests.h"
#include "support/Text_Contrast.h"

void Screen_Fixture::SetUp() {
  Reset_For_Tests();
  Time::Reset();
  // Installed before the store and the rules are opened, so their errors are collected too. The
  // sink captures this fixture, so TearDown has to remove it before the fixture is gone.
  Log::Set_Sink([this](Log::Level level, std::string_view message) {
    if (level == Log::Level::Error) errors.emplace_back(message);
  });
  ASSERT_TRUE(Key_Value_Store::Ins().Open_In_Memory());
  // The roots come before the language loop, which reads them to find each lang folder.
  Resources::Ins().Set_Roots(Resources::Default_Roots());
  Localization::Ins().Clear();
  for (const std::string& root : Resources::Ins().roots()) Localization::Ins().Load_Folder(root + "/lang");
  Localization::Ins().Set_Language("English");
  auto device = std::make_unique<Null_Audio_Device>();
  // Taken before the move, which leaves device empty; TearDown clears the pointer when it takes
  // the device away from App.
  audio = device.get();
  App::Ins().Set_Audio_Device(std::move(device));
  ASSERT_FALSE(Sys_Data::Ins().Stage.empty()) << "the committed rules did not load: " << Sys_Data::load_error();
  Configure_Data::Ins().new_data();
  Game_Data::New_Data();
  // Seeded last, so random draws made during the set-up cannot shift the sequence a test sees.
  Random::Ins().Seed(SEED);
}

void Screen_Fixture::TearDown() {
  // Screens unload while the timers, tweens, sound device and store are still in place, so code
  // that runs on unloading can reach them. The shared reset comes last.
  Screen_Manager::Ins().Unload_All();
  Timer_Service::Ins().Cancel_All();
  Tween_Engine::Ins().Kill_All();
  App::Ins().Set_Audio_Device(nullptr);
  audio = nullptr;
  Log::Set_Sink(nullptr);
  Key_Value_Store::Ins().Close();
  Reset_For_Tests();
}

::testing::AssertionResult Screen_Fixture::Load_Screen(const std::string& name) {
  std::string error;
  if (!Screen_Manager::Ins().Load_Screen_Now(name, error)) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

void Screen_Fixture::Step(int32_t frames, float dt) {
  for (int32_t i = 0; i < frames; ++i) App::Ins().Step(dt);
}

// The condition is checked before each step, so one that already holds costs no frame, and once
// more after the last. With max_seconds 1 and the default dt that is up to 64 steps and 65 checks.
bool Screen_Fixture::Run_Until(const std::function<bool()>& done, float max_seconds, float dt) {
  for (float t = 0; t < max_seconds; t += dt) {
    if (done()) return true;
    App::Ins().Step(dt);
  }
  return done();
}

Node* Screen_Fixture::Find(const std::string& path) {
  // Roots are tried in order, so the first match wins when two screens share a path.
  for (Node* root : Screen_Manager::Ins().Roots())
    if (Node* n = root->Find(path)) return n;
  return nullptr;
}

Vec2 Screen_Fixture::Centre_Of(const Node* node) {
  Rect_Transform* rt = Rect_Transform::Of(node);
  if (!rt) return {node->World_Position().x, node->World_Position().y};
  Vec2 corners[4];
  rt->World_Corners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (10, 20) and (50,
  // 40) give (30, 30).
  return (corners[0] + corners[2]) * 0.5f;
}

void Screen_Fixture::Tap(Vec2 at) {
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, at, 0});
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Up, at, 0});
  Step(2);
}

::testing::AssertionResult Screen_Fixture::Tap_Node(const std::string& path) {
  Node* node = Find(path);
  if (!node) return ::testing::AssertionFailure() << "no node \"" << path << "\"";
  if (!node->Active_In_Hierarchy()) return ::testing::AssertionFailure() << "node \"" << path << "\" is hidden";
  Tap(Centre_Of(node));
  return ::testing::AssertionSuccess();
}

std::string Screen_Fixture::Text_Of(const std::string& path) {
  Node* node = Find(path);
  const Text* text = node ? node->Get_Component<Text>() : nullptr;
  return text ? text->text() : "";
}

bool Screen_Fixture::Shown(const std::string& path) {
  Node* node = Find(path);
  return node && node->Active_In_Hierarchy();
}

void Screen_Fixture::Check_Texts(const std::string& frame, Node* root, const std::function<bool(Node*)>& skip) {
  std::vector<Text*> texts;
  if (root) {
    root->Get_Components_In_Children(texts);
  } else {
    for (Node* r : Screen_Manager::Ins().Roots()) r->Get_Components_In_Children(texts);
  }
  const Vec2 canvas = Render_System::Ins().canvas_size();
  std::vector<Text*> shown;
  for (Text* text : texts) {
    if (!text->node()->Active_In_Hierarchy() || text->text().empty() || (skip && skip(text->node()))) continue;
    const std::string name = frame + " " + text->node()->Path() + " \"" + text->text() + "\"";
    Rect_Transform* rt = Rect_Transform::Of(text->node());
    // A fatal assertion returns from this method, so the texts after this one and the contrast
    // check are not reached.
    ASSERT_NE(rt, nullptr) << name;
    Vec2 c[4];
    rt->World_Corners(c);
    // A text under a mask (a scrolled list) is clipped there: one scrolled out of view is not shown,
    // and one at the view's edge is cut by the mask, not by the canvas.
    const Rect_Mask* mask = nullptr;
    // The walk starts at the parent and stops at the nearest mask; masks further up are not looked
    // at.
    for (Node* n = text->node()->parent(); n && !mask; n = n->parent()) mask = n->Get_Component<Rect_Mask>();
    if (mask) {
      Vec2 m[4];
      mask->Corners(m);
      // Touching edges count as outside. For a mask from y -100 to 100, a text from 100 to 140 is
      // skipped, while one from 90 to 130 is still checked.
      const bool outside = c[2].x <= m[0].x || c[0].x >= m[2].x || c[2].y <= m[0].y || c[0].y >= m[2].y;
      if (outside) continue;
    }
    shown.push_back(text);
    const Vec2 size = rt->size();
    EXPECT_LE(text->preferred_height(), size.y + 0.5f) << name;
    EXPECT_LE(text->Lines().widest, size.x + 0.5f) << name;
    if (text->best_fit) { EXPECT_GT(text->Effective_Font_Size(), text->min_size) << name << " shrank to its floor"; }
    if (mask) continue;
    // The canvas origin is its centre, so a canvas 1000 wide runs from -500 to 500, and the half
    // unit of slack lets a left edge sit at -500.5.
    EXPECT_GE(c[0].x, -canvas.x / 2 - 0.5f) << name;
    EXPECT_LE(c[2].x, canvas.x / 2 + 0.5f) << name;
    EXPECT_GE(c[0].y, -canvas.y / 2 - 0.5f) << name;
    EXPECT_LE(c[2].y, canvas.y / 2 + 0.5f) << name;
  }
  Text_Contrast::Check(frame, shown);
}

std::vector<std::string> Screen_Fixture::Sounds() {
  std::vector<std::string> names;
  if (Audio_Manager* a = Audio_Manager::Ins())
    for (const Audio_Voice* v : a->active_se_list) names.push_back(v->clip() ? v->clip()->name() : "");
  return names;
}

void Screen_Fixture::Network_Clock(const Date_Time& now) {
  Game_Timer::Has_Update_Time = true;
  Game_Timer::GameTimer = now;
}

Game_Data Screen_Fixture::Stored() {
  // Read through the save manager rather than from Game_Data::instance, so progress that has not
  // been saved does not show here.
  auto stored = Save_Load_Manager::Ins().GetObject<Game_Data>(Define::SAVE_NAME);
  return stored ? *stored : Game_Data();
}
