/*
 * Decides what the campaign player's gold goes into and which items go into battle, reading the
 * save without changing it. The questions about lines, storage, speed-ups and store packs weigh a
 * single price against the gold at hand, through a share constant that keeps one purchase from
 * taking too much of it. Plan_Power instead spends the gold above RESERVE on paper, one level
 * after another, by gain per gold. Its weights come from the last battle in last_: what killed,
 * what was used up and how much blood was left. Stock and the cost order of Sort_Strongest are
 * shared by the factory choices and Best_Items.
 */
#include "autoplay/Spending_Policy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "meta/Produce_Mgr.h"
#include "meta/Produce_Select_Pop.h"
#include "meta/Skill_Element.h"
#include "meta/Upgrade_Element.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"

namespace {
int32_t Stock(const Game_Data& data, const std::string& item) {
  const int32_t* n = data.Skill_Storage.find(item);
  return n ? *n : 0;
}

// An item without an entry counts as locked.
bool Unlocked(const Game_Data& data, const std::string& item) {
  const bool* open = data.Skill_Lock.find(item);
  return open && *open;
}

// Stronger first: the dearer an item, the stronger; among equals the one held in numbers lasts longer.
void Sort_Strongest(const Game_Data& data, std::vector<const Rule::Skill_Data*>& items) {
  // Costs 50, 80 and 80 with stocks 3, 1 and 4 come out as 80 with 4, 80 with 1, then 50. The sort
  // is stable, so full ties keep the order they came in and repeated calls agree.
  std::stable_sort(items.begin(), items.end(), [&data](const Rule::Skill_Data* a, const Rule::Skill_Data* b) {
    if (a->Cost != b->Cost) return a->Cost > b->Cost;
    return Stock(data, a->Index) > Stock(data, b->Index);
  });
}

// Unlocked items the factory can make, strongest first.
std::vector<std::string> Makeable(const Game_Data& data) {
  std::vector<const Rule::Skill_Data*> items;
  for (const std::string& key : Produce_Select_Pop::Listed_Items())
    if (Unlocked(data, key)) items.push_back(&Sys_Data::Ins().Skill.at(key));
  Sort_Strongest(data, items);
  std::vector<std::string> keys;
  for (const Rule::Skill_Data* r : items) keys.push_back(r->Index);
  return keys;
}

int32_t Sum(const std::map<std::string, int32_t>& counts) {
  int32_t total = 0;
  // A negative count is taken as none, so it cannot shrink the total the shares are divided by.
  for (const auto& [key, n] : counts) total += std::max(n, 0);
  return total;
}

int32_t Count(const std::map<std::string, int32_t>& counts, const std::string& key) {
  const auto found = counts.find(key);
  return found == counts.end() ? 0 : found->second;
}
}  // namespace

// A stage the save does not know counts as closed.
bool Spending_Policy::Stage_Open(const Game_Data& data, const std::string& stage) {
  const Stage_Lock* lock = data.Stage_Lock.find(stage);
  return lock && lock->Unlock_Normal;
}

std::vector<std::string> Spending_Policy::Line_Products(const Game_Data& data) const {
  const int32_t open = std::clamp(data.Factory_Lv, 0, static_cast<int32_t>(data.Factory_Lines.size()));
  // The wanted products: the strongest items held short of plenty, then the others.
  std::vector<std::string> ranked;
  for (const std::string& key : Makeable(data))
    if (Stock(data, key) < PLENTY) ranked.push_back(key);
  for (const std::string& key : Makeable(data))
    if (Stock(data, key) >= PLENTY) ranked.push_back(key);
  // No more products than open lines are kept, so a line making something ranked lower is given a
  // new product.
  if (static_cast<int32_t>(ranked.size()) > open) ranked.resize(static_cast<size_t>(open));
  std::set<std::string> unassigned(ranked.begin(), ranked.end());

  std::vector<std::string> products(static_cast<size_t>(open));
  for (int32_t i = 0; i < open; ++i) {
    const std::string& now = data.Factory_Lines[i].Item_Index;
    // The erase succeeds once per product, which keeps two lines from being given the same one.
    if (unassigned.erase(now) > 0) products[i] = now;
  }
  for (int32_t i = 0; i < open; ++i) {
    if (!products[i].empty()) continue;
    for (const std::string& key : ranked) {
      if (unassigned.erase(key) > 0) {
        products[i] = key;
        break;
      }
    }
  }
  return products;
}

