/*
 * Parses one key and weight pair out of a table cell, using the integer converter of Csv_Data for
 * the number.
 */
#include "rules/Candidate.h"

#include "rules/Csv_Data.h"
#include "rules/Csv_Error.h"

namespace Rule {
Candidate::Candidate(const std::string& str, char split_char) {
  const size_t first = str.find(split_char);
  if (first == std::string::npos) throw Csv_Error("\"" + str + "\" has no weight after '" + split_char + "'");
  Index = str.substr(0, first);
  const size_t second = str.find(split_char, first + 1);
  // Text from a second separator on is ignored: "Normal_1:10:5" gives weight 10.
  const std::string weight =
      str.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  // The converter would turn empty text into 0.
  if (weight.empty()) throw Csv_Error("\"" + str + "\" has no weight after '" + split_char + "'");
  Weight = Csv_Data::convert_string_to_int(weight, 0);
}
}  // namespace Rule
