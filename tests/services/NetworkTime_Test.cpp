/*
 * Checks how the time client turns a server's reply into a Date_Time, when it falls back to the
 * device clock, and how the server list is read and picked from. GetNetworkTime returns the time,
 * keeps it in initTime and reports success through Game_Timer::Has_Update_Time. The failure tests
 * look at the log as well as the returned time, since the fallback alone does not tell which check
 * refused the reply.
 */
#include "services/NetworkTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/Ntp_Chrony_Server.h"
#include "support/Ntp_Fake_Server.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/Game_Settings.h"
#include "services/Game_Timer.h"

namespace {
constexpr int64_t HOUR = 3600 * Date_Time::TICKS_PER_SECOND;
constexpr int64_t MINUTE = 60 * Date_Time::TICKS_PER_SECOND;

Date_Time Parts(int y, int mo, int d, int h, int mi, int s, int ms, Date_Time::Kind kind) {
  return *Date_Time::From_Parts(y, mo, d, h, mi, s, ms * 10'000, kind);
}

// Every test asks loopback servers only, with a short time-out, and sees what the client logs.
class NetworkTime_Test : public testing::Test {
 protected:
  void SetUp() override {
    Game_Timer::Reset();
    client.Set_Timeout_Ms(300);
    // The sink collects the lines so that tests can search them for the reason of a failure. It
    // captures this, so TearDown must put the previous sink back before the fixture is destroyed.
    previous_sink = Log::Set_Sink([this](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
  }
  void TearDown() override {
    Log::Set_Sink(previous_sink);
    client.Set_Timeout_Ms(NetworkTime::DEFAULT_TIMEOUT_MS);
    client.TIME_SERVER_URL = {};
    Date_Time::Set_Utc_Now_Override(std::nullopt);
    Date_Time::Set_Local_Offset_Override(std::nullopt);
    Game_Timer::Reset();
  }

  // This refers to the one shared instance, so a changed time-out or server list would carry into
  // later tests if TearDown did not restore it.
  NetworkTime& client = NetworkTime::GetInstance();
  std::string log;
  Log::Sink previous_sink;
};
}  // namespace

// The offset is in ticks. The stored text shows the local clock reading but ends in Z, because the
// value carries the Utc kind.
struct Offset_Case {
  const char* name;
  int64_t offset;
  const char* stored;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Offset_Case& c, std::ostream* out) { *out << c.name; }

class NetworkTime_Offset_Test : public NetworkTime_Test, public testing::WithParamInterface<Offset_Case> {};

TEST_P(NetworkTime_Offset_Test, Reads_The_Transmit_Time_As_Local_Time_Under_The_Utc_Marker) {
  // 3758096384 s and a half after 1900-01-01 is 2019-02-02 11:39:44.500 UTC.
  Date_Time::Set_Local_Offset_Override(GetParam().offset);
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 2147483648u)));
  client.TIME_SERVER_URL = {server.address()};

  const Date_Time time = client.GetNetworkTime();

  EXPECT_TRUE(Game_Timer::Has_Update_Time) << log;
  const Date_Time utc = Parts(2019, 2, 2, 11, 39, 44, 500, Date_Time::Kind::Utc);
  // For the West row, 11:39:44.5 less 3 h 30 min gives 08:09:44.5.
  EXPECT_EQ(time.ticks(), utc.ticks() + GetParam().offset);
  EXPECT_EQ(time.kind(), Date_Time::Kind::Utc);
  EXPECT_EQ(time.To_Iso8601(), GetParam().stored);
  EXPECT_EQ(client.initTime, time);

  // The request is 48 bytes with just the first one set. 0x1B is binary 00 011 011, which in NTP
  // means no leap warning, version 3 and mode 3, a client.
  std::vector<uint8_t> request(48, 0);
  request[0] = 0x1B;
  EXPECT_EQ(server.last_request(), request);
}

INSTANTIATE_TEST_SUITE_P(Offsets, NetworkTime_Offset_Test,
                         testing::Values(Offset_Case{"Utc", 0, "2019-02-02T11:39:44.5Z"},
                                         Offset_Case{"East", 8 * HOUR, "2019-02-02T19:39:44.5Z"},
                                         Offset_Case{"West", -(3 * HOUR + 30 * MINUTE), "2019-02-02T08:09:44.5Z"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTime_Test, Fraction_Rounds_Down_To_The_Millisecond) {
  Date_Time::Set_Local_Offset_Override(0);
  // 0xFFFFFFFF / 2^32 s is 999.99999977 ms: integer division keeps 999.
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 0xFFFFFFFFu)));
  client.TIME_SERVER_URL = {server.address()};
  EXPECT_EQ(client.GetNetworkTime(), Parts(2019, 2, 2, 11, 39, 44, 999, Date_Time::Kind::Utc));
}

