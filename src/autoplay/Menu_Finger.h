#pragma once
// The campaign player's finger on the menus: taps on shown controls through ordinary pointer events,
// drags that bring a list entry into view, and the moment a person takes to read before the next tap.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

class Button;
class Node;

class Menu_Finger {
 public:
  // Seconds a person looks at a screen or a window before tapping.
  static constexpr double READ_TIME = 0.8;

  // A shown, tappable button under `root` whose node name holds `word` ("" for any): the first one, or
  // with `innermost` the last one in tree order (a button drawn over another).
  static Button* Shown_Button(const Node* root, const std::string& word, bool innermost = false,
                              const Button* except = nullptr);
  // A node that is shown and holds a tappable button.
  static bool Tappable(const Node* node);

  // A tap on a shown node; when it lies outside the viewport of its scroll view, a drag brings it
  // closer instead (the caller taps again on a later frame). True only for the tap.
  bool Tap_Into_View(Node* node);
  void Tap_Node(Node* node);
  void Tap(const Vec2& canvas_point);
  // Presses at `from`, moves to `to` over a few frames and holds still before letting go, so the
  // list stops where it was put.
  void Drag(const Vec2& from, const Vec2& to);

  // A drag under way: sends its next event and is busy this frame.
  bool Busy();
  bool Waiting() const;
  void Wait(double seconds);
  // Taps and drags made so far: a campaign that keeps tapping is not stuck.
  int64_t actions() const { return actions_; }

 private:
  struct Queued_Pointer {
    int type;  // Pointer_Event::Type
    Vec2 at;
  };
  std::vector<Queued_Pointer> pointer_queue_;  // one event per frame, like a moving finger
  double wait_until_ = 0;
  int64_t actions_ = 0;
};
