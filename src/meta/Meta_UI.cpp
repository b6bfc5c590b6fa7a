/*
 * Stateless helpers: prices are held against the saved gold at the moment of the call, so a colour
 * must be asked for again once the gold changes.
 */
#include "meta/Meta_UI.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Localization.h"
#include "meta/Main_Menu_Host.h"
#include "rules/Define.h"
#include "save/Game_Data.h"

namespace {
// Fractions are cut, not rounded: 59.9 gives 59. A NaN fails the comparison and gives 0 as well.
int64_t Whole_Seconds(double seconds) { return seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0; }
}  // namespace

void Meta_UI::Tip(const std::string& term) { Tip_Text(Localization::Ins().Get(term)); }

void Meta_UI::Tip_Text(const std::string& text) {
  if (Main_Menu_Host* root = Main_Menu_Host::Ins()) root->Show_Float_Tip(text);
}

Color Meta_UI::Price_Color(int32_t price) { return Define::BUTTON_COLOR[Game_Data::Ins().Gold >= price ? 0 : 1]; }

std::string Meta_UI::Hours_Text(double seconds) {
  const int64_t s = Whole_Seconds(seconds);
  char out[32];
  // 93784 seconds give 26 hours, 1563 % 60 = 3 minutes and 4 seconds: 26:03:04.
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return out;
}

std::string Meta_UI::Minutes_Text(double seconds) {
  const int64_t s = Whole_Seconds(seconds);
  char out[32];
  // 3725 seconds read 62:05.
  std::snprintf(out, sizeof out, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
  return out;
}