// The responder builds the answer from the request; logged is a piece of the message expected for
// it, enough to tell one rejection from another.
struct Bad_Reply_Case {
  const char* name;
  Ntp_Fake_Server::Responder responder;
  const char* logged;
};
void PrintTo(const Bad_Reply_Case& c, std::ostream* out) { *out << c.name; }

class NetworkTime_Bad_Reply_Test : public NetworkTime_Test, public testing::WithParamInterface<Bad_Reply_Case> {};

TEST_P(NetworkTime_Bad_Reply_Test, Falls_Back_To_The_Device_Clock) {
  const Date_Time device_utc = Parts(2026, 3, 4, 5, 6, 7, 0, Date_Time::Kind::Utc);
  Date_Time::Set_Utc_Now_Override(device_utc);
  Date_Time::Set_Local_Offset_Override(2 * HOUR);
  // A good answer first, so a bad one must clear the flag and cannot borrow the earlier time.
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 0)));
  client.TIME_SERVER_URL = {server.address()};
  client.GetNetworkTime();
  // This stamp has a zero fraction and is still accepted, while the Zero_Time_Stamp row, with zero
  // seconds too, is refused.
  ASSERT_TRUE(Game_Timer::Has_Update_Time) << log;
  server.Set_Responder(GetParam().responder);

  const Date_Time time = client.GetNetworkTime();

  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  // Exact equality works because the device clock is frozen; with the two-hour offset both sides
  // read 07:06:07.
  EXPECT_EQ(time, Date_Time::Now());
  EXPECT_EQ(time.ticks(), device_utc.ticks() + 2 * HOUR);
  EXPECT_EQ(client.initTime, time);
  EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

namespace {
// Works on a copy, so GOOD stays whole for the tests that use it later.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}
const std::vector<uint8_t> GOOD = Ntp_Fake_Server::Server_Reply(3758096384u, 2147483648u);
}  // namespace

// The mode is the low three bits of the first byte: 0xFF gives 7, the echoed 0x1B gives 3, and
// Broadcast_Mode carries 5, each in a reply of full length. One_Byte_Short is a good reply cut
// just below the 48-byte minimum. Zero_Time_Stamp passes the length and mode checks and fails on
// the time alone. Empty sends a datagram without bytes, which is reported by its size, whereas for
// Silent nothing arrives and the time-out has to pass.
INSTANTIATE_TEST_SUITE_P(
    Replies, NetworkTime_Bad_Reply_Test,
    testing::Values(
        Bad_Reply_Case{"Silent", Ntp_Fake_Server::Silent(), "timed out"},
        Bad_Reply_Case{"Garbage_Text", Ntp_Fake_Server::Always({'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '4', '0', '0'}),
                       "12 bytes"},
        Bad_Reply_Case{"Garbage_Bytes", Ntp_Fake_Server::Always(std::vector<uint8_t>(48, 0xFF)), "mode 7"},
        Bad_Reply_Case{"One_Byte_Short", Ntp_Fake_Server::Always(Cut(GOOD, 47)), "47 bytes"},
        Bad_Reply_Case{"Empty", Ntp_Fake_Server::Always({}), "0 bytes"},
        Bad_Reply_Case{"Echoed_Request", [](const std::vector<uint8_t>& request) -> Ntp_Fake_Server::Reply { return request; },
                       "mode 3"},
        Bad_Reply_Case{"Broadcast_Mode", Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 0, 5)),
                       "mode 5"},
        Bad_Reply_Case{"Zero_Time_Stamp", Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(0, 0)),
                       "no transmit time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTime_Test, Accepts_A_Reply_Longer_Than_The_Packet) {
  // Extension fields or a key follow the 48 bytes; the time stamp is still where it was.
  Date_Time::Set_Local_Offset_Override(0);
  std::vector<uint8_t> reply = GOOD;
  // Twenty filler bytes take the reply from 48 to 68, so the length check has to be a minimum and
  // not an exact match.
  reply.resize(68, 0xAB);
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(reply));
  client.TIME_SERVER_URL = {server.address()};
  EXPECT_EQ(client.GetNetworkTime(), Parts(2019, 2, 2, 11, 39, 44, 500, Date_Time::Kind::Utc));
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
}

