/*
 * Measures the frame rate over short spans of real time and prints it, with the state of the game
 * clock, in one line of text. Attach_Overlay builds the nodes in code and hands the text to the
 * component. After that Start opens the first span, and Update counts frames, closes a span once
 * it has run long enough and rewrites the line.
 */
#include "menus/ShowFPS.h"

#include <cstdio>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "services/clock/Game_Timer.h"

REGISTER_COMPONENT(ShowFPS)

namespace {
// Above every screen's own canvases.
constexpr int OVERLAY_SORT_ORDER = 1000;
}  // namespace

ShowFPS* ShowFPS::Attach_Overlay() {
  Node* overlay = Screen_Manager::Ins().Persistent_Root()->Create_Child("Show_FPS");
  overlay->Add_Component<Rect_Transform>()->Stretch();
  overlay->Add_Component<Canvas>()->sort_order = OVERLAY_SORT_ORDER;
  Node* line = overlay->Create_Child("Line");
  auto* rect = line->Add_Component<Rect_Transform>();
  // 10 units in from the right edge, its first line 30 units above the foot.
  rect->anchor_min = rect->anchor_max = Vec2(1, 0);
  rect->pivot = Vec2(1, 0);
  rect->Set_Size(Vec2(550, 30));
  rect->Set_Anchored_Position(Vec2(-10, 0));
  auto* text = line->Add_Component<Text>();
  text->font_size = 20;
  // Black on the dark night-blue screens cannot be read; the screens' cream caption colour can.
  text->color = Color::From_255(255, 244, 214);
  text->wrap = false;
  text->raycast_target = false;
  ShowFPS* fps = overlay->Add_Component<ShowFPS>();
  // The nodes come from code here, not from a layout, so the reference that Load_Fields would read
  // is set by hand. Update uses it unchecked.
  fps->fontStyle = text;
  return fps;
}

void ShowFPS::Load_Fields(Layout_Reader& reader) {
  f_UpdateInterval = reader.Float("f_UpdateInterval", f_UpdateInterval);
  reader.Ref("fontStyle", fontStyle);
}

void ShowFPS::Start() {
  Time::Set_Target_Frame_Rate(60);
  f_LastInterval = static_cast<float>(Time::real_time_since_startup());
  i_Frames = 0;
}

void ShowFPS::Update() {
  ++i_Frames;
  const float now = static_cast<float>(Time::real_time_since_startup());
  // The rate is frames over the time that really passed, not over the nominal interval: 33 frames
  // in 0.55 s give 60. The strict comparison keeps the divisor above zero for an interval of zero
  // or more.
  if (now > f_LastInterval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
  }
  fontStyle->Set_Text(Overlay_Text());
}

std::string ShowFPS::Overlay_Text() const {
  const Date_Time& t = Game_Timer::GameTimer;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "FPS:%.2f NetWork:%s Timer:%04d-%02d-%02d %02d:%02d:%02d", f_Fps,
                Game_Timer::Has_Update_Time ? "True" : "False", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                t.Second());
  return buffer;
}
