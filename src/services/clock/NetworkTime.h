#pragma once
// The trusted clock's source: a minimal SNTP client over the configured time servers. It answers local
// wall-clock time, or the device time (flagged as such) when no answer can be trusted.
//
// Why it is built this way. Free chests, the sign-in, the evening store and the factory pay out by this
// clock, so a wrong time is worth gold. Any one of the configured servers may lie or be broken: answer
// an old or a far-off date, alternate between dates, say it is unsynchronised, or answer a request it
// never got. The device clock cannot be trusted either (the player sets it), but it is a fair guess of
// the hour. So:
//  - A reply counts only when it is a server's (mode 4), says it is synchronised (leap indicator not 3,
//    stratum 1 to 15), carries a time, and echoes as its originate stamp the random transmit stamp of
//    our request: a stale, replayed or spoofed datagram does not know it.
//  - The NTP seconds wrap every 136 years (first in 2036): the era is the one that puts the time
//    closest to the device clock, and never before 2000, so a device whose clock reset to 1970
//    still reads a 2099 answer as 2099.
//  - One answer is trusted on its own only when it is what we expect: within a minute of the last
//    trusted answer carried on by the steady clock when this run had one, else within a quarter of an
//    hour of the device clock; and never well before the last trusted time the save holds.
//  - Any other answer needs a second server that agrees with it (within seconds). A round asks the
//    servers in a random order, each at most once, and stops at the first trusted answer; a refused
//    reply or a disagreement moves on to the next server, at most MAX_SERVERS_ASKED of them. With one
//    liar among them, two honest servers settle it; the liar can cost a round a query, not its answer.
//  - A round runs only when the game asked before (start-up, focus gain, every 1000 frames outside
//    battle while offline); the extra queries of a round never start a round of their own.
// What is claimed against this clock is guarded too: each timed reward opens again only when the date
// has moved forward past its last claim, never because the clock went back.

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
  static constexpr size_t MAX_SERVERS_ASKED = 3;
  // How far a lone answer may stand from what we expect and still be trusted.
  static constexpr double TRUSTED_TOLERANCE_SECONDS = 60.0;
  static constexpr double DEVICE_TOLERANCE_SECONDS = 15.0 * 60.0;
  // How far two servers may differ and still agree (network delay and their own error).
  static constexpr double AGREEMENT_SECONDS = 10.0;

  // One query's answer. `read_at` is when the time was taken (steady clock), so a caller that applies
  // the answer later can add the time gone by since.
  struct Query_Result {
    Date_Time time;
    bool from_network = false;
    std::string error;  // why the device time stands in
    std::chrono::steady_clock::time_point read_at;
  };

  // What a round's answers are held against, taken on the main thread when the round begins.
  struct Expectation {
    std::chrono::steady_clock::time_point taken;
    Date_Time device;                  // the device's local wall clock at `taken`
    Date_Time device_utc;              // the same in UTC: picks the NTP era
    std::optional<Date_Time> trusted;  // the last trusted answer, carried on to `taken`
    Date_Time saved;                   // the last trusted time the save holds
  };

  static NetworkTime& GetInstance();
  // Takes its servers from Game_Settings.
  NetworkTime();

  // One round, waiting up to the receive time-out per server asked, and records the answer
  // (initTime, Game_Timer::Has_Update_Time). Main thread only.
  Date_Time GetNetworkTime();
  void InitTime();

  // GetNetworkTime in steps, for a caller that asks off the main thread and applies the answer on it.
  // Pick_Servers draws the round's order from the game's random source and Expect reads the clocks
  // and the save (main thread); Ask and Query touch no shared state (any thread); Record stores the
  // answer, logs a failure and returns the time (main thread).
  std::vector<std::string> Pick_Servers() const;
  Expectation Expect() const;
  static Query_Result Ask(const std::vector<std::string>& servers, int timeout_ms, const Expectation& expected);
  static Query_Result Query(const std::string& server, int timeout_ms, const Date_Time& pivot_utc);
  Date_Time Record(const Query_Result& result);
  // Fresh process state: no answer trusted yet. Makes no instance where none is, since making one
  // reads the settings.
  static void Forget_Trusted() {
    if (instance) instance->trusted_.reset();
  }

  // The transmit time of an SNTP reply as local wall-clock time, keeping the UTC marker of its 1900
  // base, in the era nearest `pivot_utc`. nullopt (with `error`) for a reply that is short, not from
  // a synchronised server, not an answer to the request sent with `sent_stamp`, or without a time.
  static std::optional<Date_Time> Read_Reply(const std::vector<uint8_t>& reply, uint64_t sent_stamp,
                                             const Date_Time& pivot_utc, std::string& error);

  // A browser page asks its own server instead of the time servers: the Date header of its answer
  // (an HTTP date, as "Sun, 06 Nov 1994 08:49:37 GMT") is held to the same rules as an SNTP answer,
  // with this name standing for the one server. It has a second's resolution and no stamp to echo.
  static constexpr const char* PAGE_ORIGIN = "the page's server";
  // An HTTP date as local wall-clock time under the UTC marker, as Read_Reply answers; nullopt (with
  // `error`) for anything but the fixed format HTTP servers send, or a time before 2000.
  static std::optional<Date_Time> Read_Http_Date(const std::string& header, std::string& error);

  int timeout_ms() const { return timeout_ms_; }
  // Tests: a silent server need not cost the full time-out.
  void Set_Timeout_Ms(int timeout_ms) { timeout_ms_ = timeout_ms; }

  std::vector<std::string> TIME_SERVER_URL;  // "host" or "host:port"
  Date_Time initTime;

 private:
  friend void Reset_For_Tests();
  static inline std::unique_ptr<NetworkTime> instance;
  static inline std::mutex locker;

  struct Trusted {
    Date_Time time;
    std::chrono::steady_clock::time_point read_at;
  };
  std::optional<Trusted> trusted_;
  int timeout_ms_ = DEFAULT_TIMEOUT_MS;
};