bool Spending_Policy::Wants_Next_Line(const Game_Data& data) const {
  if (data.Factory_Lv >= static_cast<int32_t>(data.Factory_Lines.size())) return false;
  // A line with nothing to make would stand idle.
  if (static_cast<int32_t>(Makeable(data).size()) <= data.Factory_Lv) return false;
  // Factory_Lv is both the number of open lines and the index of the next one's price. The gold
  // must cover the price LINE_SHARE times over: with a share of 4, a price of 500 would need 2000.
  // The product is taken in 64 bits so that it cannot overflow.
  return int64_t{Produce_Mgr::Unlock_Price(data.Factory_Lv)} * LINE_SHARE <= data.Gold;
}

// Storage is worth paying for just on a line that had filled up before it was collected. A price
// of zero or less is taken as nothing on offer.
bool Spending_Policy::Wants_More_Storage(const Game_Data& data, int32_t line, bool stood_full) const {
  if (!stood_full || line < 0 || line >= static_cast<int32_t>(data.Factory_Lines.size())) return false;
  const int32_t price = Produce_Mgr::Storage_Price(data.Factory_Lines[line].Storage_Limit_Lv);
  return price > 0 && int64_t{price} * STORAGE_SHARE <= data.Gold;
}

// Meant for an empty bag: the line must be making something, have nothing ready to collect, and no
// battle item of any kind may be in storage. A single one held is enough to say no.
bool Spending_Policy::Wants_Speed_Up(const Game_Data& data, int32_t line) const {
  if (line < 0 || line >= static_cast<int32_t>(data.Factory_Lines.size())) return false;
  const Factory_Line& l = data.Factory_Lines[line];
  if (!Produce_Mgr::Has_Product(l) || l.Produced_Count > 0) return false;
  for (const auto& [key, n] : data.Skill_Storage)
    if (n > 0 && Skill_Element::Is_Item(key)) return false;
  return int64_t{Define::LINE_SPEED_UP_COST} * SPEED_UP_SHARE <= data.Gold;
}

int32_t Spending_Policy::Packs_To_Buy(const Game_Data& data, const Store_Item& offer) const {
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(offer.Item_Index);
  // The amount and the price are divisors below, so both must be above zero.
  if (!sd || !sd->Is_Item || sd->Package_Amount <= 0 || sd->Package_Price <= 0) return 0;
  const int32_t lacking = BATTLE_STOCK - Stock(data, offer.Item_Index);
  if (lacking <= 0) return 0;
  // Rounds up to whole packs: 7 lacking in packs of 3 gives (7 + 2) / 3 = 3.
  const int32_t wanted = (lacking + sd->Package_Amount - 1) / sd->Package_Amount;
  // Both divisions round down: 1000 gold with a share of 2 and a price of 150 gives 500 / 150 = 3
  // packs.
  const int32_t affordable = data.Gold / STORE_SHARE / sd->Package_Price;
  return std::max(0, std::min({wanted, affordable, offer.Package_Count}));
}

// Average growth per level of the figure that grows fastest, taken from the first and last level.
// A figure going from 10 to 40 over three levels has two steps, so the square root of 4 less 1
// gives 1.0, a doubling per level. Unknown items and those with a single level give 0.
float Spending_Policy::Level_Growth(const std::string& item) {
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(item);
  if (!sd || sd->Level_Power.size() < 2) return 0;
  const Rule::Skill_Lv_Power& first = sd->Level_Power.front();
  const Rule::Skill_Lv_Power& last = sd->Level_Power.back();
  const float steps = static_cast<float>(sd->Level_Power.size() - 1);
  float best = 0;
  // The figures that grow with the level; the shield's preparation shrinks and counts through the shield.
  auto consider = [&](float a, float b) {
    // A figure that starts at zero has no ratio, and one that does not rise is no gain; both are
    // left out.
    if (a > 0 && b > a) best = std::max(best, std::pow(b / a, 1.0f / steps) - 1.0f);
  };
  consider(first.Special_Ability, last.Special_Ability);
  consider(first.Special_Ability_2, last.Special_Ability_2);
  consider(static_cast<float>(first.Damage), static_cast<float>(last.Damage));
  consider(first.Posion, last.Posion);
  consider(first.Slow, last.Slow);
  consider(static_cast<float>(first.Shield), static_cast<float>(last.Shield));
  consider(static_cast<float>(first.Radius), static_cast<float>(last.Radius));
  consider(first.Last_Time, last.Last_Time);
  consider(first.Speed_Up_CD, last.Speed_Up_CD);
  consider(first.Tap_Damage, last.Tap_Damage);
  consider(static_cast<float>(first.Recover_Hp), static_cast<float>(last.Recover_Hp));
  return best;
}

