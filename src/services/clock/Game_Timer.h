#pragma once
// The game clock: runs on by frame times, set from the network at start-up, on focus gain and every 1000
// frames outside battle while offline. Queries run on a worker; answers land at the next Update.
// NetworkTime.h tells which answers are trusted and why.

#include <cstdint>
#include <functional>

#include "engine/core/Date_Time.h"
#include "engine/scene/Component.h"

class Game_Timer : public Component {
 public:
  static constexpr int32_t RECONNECT_FRAMES = 1000;

  static inline bool Has_Update_Time = false;
  static inline Date_Time GameTimer = Date_Time::Min_Value();
  static inline int32_t ReConnectTimer = 0;

  // The first activation after start: no focus event may come for it (headless, or a window that
  // opens focused), so the first Game_Timer to start asks, and runs from the device time meanwhile.
  void Start() override;
  void Update() override;
  void On_Application_Focus(bool focused) override;

  // A reward claimed once a calendar day, last at `claim`, may be claimed again: the clock is from the
  // network and its date lies after the claim's. A clock that went back opens nothing.
  static bool New_Day_Since(const Date_Time& claim);

  // A query has been sent and its answer not yet applied.
  static bool query_in_flight();
  // Tests: waits until the query in flight has its answer; the next Update applies it.
  static void Wait_For_Query();
  // What counts as "the device has a network"; nullptr restores the device's own check.
  static void Set_Reachability_Check(std::function<bool()> check);
  // Play-testing at a chosen time: the clock starts at `start`, counts as network time and runs on by
  // frame times; from now on no time query is made and an answer already on its way is dropped.
  static void Set_Manual_Clock(const Date_Time& start);
  // Fresh process state: waits for a query in flight, drops its answer, restores every field.
  static void Reset();

 private:
  static void Begin_Query();
  static void Apply_Answer();
};
