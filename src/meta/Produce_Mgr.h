#pragma once
// The factory's production engine: brings every line up to the game clock, runs line speed-ups and
// notices the end of the day-long boosts. Lives on the persistent root, so it runs on every screen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Date_Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"
#include "save/Store_Item.h"

class Factory_Line;

class Produce_Mgr : public Component, public Instance_Slot<Produce_Mgr> {
 public:
  static constexpr float EFFICIENCY_DIVISOR = 1.25f;
  static constexpr double BOOST_HOURS = 24.0;
  static constexpr int32_t GOLD_SPEED_UP_FACTOR = 1200;
  static constexpr float GOLD_SPEED_UP_SECONDS = 1.5f;
  static constexpr int32_t AD_SPEED_UP_FACTOR = 2400;
  static constexpr float AD_SPEED_UP_SECONDS = 3.0f;

  // Attaches the engine to the persistent root on first use.
  static Produce_Mgr* Ins();

  std::vector<int32_t> speed_up_lines;  // at most one index
  int32_t speed_up_factor = 0;          // production seconds per real second
  float speed_up_timer = 0.0f;          // real seconds left
  bool is_full = false;                 // latest pass: a producing line stood at its capacity
  bool is_idle = false;                 // latest pass: an open line had no product

  // One pass over all lines; what each line made, in line order.
  std::vector<Store_Item> Do_Produce();
  struct Login_Report {
    std::vector<Store_Item> made;  // by line, in line order
    double away_seconds = 0;       // from the last save before the login to now
  };
  // The login report: a pass, and what every pass made since the player came in (while
  // Main_Menu_Host::Is_Login); handed over once. The frames run the lines as soon as the network
  // clock is valid, so whichever pass came first, the report tells the whole time away, even when a
  // save since (a battle's, a window's) has stamped a later time.
  Login_Report Take_Login_Report();
  bool Is_Speeding() const { return !speed_up_lines.empty(); }
  void Gold_Speed_Up_Line(int32_t line_id);
  void Ad_Speed_Up_Line(int32_t line_id);

  // The numbers of the factory economy, shared by the screens.
  static bool Has_Product(const Factory_Line& line);
  // Seconds per item of a line making `item_key` under the current boosts.
  static float Cycle_Length(const std::string& item_key);
  static int32_t Capacity(const Factory_Line& line);
  // Gold for the next line; 100 x 10^Factory_Lv.
  static int32_t Unlock_Price(int32_t factory_lv);
  // Gold for one storage level above `storage_lv`; 0 when the doubling no longer fits 32 bits.
  static int32_t Storage_Price(int32_t storage_lv);

  void Awake() override;
  void Update() override;
  void On_Destroy() override;

 private:
  void Start_Speed_Up(int32_t line_id, int32_t factor, float seconds);

  std::vector<Store_Item> unreported;   // by line: what it made since the login (an empty key: nothing)
  std::optional<Date_Time> away_since;  // the stored last save, as the first pass after the login found it
};
