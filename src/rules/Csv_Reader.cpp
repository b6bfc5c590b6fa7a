/*
 * Loads a table's text, checks its encoding and cuts it into rows of fields. read_csv refuses
 * malformed UTF-8 before calling Split, which does not check it. Split goes byte by byte, which is
 * enough because no byte of a multi-byte UTF-8 character equals a comma, quote or carriage return.
 */
#include "rules/Csv_Reader.h"

#include <cstdint>

#include "engine/platform/Resources.h"

namespace {
bool Is_Utf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // Rejects a sequence cut off by the end of the text before its missing bytes are read.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<uint8_t>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr uint32_t MIN_CODE[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 AF, for example, decode to 0x2F, below the 0x80 minimum for two bytes.
    if (code < MIN_CODE[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}
}  // namespace

std::optional<std::vector<Csv_Reader::Row>> Csv_Reader::read_csv(const std::string& path, std::string* error) {
  const std::optional<std::string> text = Resources::Ins().Load_Text(path);
  if (!text) {
    if (error) *error = path + ": table resource not found";
    return std::nullopt;
  }
  if (!Is_Utf8(*text)) {
    if (error) *error = path + ": table is not UTF-8 text";
    return std::nullopt;
  }
  return Split(*text);
}

std::vector<Csv_Reader::Row> Csv_Reader::Split(std::string_view text) {
  std::vector<Row> rows(1);
  std::string field;
  int quotes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // Count 0 is an unquoted field and 2 a closed one; at 1 the separator is text, so "a,b" in
      // quotes stays one field.
      if (quotes == 0 || quotes == 2) {
        rows.back().push_back(std::move(field));
        rows.emplace_back();
        field.clear();
        quotes = 0;
        ++i;  // the line feed of CR LF, or whatever follows
      } else {
        field += c;
      }
    } else if (c == '"') {
      // A doubled quote adds one quote character and leaves the count alone.
      if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        ++quotes;
      }
    } else if (c == ',') {
      if (quotes == 0 || quotes == 2) {
        rows.back().push_back(std::move(field));
        field.clear();
        quotes = 0;
      } else {
        field += c;
      }
    } else {
      field += c;
    }
  }
  // Each row end opens a new row, so a text ending in one leaves an empty row to remove.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}
