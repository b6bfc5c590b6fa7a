#pragma once
// Splits the rule tables into rows of fields exactly as they are written: only a carriage return ends
// a row, quotes are counted rather than paired, and text after the last carriage return is dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Csv_Reader {
 public:
  using Row = std::vector<std::string>;

  // Reads the text resource at `path` ("Csv/Monster"). nullopt, with the reason in `error`, when it
  // is missing or is not UTF-8 text.
  static std::optional<std::vector<Row>> read_csv(const std::string& path, std::string* error = nullptr);
  // The splitting alone, on a text already in memory.
  static std::vector<Row> Split(std::string_view text);
};
