#include "services/clock/Game_Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "services/clock/NetworkTime.h"
#include "support/Ntp_Fake_Server.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
constexpr int64_t HOUR = 3600 * Date_Time::TICKS_PER_SECOND;
const std::vector<uint8_t> NETWORK_REPLY = Ntp_Fake_Server::Server_Reply(3758096384u, 2147483648u);
const std::vector<uint8_t> GARBAGE = {'n', 'o', 'p', 'e'};

// From_Parts takes the sub-second part in ticks, 10,000 to the millisecond, so 500 ms is passed as
// 5,000,000. The result is dereferenced at once, so callers must give a date that exists.
Date_Time Parts(int y, int mo, int d, int h, int mi, int s, int ms, Date_Time::Kind kind) {
  return *Date_Time::From_Parts(y, mo, d, h, mi, s, ms * 10'000, kind);
}

// A game clock on a menu screen with a network and a loopback time server that, unless a test says
// otherwise, answers garbage: an offline start.
class Game_Timer_Test : public testing::Test {
 protected:
  // Static clock state is cleared first. The device clock is then frozen at 05:06:07 UTC with an
  // offset of eight hours, which makes the local time 13:06:07.
  void SetUp() override {
    Game_Timer::Reset();
    Time::Reset();
    Date_Time::Set_Utc_Now_Override(device_utc);
    Date_Time::Set_Local_Offset_Override(8 * HOUR);
    Game_Timer::Set_Reachability_Check([] { return true; });
    NetworkTime::GetInstance().TIME_SERVER_URL = {server.address()};
    NetworkTime::GetInstance().Set_Timeout_Ms(300);
    Show("start");
    previous_sink = Log::Set_Sink([](Log::Level, std::string_view) {});
  }
  // A test may end with a query still in flight, so the clock is reset while the server, a fixture
  // member, still exists. The singletons and overrides outlive the fixture and must be put back by
  // hand.
  void TearDown() override {
    Game_Timer::Reset();
    Log::Set_Sink(previous_sink);
    Screen_Manager::Ins().Unload_All();
    NetworkTime::GetInstance().TIME_SERVER_URL = {};
    NetworkTime::GetInstance().Set_Timeout_Ms(NetworkTime::DEFAULT_TIMEOUT_MS);
    Date_Time::Set_Utc_Now_Override(std::nullopt);
    Date_Time::Set_Local_Offset_Override(std::nullopt);
    Time::Reset();
  }

  static void Show(const std::string& screen) {
    Screen_Manager::Ins().Set_Screen(screen, std::make_unique<Node>(screen));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Time::Advance(DT, Time::real_time_since_startup() + DT);
      timer.Update();
    }
  }
  // The start-up query, answered and applied.
  void Start_And_Settle() {
    timer.Start();
    Game_Timer::Wait_For_Query();
    Frames(1);
    ASSERT_FALSE(Game_Timer::query_in_flight());
  }

  // Roughly right: a little before the servers' time.
  const Date_Time device_utc = Parts(2019, 2, 2, 11, 39, 7, 0, Date_Time::Kind::Utc);
  const Date_Time network_local = Parts(2019, 2, 2, 19, 39, 44, 500, Date_Time::Kind::Utc);
  const int64_t frame_ticks = Date_Time().Add_Seconds(DT).ticks();
  Ntp_Fake_Server server{Ntp_Fake_Server::Always(GARBAGE)};
  Game_Timer timer;
  Log::Sink previous_sink;
};
}  // namespace

TEST_F(Game_Timer_Test, Layouts_Can_Place_It) { EXPECT_TRUE(Component_Registry::Ins().Has("Game_Timer")); }

