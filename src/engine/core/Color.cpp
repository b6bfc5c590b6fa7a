/*
 * Turns hex text into a colour and colour components back into bytes; digit pairs go through
 * From_255, and To_8 scales the other way.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace {
int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Clamping before the cast keeps the result within a byte: 1.5 gives 255, and 0.5 rounds from
// 127.5 to 128.
uint8_t To_8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::optional<Color> Color::From_Hex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  int parts[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const int hi = Hex_Digit(hex[i * 2]);
    const int lo = Hex_Digit(hex[i * 2 + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = hi * 16 + lo;
  }
  return From_255(parts[0], parts[1], parts[2], parts[3]);
}

uint8_t Color::R8() const { return To_8(r); }
uint8_t Color::G8() const { return To_8(g); }
uint8_t Color::B8() const { return To_8(b); }
uint8_t Color::A8() const { return To_8(a); }