TEST_F(NetworkTime_Test, Without_A_Route_Answers_The_Device_Clock) {
  Date_Time::Set_Utc_Now_Override(Parts(2026, 3, 4, 5, 6, 7, 0, Date_Time::Kind::Utc));
  uint16_t closed_port = 0;
  {
    // This server exists only to obtain a port number. Leaving the block destroys it, so nothing
    // of the test listens there when the query goes out.
    Ntp_Fake_Server gone(Ntp_Fake_Server::Silent());
    closed_port = gone.port();
  }
  // The rows fail at different stages: a name under the reserved .invalid domain, a closed port, a
  // port above 65535 and an empty list.
  const struct {
    std::vector<std::string> servers;
    const char* logged;
  } cases[] = {
      {{"no-such-host.invalid"}, "cannot resolve no-such-host.invalid"},
      {{"127.0.0.1:" + std::to_string(closed_port)}, "refused"},
      {{"127.0.0.1:99999"}, "bad time server"},
      {{}, "no time server configured"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // Cleared for each row so that a message from an earlier one cannot satisfy the search.
    log.clear();
    client.TIME_SERVER_URL = c.servers;
    // Set by hand because no good query comes first; otherwise a flag that was already false would
    // prove nothing.
    Game_Timer::Has_Update_Time = true;
    EXPECT_EQ(client.GetNetworkTime(), Date_Time::Now());
    EXPECT_FALSE(Game_Timer::Has_Update_Time);
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
}

TEST_F(NetworkTime_Test, A_Real_Server_Gives_The_Machines_Time) {
  if (const std::string reason = Ntp_Chrony_Server::Unavailable_Reason(); !reason.empty()) GTEST_SKIP() << reason;
  Ntp_Chrony_Server chrony;
  std::string error;
  ASSERT_TRUE(chrony.Start(error)) << error;
  client.TIME_SERVER_URL = {chrony.address()};

  const Date_Time time = client.GetNetworkTime();
  const Date_Time machine = Date_Time::Now();

  EXPECT_TRUE(Game_Timer::Has_Update_Time) << log;
  // No override is set here, so Now reads the machine's real clock. One second leaves room for the
  // delay between the two readings.
  EXPECT_NEAR(machine.Seconds_Since(time), 0.0, 1.0);
  EXPECT_EQ(time.kind(), Date_Time::Kind::Utc);
  chrony.Stop();
}

TEST_F(NetworkTime_Test, Picks_Every_Server_Of_The_List) {
  // The fixed seed makes the picks repeatable. With 700 picks over 7 names about 100 each are
  // expected, so the bound of 50 tolerates an uneven spread. The names need not resolve, as no
  // query is sent.
  Random::Ins().Seed(7);
  client.TIME_SERVER_URL = {"a", "b", "c", "d", "e", "f", "g"};
  std::map<std::string, int> picks;
  for (int i = 0; i < 700; ++i) ++picks[client.Pick_Server()];
  ASSERT_EQ(picks.size(), 7u);
  for (const auto& [server, count] : picks) EXPECT_GT(count, 50) << server;
}

TEST(NetworkTime_Servers_Test, Time_Servers_Come_From_The_Settings_File_Or_The_Environment) {
  std::string log;
  const Log::Sink previous = Log::Set_Sink([&log](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
  // Removed first so that a value already in the environment cannot replace the shipped list.
  unsetenv("BUZZOFF_TIME_SERVERS");
  const Game_Settings shipped;
  ASSERT_EQ(shipped.time_servers().size(), 7u);
  for (const std::string& entry : shipped.time_servers()) {
    const auto server = Game_Settings::Parse_Time_Server(entry);
    ASSERT_TRUE(server.has_value()) << entry;
    EXPECT_EQ(server->port, 123) << entry;
  }

  // Entries are split at commas: the spaces around the first are trimmed, the empty third is
  // dropped, and the last is refused for its port.
  setenv("BUZZOFF_TIME_SERVERS", " 127.0.0.1:4123 ,localhost,, bad:99999", 1);
  const Game_Settings overridden;
  // The variable can go before the list is checked, because the settings read it during
  // construction.
  unsetenv("BUZZOFF_TIME_SERVERS");
  Log::Set_Sink(previous);
  EXPECT_EQ(overridden.time_servers(), (std::vector<std::string>{"127.0.0.1:4123", "localhost"}));
  // The refused entry is logged as written, with its leading space.
  EXPECT_NE(log.find("BUZZOFF_TIME_SERVERS: time server \" bad:99999\""), std::string::npos) << log;
}

TEST(NetworkTime_Servers_Test, Parses_Host_And_Port) {
  // A port must be a whole number from 1 to 65535, and the host must not be empty; without a port,
  // 123 is used. "::1" is taken whole as a host and not split at its last colon into ":" and port
  // 1.
  const struct {
    const char* text;
    const char* host;  // nullptr: refused
    uint16_t port;
  } cases[] = {
      {"0.pool.ntp.org", "0.pool.ntp.org", 123}, {"127.0.0.1:4123", "127.0.0.1", 4123},
      {"localhost:65535", "localhost", 65535},   {"host:0", nullptr, 0},
      {"host:65536", nullptr, 0},                {"host:", nullptr, 0},
      {":123", nullptr, 0},                      {"host:12a", nullptr, 0},
      {"", nullptr, 0},                          {"::1", "::1", 123},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto server = Game_Settings::Parse_Time_Server(c.text);
    ASSERT_EQ(server.has_value(), c.host != nullptr);
    // Refused rows end here: there is no server to dereference, and their null host must not be
    // compared with a string.
    if (!server) continue;
    EXPECT_EQ(server->host, c.host);
    EXPECT_EQ(server->port, c.port);
  }
}
