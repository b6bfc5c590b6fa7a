#pragma once
// Fills a rule record from one table row: one column per field, named after it; an ability entry is
// "Field=Value;...", a weight map "Key:Weight;...", a level list one column per level field "v1;...;v10".

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "rules/Csv_Data.h"
#include "rules/Csv_Error.h"
#include "rules/Define.h"
#include "rules/Monster_Ability.h"
#include "rules/Ordered_Map.h"
#include "rules/Skill_Lv_Power.h"

namespace Rule {
class Csv_Field_Reader {
 public:
  explicit Csv_Field_Reader(const std::vector<std::string>& row) : row_(row) {}

  void operator()(const char* name, std::string& field);
  void operator()(const char* name, int32_t& field);
  void operator()(const char* name, float& field);
  void operator()(const char* name, bool& field);
  template <class E>
  requires std::is_enum_v<E>
  void operator()(const char* name, E& field) {
    if (const std::string* cell = Cell(name)) field = In_Column(name, [&] { return Parse_Enum(*cell, field); });
  }
  void operator()(const char* name, Monster_Ability& field);
  void operator()(const char* name, Ordered_Map<int32_t>& field);
  void operator()(const char* name, std::vector<Skill_Lv_Power>& field);

  // An enumeration written by member name or by number; empty gives the default.
  template <class E>
  static E Parse_Enum(const std::string& str, E default_value) {
    if (str.empty()) return default_value;
    const auto names = Define::Member_Names<E>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == str) return static_cast<E>(i);
    const int32_t number = Csv_Data::convert_string_to_int(str, 0);
    if (number < 0 || static_cast<size_t>(number) >= names.size())
      throw Csv_Error("\"" + str + "\" is not a member of the enumeration");
    return static_cast<E>(number);
  }

  // Every column name a record class reads; any other column of its table is an error.
  template <class T>
  static std::vector<std::string> Column_Names() {
    T probe;
    Name_Collector collector;
    T::Visit_Fields(probe, collector);
    return collector.names;
  }

 private:
  struct Name_Collector {
    std::vector<std::string> names;
    template <class F>
    void operator()(const char* name, F&) {
      names.emplace_back(name);
    }
    void operator()(const char*, std::vector<Skill_Lv_Power>&) {
      Skill_Lv_Power probe;
      Skill_Lv_Power::Visit_Fields(probe, *this);
    }
  };

  // nullptr when the table has no column of that name.
  const std::string* Cell(const char* name) const;
  // Runs a conversion and names the column in its error.
  template <class F>
  static auto In_Column(const char* name, F&& convert) {
    try {
      return convert();
    } catch (const Csv_Error& e) { throw Csv_Error(std::string("column ") + name + ": " + e.what()); }
  }

  const std::vector<std::string>& row_;
};
}  // namespace Rule
