#pragma once
// Sends pointer events to the interface: each press goes to the top-most active raycast target under
// it (later canvases and later siblings are on top; a mask hides what lies outside it), and from
// there to the widgets above it. A full-screen raycast image swallows presses. Game code asks whether
// a press was taken by the interface before treating it as a tap on the world.

#include <map>
#include <vector>

#include "engine/scene/Input.h"
#include "engine/ui/Pointer_Handler.h"

class Node;

class Input_Router {
 public:
  static Input_Router& Ins();

  void Dispatch(const Pointer_Event& event, const std::vector<Node*>& roots);
  // The node of the top-most raycast target under a canvas point, or nullptr.
  Node* Raycast(const Vec2& point, const std::vector<Node*>& roots) const;
  // Whether this pointer's current (or last) press landed on an interface target.
  bool Pressed_On_Ui(int pointer_id) const;
  Node* last_press_target() const { return last_press_target_; }
  // Canvas units a held pointer must move before a drag begins.
  float drag_threshold = 10.0f;
  // Forgets every press in progress (screen changes, tests).
  void Reset();

 private:
  Input_Router();
  struct Press {
    Pointer_Data data;
    Pointer_Handler* press_handler = nullptr;
    Pointer_Handler* drag_handler = nullptr;
    bool dragging = false;
    bool click_allowed = true;
    bool on_ui = false;
  };
  void Forget(const Node* node);

  std::map<int, Press> presses_;
  std::map<int, bool> last_on_ui_;
  Node* last_press_target_ = nullptr;
};
