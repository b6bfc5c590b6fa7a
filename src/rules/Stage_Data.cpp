/*
 * Fills a stage from one table row, the base part first, then each visited field.
 */
#include "rules/Stage_Data.h"

#include "rules/Csv_Field_Reader.h"

namespace Rule {
void Stage_Data::parse_with_string(const std::vector<std::string>& data_string) {
  Csv_Data::parse_with_string(data_string);
  Csv_Field_Reader reader(data_string);
  Visit_Fields(*this, reader);
}
}  // namespace Rule
