/*
 * Moves a content rectangle inside a view by drag, wheel, code or its own momentum. Offset is the
 * core: it measures how far content would miss the view's edges after a move, and the other paths
 * use it to clamp, resist or spring back. Position changes go through Move_Content, which locks
 * disabled axes and tells the listeners. A drag sets the position directly while Update samples
 * its speed; once the drag is over, Update spends that speed as a glide or a spring.
 */
#include "engine/ui/Scroll_View.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Render_Fields.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Scroll_View)

namespace {
// How far content pulled `over` past an end follows the finger: less and less, never a full view.
float Rubber(float over, float view_size) {
  if (view_size <= 0) return 0;
  // The result nears view_size but never reaches it, and keeps the sign of the pull. In a view of
  // 100, a pull of 100 gives about 35 and one of 1000 about 85.
  return (1 - 1 / (std::fabs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game-maths smooth damp).
float Smooth_Damp(float current, float target, float& speed, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2 / smooth_time;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
  // make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target: it then lands exactly there with no speed
  // left, instead of swinging about it.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

constexpr float SETTLED = 0.01f;  // canvas units: closer than this to an end counts as at it
}  // namespace

Rect_Transform* Scroll_View::View() const { return viewport ? viewport : Rect_Transform::Of(node()); }

Rect Scroll_View::View_Bounds() const {
  Rect_Transform* v = View();
  return v ? v->rect() : Rect();
}

// Measured in the view's local space, the same as View_Bounds, so the two can be compared
// directly. Taking the extremes of all four corners also covers content that is scaled or turned.
Rect Scroll_View::Content_Bounds() const {
  Rect_Transform* v = View();
  if (!content || !v) return Rect();
  Vec2 corners[4];
  content->World_Corners(corners);
  const Affine to_view = v->node()->World_Matrix().Inverse();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& c : corners) {
    const Vec2 p = to_view.Apply(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Content smaller than the view rests at its pivot side (a short list stays at the top).
  const Rect view = View_Bounds();
  const Vec2 pivot = content->pivot;
  if (x1 - x0 < view.width) {
    // Example: content 200 high in a view of 300 with pivot.y 1 grows by 100, all of it downwards,
    // so its top edge is the one held to the view.
    const float grow = view.width - (x1 - x0);
    x0 -= grow * pivot.x;
    x1 += grow * (1 - pivot.x);
  }
  if (y1 - y0 < view.height) {
    const float grow = view.height - (y1 - y0);
    y0 -= grow * pivot.y;
    y1 += grow * (1 - pivot.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Returns the correction to add after moving by delta, zero where the content still covers the
// view. With the view at 0..200 and content at 0..500, a delta of 30 upwards bares the bottom and
// gives -30.
Vec2 Scroll_View::Offset(const Vec2& delta) const {
  Vec2 offset;
  if (movement == Movement::Unrestricted || !content) return offset;
  const Rect c = Content_Bounds();
  const Rect v = View_Bounds();
  const float x0 = c.x_min() + delta.x, x1 = c.x_max() + delta.x;
  const float y0 = c.y_min() + delta.y, y1 = c.y_max() + delta.y;
  if (horizontal) {
    if (x0 > v.x_min()) offset.x = v.x_min() - x0;
    else if (x1 < v.x_max()) offset.x = v.x_max() - x1;
  }
  if (vertical) {
    if (y1 < v.y_max()) offset.y = v.y_max() - y1;
    else if (y0 > v.y_min()) offset.y = v.y_min() - y0;
  }
  return offset;
}

Vec2 Scroll_View::Local_Pointer(const Vec2& canvas_point) const {
  Rect_Transform* v = View();
  return v ? v->node()->World_Matrix().Inverse().Apply(canvas_point) : canvas_point;
}

Vec2 Scroll_View::content_position() const { return content ? content->anchored_position() : Vec2(); }

void Scroll_View::Move_Content(Vec2 position) {
  if (!content) return;
  const Vec2 now = content->anchored_position();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  // Stops here when nothing moved, so listeners hear only of real changes.
  if (position == now) return;
  content->Set_Anchored_Position(position);
  if (on_value_changed_.empty()) return;
  const Vec2 normalized = normalized_position();
  // A copy, so a listener may add or remove listeners without disturbing this loop.
  const auto listeners = on_value_changed_;
  for (const auto& listener : listeners)
    if (listener) listener(normalized);
}

void Scroll_View::Set_Content_Position(const Vec2& position) {
  // Without this, leftover speed would carry the content on from the requested place in the next
  // Update.
  velocity_ = {};
  Move_Content(position);
}

// 0 is the left or bottom end, 1 the right or top. Content 500 high in a view of 200 has 300 to
// travel, so 150 hidden below gives 0.5. Content that fits has no travel to divide by and reports
// 0 or 1.
Vec2 Scroll_View::normalized_position() {
  const Rect c = Content_Bounds(), v = View_Bounds();
  Vec2 n;
  n.x = c.width > v.width ? (v.x_min() - c.x_min()) / (c.width - v.width) : (v.x_min() > c.x_min() ? 1.0f : 0.0f);
  n.y = c.height > v.height ? (v.y_min() - c.y_min()) / (c.height - v.height) : (v.y_min() > c.y_min() ? 1.0f : 0.0f);
  return n;
}

void Scroll_View::Set_Normalized_Position(const Vec2& target) {
  if (!content) return;
  const Rect c = Content_Bounds(), v = View_Bounds();
  Vec2 position = content->anchored_position();
  // Finds where the content's low edge should lie and shifts by the difference. An axis that fits
  // the view is left alone.
  if (c.width > v.width) position.x += (v.x_min() - (c.width - v.width) * target.x) - c.x_min();
  if (c.height > v.height) position.y += (v.y_min() - (c.height - v.height) * target.y) - c.y_min();
  Set_Content_Position(position);
}

void Scroll_View::On_Begin_Drag(const Pointer_Data& data) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down, so the content keeps exactly under it.
  pointer_start_ = Local_Pointer(data.press_position);
  content_start_ = content->anchored_position();
}

void Scroll_View::On_Drag(const Pointer_Data& data) {
  if (!dragging_ || !content) return;
  // Worked out from the start of the drag rather than by adding up deltas, so content held back at
  // an end meets the finger again when it returns.
  Vec2 position = content_start_ + (Local_Pointer(data.position) - pointer_start_);
  const Vec2 offset = Offset(position - content->anchored_position());
  position += offset;
  if (movement == Movement::Elastic) {
    const Rect v = View_Bounds();
    // The position is already clamped to the end, and offset points back inwards. Subtracting the
    // damped amount lets the content out again on the side it was pulled to.
    if (offset.x != 0) position.x -= Rubber(offset.x, v.width);
    if (offset.y != 0) position.y -= Rubber(offset.y, v.height);
  }
  Move_Content(position);
}

void Scroll_View::Scroll_By(const Vec2& delta) {
  // The finger wins: wheel and code scrolling are ignored during a drag.
  if (!content || dragging_) return;
  velocity_ = {};
  Vec2 position = content->anchored_position() + delta;
  // From where it rests: content springing back from an end lands inside it, not further out.
  position += Offset(position - content->anchored_position());
  Move_Content(position);
}

float Scroll_View::Page_Size() const {
  const Rect v = View_Bounds();
  return vertical ? v.height : v.width;
}

// One notch moves a whole grid row or column including its gap: cells of 90 with spacing 10 give
// 100. Without a grid it is a sixth of the page.
float Scroll_View::Wheel_Step() const {
  if (const Grid_Layout* grid = content ? content->node()->Get_Component<Grid_Layout>() : nullptr)
    return vertical ? grid->cell_size.y + grid->spacing.y : grid->cell_size.x + grid->spacing.x;
  return Page_Size() / 6;
}

void Scroll_View::On_Scroll(const Vec2& notches) {
  const float step = Wheel_Step();
  Vec2 delta(-notches.x * step, -notches.y * step);
  // A view that only scrolls sideways follows an ordinary vertical wheel, unless the wheel itself
  // reports sideways notches.
  if (horizontal && !vertical && notches.x == 0) delta.x = notches.y * step;
  Scroll_By(delta);
}

void Scroll_View::Update() {
  if (!content) return;
  const float dt = Time::delta_time();
  // A paused frame changes nothing, and the speed sampling below divides by dt.
  if (dt <= 0) return;
  const Vec2 offset = Offset({});
  if (!dragging_ && (offset != Vec2() || velocity_ != Vec2())) {
    Vec2 position = content->anchored_position();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      const float o = axis == 0 ? offset.x : offset.y;
      if (movement == Movement::Elastic && o != 0) {
        // The spring closes in ever more slowly, so the last sliver is snapped to end the motion.
        if (std::fabs(o) < SETTLED) {
          p += o;
          v = 0;
          continue;
        }
        // The glide speed is handed to the spring, so a flick past an end runs on smoothly before
        // it turns back.
        p = Smooth_Damp(p, p + o, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two half steps
        // multiply to the same factor as one whole step.
        v *= std::pow(deceleration_rate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement == Movement::Clamped) {
      // The glide above may have run past an end. The excess is trimmed, and the speed on that
      // axis is dropped so it does not push against the end in later frames.
      const Vec2 clamp = Offset(position - content->anchored_position());
      position += clamp;
      if (clamp.x != 0) velocity_.x = 0;
      if (clamp.y != 0) velocity_.y = 0;
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    Move_Content(position);
  }
  const Vec2 now = content->anchored_position();
  if (dragging_ && inertia && has_previous_) {
    const Vec2 fresh = (now - previous_position_) / dt;
    // Blends the latest speed in, so one jerky frame does not decide the flick. A frame of 0.02 s
    // counts for 20 percent, one of 0.1 s or longer replaces the old value.
    velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  // Recorded outside drags too, so the first frame of a drag compares with a fresh position.
  previous_position_ = now;
  has_previous_ = true;
}

void Scroll_View::Load_Fields(Layout_Reader& reader) {
  reader.Ref("content", content, true);
  reader.Ref("viewport", viewport, false);
  horizontal = reader.Bool("horizontal", horizontal);
  vertical = reader.Bool("vertical", vertical);
  // The choice is cast straight to Movement, so the names must stay in the order of its
  // enumerators.
  movement = static_cast<Movement>(Render_Fields::Choice_Field(
      reader, "movement", {"unrestricted", "elastic", "clamped"}, static_cast<int>(movement)));
  elasticity = reader.Float("elasticity", elasticity);
  inertia = reader.Bool("inertia", inertia);
  deceleration_rate = reader.Float("deceleration_rate", deceleration_rate);
}
