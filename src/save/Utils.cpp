/*
 * Draws item keys by weight and turns them into store offers and chest prizes, beside a few small
 * formatting and random helpers. Refresh_Store and Get_Chest share one path: draw among all items,
 * check the drawn keys against the rules, then attach a package count. The draw itself looks its
 * keys up in the progress record's Skill_Lock, so that record must be filled beforehand.
 */
#include "save/Utils.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"

std::vector<std::string> Utils::Get_Random_By_Weight(const Ordered_Map<float>& weight, int32_t count, bool is_unlock) {
  const Ordered_Map<bool>& locks = Game_Data::Ins().Skill_Lock;
  // Holds running sums: weights 2, 3 and 5 give bounds 2, 5 and 10, and a draw of 4.2 picks the
  // second key, the first whose bound is above it. A weight of 0 repeats the previous bound and is
  // not picked. The pointers refer to keys inside weight.
  std::vector<std::pair<const std::string*, float>> bounds;
  float sum = 0.0f;
  for (const auto& [key, w] : weight) {
    const bool* unlocked = locks.find(key);
    // Checked before the unlock filter, so a bad key is reported whichever way is_unlock is set.
    if (!unlocked) {
      Log::Error("weighted draw: \"" + key + "\" is not an item of the progress record");
      return {};
    }
    if (!is_unlock && !*unlocked) continue;
    sum += w;
    bounds.emplace_back(&key, sum);
  }
  std::vector<std::string> result;
  for (int32_t i = 0; i < count; ++i) {
    const float r = Random::Ins().Range(0.0f, sum);
    // A draw of exactly the sum finds no bound above it and adds nothing.
    for (const auto& [key, bound] : bounds) {
      if (bound > r) {
        result.push_back(*key);
        break;
      }
    }
  }
  return result;
}

namespace {
// Prizes and offers name items the battle and the storage must know; one unknown key means the
// weight table and the item table disagree, and a part-filled list would hide that.
bool All_Items(const std::vector<std::string>& keys, const char* what) {
  const Ordered_Map<Rule::Skill_Data>& items = Sys_Data::Ins().Skill;
  for (const std::string& key : keys) {
    if (!items.find(key)) {
      Log::Error(std::string(what) + ": \"" + key + "\" of the weight table is not an item of the rules");
      return false;
    }
  }
  return true;
}
}  // namespace

std::vector<Store_Item> Utils::Refresh_Store() {
  const std::vector<std::string> keys =
      Get_Random_By_Weight(Sys_Data::Ins().Shop_Weight, Define::STORE_TYPE_COUNT, true);
  if (!All_Items(keys, "store draw")) return {};
  std::vector<Store_Item> store;
  store.reserve(keys.size());
  // The integer Range leaves out its upper end: 2 to 6, times 5.
  for (const std::string& key : keys) store.push_back({key, 5 * Random::Ins().Range(2, 7)});
  return store;
}

std::vector<Store_Item> Utils::Get_Chest(const Ordered_Map<float>& weight) {
  const std::vector<std::string> keys = Get_Random_By_Weight(weight, Define::CHEST_TYPE_COUNT, true);
  if (!All_Items(keys, "chest draw")) return {};
  std::vector<Store_Item> prizes;
  prizes.reserve(keys.size());
  for (const std::string& key : keys) prizes.push_back({key, 1});
  return prizes;
}

Color Utils::Set_Color(int32_t r, int32_t g, int32_t b) { return Color::From_255(r, g, b); }

std::string Utils::Convert_float_To_Percent(float value) {
  char buffer[32];
  // Seven digits hide float rounding beyond them, so 1.35 gives "135%".
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value * 100.0f));
  return std::string(buffer) + "%";
}

int32_t Utils::Get_Random_Sign() { return Random::Ins().Range(0, 2) == 0 ? 1 : -1; }
