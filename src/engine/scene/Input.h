#pragma once
// Input of one frame as the frame loop polled it: pointer events in canvas units (mouse and touch are
// the same pointer; only a mouse hovers and turns a wheel) and the keys pressed. Pointer events go to
// the UI's router; game code asks for keys.

#include <vector>

#include "engine/core/Vec2.h"

struct Pointer_Event {
  enum class Type { Down, Move, Up, Wheel, Leave };
  Pointer_Event() = default;
  Pointer_Event(Type t, Vec2 at, int id = 0, bool from_mouse = false)
      : type(t), position(at), pointer_id(id), mouse(from_mouse) {}

  Type type = Type::Down;
  Vec2 position;  // canvas units, origin at the canvas centre, y up
  int pointer_id = 0;
  // A mouse's events move the hover (a finger or a made-up tap hovers nothing).
  bool mouse = false;
  Vec2 wheel;  // Wheel: notches turned, y > 0 away from the player (scrolls up), x > 0 to the right
};

enum class Key { Escape, Num_1, Num_2, Num_3, Num_4, Space, Enter, F11, F12, Count };

class Input {
 public:
  static Input& Ins();

  // This frame's state; the frame loop fills it before anything updates.
  void Begin_Frame();
  void Press(Key key);
  void Add_Pointer(const Pointer_Event& event);
  // An event made by code (the autoplayer, tests) that arrives with the next frame's input,
  // exactly as if the device had sent it.
  void Queue_Pointer(const Pointer_Event& event) { queued_.push_back(event); }

  bool Get_Key_Down(Key key) const { return down_[static_cast<int>(key)]; }
  // The handler that acted on a key uses it up: no later one this frame sees it down.
  void Take_Key(Key key) { down_[static_cast<int>(key)] = false; }
  const std::vector<Pointer_Event>& pointer_events() const { return pointer_events_; }
  bool pointer_held() const { return held_; }
  Vec2 pointer_position() const { return position_; }

 private:
  Input() = default;
  bool down_[static_cast<int>(Key::Count)] = {};
  std::vector<Pointer_Event> pointer_events_;
  std::vector<Pointer_Event> queued_;
  bool held_ = false;
  Vec2 position_;
};
