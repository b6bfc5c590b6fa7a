#pragma once
// Small pieces the factory and upgrade windows share: refusal tips through the main menu root, the
// affordability colour of prices, and clock texts.

#include <cstdint>
#include <string>

#include "engine/core/Color.h"

class Meta_UI {
 public:
  Meta_UI() = delete;

  // The floating tip with the current language's text of a term key; nothing without a main menu.
  static void Tip(const std::string& term);
  static void Tip_Text(const std::string& text);
  // BUTTON_COLOR[0] when the player's gold covers `price`, else BUTTON_COLOR[1].
  static Color Price_Color(int32_t price);
  // Whole seconds of `seconds` (negative counts as 0) as "hh:mm:ss"; the hours are not cut at a day.
  static std::string Hours_Text(double seconds);
  // The same as "mm:ss"; the minutes are not cut at an hour.
  static std::string Minutes_Text(double seconds);
};
