#pragma once
// What a component on an animated node implements to hear its clip's events ("Do_Event" with "0",
// "Effect_End", "Ani_End", "State_End" ...). Derive from it beside Component; the Animator on the same
// node calls every receiver there, in component order.

#include <cstdint>
#include <string>

class Animation_Event_Receiver {
 public:
  virtual ~Animation_Event_Receiver() = default;
  // argument: the event's argument as written in the clip, an integer in decimal; "" when it has none.
  virtual void On_Animation_Event(const std::string& name, const std::string& argument) = 0;

  // The argument as an integer, or fallback when it is not one.
  static int32_t Int_Argument(const std::string& argument, int32_t fallback = -1);
};
