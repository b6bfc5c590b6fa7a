#pragma once
// The campaign's books: the gold that came in and went out by what it came from or went to, the items
// each battle used up and the factory made, and the levels reached; in the shapes the summary and the
// progress snapshots report them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/Ordered_Map.h"

class Campaign_Ledger {
 public:
  // Where gold comes from.
  static constexpr const char* BATTLE = "battle";
  static constexpr const char* SIGN_IN = "sign_in";
  static constexpr const char* ACHIEVEMENTS = "achievements";
  static constexpr const char* CHESTS = "chests";
  // Where it goes.
  static constexpr const char* UPGRADES = "upgrades";
  static constexpr const char* GYM = "gym";
  static constexpr const char* FACTORY = "factory";
  static constexpr const char* STORE = "store";
  // A change of the purse that nothing the player did explains.
  static constexpr const char* OTHER = "other";

  // Called every frame: a change of the purse since the last call is booked under `activity`, what
  // the player was doing ("" books it as OTHER).
  void Watch_Gold(const std::string& activity);
  void Battle_Started();
  // What the battle since Battle_Started used up (pieces by item) and killed with (by weapon).
  void Battle_Ended(std::map<std::string, int32_t>& used, std::map<std::string, int32_t>& kills);
  // The figures of the stretch that ends with the battle just played: the gold booked since the last
  // battle (its own included), the items it used, the items collected from the factory since the last
  // battle, and the levels it was fought with. A new stretch begins.
  nlohmann::ordered_json Close_Stretch();
  // The gold of the whole run, earned and spent.
  nlohmann::ordered_json Totals() const;
  // The campaign figures of the progress as it stands: gold, item levels (1 the first), gym levels,
  // stored items and the open factory lines.
  static nlohmann::ordered_json Progress();

 private:
  static bool Earns(const std::string& activity);

  std::optional<int32_t> last_gold_;
  std::map<std::string, int64_t> earned_, spent_;              // this stretch
  std::map<std::string, int64_t> total_earned_, total_spent_;  // the run
  std::optional<Ordered_Map<int32_t>> made_before_;            // factory pieces collected, as of the last stretch
  Ordered_Map<int32_t> storage_before_, kills_before_;         // as of the battle's start
  std::map<std::string, int32_t> used_;                        // by the last battle
};
