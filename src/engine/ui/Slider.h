#pragma once
// A value between a minimum and a maximum (optionally whole numbers) set by tapping or dragging along
// its track; it stretches a fill rectangle and moves a handle to match, and tells its listeners of
// every change.

#include <functional>
#include <vector>

#include "engine/ui/Pointer_Handler.h"

class Rect_Transform;

class Slider : public Pointer_Handler {
 public:
  enum class Direction { Left_To_Right, Right_To_Left, Bottom_To_Top, Top_To_Bottom };

  Direction direction = Direction::Left_To_Right;
  bool interactable = true;
  Rect_Transform* fill_rect = nullptr;
  Rect_Transform* handle_rect = nullptr;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  bool whole_numbers() const { return whole_; }
  // The value is clamped (and rounded) again under the new range; listeners hear of a change.
  void Set_Range(float min_value, float max_value);
  void Set_Whole_Numbers(bool whole);
  float value() const { return value_; }
  void Set_Value(float value);
  void Set_Value_Without_Notify(float value);
  float normalized_value() const;
  void Set_Normalized_Value(float t);

  void Add_Listener(std::function<void(float)> listener) { on_value_changed_.push_back(std::move(listener)); }
  void Remove_All_Listeners() { on_value_changed_.clear(); }

  bool Wants_Press() const override { return true; }
  bool Wants_Drag() const override { return true; }
  void On_Pointer_Down(const Pointer_Data& data) override;
  void On_Drag(const Pointer_Data& data) override;

  void Load_Fields(Layout_Reader& reader) override;
  void Start() override { Update_Visuals(); }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void Set_From_Pointer(const Vec2& point);
  void Update_Visuals();
  bool Vertical() const { return direction == Direction::Bottom_To_Top || direction == Direction::Top_To_Bottom; }
  bool Reversed() const { return direction == Direction::Right_To_Left || direction == Direction::Top_To_Bottom; }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  std::vector<std::function<void(float)>> on_value_changed_;
};
