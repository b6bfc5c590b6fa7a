#pragma once
// The keyboard of the menu-flow tests. Made before any screen, it updates first in every frame, so a
// key it presses is in the frame's input by the time a screen reads it, as one from the device would be.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Input.h"

class Key_Finger : public Component {
 public:
  void Press(Key key) { pending_.push_back(key); }
  void Update() override {
    for (Key key : pending_) Input::Ins().Press(key);
    pending_.clear();
  }

 private:
  std::vector<Key> pending_;
};