TEST_F(Game_Timer_Test, Offline_Start_Runs_From_The_Device_Clock_And_Retries_After_1001_Frames) {
  EXPECT_EQ(Game_Timer::GameTimer, Date_Time::Min_Value());
  Start_And_Settle();
  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  EXPECT_NEAR(Game_Timer::GameTimer.Seconds_Since(Date_Time::Now()), 0.0, 0.5);
  EXPECT_EQ(Game_Timer::ReConnectTimer, 1);
  EXPECT_EQ(server.requests(), 1);

  // A screen change brings a new Game_Timer; only the first start asks.
  Game_Timer next_screen;
  next_screen.Start();
  EXPECT_FALSE(Game_Timer::query_in_flight());

  const Date_Time settled = Game_Timer::GameTimer;
  // The settling frame made the count 1, so 999 more bring it to 1000 and still no query starts.
  // The next frame asks and sets the count back to 0.
  Frames(999);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  EXPECT_EQ(Game_Timer::ReConnectTimer, 1000);
  EXPECT_EQ(Game_Timer::GameTimer.ticks() - settled.ticks(), 999 * frame_ticks);

  Frames(1);
  EXPECT_TRUE(Game_Timer::query_in_flight());
  EXPECT_EQ(Game_Timer::ReConnectTimer, 0);
  Game_Timer::Wait_For_Query();
  EXPECT_EQ(server.requests(), 2);
  Frames(1);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  // Each failed retry starts the count again.
  Frames(999);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  Frames(1);
  EXPECT_TRUE(Game_Timer::query_in_flight());
}

