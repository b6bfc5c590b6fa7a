/*
 * Pins down how table text is split into rows and fields, including the odd cases, and then how a
 * table is loaded by its resource name. Split works on plain text and reports no errors; read_csv
 * adds the file lookup and the UTF-8 check and returns an empty result with a message when either
 * fails.
 */
#include <gtest/gtest.h>

#include "rules/Csv_Reader.h"
#include "rules/fixtures/Rules_Fixture.h"

namespace {
using Rows = std::vector<Csv_Reader::Row>;

struct Split_Case {
  const char* name;
  std::string text;
  Rows rows;
};

// A field is stored at a comma or at a row's CR. In "a,b\r\nc,d" nothing follows the d, so it is
// lost. In "a,b\nc,d\n" no CR ends the row, so the line feed stays inside "b\nc" and the last
// field is dropped as well.
TEST(Csv_Reader_Test, Splits_As_The_Tables_Rely_On) {
  const std::vector<Split_Case> cases = {
      {"quoted comma stays in the field, quotes are not stored",
       "Index,Remark\r\n1,\"a, b\"\r\n",
       {{"Index", "Remark"}, {"1", "a, b"}}},
      {"two quotes inside a quoted field give one", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}},
      {"a field of exactly two quotes holds one quote", "\"\",x\r\n", {{"\"", "x"}}},
      {"the last line without a line break loses its last field", "a,b\r\nc,d", {{"a", "b"}, {"c"}}},
      {"LF-only line ends read as one row", "a,b\nc,d\n", {{"a", "b\nc"}}},
      {"quoted line breaks stay in the field as CR LF", "\"one\r\ntwo\",x\r\n", {{"one\r\ntwo", "x"}}},
      {"one open quote makes commas and line ends part of the field", "a\"b,c\r\nd\"\r\n", {{"ab,c\r\nd"}}},
      {"fields are not trimmed", " a , b \r\n", {{" a ", " b "}}},
      {"the character after a row's CR is skipped whatever it is", "a\rxb,c\r\n", {{"a"}, {"b", "c"}}},
      {"empty fields are kept", ",,\r\n", {{"", "", ""}}},
      {"empty text gives no rows", "", {}},
  };
  for (const Split_Case& c : cases) EXPECT_EQ(Csv_Reader::Split(c.text), c.rows) << c.name;
}

TEST(Csv_Reader_Test, Byte_Order_Mark_Is_Kept_In_The_First_Field) {
  // The three mark bytes stay in front of the name, so this header field does not equal "Index".
  const Rows rows = Csv_Reader::Split("\xEF\xBB\xBFIndex,Remark\r\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "\xEF\xBB\xBFIndex");
}

class Csv_Reader_Resource_Test : public Rules_Fixture {};

TEST_F(Csv_Reader_Resource_Test, Missing_Or_Non_Text_Table_Is_An_Error) {
  // With the empty temporary folder as the only root, no other copy of the table can be found.
  Resources::Ins().Set_Roots({Temp_Dir().string()});
  std::string error;
  EXPECT_FALSE(Csv_Reader::read_csv("Csv/Monster", &error));
  EXPECT_NE(error.find("Csv/Monster"), std::string::npos) << error;

  // FF and FE never occur in valid UTF-8. The same path is written again below, so only the
  // content decides between failure and success.
  Write_File("csv/Monster.csv", std::string("Index,Remark\r\n\xFF\xFE,x\r\n"));
  EXPECT_FALSE(Csv_Reader::read_csv("Csv/Monster", &error));
  EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;

  Write_File("csv/Monster.csv", "Index,Remark\r\n蚊子,x\r\n");
  const auto rows = Csv_Reader::read_csv("Csv/Monster", &error);
  ASSERT_TRUE(rows);
  // Row 0 is the header, so the first data row is row 1.
  EXPECT_EQ((*rows)[1][0], "蚊子");
}
}  // namespace
