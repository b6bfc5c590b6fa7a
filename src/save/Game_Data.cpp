/*
 * Holds the single in-memory progress record and the two ways it gets its contents: a fresh start,
 * or a loaded record topped up to match the current rules. Both paths use the same per-key
 * helpers, which insert only missing keys, so loaded values are kept. The rule registry has to be
 * filled first, because its items, kinds and stages decide which keys exist. The store draw is
 * static, so replacing the record does not unwire it.
 */
#include "save/Game_Data.h"

#include "engine/core/Log.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"

namespace {
// The bare hand and the starting swatters every new game owns.
int32_t New_Game_Storage(const std::string& item) {
  if (item == "Hand") return 1;
  if (item == "Swatter") return 30;
  return 0;
}
bool New_Game_Unlocked(const std::string& item) { return item == "Swatter"; }

template <class V>
int32_t Add_Missing(Ordered_Map<V>& map, const std::string& key, V value) {
  // The 1 or 0 lets callers sum insertions into a count; a key already present keeps its value,
  // even when that is 0.
  return map.try_emplace(key, std::move(value)) ? 1 : 0;
}
}  // namespace

Game_Data& Game_Data::Ins() {
  if (!instance) instance = std::make_unique<Game_Data>();
  return *instance;
}

void Game_Data::Set_Store_Draw(Store_Draw draw) { store_draw = std::move(draw); }

// Moves into the existing object instead of swapping the pointer, so references taken earlier from
// Ins() stay valid and see the new values.
void Game_Data::Override_Data(Game_Data new_data) { Ins() = std::move(new_data); }

void Game_Data::New_Data() {
  Game_Data& d = Ins();
  d = Game_Data();
  const Sys_Data& rules = Sys_Data::Ins();
  d.Gold = 300;
  d.Kill_Record = 0;
  d.Strength_Lv = 1;
  d.Constitution_Lv = 1;
  // The leading :: is needed because the member Stage_Lock hides the class of that name in this
  // scope.
  for (const auto& [stage, data] : rules.Stage) d.Stage_Lock.insert_or_assign(stage, ::Stage_Lock());
  d.Stage_Pos = Vec2(0.0f, 0.0f);
  d.Endless_Unlock = false;
  for (const auto& [item, data] : rules.Skill) d.Complete_Item(item);
  // Also when the rules lack them: the first battle needs a hand and swatters.
  d.Skill_Storage["Hand"] = 1;
  d.Skill_Storage["Swatter"] = 30;
  d.Skill_Lock["Swatter"] = true;
  for (const auto& [kind, data] : rules.Monster) d.Complete_Kind(kind);
  d.Equip_List.assign(Define::EQUIP_COUNT, "NoUse");
  d.Equip_List[0] = "Hand";
  // Calling an empty std::function throws, so without a wired draw the list stays empty from the
  // reset above.
  if (store_draw) d.Store_List = store_draw();
  d.Store_Open_Time = Date_Time::Min_Value();
  d.Item_Chest_Get_Time = Date_Time::Min_Value();
  d.Gold_Chest_Get_Time = Date_Time::Min_Value();
  d.Factory_Lines.assign(Define::FACTORY_LINE_LIMIT, Factory_Line());
  d.Factory_Lv = 1;
  d.Factory_Storage_Up_Time = Date_Time::Min_Value();
  d.Is_Factory_Storage_Up = false;
  d.Factory_Efficiency_Up_Time = Date_Time::Min_Value();
  d.Is_Factory_Efficiency_Up = false;
  for (int32_t stage = Define::MIN_STAGE_ID; stage <= Define::MAX_STAGE_ID; ++stage)
    d.Complete_Story_Stage(std::to_string(stage));
  d.Last_Save_Time = Date_Time::Min_Value();
  d.Sign_In_Index = 0;
  d.Sign_In_Time = Date_Time::Min_Value();
}

int32_t Game_Data::Complete_Item(const std::string& key) {
  // An item absent from all seven maps adds 7; one lacking only its Skill_Lock entry adds 1.
  return Add_Missing(Skill_Lv, key, 0) + Add_Missing(Skill_Storage, key, New_Game_Storage(key)) +
         Add_Missing(Achieve_Produce_Skill, key, 0) + Add_Missing(Achieve_Produce_Get, key, 0) +
         Add_Missing(Achieve_Kill_By_Skill, key, 0) + Add_Missing(Achieve_Skill_Upgrade_Get, key, 0) +
         Add_Missing(Skill_Lock, key, New_Game_Unlocked(key));
}

int32_t Game_Data::Complete_Kind(const std::string& key) {
  return Add_Missing(Achieve_Kill_Type, key, 0) + Add_Missing(Achieve_Kill_Get, key, 0);
}

int32_t Game_Data::Complete_Story_Stage(const std::string& key) {
  // Starts at -1 because 0 would read as a win with no modes on.
  return Add_Missing(Achieve_Stage, key, -1) + Add_Missing(Achieve_Stage_Get, key, -1);
}

int32_t Game_Data::Complete_From_Rules() {
  const Sys_Data& rules = Sys_Data::Ins();
  int32_t added = 0;
  for (const auto& [item, data] : rules.Skill) added += Complete_Item(item);
  for (const auto& [kind, data] : rules.Monster) added += Complete_Kind(kind);
  for (const auto& [stage, data] : rules.Stage) added += Add_Missing(Stage_Lock, stage, ::Stage_Lock());
  for (int32_t stage = Define::MIN_STAGE_ID; stage <= Define::MAX_STAGE_ID; ++stage)
    added += Complete_Story_Stage(std::to_string(stage));
  if (Equip_List.empty()) {
    Equip_List.assign(Define::EQUIP_COUNT, "NoUse");
    Equip_List[0] = "Hand";
    added += Define::EQUIP_COUNT;
  } else if (Equip_List.size() < static_cast<size_t>(Define::EQUIP_COUNT)) {
    // Counted before the resize, which would make the difference zero: if EQUIP_COUNT were 6, a
    // list of 4 would add 2.
    added += Define::EQUIP_COUNT - static_cast<int32_t>(Equip_List.size());
    Equip_List.resize(Define::EQUIP_COUNT, "NoUse");
  } else if (Equip_List.size() > static_cast<size_t>(Define::EQUIP_COUNT)) {
    // The battle has exactly EQUIP_COUNT slots; extra ones could never be used.
    Log::Warning("Save: Equip_List has " + std::to_string(Equip_List.size()) + " slots, keeping the first " +
                 std::to_string(Define::EQUIP_COUNT));
    // Dropped slots are not counted in added, so the result can be 0 although the list changed.
    Equip_List.resize(Define::EQUIP_COUNT);
  }
  if (Factory_Lines.size() < static_cast<size_t>(Define::FACTORY_LINE_LIMIT)) {
    added += Define::FACTORY_LINE_LIMIT - static_cast<int32_t>(Factory_Lines.size());
    Factory_Lines.resize(Define::FACTORY_LINE_LIMIT, Factory_Line());
  }
  if (Store_List.empty() && store_draw) {
    Store_List = store_draw();
    added += static_cast<int32_t>(Store_List.size());
  }
  if (added != 0) Log::Info("Save: added " + std::to_string(added) + " entries that the current rules have");
  return added;
}
