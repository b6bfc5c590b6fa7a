/*
 * Checks how the text of table cells becomes values and how a row finds its columns. Empty text
 * gives the caller's default or an empty list, while a number that does not parse throws
 * Csv_Error. The row tests depend on order: init_value_index sets the column positions shared by
 * all records, and parse_with_string then reads a row by them.
 */
#include <gtest/gtest.h>

#include "rules/Csv_Data.h"
#include "rules/Csv_Error.h"
#include "rules/fixtures/Rules_Fixture.h"

namespace {
using Rule::Candidate;
using Rule::Csv_Data;
using Rule::Csv_Error;

TEST(Csv_Data_Test, Scalar_Converters) {
  EXPECT_TRUE(Csv_Data::convert_string_to_bool("TRUE", false));
  EXPECT_TRUE(Csv_Data::convert_string_to_bool("true", false));
  // The defaults here are the opposite of the expected result, so the result must come from the
  // text. Only the empty text falls back.
  EXPECT_FALSE(Csv_Data::convert_string_to_bool("yes", true));
  EXPECT_FALSE(Csv_Data::convert_string_to_bool(" true", true));
  EXPECT_TRUE(Csv_Data::convert_string_to_bool("", true));

  EXPECT_EQ(Csv_Data::convert_string_to_int("", 7), 7);
  // Spaces around a whole number are ignored, unlike around a bool.
  EXPECT_EQ(Csv_Data::convert_string_to_int(" 42 ", 0), 42);
  EXPECT_EQ(Csv_Data::convert_string_to_int("+5", 0), 5);
  EXPECT_EQ(Csv_Data::convert_string_to_int("-12", 0), -12);

  EXPECT_FLOAT_EQ(Csv_Data::convert_string_to_float("", 0.05f), 0.05f);
  EXPECT_EQ(Csv_Data::convert_string_to_float("0.35", 0), 0.35f);
  EXPECT_EQ(Csv_Data::convert_string_to_float("-2", 0), -2.0f);
  EXPECT_EQ(Csv_Data::convert_string_to_float(".5", 0), 0.5f);
}

TEST(Csv_Data_Test, Numbers_That_Do_Not_Parse_Throw) {
  // A lone space is not empty, so it throws instead of giving the default. The eleven-digit number
  // does not fit into 32 bits.
  for (const char* text : {"4x", "1.5", " ", "12345678901", "--1", "0x10"})
    EXPECT_THROW(Csv_Data::convert_string_to_int(text, 0), Csv_Error) << text;
  // "nan" and "inf" are refused although the standard float parsers accept them.
  for (const char* text : {"1,5", "abc", "1.2.3", "nan", "inf", "  "})
    EXPECT_THROW(Csv_Data::convert_string_to_float(text, 0), Csv_Error) << text;
}

TEST(Csv_Data_Test, List_Converters) {
  // Empty parts are dropped, so doubled and trailing separators do no harm.
  EXPECT_EQ(Csv_Data::convert_string_to_int_list("1;;2;", ';'), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(Csv_Data::convert_string_to_string_list("", ';').empty());
  EXPECT_TRUE(Csv_Data::convert_string_to_int_list(";;", ';').empty());
  // Line feeds vanish, carriage returns and spaces stay.
  EXPECT_EQ(Csv_Data::convert_string_to_string_list("a\n;b\r; c", ';'), (std::vector<std::string>{"a", "b\r", " c"}));
  EXPECT_EQ(Csv_Data::convert_string_to_float_list("0.5;1", ';'), (std::vector<float>{0.5f, 1.0f}));
  // One bad part fails the whole list; the good 1 is not returned.
  EXPECT_THROW(Csv_Data::convert_string_to_int_list("1;x", ';'), Csv_Error);
}

TEST(Csv_Data_Test, Candidates) {
  EXPECT_EQ(Candidate("Normal_1:10", ':'), Candidate("Normal_1", 10));
  EXPECT_EQ(Csv_Data::convert_string_to_Candidate_list("Normal_1:10;;India_1:5;", ';', ':'),
            (std::vector<Candidate>{{"Normal_1", 10}, {"India_1", 5}}));
  // A candidate needs both a name and a whole number, so a missing separator, an empty number and
  // a word all throw.
  EXPECT_THROW(Candidate("Normal_1", ':'), Csv_Error);
  EXPECT_THROW(Candidate("Normal_1:", ':'), Csv_Error);
  EXPECT_THROW(Candidate("Normal_1:ten", ':'), Csv_Error);
}

class Csv_Data_Row_Test : public Rules_Fixture {};

TEST_F(Csv_Data_Row_Test, Header_And_Base_Columns) {
  EXPECT_THROW(Csv_Data::init_value_index({"Index", "Remark", "Index"}), Csv_Error);

  // Columns are found by name, so Index may come last and the unknown Extra is ignored.
  Csv_Data::init_value_index({"Remark", "Extra", "Index"});
  Csv_Data record;
  record.parse_with_string({"note", "x", "Key_1"});
  EXPECT_EQ(record.Index, "Key_1");
  EXPECT_EQ(record.Remark, "note");
  EXPECT_THROW(record.parse_with_string({"note", "x"}), Csv_Error) << "row shorter than the header";

  // The new header also applies to the record made earlier, because the positions belong to the
  // class.
  Csv_Data::init_value_index({"Index", "Name"});
  EXPECT_THROW(record.parse_with_string({"k", "n"}), Csv_Error) << "no Remark column";
}
}  // namespace
