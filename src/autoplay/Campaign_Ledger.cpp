/*
 * Keeps the books of a campaign by comparing saved game data at different moments, so no other
 * code has to report a purchase or a reward. Watch_Gold is polled and books each change of the
 * purse under the activity it is given; Battle_Started and Battle_Ended bracket a battle to find
 * what it used up and killed. Close_Stretch then turns everything since the previous close into
 * one JSON record and starts the next stretch, while the running totals carry on for Totals.
 * Progress stands apart from this bookkeeping and reads only the current state.
 */
#include "autoplay/Campaign_Ledger.h"

#include <algorithm>

#include "meta/Skill_Element.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"

namespace {
// What grew from `before` to `now`, by key; keys that did not grow are left out.
std::map<std::string, int32_t> Growth(const Ordered_Map<int32_t>& before, const Ordered_Map<int32_t>& now) {
  std::map<std::string, int32_t> grown;
  for (const auto& [key, n] : now) {
    const int32_t* was = before.find(key);
    // A key missing from `before` counts as 0, so its whole amount is growth. The subtraction is
    // done in 64 bits so that it cannot overflow.
    const int64_t d = int64_t{n} - (was ? *was : 0);
    if (d > 0) grown[key] = static_cast<int32_t>(d);
  }
  return grown;
}

nlohmann::ordered_json Books(const std::map<std::string, int64_t>& booked, std::initializer_list<const char*> keys) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The expected keys go in first, so they show up as 0 even when nothing was booked; other keys
  // follow only if they were.
  for (const char* key : keys) out[key] = 0;
  for (const auto& [key, n] : booked) out[key] = n;
  return out;
}

nlohmann::ordered_json Counts(const std::map<std::string, int32_t>& counts) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, n] : counts) out[key] = n;
  return out;
}

nlohmann::ordered_json Levels(const Game_Data& data) {
  nlohmann::ordered_json items = nlohmann::ordered_json::object();
  for (const auto& [key, lv] : data.Skill_Lv)
    if (Skill_Element::Is_Item(key)) items[key] = lv + 1;
  return {{"items", items},
          {"strength", data.Strength_Lv},
          {"constitution", data.Constitution_Lv},
          {"factory_lines", data.Factory_Lv}};
}
}  // namespace

bool Campaign_Ledger::Earns(const std::string& activity) {
  return activity == BATTLE || activity == SIGN_IN || activity == ACHIEVEMENTS || activity == CHESTS;
}

void Campaign_Ledger::Watch_Gold(const std::string& activity) {
  const Game_Data& data = Game_Data::Ins();
  if (!made_before_) made_before_ = data.Achieve_Produce_Skill;
  const int32_t gold = data.Gold;
  // The first call has nothing to compare with and only sets the baseline. Gains and losses
  // between two calls are seen as one net change.
  if (last_gold_ && gold != *last_gold_) {
    const int64_t change = int64_t{gold} - *last_gold_;
    const std::string booked = activity.empty() ? OTHER : activity;
    // Gold that comes in where it is paid out (or the other way) is booked apart, not netted.
    if (change > 0) {
      earned_[Earns(booked) ? booked : OTHER] += change;
      total_earned_[Earns(booked) ? booked : OTHER] += change;
    } else {
      // `change` is negative here, so subtracting it adds to the spending: a drop from 100 to 70
      // during a battle adds 30 under OTHER.
      spent_[Earns(booked) ? OTHER : booked] -= change;
      total_spent_[Earns(booked) ? OTHER : booked] -= change;
    }
  }
  last_gold_ = gold;
}

void Campaign_Ledger::Battle_Started() {
  const Game_Data& data = Game_Data::Ins();
  storage_before_ = data.Skill_Storage;
  kills_before_ = data.Achieve_Kill_By_Skill;
}

void Campaign_Ledger::Battle_Ended(std::map<std::string, int32_t>& used, std::map<std::string, int32_t>& kills) {
  const Game_Data& data = Game_Data::Ins();
  // The arguments are swapped on purpose, since use makes the storage shrink: 5 before and 3 now
  // gives 2 used.
  used = Growth(data.Skill_Storage, storage_before_);
  kills = Growth(kills_before_, data.Achieve_Kill_By_Skill);
  // Kept until Close_Stretch, which reports and clears it, so the battle has to be ended first.
  used_ = used;
}

nlohmann::ordered_json Campaign_Ledger::Close_Stretch() {
  const Game_Data& data = Game_Data::Ins();
  nlohmann::ordered_json out;
  out["gold_earned"] = Books(earned_, {BATTLE, SIGN_IN, ACHIEVEMENTS, CHESTS});
  out["gold_spent"] = Books(spent_, {UPGRADES, GYM, FACTORY, STORE});
  out["items_used"] = Counts(used_);
  // Without a baseline the counts are compared with themselves, which gives no items made.
  out["items_made"] = Counts(Growth(made_before_.value_or(data.Achieve_Produce_Skill), data.Achieve_Produce_Skill));
  out["levels"] = Levels(data);
  out["clock"] = Game_Timer::Has_Update_Time ? Game_Timer::GameTimer.To_Iso8601() : "";
  earned_.clear();
  spent_.clear();
  used_.clear();
  made_before_ = data.Achieve_Produce_Skill;
  return out;
}

nlohmann::ordered_json Campaign_Ledger::Totals() const {
  return {{"earned", Books(total_earned_, {BATTLE, SIGN_IN, ACHIEVEMENTS, CHESTS})},
          {"spent", Books(total_spent_, {UPGRADES, GYM, FACTORY, STORE})}};
}

nlohmann::ordered_json Campaign_Ledger::Progress() {
  const Game_Data& data = Game_Data::Ins();
  nlohmann::ordered_json out;
  out["gold"] = data.Gold;
  const nlohmann::ordered_json levels = Levels(data);
  out["item_levels"] = levels["items"];
  out["strength"] = data.Strength_Lv;
  out["constitution"] = data.Constitution_Lv;
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  for (const auto& [key, n] : data.Skill_Storage)
    if (Skill_Element::Is_Item(key)) stored[key] = n;
  out["stored_items"] = stored;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  // Bounded by both the level and the list, so entries beyond the factory's level are left out.
  for (int32_t i = 0; i < data.Factory_Lv && i < static_cast<int32_t>(data.Factory_Lines.size()); ++i) {
    const Factory_Line& line = data.Factory_Lines[i];
    lines.push_back(
        {{"item", line.Item_Index}, {"holding", line.Produced_Count}, {"storage_level", line.Storage_Limit_Lv}});
  }
  out["factory_lines"] = lines;
  out["clock"] = Game_Timer::Has_Update_Time ? Game_Timer::GameTimer.To_Iso8601() : "";
  return out;
}
