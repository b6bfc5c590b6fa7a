/*
 * Turns floats into text and text into numbers, through std::to_chars and std::from_chars where
 * the library supports them for floating point, and through snprintf, strtof and strtod elsewhere.
 * In the second case both Parse overloads share Parse_With, which lets Plain_Decimal vet the whole
 * text before the C conversion sees it. Shortest there tries rising precisions until the text
 * reads back equal, then chooses between fixed and scientific layout.
 */
#include "engine/core/Float_Text.h"

#include <charconv>

#if defined(__cpp_lib_to_chars)
std::string Float_Text::Shortest(float value) {
  char buffer[64];
  // to_chars writes no closing zero, so the string is built from the end pointer it returns.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

bool Float_Text::Parse(std::string_view text, float& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars stops at the first character that does not fit, so "1.5x" converts but is refused
  // because end falls short.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Float_Text::Parse(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}
#else
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Digits, a point and an exponent, as the standard conversions read them; strtod takes more.
bool Plain_Decimal(std::string_view text) {
  // The count covers both sides of the point, so "5." and ".5" pass while "." and "-" fail.
  size_t i = 0, digits = 0;
  if (i < text.size() && text[i] == '-') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

template <typename T>
bool Parse_With(std::string_view text, T& value, T (*convert)(const char*, char**)) {
  if (!Plain_Decimal(text)) return false;
  // The C conversions need a closing zero, which a string_view does not promise.
  const std::string copy(text);
  // The conversions leave errno alone on success; a stale ERANGE would get a valid "0" refused
  // below.
  errno = 0;
  const T read = convert(copy.c_str(), nullptr);
  // Out of range, as the standard conversions say it: too large, or a non-zero text read as zero.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return false;
  value = read;
  return true;
}
}  // namespace

std::string Float_Text::Shortest(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  // Nine significant digits tell any two floats apart, so the loop ends with text that reads back.
  // For 0.35f, "3e-01" fails and "3.5e-01" matches.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  // "-d.ddde-XX": the digits and the exponent, written as the shorter of the fixed and scientific forms.
  const std::string scientific_c(buffer);
  const bool negative = scientific_c[0] == '-';
  const size_t e = scientific_c.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific_c[i] != '.') digits += scientific_c[i];
  const int exponent = std::atoi(scientific_c.c_str() + e + 1);
  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += tail;
  std::string fixed;
  // 0.35f has digits "35" and exponent -1, so point is 0 and fixed is "0.35"; 100 has "1" and 2,
  // so two zeros are appended.
  const int point = exponent + 1;  // digits before the point
  if (point <= 0) {
    fixed = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    fixed = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    fixed = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  // A tie goes to fixed: 10000 stays "10000" beside "1e+04", but 100000 becomes "1e+05".
  return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool Float_Text::Parse(std::string_view text, float& value) { return Parse_With<float>(text, value, std::strtof); }

bool Float_Text::Parse(std::string_view text, double& value) { return Parse_With<double>(text, value, std::strtod); }
#endif