// How much staying alive counts against killing in Plan_Power. A loss, a win with little blood
// left and a comfortable win each have their own weight, and having no battle yet is treated like
// the comfortable win.
float Spending_Policy::Survival_Weight() const {
  if (!last_) return SURVIVAL_AFTER_EASY_WIN;
  if (!last_->won) return SURVIVAL_AFTER_LOSS;
  const bool comfortable =
      static_cast<float>(last_->blood_left) >= COMFORTABLE_BLOOD * static_cast<float>(last_->blood_cap);
  return comfortable ? SURVIVAL_AFTER_EASY_WIN : SURVIVAL_AFTER_HURT_WIN;
}

// Buys on paper, one level at a time, and returns the levels to reach together with their total
// price. Strength and constitution start at their present levels, so an unchanged value means
// nothing to buy, while item_levels holds just the items that gain a level. A closed gym or
// upgrade stage puts nothing on offer.
Spending_Policy::Power_Plan Spending_Policy::Plan_Power(const Game_Data& data) const {
  Power_Plan plan;
  plan.strength = data.Strength_Lv;
  plan.constitution = data.Constitution_Lv;
  const bool gym = Stage_Open(data, GYM_STAGE);
  const bool upgrades = Stage_Open(data, Upgrade_Element::UNLOCK_STAGE);
  const float survival = Survival_Weight();
  const int32_t all_kills = last_ ? Sum(last_->kills) : 0;
  const float all_used = last_ ? static_cast<float>(Sum(last_->used)) : 0.0f;
  // Without a battle to go by, the hand is the whole attack.
  auto kill_share = [&](const std::string& weapon) {
    if (all_kills <= 0) return weapon == "Hand" ? 1.0f : 0.0f;
    return static_cast<float>(Count(last_->kills, weapon)) / static_cast<float>(all_kills);
  };
  std::map<std::string, float> item_weight;
  if (upgrades) {
    for (const std::string& key : Produce_Select_Pop::Listed_Items()) {
      if (!Unlocked(data, key)) continue;
      float weight = kill_share(key);
      // An item that killed nothing but was used, such as a shield, is weighted by its share of
      // the uses: 2 of 8 uses at a survival weight of 0.5 give 0.125.
      if (weight <= 0 && all_used > 0) weight = survival * static_cast<float>(Count(last_->used, key)) / all_used;
      if (weight > 0) item_weight[key] = weight * Level_Growth(key);
    }
  }
  std::map<std::string, int32_t> levels;
  // A working copy that rises with the purchases below, so the next price is looked up at the
  // planned level and not the saved one.
  for (const auto& [key, gain] : item_weight) levels[key] = data.Skill_Lv.at(key);

  // A purse at or below RESERVE leaves no budget, and the plan comes back with the present levels.
  int64_t budget = int64_t{data.Gold} - RESERVE;
  while (budget > 0) {
    // The best gain per gold among the next levels on offer.
    double best_ratio = 0;
    int32_t best_price = 0;
    std::string best;  // "strength", "constitution" or an item
    auto offer = [&](const std::string& what, double gain, int32_t price) {
      if (gain <= 0 || price <= 0) return;
      const double ratio = gain / price;
      // The comparison is strict, so on a tie the earlier offer stays: strength, then
      // constitution, then the items in key order.
      if (ratio > best_ratio) {
        best_ratio = ratio;
        best_price = price;
        best = what;
      }
    };
    if (gym) {
      // Strength is worth the relative rise in hand damage: 2 more on 20 is 0.1, and with half the
      // kills made by hand 0.05. The rise shrinks as the level grows, which lets other offers
      // catch up.
      const int32_t damage = Define::BASIC_STRENGTH_DAMAGE + Define::STRENGTH_DAMAGE_PER_LV * plan.strength;
      if (plan.strength < Math_Utils::GYM_MAX_STR_LV)
        offer("strength", kill_share("Hand") * Define::STRENGTH_DAMAGE_PER_LV / double(damage),
              plan.strength * Math_Utils::GYM_STR_PRICE_PER_LV);
      // One level adds 1 to the health total, so its gain is the survival weight divided by that
      // total. The price grows with the present level, as it does for strength.
      if (plan.constitution < Math_Utils::GYM_MAX_CON_LV)
        offer("constitution", survival / double(Define::PLAYER_BASIC_HP + plan.constitution),
              plan.constitution * Math_Utils::GYM_CON_PRICE_PER_LV);
    }
    for (const auto& [key, gain] : item_weight) {
      const int32_t lv = levels[key];
      const auto& table = Sys_Data::Ins().Skill.at(key).Level_Power;
      // Levels count from 0 and the entry at lv holds the price of going to lv + 1. With five
      // entries level 4 is the last, since 4 + 1 is no longer below 5.
      if (lv + 1 < static_cast<int32_t>(table.size()) && lv < Define::MAX_SKILL_LEVEL - 1)
        offer(key, gain, table[static_cast<size_t>(lv)].Upgrade_Cost);
    }
    // Nothing left to buy, or the best level is too dear yet: the gold waits for it.
    if (best.empty() || best_price > budget) break;
    budget -= best_price;
    plan.price += best_price;
    // The gym's two names share the string with the item keys, so no item may use either as its
    // key.
    if (best == "strength") ++plan.strength;
    else if (best == "constitution") ++plan.constitution;
    else plan.item_levels[best] = ++levels[best];
  }
  return plan;
}