TEST_F(Game_Timer_Test, Retry_Waits_For_A_Frame_Outside_Battle_With_A_Network) {
  // Each row withholds one condition: the first has a network but the "game" screen, the second
  // has the "start" screen but no network.
  const struct {
    const char* name;
    const char* screen;
    bool reachable;
  } cases[] = {{"battle", "game", true}, {"no network", "start", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game_Timer::Reset();
    Game_Timer::Set_Reachability_Check([&c] { return c.reachable; });
    Show(c.screen);
    Start_And_Settle();

    // The count goes on while the retry is blocked: 1 from settling plus 2000 is 2001. Because it
    // is kept, the first frame with both conditions met asks at once.
    Frames(2000);
    EXPECT_FALSE(Game_Timer::query_in_flight());
    EXPECT_EQ(Game_Timer::ReConnectTimer, 2001);

    Show("start");
    // Replacing the check also drops the lambda that refers to the cases array, which is gone by
    // the time TearDown runs.
    Game_Timer::Set_Reachability_Check([] { return true; });
    Frames(1);
    EXPECT_TRUE(Game_Timer::query_in_flight());
    EXPECT_EQ(Game_Timer::ReConnectTimer, 0);
  }
}

TEST_F(Game_Timer_Test, Focus_Gain_Asks_Again_Whatever_The_Clock_Was) {
  Start_And_Settle();
  ASSERT_FALSE(Game_Timer::Has_Update_Time);

  // Back online: the next focus gain sets the clock from the network at the next frame.
  server.Set_Responder(Ntp_Fake_Server::Always(NETWORK_REPLY));
  timer.On_Application_Focus(true);
  ASSERT_TRUE(Game_Timer::query_in_flight());
  Game_Timer::Wait_For_Query();
  Frames(1);
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
  // The slack covers the real time between the reply and the frame that applies it, which the
  // clock adds.
  EXPECT_NEAR(Game_Timer::GameTimer.Seconds_Since(network_local), 0.0, 0.5);
  EXPECT_EQ(Game_Timer::GameTimer.kind(), Date_Time::Kind::Utc);

  // Online, the clock runs on by frame times and never retries.
  const Date_Time online = Game_Timer::GameTimer;
  const int reconnect = Game_Timer::ReConnectTimer;
  Frames(2000);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  EXPECT_EQ(Game_Timer::ReConnectTimer, reconnect);
  EXPECT_EQ(Game_Timer::GameTimer.ticks() - online.ticks(), 2000 * frame_ticks);

  // Losing focus does nothing; a failed query on the next gain turns the network clock off.
  timer.On_Application_Focus(false);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  server.Set_Responder(Ntp_Fake_Server::Always(GARBAGE));
  timer.On_Application_Focus(true);
  Game_Timer::Wait_For_Query();
  Frames(1);
  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  EXPECT_NEAR(Game_Timer::GameTimer.Seconds_Since(Date_Time::Now()), 0.0, 0.5);
}

TEST_F(Game_Timer_Test, A_Slow_Server_Does_Not_Hold_Up_The_Frames_And_The_Device_Clock_Runs_Meanwhile) {
  NetworkTime::GetInstance().Set_Timeout_Ms(NetworkTime::DEFAULT_TIMEOUT_MS);
  server.Set_Responder(Ntp_Fake_Server::Always(NETWORK_REPLY));
  server.Hold_Replies();
  timer.Start();

  // Were the query run inside Update, the first frame would wait out the held reply's time-out. While
  // it is out the clock is the device's, as offline, not the first day of year 1.
  Frames(30);
  EXPECT_TRUE(Game_Timer::query_in_flight());
  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  EXPECT_EQ(Game_Timer::GameTimer.ticks() - Date_Time::Now().ticks(), 30 * frame_ticks);
  EXPECT_EQ(Game_Timer::GameTimer.kind(), Date_Time::Now().kind());
  ASSERT_TRUE(server.Wait_For_Requests(1));
  timer.On_Application_Focus(true);  // one query at a time

  server.Release_Replies();
  Game_Timer::Wait_For_Query();
  // The time between the reply and the frame that applies it is not lost.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Frames(1);
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
  const double late = Game_Timer::GameTimer.Seconds_Since(network_local);
  EXPECT_GE(late, 0.3);
  EXPECT_LT(late, 2.0);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(Game_Timer_Test, A_Query_In_Flight_Does_Not_Hold_Up_The_Exit) {
  // The threadsafe style runs the test binary anew for the child, SetUp included, so the child has
  // its own server instead of a forked copy without its threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto begin = std::chrono::steady_clock::now();
  // Exit code 0 is given only if the query is still open at the exit; a query that had already
  // ended would give 1 and fail the test.
  EXPECT_EXIT(
      {
        NetworkTime::GetInstance().Set_Timeout_Ms(NetworkTime::DEFAULT_TIMEOUT_MS);
        server.Set_Responder(Ntp_Fake_Server::Silent());
        timer.Start();
        std::exit(Game_Timer::query_in_flight() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // The child exits without waiting out the five-second time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(4));
}

TEST_F(Game_Timer_Test, A_Manual_Clock_Counts_As_Network_Time_Runs_On_Frames_And_Never_Asks) {
  server.Set_Responder(Ntp_Fake_Server::Always(NETWORK_REPLY));
  // The kind is Local, unlike the Utc of network time, so the later check shows that running on
  // frames keeps the kind.
  const Date_Time start = Parts(2026, 12, 24, 18, 30, 0, 0, Date_Time::Kind::Local);
  Game_Timer::Set_Manual_Clock(start);
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
  EXPECT_EQ(Game_Timer::GameTimer, start);

  // Neither the start-up, a focus gain nor the frames past the reconnect count ask the server.
  timer.Start();
  timer.On_Application_Focus(true);
  Game_Timer::Set_Reachability_Check([] { return true; });
  Frames(Game_Timer::RECONNECT_FRAMES + 5);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  EXPECT_EQ(server.requests(), 0);
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
  EXPECT_EQ(Game_Timer::GameTimer.ticks() - start.ticks(), (Game_Timer::RECONNECT_FRAMES + 5) * frame_ticks);
  EXPECT_EQ(Game_Timer::GameTimer.kind(), Date_Time::Kind::Local);

  // A fresh state asks again.
  Game_Timer::Reset();
  Game_Timer::Set_Reachability_Check([] { return true; });
  Start_And_Settle();
  EXPECT_EQ(server.requests(), 1);
  EXPECT_NEAR(Game_Timer::GameTimer.Seconds_Since(network_local), 0.0, 0.5);
}

TEST_F(Game_Timer_Test, A_Manual_Clock_Drops_The_Answer_Already_On_Its_Way) {
  // A valid reply is needed here: if applied, it would move the clock to 2019, so a difference of
  // exactly one frame proves that it was dropped.
  server.Set_Responder(Ntp_Fake_Server::Always(NETWORK_REPLY));
  timer.Start();
  ASSERT_TRUE(Game_Timer::query_in_flight());
  const Date_Time start = Parts(2026, 12, 24, 18, 30, 0, 0, Date_Time::Kind::Local);
  Game_Timer::Set_Manual_Clock(start);
  Game_Timer::Wait_For_Query();
  Frames(1);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  EXPECT_TRUE(Game_Timer::Has_Update_Time);
  EXPECT_EQ(Game_Timer::GameTimer.ticks() - start.ticks(), frame_ticks);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(Game_Timer_Test, A_Lying_Server_Among_Honest_Ones_Never_Moves_The_Clock) {
  // One server answers 2036-02-07 every time, the other the true time; the game asks at start-up and
  // at every focus gain, drawing its servers at random.
  Ntp_Fake_Server liar(
      Ntp_Fake_Server::Always(Ntp_Fake_Server::Reply_At(Parts(2036, 2, 7, 6, 30, 0, 0, Date_Time::Kind::Utc))));
  server.Set_Responder(Ntp_Fake_Server::Always(NETWORK_REPLY));
  NetworkTime::GetInstance().TIME_SERVER_URL = {server.address(), liar.address()};
  Start_And_Settle();
  for (int gain = 0; gain < 8; ++gain) {
    SCOPED_TRACE("focus gain " + std::to_string(gain));
    timer.On_Application_Focus(true);
    Game_Timer::Wait_For_Query();
    Frames(1);
    EXPECT_TRUE(Game_Timer::Has_Update_Time);
    EXPECT_NEAR(Game_Timer::GameTimer.Seconds_Since(network_local), 0.0, 1.0) << Game_Timer::GameTimer.To_Iso8601();
  }
  EXPECT_GE(liar.requests(), 1) << "the liar was never asked: the test shows nothing";
}

TEST_F(Game_Timer_Test, A_Round_Asks_A_Few_Servers_Once_Each_And_The_Pace_Stays) {
  // Seven broken servers: each round asks three of them, once each, and the next round comes only
  // after the reconnect count, as with one server.
  std::vector<std::unique_ptr<Ntp_Fake_Server>> broken;
  std::vector<std::string> addresses;
  for (int i = 0; i < 7; ++i) {
    broken.push_back(std::make_unique<Ntp_Fake_Server>(Ntp_Fake_Server::Always(GARBAGE)));
    addresses.push_back(broken.back()->address());
  }
  NetworkTime::GetInstance().TIME_SERVER_URL = addresses;
  const auto asked = [&broken] {
    int total = 0;
    for (const auto& s : broken) {
      EXPECT_LE(s->requests(), 2);
      total += s->requests();
    }
    return total;
  };
  Start_And_Settle();
  EXPECT_FALSE(Game_Timer::Has_Update_Time);
  EXPECT_EQ(asked(), static_cast<int>(NetworkTime::MAX_SERVERS_ASKED));
  Frames(Game_Timer::RECONNECT_FRAMES - 1);
  EXPECT_FALSE(Game_Timer::query_in_flight());
  EXPECT_EQ(asked(), static_cast<int>(NetworkTime::MAX_SERVERS_ASKED));
  Frames(1);
  Game_Timer::Wait_For_Query();
  EXPECT_EQ(asked(), 2 * static_cast<int>(NetworkTime::MAX_SERVERS_ASKED));
}

TEST_F(Game_Timer_Test, A_Clock_Run_Past_The_Calendar_Stops_At_Its_Last_Tick) {
  // Play-testing at the calendar's end: the frames run the clock into its end, not round to year 0.
  Game_Timer::Set_Manual_Clock(Parts(9999, 12, 31, 23, 59, 50, 0, Date_Time::Kind::Local));
  Frames(46 * 60);
  EXPECT_EQ(Game_Timer::GameTimer, Date_Time::Max_Value());
  const auto back = Date_Time::Parse_Iso8601(Game_Timer::GameTimer.To_Iso8601());
  ASSERT_TRUE(back.has_value()) << Game_Timer::GameTimer.To_Iso8601();
  EXPECT_EQ(*back, Game_Timer::GameTimer);
}
