/*
 * Exercises the network time client from the bytes of its request to the time it hands the game.
 * Most tests start a fake server on loopback, put its address in the client's list, call
 * GetNetworkTime and compare the returned time, the Has_Update_Time flag and the captured log; a
 * refused answer must give the device clock and a lowered flag. Other tests call the reply, date
 * and settings parsers directly. Client, timer, clock overrides and random generator are shared by
 * the whole process, so state set by one test has to be put back before the next.
 */
#include "services/clock/NetworkTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "services/config/Game_Settings.h"
#include "support/Ntp_Chrony_Server.h"
#include "support/Ntp_Fake_Server.h"

namespace {
constexpr int64_t HOUR = 3600 * Date_Time::TICKS_PER_SECOND;
constexpr int64_t MINUTE = 60 * Date_Time::TICKS_PER_SECOND;

// Turns milliseconds into ticks, 10,000 to one, so 500 becomes 5,000,000. The result of From_Parts
// is dereferenced unchecked, so pass valid dates only.
Date_Time Parts(int y, int mo, int d, int h, int mi, int s, int ms, Date_Time::Kind kind) {
  return *Date_Time::From_Parts(y, mo, d, h, mi, s, ms * 10'000, kind);
}

// 3758096384 s and a half after 1900-01-01: the time the fake servers answer unless a test says otherwise.
const Date_Time SERVER_UTC = Parts(2019, 2, 2, 11, 39, 44, 500, Date_Time::Kind::Utc);

// Every test asks loopback servers only, with a short time-out, and sees what the client logs. The
// device clock stands a little before the servers' time, as a device's that is roughly right.
class NetworkTime_Test : public testing::Test {
 protected:
  void SetUp() override {
    Game_Timer::Reset();
    // Puts the device at 11:39:00, 44.5 s behind the servers. That is close enough for a lone
    // answer to be trusted, and far enough for a test to tell the server's time from the device's.
    Date_Time::Set_Utc_Now_Override(SERVER_UTC.Add_Seconds(-44.5));
    client.Set_Timeout_Ms(300);
    // The sink captures this, so TearDown has to put the previous one back before the fixture is
    // destroyed.
    previous_sink = Log::Set_Sink([this](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
  }
  void TearDown() override {
    Log::Set_Sink(previous_sink);
    client.Set_Timeout_Ms(NetworkTime::DEFAULT_TIMEOUT_MS);
    // The client is a singleton; a list left here would carry the address of a stopped server into
    // the next test.
    client.TIME_SERVER_URL = {};
    Date_Time::Set_Utc_Now_Override(std::nullopt);
    Date_Time::Set_Local_Offset_Override(std::nullopt);
    Game_Timer::Reset();
  }

  NetworkTime& client = NetworkTime::GetInstance();
  std::string log;
  Log::Sink previous_sink;
};
}  // namespace

// The offset is in ticks, and stored is the ISO text expected for the same instant under that
// offset. The name becomes part of the test name, so it may hold only letters, digits and
// underscores.
struct Offset_Case {
  const char* name;
  int64_t offset;
  const char* stored;
};
// Without this GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const Offset_Case& c, std::ostream* out) { *out << c.name; }

class NetworkTime_Offset_Test : public NetworkTime_Test, public testing::WithParamInterface<Offset_Case> {};

TEST_P(NetworkTime_Offset_Test, Reads_The_Transmit_Time_As_Local_Time_Under_The_Utc_Marker) {
  // 3758096384 s and a half after 1900-01-01 is 2019-02-02 11:39:44.500 UTC.
  Date_Time::Set_Local_Offset_Override(GetParam().offset);
  // The second number is the fraction in units of 1/2^32 s: 2147483648 / 4294967296 is 0.5, hence
  // 500 ms.
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 2147483648u)));
  client.TIME_SERVER_URL = {server.address()};

  const Date_Time time = client.GetNetworkTime();

