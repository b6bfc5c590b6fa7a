/*
 * Fills the fields of a record from one table row, acting as the visitor that Visit_Fields calls
 * with each field's name and reference. The overload for the field's type finds the cell through
 * the header map in Csv_Data, so that map must describe the row's table. A missing column leaves
 * an ordinary field as it was. Level lists are spread over several columns and take two passes:
 * one collects and compares the columns, the other writes them level by level.
 */
#include "rules/Csv_Field_Reader.h"

#include <algorithm>
#include <map>

namespace Rule {
namespace {
// nullptr when the table being converted has no column of that name.
const std::string* Find_Cell(const std::vector<std::string>& row, const char* name) {
  const auto it = Csv_Data::value_index.find(name);
  // The row must be at least as long as the header, as Csv_Data::parse_with_string requires.
  return it == Csv_Data::value_index.end() ? nullptr : &row[static_cast<size_t>(it->second)];
}

// Sets the one ability field named `name` from its text.
struct Ability_Field_Setter {
  const std::string& name;
  const std::string& value;
  // Stays false when no field has the name, which the caller turns into an error.
  bool found = false;

  template <class F>
  void operator()(const char* field_name, F& field) {
    if (name != field_name) return;
    found = true;
    if constexpr (std::is_same_v<F, std::string>) {
      field = value;
    } else if constexpr (std::is_same_v<F, bool>) {
      // The field's present value is the default, so an entry with nothing after '=' leaves it
      // unchanged; a string field becomes empty instead.
      field = Csv_Data::convert_string_to_bool(value, field);
    } else if constexpr (std::is_same_v<F, int32_t>) {
      field = Csv_Data::convert_string_to_int(value, field);
    } else if constexpr (std::is_same_v<F, float>) {
      field = Csv_Data::convert_string_to_float(value, field);
    } else {
      field = Csv_Field_Reader::Parse_Enum(value, field);
    }
  }
};

// First pass over the level columns: each column's values, level 1 first.
struct Level_Column_Reader {
  explicit Level_Column_Reader(const std::vector<std::string>& row_) : row(row_) {}

  const std::vector<std::string>& row;
  std::map<std::string, std::vector<int32_t>> ints;
  std::map<std::string, std::vector<float>> floats;
  size_t longest = 0;

  template <class F>
  void operator()(const char* name, F&) {
    const std::string* cell = Find_Cell(row, name);
    if (!cell) return;
    try {
      if constexpr (std::is_same_v<F, int32_t>) {
        // An empty cell still gets an entry, an empty list, which does not raise the longest count
        // and later leaves the field at its default.
        longest = std::max(longest, (ints[name] = Csv_Data::convert_string_to_int_list(*cell, ';')).size());
      } else {
        longest = std::max(longest, (floats[name] = Csv_Data::convert_string_to_float_list(*cell, ';')).size());
      }
    } catch (const Csv_Error& e) { throw Csv_Error(std::string("column ") + name + ": " + e.what()); }
  }
  // Columns that are not empty must all give the same number of levels.
  void Check_Counts() const {
    const auto check = [&](const auto& lists) {
      // Comparing with the longest list is enough to find any mismatch: with columns of 10, 10 and
      // 3 values the third throws, while an empty one is skipped.
      for (const auto& [name, values] : lists)
        if (!values.empty() && values.size() != longest)
          throw Csv_Error("column " + name + ": " + std::to_string(values.size()) +
                          " levels where another column has " + std::to_string(longest));
    };
    check(ints);
    check(floats);
  }
};

// Second pass: the values of one level.
struct Level_Value_Setter {
  const Level_Column_Reader& columns;
  size_t level;

  template <class F>
  void operator()(const char* name, F& field) {
    const auto& lists = [&]() -> const auto& {
      if constexpr (std::is_same_v<F, int32_t>) return columns.ints;
      else return columns.floats;
    }
    ();
    const auto it = lists.find(name);
    // The index is in range because Check_Counts has made every list that is not empty as long as
    // the level count.
    if (it != lists.end() && !it->second.empty()) field = it->second[level];
  }
};
}  // namespace

const std::string* Csv_Field_Reader::Cell(const char* name) const { return Find_Cell(row_, name); }

void Csv_Field_Reader::operator()(const char* name, std::string& field) {
  if (const std::string* cell = Cell(name)) field = *cell;
}

void Csv_Field_Reader::operator()(const char* name, int32_t& field) {
  // Passing the current value as the default makes an empty cell keep it.
  if (const std::string* cell = Cell(name))
    field = In_Column(name, [&] { return Csv_Data::convert_string_to_int(*cell, field); });
}

void Csv_Field_Reader::operator()(const char* name, float& field) {
  if (const std::string* cell = Cell(name))
    field = In_Column(name, [&] { return Csv_Data::convert_string_to_float(*cell, field); });
}

void Csv_Field_Reader::operator()(const char* name, bool& field) {
  // No In_Column here, since the bool converter reports no bad text.
  if (const std::string* cell = Cell(name)) field = Csv_Data::convert_string_to_bool(*cell, field);
}

void Csv_Field_Reader::operator()(const char* name, Monster_Ability& field) {
  const std::string* cell = Cell(name);
  if (!cell) return;
  In_Column(name, [&] {
    for (const std::string& pair : Csv_Data::convert_string_to_string_list(*cell, ';')) {
      // Only the first '=' splits the pair, so the value may hold further ones. If a key is
      // repeated, the later value replaces the earlier one.
      const size_t equals = pair.find('=');
      if (equals == std::string::npos) throw Csv_Error("\"" + pair + "\" is not Field=Value");
      const std::string key = pair.substr(0, equals);
      const std::string value = pair.substr(equals + 1);
      Ability_Field_Setter setter{key, value};
      Monster_Ability::Visit_Fields(field, setter);
      if (!setter.found) throw Csv_Error("\"" + key + "\" is not an ability field");
    }
    return 0;
  });
}

void Csv_Field_Reader::operator()(const char* name, Ordered_Map<int32_t>& field) {
  const std::string* cell = Cell(name);
  if (!cell) return;
  In_Column(name, [&] {
    for (const Candidate& c : Csv_Data::convert_string_to_Candidate_list(*cell, ';', ':'))
      if (!field.try_emplace(c.Index, c.Weight)) throw Csv_Error("\"" + c.Index + "\" is listed twice");
    return 0;
  });
}

void Csv_Field_Reader::operator()(const char*, std::vector<Skill_Lv_Power>& field) {
  Level_Column_Reader columns(row_);
  // The probe only supplies field names and types; the first pass writes nothing to it.
  Skill_Lv_Power probe;
  Skill_Lv_Power::Visit_Fields(probe, columns);
  columns.Check_Counts();
  // Earlier levels are discarded and each new one starts from its defaults. If every level column
  // is empty or missing, the list ends up empty.
  field.assign(columns.longest, Skill_Lv_Power{});
  for (size_t level = 0; level < field.size(); ++level) {
    Level_Value_Setter setter{columns, level};
    Skill_Lv_Power::Visit_Fields(field[level], setter);
  }
}
}  // namespace Rule
