/*
 * Brings a loaded progress record back within the rule tables and the numeric limits, editing it
 * in place. Repair passes the fields one after another to a single Repairer, whose helpers first
 * remove or reset entries with unknown keys and then clamp the values that remain. That order
 * matters where a limit is looked up by key, as for item levels. Changes are reported through
 * Note, which builds the list that Repair returns. If the rules hold no items or no kinds, nothing
 * is checked.
 */
#include "save/Save_Repair.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"

namespace {
constexpr int32_t ACHIEVE_LEVELS = static_cast<int32_t>(Define::ACHIEVE_REWARD.size());
constexpr int32_t CHALLENGE_MODES = 4;  // double amount, double hp, blind, one blood

// The first storage level the factory no longer sells: its doubled price would not fit a purse.
constexpr int32_t Storage_Top_Level() {
  // Counts the prices that fit. With a first price of 1000 and a factor of 2, the price at level
  // 21 is 2097152000 and fits, the next does not, so the result is 22. The 64-bit price can step
  // past the limit without overflowing.
  int32_t level = 0;
  for (int64_t price = Define::FACTORY_STORAGE_UPGRADE_BASIC; price <= Saturating::MAX;
       price *= Define::FACTORY_STORAGE_UPGRADE_FACTOR)
    ++level;
  return level;
}

// Both spellings mean "no item here", so Equipment and Factory leave them as they are.
bool Is_Idle(const std::string& item) { return item.empty() || item == "NoUse"; }

// The story stages 1 .. 45 by their plain decimal keys, whatever the rules hold.
bool Is_Story_Stage(const std::string& key) {
  int32_t n = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  // The end check turns away "7x", which from_chars would read as 7, and the comparison with
  // to_string turns away "07". An empty key fails with an error code.
  return ec == std::errc() && end == key.data() + key.size() && n >= Define::MIN_STAGE_ID &&
         n <= Define::MAX_STAGE_ID && key == std::to_string(n);
}

class Repairer {
 public:
  const Sys_Data& rules = Sys_Data::Ins();
  std::vector<std::string> changes;

  bool Is_Item(const std::string& key) const { return rules.Skill.contains(key); }
  bool Is_Kind(const std::string& key) const { return rules.Monster.contains(key); }
  bool Is_Stage(const std::string& key) const { return rules.Stage.contains(key); }

  void Note(std::string change) {
    // Logging comes before the move, which leaves the string without a dependable value.
    Log::Warning("Save: " + change);
    changes.push_back(std::move(change));
  }

  // Both ends are allowed values, and low must not exceed high, as std::clamp requires. A Gold of
  // -5 becomes 0 and is noted as "Gold -5 is outside 0..2147483647; set to 0".
  void Clamp(const std::string& path, int32_t& value, int32_t low, int32_t high) {
    if (value >= low && value <= high) return;
    const int32_t stored = value;
    value = std::clamp(value, low, high);
    Note(path + " " + std::to_string(stored) + " is outside " + std::to_string(low) + ".." + std::to_string(high) +
         "; set to " + std::to_string(value));
  }

  template <class V, class Known>
  void Drop_Unknown(const std::string& name, Ordered_Map<V>& map, Known known, const char* what) {
    // With nothing to drop, the map is not rebuilt. Otherwise the surviving values are moved into
    // a new map, which then replaces the old one.
    if (std::all_of(map.begin(), map.end(), [&](const auto& entry) { return known(entry.first); })) return;
    Ordered_Map<V> kept;
    for (auto& [key, value] : map) {
      if (known(key)) {
        kept.insert_or_assign(key, std::move(value));
      } else {
        Note(name + "." + key + " names no " + what + " of the rules; dropped");
      }
    }
    map = std::move(kept);
  }

  // Per-item maps: unknown items dropped, the values clamped.
  void Items(const std::string& name, Ordered_Map<int32_t>& map, int32_t low, int32_t high) {
    Drop_Unknown(
        name, map, [this](const std::string& k) { return Is_Item(k); }, "item");
    for (auto& [key, value] : map) Clamp(name + "." + key, value, low, high);
  }
  void Kinds(const std::string& name, Ordered_Map<int32_t>& map, int32_t low, int32_t high) {
    Drop_Unknown(
        name, map, [this](const std::string& k) { return Is_Kind(k); }, "mosquito kind");
    for (auto& [key, value] : map) Clamp(name + "." + key, value, low, high);
  }
  void Story_Stages(const std::string& name, Ordered_Map<int32_t>& map, int32_t low, int32_t high) {
    Drop_Unknown(name, map, Is_Story_Stage, "story stage");
    for (auto& [key, value] : map) Clamp(name + "." + key, value, low, high);
  }

  void Item_Levels(Ordered_Map<int32_t>& levels) {
    Drop_Unknown(
        "Skill_Lv", levels, [this](const std::string& k) { return Is_Item(k); }, "item");
    for (auto& [key, level] : levels) {
      // The lookup with at() relies on Drop_Unknown having removed keys the rules lack. A table of
      // six powers allows levels 0 to 5; an empty table allows just 0, where a plain size - 1
      // would put the upper limit below the lower.
      const int32_t table = static_cast<int32_t>(rules.Skill.at(key).Level_Power.size());
      Clamp("Skill_Lv." + key, level, 0, std::max(table - 1, 0));
    }
  }