  EXPECT_TRUE(Game_Timer::Has_Update_Time) << log;
  const Date_Time utc = Parts(2019, 2, 2, 11, 39, 44, 500, Date_Time::Kind::Utc);
  // The offset is added to the ticks while the kind stays Utc. For East, 11:39:44.5 plus 8 hours
  // is written as 19:39:44.5Z, so the Z does not mean that the value is UTC.
  EXPECT_EQ(time.ticks(), utc.ticks() + GetParam().offset);
  EXPECT_EQ(time.kind(), Date_Time::Kind::Utc);
  EXPECT_EQ(time.To_Iso8601(), GetParam().stored);
  EXPECT_EQ(client.initTime, time);

  // A client request whose only content is its transmit stamp: random, so a reply must echo it.
  const std::vector<uint8_t> request = server.last_request();
  ASSERT_EQ(request.size(), 48u);
  // 0x1B is 00 011 011 in bits: leap indicator 0, version 3, mode 3 for a client.
  EXPECT_EQ(request[0], 0x1B);
  // Bytes 1 to 39 must be zero; the transmit stamp fills bytes 40 to 47.
  EXPECT_EQ(std::vector<uint8_t>(request.begin() + 1, request.begin() + 40), std::vector<uint8_t>(39, 0));
  EXPECT_NE(std::vector<uint8_t>(request.begin() + 40, request.end()), std::vector<uint8_t>(8, 0));
  // A second request must carry another stamp. With a repeated one, a late reply to the first
  // request would pass the echo check.
  client.GetNetworkTime();
  const std::vector<uint8_t> next = server.last_request();
  ASSERT_EQ(next.size(), 48u);
  EXPECT_NE(std::vector<uint8_t>(next.begin() + 40, next.end()),
            std::vector<uint8_t>(request.begin() + 40, request.end()));
}

// West has a half-hour part to catch code that works in whole hours: 11:39:44.5 less 3 h 30 min is
// 08:09:44.5.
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
  // Rounding to the nearest millisecond would carry into second 45 and fail here.
  EXPECT_EQ(client.GetNetworkTime(), Parts(2019, 2, 2, 11, 39, 44, 999, Date_Time::Kind::Utc));
}

// The responder produces the faulty reply, and logged is a fragment that the client's log must
// contain, so a case cannot pass by being refused for some other reason.
struct Bad_Reply_Case {
  const char* name;
  Ntp_Fake_Server::Responder responder;
  const char* logged;
};
void PrintTo(const Bad_Reply_Case& c, std::ostream* out) { *out << c.name; }

class NetworkTime_Bad_Reply_Test : public NetworkTime_Test, public testing::WithParamInterface<Bad_Reply_Case> {};

TEST_P(NetworkTime_Bad_Reply_Test, Falls_Back_To_The_Device_Clock) {
  // Stands 23 s after the good answer of 11:39:44. A lone server that close is still trusted, yet
  // a time borrowed from the first answer would differ from the expected 13:40:07 local time.
  const Date_Time device_utc = Parts(2019, 2, 2, 11, 40, 7, 0, Date_Time::Kind::Utc);
  Date_Time::Set_Utc_Now_Override(device_utc);
  Date_Time::Set_Local_Offset_Override(2 * HOUR);
  // A good answer first, so a bad one must clear the flag and cannot borrow the earlier time.
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 0)));
  client.TIME_SERVER_URL = {server.address()};
  client.GetNetworkTime();
  ASSERT_TRUE(Game_Timer::Has_Update_Time) << log;
  // The server and its address stay the same; only the behaviour changes, so the client's list
  // needs no update.
  server.Set_Responder(GetParam().responder);

  const Date_Time time = client.GetNetworkTime();

  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  EXPECT_EQ(time, Date_Time::Now());
  EXPECT_EQ(time.ticks(), device_utc.ticks() + 2 * HOUR);
  EXPECT_EQ(client.initTime, time);
  EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

