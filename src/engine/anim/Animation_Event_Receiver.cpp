/*
 * Turns an event's argument into an integer, giving fallback unless the whole text is one number
 * in range: "12a" fails.
 */
#include "engine/anim/Animation_Event_Receiver.h"

#include <charconv>

int32_t Animation_Event_Receiver::Int_Argument(const std::string& argument, int32_t fallback) {
  int32_t value = 0;
  const char* end = argument.data() + argument.size();
  const auto [rest, error] = std::from_chars(argument.data(), end, value);
  return error == std::errc() && rest == end && !argument.empty() ? value : fallback;
}