  void Equipment(std::vector<std::string>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      if (Is_Idle(slots[i]) || Is_Item(slots[i])) continue;
      Note("Equip_List[" + std::to_string(i) + "] \"" + slots[i] +
           "\" names no item of the rules; the slot is emptied");
      // The slot is overwritten rather than erased, so the other slots keep their positions.
      slots[i] = "NoUse";
    }
  }

  void Store(std::vector<Store_Item>& store) {
    std::vector<Store_Item> kept;
    for (size_t i = 0; i < store.size(); ++i) {
      if (!Is_Item(store[i].Item_Index)) {
        // The index is the position in the list as it was read, not in the shortened one.
        Note("Store_List[" + std::to_string(i) + "] \"" + store[i].Item_Index +
             "\" names no item of the rules; dropped");
        continue;
      }
      Clamp("Store_List[" + std::to_string(i) + "].Package_Count", store[i].Package_Count, 0, Saturating::MAX);
      kept.push_back(std::move(store[i]));
    }
    store = std::move(kept);
  }

  void Factory(std::vector<Factory_Line>& lines, int32_t& factory_lv) {
    if (lines.size() > static_cast<size_t>(Define::FACTORY_LINE_LIMIT)) {
      Note("Factory_Lines has " + std::to_string(lines.size()) + " lines; the factory has " +
           std::to_string(Define::FACTORY_LINE_LIMIT) + ", the others are dropped");
      // Surplus lines go first, so the loop below neither checks nor reports them.
      lines.resize(Define::FACTORY_LINE_LIMIT);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      Factory_Line& line = lines[i];
      const std::string path = "Factory_Lines[" + std::to_string(i) + "]";
      if (!Is_Idle(line.Item_Index) && !Is_Item(line.Item_Index)) {
        Note(path + ".Item_Index \"" + line.Item_Index + "\" names no item of the rules; the line is reset");
        // A reset line still runs through the two clamps below, as does an idle one.
        line = Factory_Line();
      }
      Clamp(path + ".Produced_Count", line.Produced_Count, 0, Saturating::MAX);
      // The top level itself is allowed: it is reached by paying the last price that fits.
      Clamp(path + ".Storage_Limit_Lv", line.Storage_Limit_Lv, 0, Storage_Top_Level());
    }
    Clamp("Factory_Lv", factory_lv, 0, Define::FACTORY_LINE_LIMIT);
  }
};
}  // namespace

std::vector<std::string> Save_Repair::Repair(Game_Data& d) {
  Repairer r;
  if (r.rules.Skill.empty() || r.rules.Monster.empty()) {
    // Without rules every entry would look unknown; the progress is left as it was read.
    Log::Warning("Save: the rules hold no items or kinds; the progress is not checked");
    return {};
  }
  r.Clamp("Gold", d.Gold, 0, Saturating::MAX);
  r.Clamp("Kill_Record", d.Kill_Record, 0, Saturating::MAX);
  // 2147483647 / 3000 rounds down to 715827, whose price is 2147481000; the price of one level
  // more would overflow int32_t. The same division by 5000 gives 429496 for the constitution.
  r.Clamp("Strength_Lv", d.Strength_Lv, 0, Math_Utils::GYM_MAX_STR_LV);
  r.Clamp("Constitution_Lv", d.Constitution_Lv, 0, Math_Utils::GYM_MAX_CON_LV);
  r.Item_Levels(d.Skill_Lv);
  r.Items("Skill_Storage", d.Skill_Storage, 0, Saturating::MAX);
  // The values here are flags without a range, so checking the keys is enough; Skill_Lock below is
  // treated alike.
  r.Drop_Unknown(
      "Stage_Lock", d.Stage_Lock, [&r](const std::string& k) { return r.Is_Stage(k); }, "stage");
  r.Equipment(d.Equip_List);
  r.Store(d.Store_List);
  r.Items("Achieve_Kill_By_Skill", d.Achieve_Kill_By_Skill, 0, Saturating::MAX);
  r.Kinds("Achieve_Kill_Type", d.Achieve_Kill_Type, 0, Saturating::MAX);
  r.Items("Achieve_Produce_Skill", d.Achieve_Produce_Skill, 0, Saturating::MAX);
  // -1: never won; else how many challenge modes were on in the best win.
  r.Story_Stages("Achieve_Stage", d.Achieve_Stage, -1, CHALLENGE_MODES);
  // Claimed levels: ACHIEVE_LEVELS means every level was claimed; a stage's counts from -1.
  r.Kinds("Achieve_Kill_Get", d.Achieve_Kill_Get, 0, ACHIEVE_LEVELS);
  r.Items("Achieve_Produce_Get", d.Achieve_Produce_Get, 0, ACHIEVE_LEVELS);
  // The top is one lower because counting starts one lower: with five reward levels, both 0..5 and
  // -1..4 leave room for five claims.
  r.Story_Stages("Achieve_Stage_Get", d.Achieve_Stage_Get, -1, ACHIEVE_LEVELS - 1);
  r.Items("Achieve_Skill_Upgrade_Get", d.Achieve_Skill_Upgrade_Get, 0, ACHIEVE_LEVELS);
  r.Drop_Unknown(
      "Skill_Lock", d.Skill_Lock, [&r](const std::string& k) { return r.Is_Item(k); }, "item");
  r.Factory(d.Factory_Lines, d.Factory_Lv);
  r.Clamp("Sign_In_Index", d.Sign_In_Index, 0, Define::SIGN_IN_DAYS);
  // A member of a local object is not moved implicitly on return, so without std::move the list
  // would be copied.
  return std::move(r.changes);
}
