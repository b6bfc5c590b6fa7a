#pragma once
// Checks a progress read from the store against the rule registry and the ranges the windows can
// handle, and repairs it in place: entries whose item, kind or stage the rules do not know are
// dropped (or their slot reset to its new-game value), levels are clamped to their tables, counts
// and gold to 0 .. 2^31-1. Each repair is logged as one warning line. A progress the game wrote
// itself passes unchanged.

#include <string>
#include <vector>

class Game_Data;

class Save_Repair {
 public:
  Save_Repair() = delete;

  // Returns what was changed, one line per repair (the lines that were logged); empty when the
  // record was sound. Call it after Game_Data::Complete_From_Rules.
  static std::vector<std::string> Repair(Game_Data& data);
};
