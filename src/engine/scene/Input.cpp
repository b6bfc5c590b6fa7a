/*
 * Holds one frame's keys and pointer events, while the held state and the last position carry over
 * between frames.
 */
#include "engine/scene/Input.h"

#include <algorithm>

Input& Input::Ins() {
  static Input input;
  return input;
}

void Input::Begin_Frame() {
  std::fill(std::begin(down_), std::end(down_), false);
  pointer_events_.clear();
  for (const Pointer_Event& e : queued_) Add_Pointer(e);
  queued_.clear();
}

void Input::Press(Key key) { down_[static_cast<int>(key)] = true; }

void Input::Add_Pointer(const Pointer_Event& event) {
  pointer_events_.push_back(event);
  // A leave is recorded but changes neither the position nor the held state.
  if (event.type == Pointer_Event::Type::Leave) return;
  position_ = event.position;
  if (event.type == Pointer_Event::Type::Down) held_ = true;
  if (event.type == Pointer_Event::Type::Up) held_ = false;
}
