#include "meta/Produce_Mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "meta/Main_Menu_Host.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"

REGISTER_COMPONENT(Produce_Mgr)

namespace {
// More milliseconds than the calendar holds: a longer move saturates at its end all the same.
constexpr double MOVE_LIMIT_MS = 1e15;
// More cycles than fit in the calendar at a millisecond each.
constexpr double CYCLE_LIMIT = 1e15;

// Cycle starts move in whole milliseconds, the nearest one, as the stored clock does.
Date_Time Add_Seconds_Ms(const Date_Time& t, double seconds) {
  const double ms = std::clamp(std::round(seconds * 1000.0), -MOVE_LIMIT_MS, MOVE_LIMIT_MS);
  return t.Add_Ticks(static_cast<int64_t>(ms) * (Date_Time::TICKS_PER_SECOND / 1000));
}

// Whole cycles in `elapsed` seconds, in 64 bits: a start in year 1 is a trillion short cycles ago.
int64_t Whole_Cycles(double elapsed, double cycle) {
  return static_cast<int64_t>(std::min(std::floor(elapsed / cycle), CYCLE_LIMIT));
}

int32_t Saturated_Count(int64_t count) {
  return static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max()));
}

void Note_Unreported(std::vector<Store_Item>& unreported, int32_t line, const Store_Item& item) {
  if (unreported.size() <= static_cast<size_t>(line)) unreported.resize(static_cast<size_t>(line) + 1);
  Store_Item& noted = unreported[static_cast<size_t>(line)];
  // A line that changed its product meanwhile reports the new one.
  if (noted.Item_Index != item.Item_Index) noted = {item.Item_Index, 0};
  noted.Package_Count = Saturated_Count(int64_t{noted.Package_Count} + item.Package_Count);
}

bool Boost_On(const Date_Time& granted, const Date_Time& now) {
  const double span = now.Seconds_Since(granted);
  return span > 0 && span / 3600.0 < Produce_Mgr::BOOST_HOURS;
}
}  // namespace

Produce_Mgr* Produce_Mgr::Ins() {
  if (instance) return instance;
  auto* made = Screen_Manager::Ins().Persistent_Root()->Add_Component<Produce_Mgr>();
  // A first use inside a layout build would leave Awake to the builder, which does not know this.
  Component_Runner::Call_Awake(made);
  return instance;
}

void Produce_Mgr::Awake() { Claim_Instance(); }

void Produce_Mgr::On_Destroy() { Release_Instance(); }

bool Produce_Mgr::Has_Product(const Factory_Line& line) {
  return !line.Item_Index.empty() && line.Item_Index != "NoUse";
}

float Produce_Mgr::Cycle_Length(const std::string& item_key) {
  const float cost = static_cast<float>(Sys_Data::Ins().Skill.at(item_key).Cost);
  return Game_Data::Ins().Is_Factory_Efficiency_Up ? cost / EFFICIENCY_DIVISOR : cost;
}

int32_t Produce_Mgr::Capacity(const Factory_Line& line) {
  const int64_t base = Define::FACTORY_STORAGE_BASE + int64_t{Define::FACTORY_STORAGE_UPGRADE} * line.Storage_Limit_Lv;
  return Saturated_Count(Game_Data::Ins().Is_Factory_Storage_Up ? base * 2 : base);
}

int32_t Produce_Mgr::Unlock_Price(int32_t factory_lv) {
  int32_t price = Define::FACTORY_LINE_UPGRADE_COST;
  for (int32_t i = 0; i < factory_lv; ++i) price *= Define::FACTORY_LINE_UPGRADE_FACTOR;
  return price;
}

int32_t Produce_Mgr::Storage_Price(int32_t storage_lv) {
  int32_t price = Define::FACTORY_STORAGE_UPGRADE_BASIC;
  for (int32_t i = 0; i < storage_lv; ++i)
    if (__builtin_mul_overflow(price, Define::FACTORY_STORAGE_UPGRADE_FACTOR, &price)) return 0;
  return price;
}