// Sorts an item into the job it does in battle, going by its target type. One that hits everything
// is Crowd if its first level deals damage, else Hold; unknown items and the remaining types fall
// to Guard.
Spending_Policy::Role Spending_Policy::Role_Of(const std::string& item) {
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(item);
  if (!sd) return Role::Guard;
  using Type = Define::Skill_Target_Type;
  switch (sd->Target_Type) {
    case Type::Point: return Role::Strike;
    case Type::Area:
    case Type::Swallow: return Role::Crowd;
    case Type::All: return !sd->Level_Power.empty() && sd->Level_Power.front().Damage > 0 ? Role::Crowd : Role::Hold;
    default: return Role::Guard;
  }
}

// Picks up to slots held items, spreading them over the jobs before doubling up. With A and B both
// Strike, C Crowd and D Guard, strongest first, three slots take A, C and D; a fourth adds B, and
// the result reads A, B, C, D. Fewer items held than slots give a shorter list.
std::vector<std::string> Spending_Policy::Best_Items(const Game_Data& data, size_t slots) {
  std::vector<const Rule::Skill_Data*> held;
  for (const auto& [id, skill] : Sys_Data::Ins().Skill)
    if (Skill_Element::Is_Item(id) && Stock(data, id) > 0) held.push_back(&skill);
  Sort_Strongest(data, held);
  // The strongest of each job first, then the strongest of what is left.
  std::vector<std::string> best;
  std::set<Role> covered;
  for (const Rule::Skill_Data* r : held) {
    // The room is checked before the insert, so a job is marked as covered just when its item is
    // really taken.
    if (best.size() < slots && covered.insert(Role_Of(r->Index)).second) best.push_back(r->Index);
  }
  for (const Rule::Skill_Data* r : held) {
    if (best.size() < slots && std::find(best.begin(), best.end(), r->Index) == best.end()) best.push_back(r->Index);
  }
  // In the order of strength, as the slots show them.
  std::vector<std::string> ordered;
  for (const Rule::Skill_Data* r : held)
    if (std::find(best.begin(), best.end(), r->Index) != best.end()) ordered.push_back(r->Index);
  return ordered;
}
