#pragma once
// Sends pointer events to the interface: each press goes to the top-most active raycast target under
// it (later canvases and later siblings are on top; a mask hides what lies outside it), and from
// there to the widgets above it. A full-screen raycast image swallows presses. Game code asks whether
// a press was taken by the interface before treating it as a tap on the world. The mouse's hover
// follows the pointer and whatever opens or closes under a pointer that stands still.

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

  // Once a frame after the events: the hovered handler is the press handler under the mouse.
  void Update_Hover(const std::vector<Node*>& roots);
  Pointer_Handler* hovered() const { return hovered_; }
  bool Hover_Shows_Hand() const;
  // The confirm key: the top-most handler that takes it and that a press at its centre would reach
  // (a pop-up over it covers it). False when there is none.
  bool Submit(const std::vector<Node*>& roots);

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
  void Set_Hovered(Pointer_Handler* handler);

  std::map<int, Press> presses_;
  std::map<int, bool> last_on_ui_;
  Node* last_press_target_ = nullptr;
  bool mouse_inside_ = false;
  Vec2 mouse_position_;
  Pointer_Handler* hovered_ = nullptr;
};
