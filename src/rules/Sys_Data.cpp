/*
 * Loads the rule registry from its text, checks it, and turns CSV tables into that text. Ins()
 * triggers the first load, which parses into a separate object, checks the references between its
 * tables and only then puts it in use. Refuse is the shared failure path: it leaves an empty
 * registry and keeps the reason in error_. Conversion runs on an object of its own, which
 * load_res_data fills and save_to_jason writes out.
 */
#include "rules/Sys_Data.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "rules/Weight_Data.h"

// The instance is set even after a failed load, so a bad text is not read again on the next call.
// A later load or refusal replaces the object, so a reference taken here must not be kept across
// one.
Sys_Data& Sys_Data::Ins() {
  if (!instance) {
    instance = std::make_unique<Sys_Data>();
    load_data_from_jason();
  }
  return *instance;
}

namespace {
constexpr const char* RULES_PATH = "Data/data";

// "rules text Data/data (/path/to/rules.json)": the player or developer can open the very file.
std::string Rules_Name() {
  const std::optional<std::string> file = Resources::Ins().Find(RULES_PATH, {".json", ""});
  return std::string("rules text ") + RULES_PATH + (file ? " (" + *file + ")" : "");
}

bool Names_Nothing(const std::string& key) { return key.empty() || key == "NoUse"; }
}  // namespace

bool Sys_Data::load_data_from_jason() {
  const std::optional<std::string> text = Resources::Ins().Load_Text(RULES_PATH);
  std::string error;
  std::optional<Sys_Data> loaded;
  if (!text) {
    error = "rules text Data/data not found";
  } else {
    loaded = JsonHelper::DeserializeJsonToObject<Sys_Data>(*text, &error);
    if (loaded) error = loaded->Broken_Reference();
    if (!error.empty()) {
      loaded.reset();
      error = Rules_Name() + ": " + error;
    }
  }
  if (!loaded) {
    Refuse(error);
    return false;
  }
  error_.clear();
  instance = std::make_unique<Sys_Data>(std::move(*loaded));
  return true;
}

// Ins() comes first because it may run the first load, which sets error_. A load that already
// failed keeps its own reason instead of being reported as a missing key.
bool Sys_Data::Require_Game_Keys() {
  Sys_Data& rules = Ins();
  if (!error_.empty()) return false;
  const std::string missing = rules.Missing_Game_Key();
  if (missing.empty()) return true;
  Refuse(Rules_Name() + ": " + missing);
  return false;
}

void Sys_Data::Refuse(const std::string& error) {
  error_ = error;
  Log::Error(error_);
  instance = std::make_unique<Sys_Data>();
}

std::string Sys_Data::Broken_Reference() const {
  for (const auto& [key, stage] : Stage) {
    const std::string where = "Stage \"" + key + "\"";
    // Keys of both lists must exist in Monster; "NoUse" gets no exemption here, unlike in Boss and
    // Unlock_Item below.
    for (const auto* list : {&stage.Monster_List, &stage.Follower_List})
      for (const auto& [kind, weight] : *list)
        if (!Monster.contains(kind)) return where + " names the mosquito kind \"" + kind + "\", which Monster lacks";
    if (!Names_Nothing(stage.Boss) && !Monster.contains(stage.Boss))
      return where + ".Boss names the mosquito kind \"" + stage.Boss + "\", which Monster lacks";
    if (!Names_Nothing(stage.Unlock_Item) && !Skill.contains(stage.Unlock_Item))
      return where + ".Unlock_Item names the item \"" + stage.Unlock_Item + "\", which Skill lacks";
  }
  for (const auto& [name, weights] :
       {std::pair{"Shop_Weight", &Shop_Weight}, std::pair{"AD_Chest_Weight", &AD_Chest_Weight}})
    for (const auto& [item, weight] : *weights)
      if (!Skill.contains(item)) return std::string(name) + " names the item \"" + item + "\", which Skill lacks";
  return "";
}

std::string Sys_Data::Missing_Game_Key() const {
  std::vector<std::string> stages = {"Tutorial"};
  for (int32_t n = Define::MIN_STAGE_ID; n <= Define::MAX_STAGE_ID; ++n) stages.push_back(std::to_string(n));
  stages.insert(stages.end(), Define::Endless_Stage.begin(), Define::Endless_Stage.end());
  for (const std::string& key : stages)
    if (!Stage.contains(key)) return "Stage has no \"" + key + "\"";
  if (!Skill.contains("Hand")) return "Skill has no \"Hand\"";
  return "";
}

// Expects an empty registry, since a key already present counts as used twice and fails the load.
// Item keys of the weight table are not compared with Skill here; Broken_Reference does that when
// the text is loaded.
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

// A row with Shop_Weight 5 and AD_Chest_Weight 0 adds 5.0 to the store table and nothing to the
// chest table.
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
  // Closing flushes the buffer, so a late write error shows in the stream state before the rename
  // replaces the target.
  out.close();
  std::error_code ec;
  if (out) std::filesystem::rename(temp_path, file_path, ec);
  if (!out || ec) {
    std::filesystem::remove(temp_path, ec);
    Log::Error(file_path + ": cannot write the rules text");
    return false;
  }
  return true;
}
