#pragma once
// Base of every rule record: the key and authoring note every table has, the header map of the
// table being converted, and the value converters the record parsers use.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/Candidate.h"

namespace Rule {
class Csv_Data {
 public:
  Csv_Data() = default;
  Csv_Data(const Csv_Data&) = default;
  Csv_Data(Csv_Data&&) = default;
  Csv_Data& operator=(const Csv_Data&) = default;
  Csv_Data& operator=(Csv_Data&&) = default;
  virtual ~Csv_Data() = default;

  // Header name -> column number of the table being converted; refilled for each table.
  static inline std::unordered_map<std::string, int32_t> value_index;

  std::string Index;
  std::string Remark;

  // Throws Csv_Error when the header names a column twice.
  static void init_value_index(const std::vector<std::string>& data_string);
  // Reads this record's fields from a row of the current table. Throws Csv_Error on a row shorter
  // than the header, a missing "Index" or "Remark" column, or a value that does not parse.
  virtual void parse_with_string(const std::vector<std::string>& data_string);

  // Scalar converters: an empty string gives the default; anything that does not parse throws.
  static bool convert_string_to_bool(const std::string& str, bool default_value);
  static int32_t convert_string_to_int(const std::string& str, int32_t default_value);
  static float convert_string_to_float(const std::string& str, float default_value);
  // List converters: line feeds removed, split at the separator, empty pieces dropped, pieces untrimmed.
  static std::vector<std::string> convert_string_to_string_list(const std::string& str, char split_char);
  static std::vector<int32_t> convert_string_to_int_list(const std::string& str, char split_char);
  static std::vector<float> convert_string_to_float_list(const std::string& str, char split_char);
  static std::vector<Candidate> convert_string_to_Candidate_list(const std::string& str, char split_char_1,
                                                                 char split_char_2);

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Index", self.Index);
    v("Remark", self.Remark);
  }

  bool operator==(const Csv_Data&) const = default;
};
}  // namespace Rule
