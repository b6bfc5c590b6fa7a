#pragma once
// Pointer callbacks for any interface node (a tappable field, a card that reacts to being held):
// set the ones you need; drags are taken only when a drag callback is set.

#include <functional>

#include "engine/ui/Pointer_Handler.h"

class Event_Trigger : public Pointer_Handler {
 public:
  using Callback = std::function<void(const Pointer_Data&)>;
  Callback on_down;
  Callback on_up;
  Callback on_click;
  Callback on_drag;  // also gets the drag's first and last move

  bool Wants_Press() const override { return on_down || on_up || on_click; }
  bool Wants_Drag() const override { return static_cast<bool>(on_drag); }
  void On_Pointer_Down(const Pointer_Data& d) override { Call(on_down, d); }
  void On_Pointer_Up(const Pointer_Data& d) override { Call(on_up, d); }
  void On_Click(const Pointer_Data& d) override { Call(on_click, d); }
  void On_Drag(const Pointer_Data& d) override { Call(on_drag, d); }

 private:
  static void Call(const Callback& callback, const Pointer_Data& d) {
    if (!callback) return;
    const Callback copy = callback;  // the callback may replace itself
    copy(d);
  }
};
