#include "autoplay/Menu_Finger.h"

#include <algorithm>

#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"

namespace {
// Frames a drag takes from press to release.
constexpr int DRAG_STEPS = 8;

Vec2 Centre(const Node* node) {
  Rect_Transform* rt = Rect_Transform::Of(node);
  if (!rt) return node->World_Position().xy();
  Vec2 c[4];
  rt->World_Corners(c);
  return (c[0] + c[2]) * 0.5f;
}
}  // namespace

Button* Menu_Finger::Shown_Button(const Node* root, const std::string& word, bool innermost, const Button* except) {
  if (!root || !root->Active_In_Hierarchy()) return nullptr;
  std::vector<Button*> buttons;
  root->Get_Components_In_Children<Button>(buttons);
  Button* found = nullptr;
  for (Button* b : buttons) {
    if (b != except && b->interactable && b->node()->Active_In_Hierarchy() &&
        b->node()->name().find(word) != std::string::npos) {
      found = b;
      if (!innermost) break;
    }
  }
  return found;
}

bool Menu_Finger::Tappable(const Node* node) {
  if (!node || !node->Active_In_Hierarchy()) return false;
  const Button* b = node->Get_Component<Button>();
  return b && b->interactable;
}

bool Menu_Finger::Tap_Into_View(Node* node) {
  if (!node || !node->Active_In_Hierarchy()) return false;
  Scroll_View* view = node->Get_Component_In_Parent<Scroll_View>();
  Rect_Transform* port = view ? (view->viewport ? view->viewport : Rect_Transform::Of(view->node())) : nullptr;
  if (port) {
    Vec2 c[4];
    port->World_Corners(c);
    const Vec2 view_centre = (c[0] + c[2]) * 0.5f;
    const float half = (c[2].y - c[0].y) * 0.5f;
    // Only a centre at the very edge is moved in: a list that cannot scroll further keeps its first
    // and last entries this close to the edge.
    const float margin = std::min(20.0f, half * 0.1f);
    const Vec2 at = Centre(node);
    if (at.y > c[2].y - margin || at.y < c[0].y + margin) {
      // Move the list by the distance to the middle of the view, at most a good part of its height.
      const float dy = std::clamp(view_centre.y - at.y, -half * 0.8f, half * 0.8f);
      const Vec2 from = view_centre - Vec2(0, dy * 0.5f);
      Drag(from, from + Vec2(0, dy));
      return false;
    }
  }
  Tap_Node(node);
  return true;
}

void Menu_Finger::Tap_Node(Node* node) {
  if (node) Tap(Centre(node));
}

void Menu_Finger::Tap(const Vec2& canvas_point) {
  ++actions_;
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, canvas_point, 0});
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Up, canvas_point, 0});
}

void Menu_Finger::Drag(const Vec2& from, const Vec2& to) {
  ++actions_;
  pointer_queue_.push_back({static_cast<int>(Pointer_Event::Type::Down), from});
  for (int i = 1; i <= DRAG_STEPS; ++i)
    pointer_queue_.push_back(
        {static_cast<int>(Pointer_Event::Type::Move), from + (to - from) * (float(i) / DRAG_STEPS)});
  // Held still for a moment, the list has no speed left when the finger lifts.
  for (int i = 0; i < 4; ++i) pointer_queue_.push_back({static_cast<int>(Pointer_Event::Type::Move), to});
  pointer_queue_.push_back({static_cast<int>(Pointer_Event::Type::Up), to});
}

bool Menu_Finger::Busy() {
  if (pointer_queue_.empty()) return false;
  const Queued_Pointer p = pointer_queue_.front();
  pointer_queue_.erase(pointer_queue_.begin());
  Input::Ins().Queue_Pointer({static_cast<Pointer_Event::Type>(p.type), p.at, 0});
  return true;
}

bool Menu_Finger::Waiting() const { return Time::real_time_since_startup() < wait_until_; }

void Menu_Finger::Wait(double seconds) { wait_until_ = Time::real_time_since_startup() + seconds; }
