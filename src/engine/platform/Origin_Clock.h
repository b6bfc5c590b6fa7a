#pragma once
// The time the page's own server says, in a browser: the Date header of a request to the page's origin.
// Elsewhere there is no page, and so no such clock.

#include <optional>
#include <string>

class Origin_Clock {
 public:
  static bool Available();
  // The raw Date header (as "Sun, 06 Nov 1994 08:49:37 GMT"), or nullopt with `error`.
  static std::optional<std::string> Date_Header(std::string& error);
};
