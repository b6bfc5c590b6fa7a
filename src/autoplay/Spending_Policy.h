#pragma once
// How the campaign player spends and collects between stages, the way a sensible player would. The
// campaign player carries it out through the real windows; this only decides.
//
//  1. What is free comes first: the sign-in, achievement rewards, the free chests, what the factory
//     made. Videos are never watched, so a run measures the gold economy and not the video fill.
//  2. The factory lines make the strongest items it has unlocked (the dearer an item, the stronger),
//     one item a line, passing over items it already holds plenty of; a line whose item is no longer
//     wanted switches once it is collected. The next line opens when it costs at most half of the
//     purse; a line that stood full gets more storage when that costs at most a tenth. A line is sped
//     up only when the storage holds no item at all for the next battle and the price is a tenth.
//  3. The evening store: packs of the items it holds less than a battle's stock of, as long as they
//     cost at most a twentieth of the purse together.
//  4. What lies above a reserve goes to fighting power, one level at a time, always to the level that
//     raises it most per gold, and it saves up when that level is too dear yet:
//     - attack: strength (tap damage) weighed by the hand's share of the last battle's kills, and
//       the upgrade of each item that killed by that item's share;
//     - survival: constitution (the blood cap), and the upgrade of each item that killed nothing by
//       its share of the pieces used; both weighed by how the last battle went: a quarter after a
//       win with most of the blood, fully after a hurt win, double after a loss.
//     Each level counts by how much it raises its figure: strength and constitution by their step
//     over the current value, an item by the even share of a level in its table's growth.
//  5. The battle preparation takes one item for each job, the strongest it holds of each: a strike
//     on one (the point items), a blow on many (area and screen-wide damage, the vacuum), a hold on
//     the field (the items that drive off or slow everything) and care for the sleeper (plasters,
//     shields, coffee); a slot whose job it holds nothing for takes the strongest item left.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Game_Data;
class Store_Item;

class Spending_Policy {
 public:
  static constexpr int32_t RESERVE = 1000;      // gold kept in hand for the store, which opens now and then
  static constexpr int32_t PLENTY = 60;         // pieces of an item that last about three battles
  static constexpr int32_t BATTLE_STOCK = 20;   // pieces of an item one battle may use up
  static constexpr int32_t LINE_SHARE = 2;      // a new line costs at most this part of the purse
  static constexpr int32_t STORAGE_SHARE = 10;  // so does more storage for a full line
  static constexpr int32_t SPEED_UP_SHARE = 10;
  static constexpr int32_t STORE_SHARE = 20;  // and the packs of one offer together
  // Won with at least this part of the blood cap left: a comfortable win.
  static constexpr float COMFORTABLE_BLOOD = 2.0f / 3.0f;
  static constexpr float SURVIVAL_AFTER_EASY_WIN = 0.25f;
  static constexpr float SURVIVAL_AFTER_HURT_WIN = 1.0f;
  static constexpr float SURVIVAL_AFTER_LOSS = 2.0f;
  // The stages whose opening opens the factory, the shop and the gym, as the main menu's gates have them.
  static constexpr const char* FACTORY_STAGE = "1";
  static constexpr const char* SHOP_STAGE = "4";
  static constexpr const char* GYM_STAGE = "6";
  static bool Stage_Open(const Game_Data& data, const std::string& stage);

  // What the player saw of a battle; the weights of the fighting power come from the latest one.
  struct Battle_Report {
    bool won = false;
    int32_t blood_left = 0;
    int32_t blood_cap = 0;
    std::map<std::string, int32_t> kills;  // by the weapon: "Hand" or an item
    std::map<std::string, int32_t> used;   // pieces of each item used up
  };
  void Remember(Battle_Report report) { last_ = std::move(report); }

  // The product of each open line, in line order: a line keeps a product that is still wanted.
  std::vector<std::string> Line_Products(const Game_Data& data) const;
  bool Wants_Next_Line(const Game_Data& data) const;
  // `stood_full`: the line held all it could when the player came to collect.
  bool Wants_More_Storage(const Game_Data& data, int32_t line, bool stood_full) const;
  bool Wants_Speed_Up(const Game_Data& data, int32_t line) const;
  int32_t Packs_To_Buy(const Game_Data& data, const Store_Item& offer) const;

  // The levels to reach with this visit's gold: level indexes by item, and the gym levels.
  struct Power_Plan {
    std::map<std::string, int32_t> item_levels;  // only the items that go up
    int32_t strength = 0;
    int32_t constitution = 0;
    int32_t price = 0;
  };
  Power_Plan Plan_Power(const Game_Data& data) const;

  enum class Role { Strike, Crowd, Hold, Guard };
  static Role Role_Of(const std::string& item);
  // The items to take along, at most one per slot: the strongest held of each role, then of the rest.
  static std::vector<std::string> Best_Items(const Game_Data& data, size_t slots);
  // How much one level of an item raises its strongest figure: the even share of its table's growth.
  static float Level_Growth(const std::string& item);

 private:
  float Survival_Weight() const;

  std::optional<Battle_Report> last_;
};
