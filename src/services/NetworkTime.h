#pragma once
// The trusted clock's source: a minimal SNTP client that asks one of the configured time servers per
// call and answers local wall-clock time, or the device time (flagged as such) when no server answers.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Date_Time.h"

class NetworkTime {
 public:
  static constexpr int DEFAULT_TIMEOUT_MS = 5000;
  static constexpr size_t PACKET_SIZE = 48;

  // One query's answer. `read_at` is when the time was taken (steady clock), so a caller that applies
  // the answer later can add the time gone by since.
  struct Query_Result {
    Date_Time time;
    bool from_network = false;
    std::string error;  // why the device time stands in
    std::chrono::steady_clock::time_point read_at;
  };

  static NetworkTime& GetInstance();
  // Takes its servers from Game_Settings.
  NetworkTime();

  // Asks one server, waiting up to the receive time-out, and records the answer (initTime,
  // Game_Timer::Has_Update_Time). Main thread only.
  Date_Time GetNetworkTime();
  void InitTime();

  // GetNetworkTime in three steps, for a caller that queries off the main thread and applies the
  // answer on it. Pick_Server draws from the game's random source (main thread); Query touches no
  // shared state (any thread); Record stores the answer, logs a failure and returns the time (main thread).
  std::string Pick_Server() const;
  static Query_Result Query(const std::string& server, int timeout_ms);
  Date_Time Record(const Query_Result& result);

  // The transmit time of an SNTP reply as local wall-clock time, keeping the UTC marker of its
  // 1900 base. nullopt (with `error`) for a reply that is short, not from a server or without a time.
  static std::optional<Date_Time> Read_Reply(const std::vector<uint8_t>& reply, std::string& error);

  int timeout_ms() const { return timeout_ms_; }
  // Tests: a silent server need not cost the full time-out.
  void Set_Timeout_Ms(int timeout_ms) { timeout_ms_ = timeout_ms; }

  std::vector<std::string> TIME_SERVER_URL;  // "host" or "host:port"
  Date_Time initTime;

 private:
  friend void Reset_For_Tests();
  static inline std::unique_ptr<NetworkTime> instance;
  static inline std::mutex locker;

  int timeout_ms_ = DEFAULT_TIMEOUT_MS;
};
