/*
 * Asks time servers over UDP, or the page's own server for its Date header, and decides which
 * answer to believe. A round runs in steps: Pick_Servers and Expect gather the inputs, Ask queries
 * one server after another and weighs each answer, and Record stores the outcome. A failure
 * travels as a result holding the device time with from_network false, so callers get a usable
 * time either way. The answer Record keeps becomes the yardstick of the next round through Expect.
 */
#include "services/clock/NetworkTime.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Origin_Clock.h"
#include "engine/platform/Udp_Socket.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "services/config/Game_Settings.h"

namespace {
constexpr uint8_t CLIENT_REQUEST = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
constexpr uint8_t SERVER_MODE = 4;
constexpr uint8_t LEAP_UNSYNCHRONISED = 3;
constexpr uint8_t MAX_STRATUM = 15;
constexpr size_t ORIGINATE_OFFSET = 24;
constexpr size_t TRANSMIT_OFFSET = 40;
constexpr int64_t TICKS_PER_MILLISECOND = Date_Time::TICKS_PER_SECOND / 1000;
// The span of a 32-bit seconds field, and also the divisor that turns the 32-bit fraction into a
// part of a second.
constexpr uint64_t ERA_SECONDS = 0x1'0000'0000ULL;
constexpr int64_t ERAS_READ = 3;  // from 1900, 2036 and 2172; later ones begin centuries past any device

using Steady = std::chrono::steady_clock;

uint32_t Read_Big_Endian(const std::vector<uint8_t>& bytes, size_t at) {
  // Each byte is widened before the shift, since a plain byte promotes to int and 0x80 or more
  // shifted by 24 would not fit. Bytes 0, 0, 1, 2 read as 258. The caller makes sure that four
  // bytes are there.
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

uint64_t Read_Stamp(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint64_t>(Read_Big_Endian(bytes, at)) << 32 | Read_Big_Endian(bytes, at + 4);
}

// Unpredictable to a server that did not see the request; never zero, which a careless server sends.
uint64_t Random_Stamp() {
  std::random_device device;
  uint64_t stamp = 0;
  while (stamp == 0) stamp = static_cast<uint64_t>(device()) << 32 | device();
  return stamp;
}

int64_t Ticks_Between(Steady::time_point from, Steady::time_point to) {
  // A tick is 100 nanoseconds, so one millisecond (1,000,000 ns) gives 10,000 ticks.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count() / 100;
}

NetworkTime::Query_Result Device_Time(std::string error) {
  return {Date_Time::Now(), false, std::move(error), Steady::now()};
}

// No honest time is before this: a device clock that reset to its epoch still reads today's answers.
const Date_Time& Era_Floor() {
  static const Date_Time floor = *Date_Time::From_Parts(2000, 1, 1, 0, 0, 0, 0, Date_Time::Kind::Utc);
  return floor;
}

bool Is_Expected(const NetworkTime::Query_Result& answer, const NetworkTime::Expectation& expected) {
  // The save's time is a lower bound even when the device clock agrees with the answer: with
  // 12:00:00 saved, 11:58:30 is refused here. Ask can still accept it if a second server agrees.
  if (answer.time < expected.saved.Add_Seconds(-NetworkTime::TRUSTED_TOLERANCE_SECONDS)) return false;
  const int64_t since = Ticks_Between(expected.taken, answer.read_at);
  // The expectation was taken when the round began, and earlier servers may have used up seconds
  // since. An expected 12:00:00 and an answer read 8 s later are compared at 12:00:08.
  const Date_Time guess = (expected.trusted ? *expected.trusted : expected.device).Add_Ticks(since);
  const double tolerance =
      expected.trusted ? NetworkTime::TRUSTED_TOLERANCE_SECONDS : NetworkTime::DEVICE_TOLERANCE_SECONDS;
  return std::abs(answer.time.Seconds_Since(guess)) <= tolerance;
}

bool Agree(const NetworkTime::Query_Result& earlier, const NetworkTime::Query_Result& later) {
  // The answers were read at different moments, so the earlier is moved on first. 10:00:00, then
  // 10:00:12 read 5 s later, differ by 7 s and agree.
  const Date_Time carried = earlier.time.Add_Ticks(Ticks_Between(earlier.read_at, later.read_at));
  return std::abs(later.time.Seconds_Since(carried)) <= NetworkTime::AGREEMENT_SECONDS;
}
}  // namespace

NetworkTime& NetworkTime::GetInstance() {
  // The lock covers the creation only; calls on the returned object run without it.
  const std::lock_guard<std::mutex> hold(locker);
  if (!instance) instance = std::make_unique<NetworkTime>();
  return *instance;
}

NetworkTime::NetworkTime() : TIME_SERVER_URL(Game_Settings::Ins().time_servers()) {}

// Blocks the caller: three silent servers at the default time-out cost 15 s in receive waits
// alone.
Date_Time NetworkTime::GetNetworkTime() { return Record(Ask(Pick_Servers(), timeout_ms_, Expect())); }

void NetworkTime::InitTime() { GetNetworkTime(); }

std::vector<std::string> NetworkTime::Pick_Servers() const {
  // With a single name in the round no second answer can confirm the first, so the page's time
  // must pass Is_Expected or the device time is used.
  if (Origin_Clock::Available()) return {PAGE_ORIGIN};
  // Works on a copy, so the configured list keeps its order.
  std::vector<std::string> order = TIME_SERVER_URL;
  // A partial shuffle: only the first few are asked.
  const size_t picked = std::min(order.size(), MAX_SERVERS_ASKED);
  // Each step draws from the entries not yet picked: of 5 servers the first draw is among 5, the
  // second among 4, the third among 3. No entry is picked twice. The draw indexes the list, so
  // Range must leave out its upper bound.
  for (size_t i = 0; i < picked; ++i) {
    const auto j =
        static_cast<size_t>(Random::Ins().Range(static_cast<int32_t>(i), static_cast<int32_t>(order.size())));
    std::swap(order[i], order[j]);
  }
  order.resize(picked);
  return order;
}

NetworkTime::Expectation NetworkTime::Expect() const {
  // The values are matched to the struct by position, so their order must follow the fields of
  // Expectation.
  Expectation expected{Steady::now(), Date_Time::Now(), Date_Time::Utc_Now(), std::nullopt,
                       Game_Data::Ins().Last_Save_Time};
  // The steady clock carries the last answer forward, so setting the device clock during the run
  // does not shift this value.
  if (trusted_) expected.trusted = trusted_->time.Add_Ticks(Ticks_Between(trusted_->read_at, expected.taken));
  return expected;
}

NetworkTime::Query_Result NetworkTime::Ask(const std::vector<std::string>& servers, int timeout_ms,
                                           const Expectation& expected) {
  if (servers.empty()) return Device_Time("no time server configured");
  std::string errors;
  std::vector<Query_Result> doubted;  // answers no one has confirmed yet
  // The limit is applied here too, as a caller may pass a longer list than Pick_Servers gives.
  for (size_t i = 0; i < servers.size() && i < MAX_SERVERS_ASKED; ++i) {
    Query_Result answer = Query(servers[i], timeout_ms, expected.device_utc);
    if (!errors.empty()) errors += "; ";
    if (!answer.from_network) {
      errors += answer.error;
      continue;
    }
    if (Is_Expected(answer, expected)) return answer;
    // Compared with every doubted answer, not just the last, so a wrong answer in between does not
    // hide a match: if the first and third servers agree, the third is returned, whatever the
    // second said.
    if (std::any_of(doubted.begin(), doubted.end(), [&](const Query_Result& d) { return Agree(d, answer); }))
      return answer;
    errors += servers[i] + ": answered " + answer.time.To_Iso8601() +
              ", far from the expected time, and no second server agreed";
    // Moved from last, after the error text has read its time.
    doubted.push_back(std::move(answer));
  }
  return Device_Time(errors);
}

NetworkTime::Query_Result NetworkTime::Query(const std::string& server, int timeout_ms, const Date_Time& pivot_utc) {
  if (server == PAGE_ORIGIN) {
    std::string error;
    const std::optional<std::string> header = Origin_Clock::Date_Header(error);
    const auto read_at = Steady::now();
    if (!header) return Device_Time(server + ": " + error);
    const std::optional<Date_Time> time = Read_Http_Date(*header, error);
    if (!time) return Device_Time(server + ": " + error);
    return {*time, true, {}, read_at};
  }
  const std::optional<Game_Settings::Time_Server> parsed = Game_Settings::Parse_Time_Server(server);
  if (!parsed) return Device_Time(server.empty() ? "no time server configured" : "bad time server \"" + server + "\"");

  // The socket is IPv4, so the first IPv4 address of the name is the one asked.
  const std::vector<std::string> addresses = Udp_Socket::Resolve(parsed->host);
  // An IPv6 address is written with colons, so the first entry without one is IPv4.
  const auto address = std::find_if(addresses.begin(), addresses.end(),
                                    [](const std::string& a) { return a.find(':') == std::string::npos; });
  if (address == addresses.end()) return Device_Time("cannot resolve " + parsed->host + " to an IPv4 address");

  Udp_Socket socket;
  std::vector<uint8_t> request(PACKET_SIZE, 0);
  request[0] = CLIENT_REQUEST;
  const uint64_t stamp = Random_Stamp();
  // Writes the highest byte first (shift 56 down to 0), the order in which Read_Stamp reads the
  // echo back.
  for (size_t i = 0; i < 8; ++i) request[TRANSMIT_OFFSET + i] = static_cast<uint8_t>(stamp >> (56 - 8 * i));
  if (!socket.Connect(*address, parsed->port) || !socket.Send(request))
    return Device_Time(server + ": " + socket.error());
  const std::optional<std::vector<uint8_t>> reply = socket.Receive(timeout_ms, PACKET_SIZE);
  // Taken before the reply is checked, so the time spent on parsing counts as time gone by since
  // the answer.
  const auto read_at = Steady::now();
  if (!reply) return Device_Time(server + ": " + socket.error());
  std::string error;
  const std::optional<Date_Time> time = Read_Reply(*reply, stamp, pivot_utc, error);
  if (!time) return Device_Time(server + ": " + error);
  return {*time, true, {}, read_at};
}

std::optional<Date_Time> NetworkTime::Read_Reply(const std::vector<uint8_t>& reply, uint64_t sent_stamp,
                                                 const Date_Time& pivot_utc, std::string& error) {
  // Must come first: the checks below read up to byte 47 without looking at the size again.
  if (reply.size() < PACKET_SIZE) {
    error = "reply of " + std::to_string(reply.size()) + " bytes, an SNTP reply has " + std::to_string(PACKET_SIZE);
    return std::nullopt;
  }
  // The low three bits hold the mode and the top two the leap indicator: 0x1C is mode 4 with leap
  // 0, while 0xDC is mode 4 with leap 3 and fails the next check.
  if ((reply[0] & 0x07) != SERVER_MODE) {
    error = "reply in mode " + std::to_string(reply[0] & 0x07) + ", not from a server";
    return std::nullopt;
  }
  if (reply[0] >> 6 == LEAP_UNSYNCHRONISED) {
    error = "reply with leap indicator 3: the server is not synchronised";
    return std::nullopt;
  }
  if (reply[1] == 0 || reply[1] > MAX_STRATUM) {
    error = "reply of stratum " + std::to_string(reply[1]) + ": the server is not synchronised";
    return std::nullopt;
  }
  if (Read_Stamp(reply, ORIGINATE_OFFSET) != sent_stamp) {
    error = "reply does not echo the request's transmit stamp: not an answer to it";
    return std::nullopt;
  }
  const uint64_t seconds = Read_Big_Endian(reply, TRANSMIT_OFFSET);
  const uint64_t fraction = Read_Big_Endian(reply, TRANSMIT_OFFSET + 4);
  // Zero would otherwise pass as the first second of an era and could be read as a date in 2036.
  if (seconds == 0 && fraction == 0) {
    error = "reply carries no transmit time";
    return std::nullopt;
  }
  static const Date_Time base = *Date_Time::From_Parts(1900, 1, 1, 0, 0, 0, 0, Date_Time::Kind::Utc);
  // A device clock before 2000 is raised to 2000, so the nearest era is measured from there.
  const Date_Time pivot = std::max(pivot_utc, Era_Floor());
  std::optional<Date_Time> utc;
  for (int64_t era = 0; era < ERAS_READ; ++era) {
    // The fraction counts parts of 2^32, so 0x80000000 gives 500 ms. Multiplying before dividing
    // keeps the milliseconds, and 64 bits hold the product.
    const uint64_t milliseconds = (era * ERA_SECONDS + seconds) * 1000 + (fraction * 1000) / ERA_SECONDS;
    const Date_Time candidate = base.Add_Ticks(static_cast<int64_t>(milliseconds) * TICKS_PER_MILLISECOND);
    // Only the first era can fall before 2000; the later two start in 2036 and 2172, so utc has a
    // value after the loop. A stamp for 2099 also reads as 1963, which is dropped here, and as
    // 2235, which lies further from the pivot.
    if (candidate < Era_Floor()) continue;
    if (!utc || std::abs(candidate.Seconds_Since(pivot)) < std::abs(utc->Seconds_Since(pivot))) utc = candidate;
  }
  // Local wall-clock time under the base's UTC marker: the save's time stamps are written that way.
  return utc->Add_Ticks(Date_Time::Local_Offset_Ticks(*utc));
}

std::optional<Date_Time> NetworkTime::Read_Http_Date(const std::string& header, std::string& error) {
  static constexpr const char* DAYS[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Set ahead of the checks so that each early return carries a message; success clears it at the
  // end.
  error = "Date header \"" + header + "\" is not an HTTP date";
  // "Sun, 06 Nov 1994 08:49:37 GMT": every field at its place, so a header is read one way only.
  if (header.size() != 29 || header.compare(3, 2, ", ") != 0 || header[7] != ' ' || header[11] != ' ' ||
      header[16] != ' ' || header[19] != ':' || header[22] != ':' || header.compare(25, 4, " GMT") != 0)
    return std::nullopt;
  // Takes digits only, so a sign or a space gives -1, which the check below refuses.
  const auto number = [&](size_t at, size_t digits) -> int {
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
      if (header[i] < '0' || header[i] > '9') return -1;
      value = value * 10 + (header[i] - '0');
    }
    return value;
  };
  const auto named = [&](const char* const* names, int count, size_t at) -> int {
    for (int i = 0; i < count; ++i)
      if (header.compare(at, 3, names[i]) == 0) return i;
    return -1;
  };
  // Months count from 0 here, so "Nov" is 10 and From_Parts gets month + 1.
  const int day = number(5, 2), month = named(MONTHS, 12, 8), year = number(12, 4);
  const int hour = number(17, 2), minute = number(20, 2), second = number(23, 2);
  // The weekday has to be a known name but is not compared with the date.
  if (named(DAYS, 7, 0) < 0 || day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  // A leap second reads as the second before it, as the date library has none.
  const std::optional<Date_Time> utc =
      Date_Time::From_Parts(year, month + 1, day, hour, minute, std::min(second, 59), 0, Date_Time::Kind::Utc);
  if (!utc) return std::nullopt;
  if (*utc < Era_Floor()) {
    error = "Date header \"" + header + "\" is before 2000";
    return std::nullopt;
  }
  error.clear();
  return utc->Add_Ticks(Date_Time::Local_Offset_Ticks(*utc));
}

Date_Time NetworkTime::Record(const Query_Result& result) {
  initTime = result.time;
  // Set both ways: a failed round also clears the flag, which makes Game_Timer count frames
  // towards a retry and keeps New_Day_Since false.
  Game_Timer::Has_Update_Time = result.from_network;
  if (result.from_network) {
    // Only a network answer replaces the trusted one. After a failure the older one stays and
    // still sets the expectation of the next round.
    trusted_ = Trusted{result.time, result.read_at};
  } else {
    Log::Warning("network time: " + result.error + "; the device clock stands in");
  }
  // This is the time as of read_at; a caller that applies it later adds the ticks since, as
  // Game_Timer::Apply_Answer does.
  return result.time;
}
