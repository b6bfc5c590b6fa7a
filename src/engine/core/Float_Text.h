#pragma once
// Floating-point numbers as text: the shortest text that reads back the same float, and text read
// as a number in the plain decimal forms only (no leading blank or '+', whole text or nothing).
// These are the standard library's character conversions where it has them for floating point; the
// browser build's library lacks them, and gets the same results from printf and strtod.

#include <string>
#include <string_view>

class Float_Text {
 public:
  // As std::to_chars(float) in its plain form: 0.35f gives "0.35", 100.0f "100", 1e10f "1e+10".
  static std::string Shortest(float value);
  // True when all of `text` is one number in range; `value` is then set.
  static bool Parse(std::string_view text, float& value);
  static bool Parse(std::string_view text, double& value);
};
