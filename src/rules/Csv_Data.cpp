/*
 * Converts the text of rule tables into values and reads the two base columns. The header row goes
 * through init_value_index first; it fills the shared map that the row parsing then uses to find a
 * column by name. Because that map is static, the rows of one table must be parsed before the next
 * header is loaded. The list converters split the text first and pass each piece to a scalar
 * converter or to Candidate.
 */
#include "rules/Csv_Data.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/Float_Text.h"
#include "rules/Csv_Error.h"

namespace Rule {
namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading '+'; the tables may write one.
std::string_view Without_Plus(std::string_view s) {
  // "+5" becomes "5", while "+-5" keeps its plus so that from_chars refuses it instead of reading
  // -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

const std::string& Column(const std::vector<std::string>& row, const char* name) {
  const auto it = Csv_Data::value_index.find(name);
  if (it == Csv_Data::value_index.end()) throw Csv_Error(std::string("the table has no \"") + name + "\" column");
  return row[static_cast<size_t>(it->second)];
}
}  // namespace

void Csv_Data::init_value_index(const std::vector<std::string>& data_string) {
  // Columns left from the previous table would otherwise be found in this one.
  value_index.clear();
  for (size_t i = 0; i < data_string.size(); ++i) {
    if (!value_index.emplace(data_string[i], static_cast<int32_t>(i)).second)
      throw Csv_Error("the header names the column \"" + data_string[i] + "\" twice");
  }
}

void Csv_Data::parse_with_string(const std::vector<std::string>& data_string) {
  // Column indexes the row without a check of its own, so this comparison keeps every header
  // position inside the row. Longer rows pass and their extra fields are not read.
  if (data_string.size() < value_index.size())
    throw Csv_Error("the row has " + std::to_string(data_string.size()) + " fields, the header " +
                    std::to_string(value_index.size()));
  Index = Column(data_string, "Index");
  Remark = Column(data_string, "Remark");
}

bool Csv_Data::convert_string_to_bool(const std::string& str, bool default_value) {
  if (str.empty()) return default_value;
  std::string lower;
  for (const char c : str) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Case is folded, so "TRUE" gives true; any other text that is not empty, such as "1", gives
  // false without an error.
  return lower == "true";
}

int32_t Csv_Data::convert_string_to_int(const std::string& str, int32_t default_value) {
  if (str.empty()) return default_value;
  const std::string_view s = Without_Plus(Trim(str));
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12a".
  // Blanks alone trim to nothing and throw, unlike an empty string.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw Csv_Error("\"" + str + "\" is not an integer");
  return value;
}

float Csv_Data::convert_string_to_float(const std::string& str, float default_value) {
  if (str.empty()) return default_value;
  const std::string_view s = Without_Plus(Trim(str));
  float value = 0.0f;
  if (!Float_Text::Parse(s, value) || !std::isfinite(value)) throw Csv_Error("\"" + str + "\" is not a decimal number");
  return value;
}

std::vector<std::string> Csv_Data::convert_string_to_string_list(const std::string& str, char split_char) {
  std::vector<std::string> pieces;
  std::string piece;
  for (const char c : str) {
    if (c == '\n') continue;
    if (c == split_char) {
      // Clearing after the move gives the string a known state again. With ';', "a;;b;" gives "a"
      // and "b".
      if (!piece.empty()) pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::vector<int32_t> Csv_Data::convert_string_to_int_list(const std::string& str, char split_char) {
  std::vector<int32_t> values;
  // A piece holding only blanks is not dropped by the split, so "1; ;2" throws here.
  for (const std::string& piece : convert_string_to_string_list(str, split_char))
    values.push_back(convert_string_to_int(piece, 0));
  return values;
}

std::vector<float> Csv_Data::convert_string_to_float_list(const std::string& str, char split_char) {
  std::vector<float> values;
  for (const std::string& piece : convert_string_to_string_list(str, split_char))
    values.push_back(convert_string_to_float(piece, 0.0f));
  return values;
}

std::vector<Candidate> Csv_Data::convert_string_to_Candidate_list(const std::string& str, char split_char_1,
                                                                  char split_char_2) {
  std::vector<Candidate> candidates;
  // The outer separator parts the entries and the inner one parts key from weight: "a:1;b:2" gives
  // two candidates.
  for (const std::string& piece : convert_string_to_string_list(str, split_char_1))
    candidates.emplace_back(piece, split_char_2);
  return candidates;
}
}  // namespace Rule
