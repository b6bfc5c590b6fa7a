/*
 * Asks one randomly picked server for the time over UDP and turns the answer into local wall-clock
 * time. Query sends a single request and waits for a single reply, Read_Reply checks and converts
 * it, and Record stores the outcome for the game. When a step fails, Query returns the device
 * clock with an error text instead, so the caller still gets a time and from_network tells the two
 * sources apart.
 */
#include "services/NetworkTime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Udp_Socket.h"
#include "services/Game_Settings.h"
#include "services/Game_Timer.h"

namespace {
constexpr uint8_t CLIENT_REQUEST = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
constexpr uint8_t SERVER_MODE = 4;
// The transmit time stamp: four bytes of whole seconds, then four of the fraction, both
// big-endian.
constexpr size_t TRANSMIT_OFFSET = 40;
constexpr int64_t TICKS_PER_MILLISECOND = Date_Time::TICKS_PER_SECOND / 1000;

uint32_t Read_Big_Endian(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

NetworkTime::Query_Result Device_Time(std::string error) {
  return {Date_Time::Now(), false, std::move(error), std::chrono::steady_clock::now()};
}
}  // namespace

NetworkTime& NetworkTime::GetInstance() {
  // The lock covers the test and the creation together, so two threads cannot both build the
  // instance.
  const std::lock_guard<std::mutex> hold(locker);
  if (!instance) instance = std::make_unique<NetworkTime>();
  return *instance;
}

NetworkTime::NetworkTime() : TIME_SERVER_URL(Game_Settings::Ins().time_servers()) {}

Date_Time NetworkTime::GetNetworkTime() { return Record(Query(Pick_Server(), timeout_ms_)); }

void NetworkTime::InitTime() { GetNetworkTime(); }

std::string NetworkTime::Pick_Server() const {
  // An empty name goes on to Query, which reports that no server is configured.
  if (TIME_SERVER_URL.empty()) return {};
  return TIME_SERVER_URL[static_cast<size_t>(Random::Ins().Range(0, static_cast<int32_t>(TIME_SERVER_URL.size())))];
}

NetworkTime::Query_Result NetworkTime::Query(const std::string& server, int timeout_ms) {
  const std::optional<Game_Settings::Time_Server> parsed = Game_Settings::Parse_Time_Server(server);
  if (!parsed) return Device_Time(server.empty() ? "no time server configured" : "bad time server \"" + server + "\"");

  // The socket is IPv4, so the first IPv4 address of the name is the one asked.
  const std::vector<std::string> addresses = Udp_Socket::Resolve(parsed->host);
  const auto address = std::find_if(addresses.begin(), addresses.end(),
                                    [](const std::string& a) { return a.find(':') == std::string::npos; });
  if (address == addresses.end()) return Device_Time("cannot resolve " + parsed->host + " to an IPv4 address");

  Udp_Socket socket;
  std::vector<uint8_t> request(PACKET_SIZE, 0);
  request[0] = CLIENT_REQUEST;
  if (!socket.Connect(*address, parsed->port) || !socket.Send(request)) return Device_Time(server + ": " + socket.error());
  const std::optional<std::vector<uint8_t>> reply = socket.Receive(timeout_ms, PACKET_SIZE);
  // Taken right after the wait and before any parsing, so it marks the moment the reply came in.
  const auto read_at = std::chrono::steady_clock::now();
  if (!reply) return Device_Time(server + ": " + socket.error());
  std::string error;
  const std::optional<Date_Time> time = Read_Reply(*reply, error);
  if (!time) return Device_Time(server + ": " + error);
  return {*time, true, {}, read_at};
}

std::optional<Date_Time> NetworkTime::Read_Reply(const std::vector<uint8_t>& reply, std::string& error) {
  if (reply.size() < PACKET_SIZE) {
    error = "reply of " + std::to_string(reply.size()) + " bytes, an SNTP reply has " + std::to_string(PACKET_SIZE);
    return std::nullopt;
  }
  // The mode is the lowest three bits: a first byte of 0x1C gives 4 and passes, while an echo of
  // our own 0x1B gives 3 and is refused.
  if ((reply[0] & 0x07) != SERVER_MODE) {
    error = "reply in mode " + std::to_string(reply[0] & 0x07) + ", not from a server";
    return std::nullopt;
  }
  const uint64_t seconds = Read_Big_Endian(reply, TRANSMIT_OFFSET);
  const uint64_t fraction = Read_Big_Endian(reply, TRANSMIT_OFFSET + 4);
  if (seconds == 0 && fraction == 0) {
    error = "reply carries no transmit time";
    return std::nullopt;
  }
  // The fraction counts in units of 1/2^32 s, so 0x80000000 becomes 500 ms. The 64-bit operands
  // keep both products from overflowing.
  const uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / 0x1'0000'0000ULL;
  static const Date_Time base = *Date_Time::From_Parts(1900, 1, 1, 0, 0, 0, 0, Date_Time::Kind::Utc);
  const Date_Time utc = base.Add_Ticks(static_cast<int64_t>(milliseconds) * TICKS_PER_MILLISECOND);
  // Local wall-clock time under the base's UTC marker: the save's time stamps are written that way.
  return utc.Add_Ticks(Date_Time::Local_Offset_Ticks(utc));
}

Date_Time NetworkTime::Record(const Query_Result& result) {
  // Stored for the device clock too; Has_Update_Time records whether a server gave it.
  initTime = result.time;
  Game_Timer::Has_Update_Time = result.from_network;
  if (!result.from_network) Log::Warning("network time: " + result.error + "; the device clock stands in");
  return result.time;
}
