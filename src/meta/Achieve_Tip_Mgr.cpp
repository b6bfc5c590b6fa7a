/*
 * Counts the achievements waiting to be claimed by comparing saved progress with the threshold of
 * the next unclaimed level. Awake registers the instance and counts everything, Update recounts
 * the items, and Achieve_Element calls ReCheck_All after a claim. The counts are rebuilt from zero
 * each time, so they hold no history of their own.
 */
#include "meta/Achieve_Tip_Mgr.h"

#include "engine/scene/Component_Registry.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"

REGISTER_COMPONENT(Achieve_Tip_Mgr)

namespace {
constexpr int32_t LEVELS = static_cast<int32_t>(Define::ACHIEVE_REWARD.size());
constexpr int32_t UPGRADE_ROW = 5;

int32_t Claimed(const Ordered_Map<int32_t>& claims, const std::string& key) {
  const int32_t* c = claims.find(key);
  return c ? *c : 0;
}
}  // namespace

int32_t Achieve_Tip_Mgr::Threshold(int32_t row, int32_t level) {
  if (row < 0 || row >= static_cast<int32_t>(Define::ACHIEVE_COUNT.size()) || level < 0 || level >= LEVELS) return 0;
  return Define::ACHIEVE_COUNT[row][level];
}

void Achieve_Tip_Mgr::Awake() {
  Claim_Instance();
  ReCheck_All();
}

void Achieve_Tip_Mgr::Update() { ReCheck_Item(); }

void Achieve_Tip_Mgr::On_Destroy() { Release_Instance(); }

void Achieve_Tip_Mgr::ReCheck_All() {
  ReCheck_Stage();
  ReCheck_Kill();
  ReCheck_Item();
}

void Achieve_Tip_Mgr::ReCheck_Stage() {
  const Game_Data& d = Game_Data::Ins();
  stage_active_count = 0;
  for (const auto& [stage, best] : d.Achieve_Stage) {
    const int32_t* marker = d.Achieve_Stage_Get.find(stage);
    // The same test as marker + 1 <= best in Achieve_Element. A stage adds one however many of its
    // levels are waiting.
    if (marker && *marker < best) ++stage_active_count;
  }
}

void Achieve_Tip_Mgr::ReCheck_Kill() {
  const Game_Data& d = Game_Data::Ins();
  const Ordered_Map<Rule::Monster_Data>& kinds = Sys_Data::Ins().Monster;
  kill_active_count = 0;
  for (const auto& [kind, kills] : d.Achieve_Kill_Type) {
    const Rule::Monster_Data* md = kinds.find(kind);
    const int32_t claimed = Claimed(d.Achieve_Kill_Get, kind);
    // These exclusions must come before the comparison: Threshold returns 0 for a negative row or
    // a level past the last, and a count of 0 or more would pass that.
    if (!md || claimed >= LEVELS || md->Achieve_Type < 0) continue;
    if (kills >= Threshold(md->Achieve_Type, claimed)) ++kill_active_count;
  }
}

void Achieve_Tip_Mgr::ReCheck_Item() {
  const Game_Data& d = Game_Data::Ins();
  const Ordered_Map<Rule::Skill_Data>& items = Sys_Data::Ins().Skill;
  item_active_count = 0;
  for (const auto& [item, made] : d.Achieve_Produce_Skill) {
    const Rule::Skill_Data* sd = items.find(item);
    if (!sd || sd->Achieve_Type < 0) continue;
    const int32_t produce_claimed = Claimed(d.Achieve_Produce_Get, item);
    // Production and upgrade are separate achievements, so one item can add two to the count.
    if (produce_claimed < LEVELS && made >= Threshold(sd->Achieve_Type, produce_claimed)) ++item_active_count;
    const int32_t upgrade_claimed = Claimed(d.Achieve_Skill_Upgrade_Get, item);
    // The stored level counts from 0 and the row's entries are the shown levels less one.
    const int32_t* lv = d.Skill_Lv.find(item);
    // With a table entry of 4, a stored level of 4 counts and 3 doesn't.
    if (upgrade_claimed < LEVELS && lv && *lv >= Threshold(UPGRADE_ROW, upgrade_claimed)) ++item_active_count;
  }
}

bool Achieve_Tip_Mgr::Achieve_Need_Tip() const {
  return stage_active_count > 0 || kill_active_count > 0 || item_active_count > 0;
}