std::vector<Store_Item> Produce_Mgr::Do_Produce() {
  is_full = false;
  is_idle = false;
  std::vector<Store_Item> made;
  Game_Data& data = Game_Data::Ins();
  const Date_Time now = Game_Timer::GameTimer;
  if (Main_Menu_Host::Is_Login && !away_since) away_since = data.Last_Save_Time;
  // Cycle lengths and capacities use the boosts as they stood before this pass refreshes them.
  const int32_t line_count = static_cast<int32_t>(data.Factory_Lines.size());
  for (int32_t i = 0; i < line_count; ++i) {
    Factory_Line& line = data.Factory_Lines[i];
    if (!Has_Product(line)) {
      if (i < data.Factory_Lv) is_idle = true;
      continue;
    }
    const double cycle = Cycle_Length(line.Item_Index);
    if (!(cycle > 0)) continue;  // a product without a cycle time makes nothing
    const int32_t capacity = Capacity(line);
    // A start after now was stamped by a clock that has since gone back: the cycle begins again on
    // this clock (a full line stays pinned a cycle back), and what the line holds stays. Left alone,
    // the line would stand still until then.
    if (line.Start_Produce_Time > now)
      line.Start_Produce_Time = line.Produced_Count >= capacity ? Add_Seconds_Ms(now, -cycle) : now;
    const double elapsed = now.Seconds_Since(line.Start_Produce_Time);
    if (elapsed < cycle) continue;
    const int64_t cycles = Whole_Cycles(elapsed, cycle);
    line.Start_Produce_Time = Add_Seconds_Ms(line.Start_Produce_Time, cycle * static_cast<double>(cycles));
    if (line.Produced_Count < capacity) {
      const int64_t room = int64_t{capacity} - line.Produced_Count;
      Store_Item item{line.Item_Index, static_cast<int32_t>(std::min(cycles, room))};
      if (room < cycles) {
        line.Produced_Count = capacity;
        // The partial cycle is dropped: the next cycle counts as finished the moment there is room.
        line.Start_Produce_Time = Add_Seconds_Ms(now, -cycle);
      } else {
        line.Produced_Count += item.Package_Count;
      }
      if (Main_Menu_Host::Is_Login) Note_Unreported(unreported, i, item);
      made.push_back(std::move(item));
    }
    if (line.Produced_Count >= capacity) {
      is_full = true;
      line.Start_Produce_Time = Add_Seconds_Ms(now, -cycle);
    }
  }
  data.Is_Factory_Storage_Up = Boost_On(data.Factory_Storage_Up_Time, now);
  data.Is_Factory_Efficiency_Up = Boost_On(data.Factory_Efficiency_Up_Time, now);
  return made;
}

Produce_Mgr::Login_Report Produce_Mgr::Take_Login_Report() {
  Do_Produce();
  Login_Report report;
  for (Store_Item& item : unreported)
    if (!item.Item_Index.empty()) report.made.push_back(std::move(item));
  unreported.clear();
  // A clock that went back since the last save was away for no time, not for a negative one.
  report.away_seconds =
      std::max(0.0, Game_Timer::GameTimer.Seconds_Since(away_since.value_or(Game_Data::Ins().Last_Save_Time)));
  away_since.reset();
  return report;
}

void Produce_Mgr::Gold_Speed_Up_Line(int32_t line_id) {
  Start_Speed_Up(line_id, GOLD_SPEED_UP_FACTOR, GOLD_SPEED_UP_SECONDS);
}

void Produce_Mgr::Ad_Speed_Up_Line(int32_t line_id) {
  Start_Speed_Up(line_id, AD_SPEED_UP_FACTOR, AD_SPEED_UP_SECONDS);
}

void Produce_Mgr::Start_Speed_Up(int32_t line_id, int32_t factor, float seconds) {
  speed_up_lines.clear();
  speed_up_lines.push_back(line_id);
  speed_up_factor = factor;
  speed_up_timer = seconds;
}

void Produce_Mgr::Update() {
  // Without a trusted clock nothing moves; the first pass with one catches up in a single step.
  if (!Game_Timer::Has_Update_Time) return;
  if (!speed_up_lines.empty()) {
    const float dt = Time::delta_time();
    std::vector<Factory_Line>& lines = Game_Data::Ins().Factory_Lines;
    for (int32_t id : speed_up_lines) {
      if (id < 0 || id >= static_cast<int32_t>(lines.size()) || !Has_Product(lines[id])) continue;
      lines[id].Start_Produce_Time =
          Add_Seconds_Ms(lines[id].Start_Produce_Time, -(dt * static_cast<float>(speed_up_factor)));
    }
    speed_up_timer -= dt;
    if (speed_up_timer <= 0) speed_up_lines.clear();
  }
  Do_Produce();
}
