/*
 * Loads the rule registry from its JSON text for the game, and builds that text from the CSV
 * tables for the conversion. In the game, Ins() triggers the load, which swaps in either the full
 * registry or an empty one with the reason kept. In the conversion, load_res_data fills an object
 * and save_to_jason writes it out.
 */
#include "rules/Sys_Data.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "rules/Weight_Data.h"
#include "save/JsonHelper.h"

Sys_Data& Sys_Data::Ins() {
  if (!instance) {
    // An object is in place before the load, so a nested call of Ins() returns it instead of
    // starting a second load.
    instance = std::make_unique<Sys_Data>();
    load_data_from_jason();
  }
  return *instance;
}

bool Sys_Data::load_data_from_jason() {
  const std::optional<std::string> text = Resources::Ins().Load_Text("Data/data");
  std::string error;
  std::optional<Sys_Data> loaded;
  if (!text) {
    error = "rules text Data/data not found";
  } else {
    loaded = JsonHelper::DeserializeJsonToObject<Sys_Data>(*text, &error);
    if (!loaded) error = "rules text Data/data: " + error;
  }
  if (!loaded) {
    error_ = error;
    Log::Error(error_);
    instance = std::make_unique<Sys_Data>();
    return false;
  }
  error_.clear();
  // The old object is destroyed here, as on failure, so references taken from Ins() before a
  // reload must be fetched again.
  instance = std::make_unique<Sys_Data>(std::move(*loaded));
  return true;
}

// Call this on an empty registry: keys already present count as used twice and make the load fail.
bool Sys_Data::load_res_data(std::string* error) {
  try {
    read_new_data(Define::CSV_PATH + "Monster", Monster);
    read_new_data(Define::CSV_PATH + "Skill", Skill);
    read_new_data(Define::CSV_PATH + "Stage", Stage);
    read_weight_data(Define::CSV_PATH + "Weight");
    return true;
  } catch (const Rule::Csv_Error& e) {
    *this = Sys_Data();
    if (error) *error = e.what();
    return false;
  }
}

// Rows are gathered in a local map first, which rejects duplicate keys. A row with weights 3 and 0
// enters only Shop_Weight. Errors are thrown to load_res_data, which empties the registry.
void Sys_Data::read_weight_data(const std::string& path) {
  Ordered_Map<Rule::Weight_Data> rows;
  read_new_data(path, rows);
  for (const auto& [key, row] : rows) {
    if (row.Shop_Weight < 0 || row.AD_Chest_Weight < 0)
      throw Rule::Csv_Error(path + ": weights of \"" + key + "\" must not be negative");
    // A weight of 0 means never offered: such keys stay out of the tables.
    if (row.Shop_Weight > 0) Shop_Weight.insert_or_assign(key, static_cast<float>(row.Shop_Weight));
    if (row.AD_Chest_Weight > 0) AD_Chest_Weight.insert_or_assign(key, static_cast<float>(row.AD_Chest_Weight));
  }
}

std::string Sys_Data::To_Json_Text() const { return JsonHelper::Dump(JsonHelper::To_Json(*this), 1) + "\n"; }

bool Sys_Data::save_to_jason(const std::string& file_path) const {
  // Written beside the target and moved over it, so a failed write leaves the old text whole.
  const std::string temp_path = file_path + ".tmp";
  std::ofstream out(temp_path, std::ios::binary | std::ios::trunc);
  out << To_Json_Text();
  // Closing before the test flushes the last bytes, so a late write error still shows in the
  // stream state.
  out.close();
  std::error_code ec;
  if (out) std::filesystem::rename(temp_path, file_path, ec);
  if (!out || ec) {
    // Reuses ec because the outcome is already decided; a failed clean-up changes nothing.
    std::filesystem::remove(temp_path, ec);
    Log::Error(file_path + ": cannot write the rules text");
    return false;
  }
  return true;
}
