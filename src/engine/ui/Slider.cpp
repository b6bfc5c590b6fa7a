/*
 * Turns presses, drags and direct calls into a bounded value and mirrors it in the anchors of two
 * optional rectangles. Pointer input becomes a 0..1 share of the track, then a value, and each
 * setter ends in Set, which clamps, updates the visuals and notifies. Loading bypasses Set, so
 * listeners hear nothing of it and the visuals wait for Start.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Render_Fields.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Slider)

float Slider::Clamp(float v) const {
  // std::clamp needs the lower bound first, so the ends are sorted to allow a range that runs
  // downwards, such as 10 to 0.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

void Slider::Set_Range(float min_value, float max_value) {
  min_ = min_value;
  max_ = max_value;
  Set(value_, true);
}

void Slider::Set_Whole_Numbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

void Slider::Set_Value(float v) { Set(v, true); }
void Slider::Set_Value_Without_Notify(float v) { Set(v, false); }

// Equal ends would divide by zero, so they read as 0. In a range from 10 to 0, the value 4 gives
// (4 - 10) / (0 - 10) = 0.6.
float Slider::normalized_value() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::Set_Normalized_Value(float t) { Set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true); }

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Runs even for an unchanged value, because a new range moves the fill: 5 is half of 0..10 but a
  // quarter of 0..20.
  Update_Visuals();
  if (!changed || !notify) return;
  // The loop runs over a copy, so a listener may add or remove listeners meanwhile.
  const auto listeners = on_value_changed_;
  for (const auto& listener : listeners)
    if (listener) listener(value_);
}

void Slider::Update_Visuals() {
  const float t = normalized_value();
  const int axis = Vertical() ? 1 : 0;
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (fill_rect) {
    // The fill grows from the slider's start edge to the value.
    if (Reversed()) {
      set(fill_rect->anchor_min, 1 - t);
      set(fill_rect->anchor_max, 1);
    } else {
      set(fill_rect->anchor_min, 0);
      set(fill_rect->anchor_max, t);
    }
  }
  if (handle_rect) {
    const float at = Reversed() ? 1 - t : t;
    set(handle_rect->anchor_min, at);
    set(handle_rect->anchor_max, at);
  }
}

void Slider::Set_From_Pointer(const Vec2& point) {
  // The track is the area the fill or the handle moves in; the slider itself without either.
  Node* track = fill_rect && fill_rect->node()->parent()       ? fill_rect->node()->parent()
                : handle_rect && handle_rect->node()->parent() ? handle_rect->node()->parent()
                                                               : node();
  Rect_Transform* rt = Rect_Transform::Of(track);
  if (!rt) return;
  rt->Sync();
  const Rect r = rt->rect();
  // In the track's own space, r.x = -100 with width 200 puts a local x of 50 at 0.75, or 0.25 when
  // reversed.
  const Vec2 local = track->World_Matrix().Inverse().Apply(point);
  float t =
      Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  t = std::clamp(t, 0.0f, 1.0f);
  Set_Normalized_Value(Reversed() ? 1 - t : t);
}

void Slider::On_Pointer_Down(const Pointer_Data& data) {
  if (interactable) Set_From_Pointer(data.position);
}

void Slider::On_Drag(const Pointer_Data& data) {
  if (interactable) Set_From_Pointer(data.position);
}

void Slider::Load_Fields(Layout_Reader& reader) {
  min_ = reader.Float("min_value", min_);
  max_ = reader.Float("max_value", max_);
  whole_ = reader.Bool("whole_numbers", whole_);
  // Read after the range and the rounding flag, because Clamp uses both.
  value_ = Clamp(reader.Float("value", value_));
  direction = static_cast<Direction>(Render_Fields::Choice_Field(
      reader, "direction", {"left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom"},
      static_cast<int>(direction)));
  interactable = reader.Bool("interactable", interactable);
  reader.Ref("fill", fill_rect, false);
  reader.Ref("handle", handle_rect, false);
}