namespace {
// Takes the bytes by value, so shortening them leaves the shared GOOD reply intact.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}
// A well-formed reply carrying the same instant as SERVER_UTC. Tests copy it and change single
// fields.
const std::vector<uint8_t> GOOD = Ntp_Fake_Server::Server_Reply(3758096384u, 2147483648u);
}  // namespace

// The mode is the low three bits of the first byte and a server must send 4. All bits set gives
// mode 7, the client's own 0x1B sent back gives mode 3, and a broadcast has mode 5. The short
// replies must be refused by length: the text is 12 bytes, and 47 is one below the minimum of 48.
INSTANTIATE_TEST_SUITE_P(
    Replies, NetworkTime_Bad_Reply_Test,
    testing::Values(
        Bad_Reply_Case{"Silent", Ntp_Fake_Server::Silent(), "timed out"},
        Bad_Reply_Case{"Garbage_Text",
                       Ntp_Fake_Server::Always({'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '4', '0', '0'}),
                       "12 bytes"},
        Bad_Reply_Case{"Garbage_Bytes", Ntp_Fake_Server::Always(std::vector<uint8_t>(48, 0xFF)), "mode 7"},
        Bad_Reply_Case{"One_Byte_Short", Ntp_Fake_Server::Always(Cut(GOOD, 47)), "47 bytes"},
        Bad_Reply_Case{"Empty", Ntp_Fake_Server::Always({}), "0 bytes"},
        Bad_Reply_Case{"Echoed_Request",
                       [](const std::vector<uint8_t>& request) -> Ntp_Fake_Server::Reply { return request; }, "mode 3"},
        Bad_Reply_Case{"Broadcast_Mode", Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(3758096384u, 0, 5)),
                       "mode 5"},
        Bad_Reply_Case{"Zero_Time_Stamp", Ntp_Fake_Server::Always(Ntp_Fake_Server::Server_Reply(0, 0)),
                       "no transmit time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTime_Test, Accepts_A_Reply_Longer_Than_The_Packet) {
  // Extension fields or a key follow the 48 bytes; the time stamp is still where it was.
  Date_Time::Set_Local_Offset_Override(0);
  std::vector<uint8_t> reply = GOOD;
  reply.resize(68, 0xAB);
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(reply));
  client.TIME_SERVER_URL = {server.address()};
  EXPECT_EQ(client.GetNetworkTime(), Parts(2019, 2, 2, 11, 39, 44, 500, Date_Time::Kind::Utc));
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
}

TEST_F(NetworkTime_Test, Without_A_Route_Answers_The_Device_Clock) {
  Date_Time::Set_Utc_Now_Override(Parts(2026, 3, 4, 5, 6, 7, 0, Date_Time::Kind::Utc));
  // Starting a server and letting it go out of scope yields a loopback port that was just
  // released, so a request to it is refused at once instead of timing out.
  uint16_t closed_port = 0;
  {
    Ntp_Fake_Server gone(Ntp_Fake_Server::Silent());
    closed_port = gone.port();
  }
  // The cases stop at different stages: a name under the reserved .invalid domain does not
  // resolve, a closed port refuses, 99999 is above the highest port 65535, and an empty list
  // leaves nobody to ask.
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
    log.clear();
    client.TIME_SERVER_URL = c.servers;
    // Raised by hand so that the check below proves this call lowered it, not an earlier case.
    Game_Timer::Has_Update_Time = true;
    EXPECT_EQ(client.GetNetworkTime(), Date_Time::Now());
    EXPECT_FALSE(Game_Timer::Has_Update_Time);
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
}

TEST_F(NetworkTime_Test, A_Real_Server_Gives_The_Machines_Time) {
  // Where the real server cannot be run the test is skipped with the reason, not failed.
  if (const std::string reason = Ntp_Chrony_Server::Unavailable_Reason(); !reason.empty()) GTEST_SKIP() << reason;
  // The real server reports the machine's own time, so the fixed device clock of the fixture has
  // to go first.
  Date_Time::Set_Utc_Now_Override(std::nullopt);
  Ntp_Chrony_Server chrony;
  std::string error;
  ASSERT_TRUE(chrony.Start(error)) << error;
  client.TIME_SERVER_URL = {chrony.address()};

  const Date_Time time = client.GetNetworkTime();
  const Date_Time machine = Date_Time::Now();

  EXPECT_TRUE(Game_Timer::Has_Update_Time) << log;
  // The client returns local time, so it is compared with the local Now(). One second leaves room
  // for the exchange itself.
  EXPECT_NEAR(machine.Seconds_Since(time), 0.0, 1.0);
  EXPECT_EQ(time.kind(), Date_Time::Kind::Utc);
  chrony.Stop();
}

TEST_F(NetworkTime_Test, Picks_Every_Server_Of_The_List) {
  // A fixed seed makes the draws repeatable, so the count check below cannot fail by chance from
  // run to run.
  Random::Ins().Seed(7);
  client.TIME_SERVER_URL = {"a", "b", "c", "d", "e", "f", "g"};
  std::map<std::string, int> picks;
  for (int i = 0; i < 700; ++i) {
    const std::vector<std::string> round = client.Pick_Servers();
    // A round asks a few servers, none twice, and any of them first.
    ASSERT_EQ(round.size(), NetworkTime::MAX_SERVERS_ASKED);
    ASSERT_EQ(std::set<std::string>(round.begin(), round.end()).size(), round.size());
    ++picks[round.front()];
  }
  ASSERT_EQ(picks.size(), 7u);
  // 700 rounds over 7 servers average 100 first places each. More than 50 leaves room for random
  // spread but catches a server that is rarely or never asked first.
  for (const auto& [server, count] : picks) EXPECT_GT(count, 50) << server;
  client.TIME_SERVER_URL = {"a"};
  // A list shorter than MAX_SERVERS_ASKED gives a shorter round, without repeats to fill it up.
  EXPECT_EQ(client.Pick_Servers(), std::vector<std::string>{"a"});
}

TEST(NetworkTime_Servers_Test, Time_Servers_Come_From_The_Settings_File_Or_The_Environment) {
  std::string log;
  // This test has no fixture, so it swaps the log sink itself and restores it before its local
  // string goes away.
  const Log::Sink previous =
      Log::Set_Sink([&log](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
  // A value inherited from the shell would replace the shipped list.
  unsetenv("BUZZOFF_TIME_SERVERS");
  const Game_Settings shipped;
  ASSERT_EQ(shipped.time_servers().size(), 7u);
  for (const std::string& entry : shipped.time_servers()) {
    const auto server = Game_Settings::Parse_Time_Server(entry);
    ASSERT_TRUE(server.has_value()) << entry;
    EXPECT_EQ(server->port, 123) << entry;
  }

  // One string covers several rules: blanks around an entry are trimmed, the empty entry between
  // the two commas is skipped, and the entry with port 99999 is dropped while the others stay.
  setenv("BUZZOFF_TIME_SERVERS", " 127.0.0.1:4123 ,localhost,, bad:99999", 1);
  const Game_Settings overridden;
  // Can be removed already, because the settings took the value during construction; the list
  // checked below still holds the overriding servers.
  unsetenv("BUZZOFF_TIME_SERVERS");
  Log::Set_Sink(previous);
  EXPECT_EQ(overridden.time_servers(), (std::vector<std::string>{"127.0.0.1:4123", "localhost"}));
  // The log quotes the refused entry as written, with its leading blank.
  EXPECT_NE(log.find("BUZZOFF_TIME_SERVERS: time server \" bad:99999\""), std::string::npos) << log;
}

// Without a port the default is 123. A given port must be all digits from 1 to 65535, so 0, 65536,
// an empty port and 12a are refused, as is an empty host. Text with several colons such as ::1 is
// taken whole as an IPv6 address and gets the default port.
TEST(NetworkTime_Servers_Test, Parses_Host_And_Port) {
  const struct {
    const char* text;
    const char* host;  // nullptr: refused
    uint16_t port;
  } cases[] = {
      {"0.pool.ntp.org", "0.pool.ntp.org", 123},
      {"127.0.0.1:4123", "127.0.0.1", 4123},
      {"localhost:65535", "localhost", 65535},
      {"host:0", nullptr, 0},
      {"host:65536", nullptr, 0},
      {"host:", nullptr, 0},
      {":123", nullptr, 0},
      {"host:12a", nullptr, 0},
      {"", nullptr, 0},
      {"::1", "::1", 123},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto server = Game_Settings::Parse_Time_Server(c.text);
    ASSERT_EQ(server.has_value(), c.host != nullptr);
    // The assertion above has shown that a refusal was expected here, so there is no host or port
    // to compare.
    if (!server) continue;
    EXPECT_EQ(server->host, c.host);
    EXPECT_EQ(server->port, c.port);
  }
}

// The first byte packs leap indicator (2 bits), version (3) and mode (3). 0x1C is 00 011 100: leap
// 0, version 3, mode 4. 0xDC is 11 011 100, the same but for leap 3, which means the server's
// clock is not synchronised. Leap 1 and 2 merely announce a leap second and must pass. Strata 1, 2
// and 15 are accepted, while 0, 16 and 255 are refused.
TEST_F(NetworkTime_Test, Sntp_Replies_Are_Accepted_Or_Refused_By_Their_Header_And_Echo) {
  Date_Time::Set_Local_Offset_Override(0);
  struct Case {
    const char* name;
    uint8_t first_byte;  // leap indicator, version, mode
    uint8_t stratum;
    bool echoed;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"version 3, synchronised", 0x1C, 2, true, nullptr},
      {"version 4, primary server", 0x24, 1, true, nullptr},
      {"leap second to be inserted", 0x5C, 2, true, nullptr},
      {"leap second to be deleted", 0x9C, 2, true, nullptr},
      {"lowest stratum that counts", 0x1C, 15, true, nullptr},
      {"leap indicator 3: unsynchronised", 0xDC, 2, true, "leap indicator 3"},
      {"leap 3 from a primary server", 0xE4, 1, true, "leap indicator 3"},
      {"stratum 0: a kiss-o'-death", 0x1C, 0, true, "stratum 0"},
      {"stratum 16: unsynchronised", 0x1C, 16, true, "stratum 16"},
      {"stratum 255", 0x1C, 255, true, "stratum 255"},
      {"no echo of our stamp", 0x1C, 2, false, "does not echo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // A fresh copy for each case, so the header bytes of one case do not leak into the next.
    std::vector<uint8_t> reply = GOOD;
    reply[0] = c.first_byte;
    reply[1] = c.stratum;
    Ntp_Fake_Server server(Ntp_Fake_Server::Always(reply));
    server.Set_Echo(c.echoed);
    client.TIME_SERVER_URL = {server.address()};
    const Date_Time time = client.GetNetworkTime();
    EXPECT_EQ(Game_Timer::Has_Update_Time, c.refusal == nullptr) << log;
    if (c.refusal) {
      // The device stands at 11:39:00 and the reply says 11:39:44.5, so a time taken from the
      // refused reply would fail this check.
      EXPECT_EQ(time, Date_Time::Now());
      EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
    } else {
      EXPECT_EQ(time, SERVER_UTC);
    }
  }
}

TEST_F(NetworkTime_Test, A_Reply_That_Echoes_Another_Request_Is_Refused) {
  // An answer to an earlier request, replayed: it carries that request's stamp, not this one's.
  Date_Time::Set_Local_Offset_Override(0);
  std::vector<uint8_t> first;
  Ntp_Fake_Server server([&first](const std::vector<uint8_t>& request) -> Ntp_Fake_Server::Reply {
    // Remembers the first request alone; later calls find the vector filled and reuse its stamp.
    if (first.empty()) first = request;
    std::vector<uint8_t> reply = GOOD;
    // Copies the remembered request's transmit stamp, bytes 40 to 47, into the originate field of
    // the reply, bytes 24 to 31, where the client looks for its own stamp.
    std::copy(first.begin() + 40, first.end(), reply.begin() + 24);
    return reply;
  });
  // The responder fills in the echo itself, so the fake server's own echo must be off; otherwise
  // it would put the current stamp over the old one.
  server.Set_Echo(false);
  client.TIME_SERVER_URL = {server.address()};
  // The first round succeeds with the very same responder, which shows that the later refusal
  // comes from the stale stamp and from nothing else in the reply.
  EXPECT_EQ(client.GetNetworkTime(), SERVER_UTC);
  EXPECT_TRUE(Game_Timer::Has_Update_Time) << log;
  client.GetNetworkTime();
  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  EXPECT_NE(log.find("does not echo"), std::string::npos) << log;
}

// The seconds field has 32 bits and counts from 1900, so it starts again at zero in February 2036.
// A reply sent in 2099 holds the count less 2^32, and the client needs the device clock, here 30 s
// behind, to tell which era is meant.
TEST_F(NetworkTime_Test, A_Time_After_2036_Reads_In_Its_Own_Era) {
  Date_Time::Set_Local_Offset_Override(0);
  const Date_Time real = Parts(2099, 6, 1, 12, 0, 0, 0, Date_Time::Kind::Utc);
  Date_Time::Set_Utc_Now_Override(real.Add_Seconds(-30));
  Ntp_Fake_Server server(Ntp_Fake_Server::Always(Ntp_Fake_Server::Reply_At(real)));
  client.TIME_SERVER_URL = {server.address()};
  EXPECT_EQ(client.GetNetworkTime(), real);
  EXPECT_TRUE(Game_Timer::Has_Update_Time) << log;
}

// An era lasts 2^32 s, about 136 years, so one stamp fits several dates. Take the reply of June
// 2099 on a device reset to 1970: the nearest match is 1963, but that lies before 2000, so the
// next one, 2099, is read. With a device in 2060, a stamp of December 2026 is 33 years away and
// its next match in 2163 is 103 away, so 2026 wins.
TEST(NetworkTime_Era_Test, The_Era_Is_The_One_Nearest_The_Device_Clock_And_Never_Before_2000) {
  Date_Time::Set_Local_Offset_Override(0);
  const auto at = [](int year, int month, int day) {
    return *Date_Time::From_Parts(year, month, day, 0, 0, 0, 0, Date_Time::Kind::Utc);
  };
  const struct {
    const char* name;
    Date_Time device;
    Date_Time sent;  // the server's time, of which the reply keeps the seconds modulo 2^32
    Date_Time read;
  } cases[] = {
      {"today", at(2026, 12, 24), at(2026, 12, 24), at(2026, 12, 24)},
      {"the second after the wrap", at(2036, 2, 7), at(2036, 2, 7), at(2036, 2, 7)},
      {"2099 on a device in 2099", at(2099, 1, 1), at(2099, 6, 1), at(2099, 6, 1)},
      {"2099 on a device whose clock reset to 1970", at(1970, 1, 1), at(2099, 6, 1), at(2099, 6, 1)},
      {"today on a device whose clock reset to 1970", at(1970, 1, 1), at(2026, 12, 24), at(2026, 12, 24)},
      {"today on a device years ahead", at(2060, 1, 1), at(2026, 12, 24), at(2026, 12, 24)},
      {"2172 on a device in 2172", at(2172, 3, 1), at(2172, 3, 1), at(2172, 3, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> reply = Ntp_Fake_Server::Reply_At(c.sent);  // echoes a stamp of zero
    std::string error;
    // The zero is the stamp the request is supposed to have carried; it matches the zero in the
    // reply, so the echo check passes and the era alone is tested.
    const auto time = NetworkTime::Read_Reply(reply, 0, c.device, error);
    ASSERT_TRUE(time.has_value()) << error;
    EXPECT_EQ(time->To_Iso8601(), c.read.To_Iso8601());
  }
  // There is no fixture here to lift the override.
  Date_Time::Set_Local_Offset_Override(std::nullopt);
}

// The threat: any one of the servers lies. Each case has a few servers, each answering the true time
// shifted by its offset; every order the round may ask them in is tried.
TEST_F(NetworkTime_Test, One_Lying_Server_Cannot_Set_The_Clock) {
  Date_Time::Set_Local_Offset_Override(0);
  constexpr double DAY = 86'400.0;
  constexpr double NONE = -1e18;  // no saved time
  struct Case {
    const char* name;
    std::vector<double> answers;  // seconds off the true time, one a server
    double device = 0;            // the device clock, seconds off the true time
    bool trusted_before = false;  // an honest answer was trusted a moment ago in this run
    double saved = NONE;          // the save's last trusted time, seconds off the true time
    bool trusted = true;          // else the device clock stands in
  };
  // The table spells out the rule. A lone answer is trusted when it is near the device clock (600
  // s passes, 3600 s does not), does not contradict an answer trusted earlier in this run (1 s
  // passes, 600 s does not) and is not before the saved time. Two servers that agree with each
  // other are trusted even against the device clock or the saved time, so a single liar loses to
  // them and cannot win alone by a large step.
  const Case cases[] = {
      {"a lone honest server", {0}},
      {"a lone server ten minutes off a device it agrees with", {600}},
      {"a lone server three days ahead", {3 * DAY}, 0, false, NONE, false},
      {"a lone server an hour back", {-3600}, 0, false, NONE, false},
      {"a lone server in 2036", {17 * 365 * DAY}, 0, false, NONE, false},
      {"a liar a day ahead and an honest server", {DAY, 0}},
      {"a liar an hour back and an honest server", {-3600, 0}},
      {"two honest servers, the device a day behind", {0, 0}, -DAY},
      {"a liar and two honest servers, the device a day behind", {3 * DAY, 0, 0}, -DAY},
      {"a lone honest server, the device a day behind", {0}, -DAY, false, NONE, false},
      {"ten minutes off a trusted answer of a minute ago", {600}, 0, true, NONE, false},
      {"a second off a trusted answer of a minute ago", {1}, 0, true},
      {"a lone answer a day before the saved time", {0}, 0, false, DAY, false},
      {"two answers a day before the saved time", {0, 0}, 0, false, DAY},
      {"a lone answer just after the saved time", {0}, 0, false, -1},
  };
  // Kept apart from the servers of the cases; it supplies the earlier trusted answer where a case
  // asks for one.
  Ntp_Fake_Server honest(Ntp_Fake_Server::Always(GOOD));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Ntp_Fake_Server>> servers;
    std::vector<std::string> addresses;
    for (const double off : c.answers) {
      servers.push_back(std::make_unique<Ntp_Fake_Server>(
          Ntp_Fake_Server::Always(Ntp_Fake_Server::Reply_At(SERVER_UTC.Add_Seconds(off)))));
      addresses.push_back(servers.back()->address());
    }
    // The minimum date stands for a save without a trusted time.
    Game_Data::Ins().Last_Save_Time = c.saved == NONE ? Date_Time::Min_Value() : SERVER_UTC.Add_Seconds(c.saved);
    // The order in which a round asks comes from the random generator, so different seeds put the
    // liar first in some rounds and later in others.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      // Forgets what the previous seed trusted; otherwise that answer would count as an earlier
      // one and change the outcome of this round.
      Game_Timer::Reset();
      log.clear();
      // The honest answer is taken with a correct device clock, so that it is trusted alone. The
      // case's own device error is applied after it.
      Date_Time::Set_Utc_Now_Override(SERVER_UTC);
      if (c.trusted_before) {
        client.TIME_SERVER_URL = {honest.address()};
        client.GetNetworkTime();
        ASSERT_TRUE(Game_Timer::Has_Update_Time) << log;
      }
      Date_Time::Set_Utc_Now_Override(SERVER_UTC.Add_Seconds(c.device));
      // Seeded after the honest round, so the draws made there do not shift the order of the round
      // under test.
      Random::Ins().Seed(seed);
      client.TIME_SERVER_URL = addresses;
      const Date_Time time = client.GetNetworkTime();
      EXPECT_EQ(Game_Timer::Has_Update_Time, c.trusted) << log;
      // With several answers the agreeing pair decides, so the true time is expected whatever the
      // liar said. A lone trusted answer keeps its own offset: {600} must give the true time plus
      // ten minutes.
      if (c.trusted) {
        // The one answer trusted alone off the device clock is the ten-minute one.
        EXPECT_EQ(time, SERVER_UTC.Add_Seconds(c.answers.size() == 1 ? c.answers[0] : 0)) << time.To_Iso8601();
      } else {
        EXPECT_EQ(time, Date_Time::Now());
        EXPECT_NE(log.find("no second server agreed"), std::string::npos) << log;
      }
    }
  }
  // The fixture does not reset the game data, and a saved time left here would make later tests
  // refuse lone answers that lie before it.
  Game_Data::Ins().Last_Save_Time = Date_Time::Min_Value();
}

// The date arrives in GMT and is returned with the local offset added, as for a time server:
// 11:39:44 plus 8 hours reads 19:39:44Z. The bad entry with a one-digit day ends in a blank, which
// gives it the same 29 characters as a good date, so checking the length alone would not refuse
// it.
TEST_F(NetworkTime_Test, Http_Dates_Are_Read_Only_In_The_Fixed_Format_As_Local_Time) {
  Date_Time::Set_Local_Offset_Override(8 * HOUR);
  std::string error;
  const std::optional<Date_Time> time = NetworkTime::Read_Http_Date("Sat, 02 Feb 2019 11:39:44 GMT", error);
  ASSERT_TRUE(time) << error;
  EXPECT_EQ(time->To_Iso8601(), "2019-02-02T19:39:44Z");
  // What a server should not send, and what the page must not trust: other formats, other zones,
  // fields out of range or out of place, a time before any honest answer.
  for (const char* bad :
       {"", "Saturday, 02-Feb-19 11:39:44 GMT", "Sat Feb  2 11:39:44 2019", "Sat, 02 Feb 2019 11:39:44 UTC",
        "Sat, 2 Feb 2019 11:39:44 GMT ", "Sat, 32 Feb 2019 11:39:44 GMT", "Sat, 02 Fxb 2019 11:39:44 GMT",
        "Sat, 02 Feb 2019 25:39:44 GMT", "Xyz, 02 Feb 2019 11:39:44 GMT", "Sat, 02 Feb 20a9 11:39:44 GMT",
        "Sat, 02 Feb 1999 23:59:59 GMT"}) {
    // Emptied for each entry, so the message checked below must come from this one.
    error.clear();
    EXPECT_FALSE(NetworkTime::Read_Http_Date(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// In a native build the picked round is the configured list itself, with no page entry added.
// Querying the page origin directly must then fail with an error text and leave from_network
// false, not pass off the device time as a network answer.
TEST_F(NetworkTime_Test, Outside_A_Browser_The_Time_Servers_Are_Asked_And_Not_A_Page) {
  client.TIME_SERVER_URL = {"127.0.0.1:1"};
  EXPECT_EQ(client.Pick_Servers(), std::vector<std::string>{"127.0.0.1:1"});
  const NetworkTime::Query_Result answer = NetworkTime::Query(NetworkTime::PAGE_ORIGIN, 100, SERVER_UTC);
  EXPECT_FALSE(answer.from_network);
  EXPECT_NE(answer.error.find("no page origin"), std::string::npos) << answer.error;
}
