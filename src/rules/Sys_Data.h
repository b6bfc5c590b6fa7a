#pragma once
// The rule registry: mosquito kinds, items and stages by key, and the shop's weight tables. Read once
// from the rules text "Data/data", which the developers' conversion builds from the CSV tables.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/Csv_Data.h"
#include "rules/Csv_Error.h"
#include "rules/Csv_Field_Reader.h"
#include "rules/Csv_Reader.h"
#include "rules/Monster_Data.h"
#include "rules/Ordered_Map.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"

class Sys_Data {
 public:
  // The registry in use, read from "Data/data" on first use (once per run, also when that fails).
  static Sys_Data& Ins();
  // Why the registry in use is empty; "" when it loaded.
  static const std::string& load_error() { return error_; }

  Ordered_Map<Rule::Monster_Data> Monster;
  Ordered_Map<Rule::Skill_Data> Skill;
  Ordered_Map<Rule::Stage_Data> Stage;
  Ordered_Map<float> Shop_Weight;      // item key -> draw weight of the store
  Ordered_Map<float> AD_Chest_Weight;  // item key -> draw weight of the video-reward chest

  // Reads "Data/data" and makes it the registry in use; on failure the registry in use is empty
  // and the reason is logged and kept in load_error(). A record that names a mosquito kind or an
  // item the registry lacks fails the load.
  static bool load_data_from_jason();
  // The game's screens index the registry by fixed keys (every story stage, the tutorial, the
  // endless tiers, the bare hand); a registry in use without one of them is refused as a failed
  // load would be. Small registries of tests and tools need not hold them, so the game asks.
  static bool Require_Game_Keys();

  // ---- conversion (developers' tooling; no screen calls these) ----
  // Fills this registry from "Csv/Monster", "Csv/Skill", "Csv/Stage" and the weight table
  // "Csv/Weight". On any error this registry is left empty and the reason goes to `error`.
  bool load_res_data(std::string* error);
  // Adds one record per row of the table at `path` under its Index. Throws Rule::Csv_Error.
  template <class T>
  static void read_new_data(const std::string& path, Ordered_Map<T>& the_list);
  template <class T>
  static T prase_string_to_data(const std::vector<std::string>& data_string) {
    T record;
    record.parse_with_string(data_string);
    return record;
  }
  // The rules text of this registry, exactly as the game reads it.
  std::string To_Json_Text() const;
  // Writes To_Json_Text() to `file_path`, replacing it. False (logged) when it cannot be written.
  bool save_to_jason(const std::string& file_path) const;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Monster", self.Monster);
    v("Skill", self.Skill);
    v("Stage", self.Stage);
    v("Shop_Weight", self.Shop_Weight);
    v("AD_Chest_Weight", self.AD_Chest_Weight);
  }

 private:
  friend void Reset_For_Tests();
  void read_weight_data(const std::string& path);
  // The first record naming a kind or an item that is not there; "" when none does.
  std::string Broken_Reference() const;
  std::string Missing_Game_Key() const;
  static void Refuse(const std::string& error);

  static inline std::unique_ptr<Sys_Data> instance;
  static inline std::string error_;
};

template <class T>
void Sys_Data::read_new_data(const std::string& path, Ordered_Map<T>& the_list) {
  std::string error;
  const std::optional<std::vector<Csv_Reader::Row>> rows = Csv_Reader::read_csv(path, &error);
  if (!rows) throw Rule::Csv_Error(error);
  if (rows->empty()) throw Rule::Csv_Error(path + ": the table has no header row");
  try {
    Rule::Csv_Data::init_value_index(rows->front());
  } catch (const Rule::Csv_Error& e) { throw Rule::Csv_Error(path + ": " + e.what()); }
  const std::vector<std::string> known = Rule::Csv_Field_Reader::Column_Names<T>();
  for (const std::string& column : rows->front())
    if (std::find(known.begin(), known.end(), column) == known.end())
      throw Rule::Csv_Error(path + ": unknown column \"" + column + "\"");
  for (size_t i = 1; i < rows->size(); ++i) {
    try {
      T record = prase_string_to_data<T>((*rows)[i]);
      const std::string key = record.Index;
      if (!the_list.try_emplace(key, std::move(record))) throw Rule::Csv_Error("Index \"" + key + "\" is used twice");
    } catch (const Rule::Csv_Error& e) {
      // Rows count from 1 like a spreadsheet's, the header being row 1.
      throw Rule::Csv_Error(path + " row " + std::to_string(i + 1) + ": " + e.what());
    }
  }
}
