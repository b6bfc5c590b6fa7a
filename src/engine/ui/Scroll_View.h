#pragma once
// A viewport over larger content, moved by dragging: vertical and/or horizontal, with inertia after
// a fling and either elastic ends (pulled past an end, the content springs back) or clamped ones.
// The mouse wheel and page steps move it too, never past an end.
// The content position is the content's anchored position; normalized positions run 0..1
// (0 = left / bottom).

#include <functional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/Pointer_Handler.h"

class Rect_Transform;

class Scroll_View : public Pointer_Handler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  Rect_Transform* content = nullptr;
  Rect_Transform* viewport = nullptr;  // this node's own rectangle when not set
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  float deceleration_rate = 0.135f;  // share of the speed left after one second

  Vec2 content_position() const;
  // Moves the content at once and stops any motion; an elastic view springs back from there.
  void Set_Content_Position(const Vec2& position);
  Vec2 normalized_position();
  void Set_Normalized_Position(const Vec2& position);
  Vec2 velocity() const { return velocity_; }
  void Set_Velocity(const Vec2& velocity) { velocity_ = velocity; }
  void Stop_Movement() { velocity_ = {}; }
  bool is_dragging() const { return dragging_; }
  // Moves the content by `delta` at once, stopped at the ends, and stops any motion.
  void Scroll_By(const Vec2& delta);
  // The view's size along its scrolled axis (the vertical one when it scrolls both).
  float Page_Size() const;

  void Add_Listener(std::function<void(Vec2)> listener) { on_value_changed_.push_back(std::move(listener)); }
  void Remove_All_Listeners() { on_value_changed_.clear(); }

  bool Wants_Drag() const override { return true; }
  void On_Potential_Drag(const Pointer_Data& data) override { velocity_ = {}; }
  void On_Begin_Drag(const Pointer_Data& data) override;
  void On_Drag(const Pointer_Data& data) override;
  void On_End_Drag(const Pointer_Data& data) override { dragging_ = false; }
  bool Wants_Scroll() const override { return content != nullptr; }
  // A view that only scrolls sideways takes the usual up/down wheel as left/right.
  void On_Scroll(const Vec2& notches) override;

  void Load_Fields(Layout_Reader& reader) override;
  void Update() override;

 private:
  Rect_Transform* View() const;
  Rect View_Bounds() const;
  Rect Content_Bounds() const;  // in the viewport's local space, grown to the view when smaller
  Vec2 Offset(const Vec2& delta) const;
  Vec2 Local_Pointer(const Vec2& canvas_point) const;
  void Move_Content(Vec2 position);
  // Canvas units per wheel notch: one row of the content's grid (cell and spacing), else a sixth of
  // the view.
  float Wheel_Step() const;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointer_start_;
  Vec2 content_start_;
  Vec2 previous_position_;
  bool has_previous_ = false;
  std::vector<std::function<void(Vec2)>> on_value_changed_;
};
