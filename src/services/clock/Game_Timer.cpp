#include "services/clock/Game_Timer.h"

#include <atomic>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Udp_Socket.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/NetworkTime.h"

REGISTER_COMPONENT(Game_Timer)

namespace {
std::optional<Date_Time> Network_Stamp() {
  if (!Game_Timer::Has_Update_Time) return std::nullopt;
  return Game_Timer::GameTimer;
}
// Handed over as the program starts, like the components above, so that every program that links the
// game (the game, its tools, the tests) stamps its saves with the same clock.
[[maybe_unused]] const bool clock_handed_to_save = (Save_Load_Manager::Set_Clock(Network_Stamp), true);

constexpr const char* BATTLE_SCREEN = "game";

// The worker writes `answer` and then raises `done`; the main thread reads `answer` only after
// seeing `done`. The worker owns a share, so it never outlives what it writes to.
struct Flight {
  NetworkTime::Query_Result answer;
  std::atomic<bool> done{false};
};

struct Flight_Slot {
  std::shared_ptr<Flight> flight;
  std::thread worker;
  // A query still waiting at exit is let go rather than joined: it touches only its own Flight and
  // the C library, and the process end takes it down without waiting out its time-out.
  ~Flight_Slot() {
    if (worker.joinable()) worker.detach();
  }
};

Flight_Slot& Slot() {
  static Flight_Slot slot;
  return slot;
}

bool started_once = false;
bool manual_clock = false;
std::function<bool()> reachability_check;

bool Network_Reachable() { return reachability_check ? reachability_check() : Udp_Socket::Is_Network_Reachable(); }
}  // namespace

void Game_Timer::Start() {
  if (started_once) return;
  started_once = true;
  // The answer takes a while (up to the time-out when a server drops packets); until it lands the
  // clock is the device's, as it is offline, so nothing reads a clock standing at year 1.
  if (!manual_clock) GameTimer = Date_Time::Now();
  Begin_Query();
}

void Game_Timer::Update() {
  GameTimer = GameTimer.Add_Seconds(Time::delta_time());
  Apply_Answer();
  if (Has_Update_Time) return;
  ++ReConnectTimer;
  if (ReConnectTimer <= RECONNECT_FRAMES) return;
  // The counter keeps growing, so the retry comes on the first frame that allows it.
  if (query_in_flight() || Screen_Manager::Ins().current_name() == BATTLE_SCREEN || !Network_Reachable()) return;
  Begin_Query();
  ReConnectTimer = 0;
}

void Game_Timer::On_Application_Focus(bool focused) {
  if (focused) Begin_Query();
}

bool Game_Timer::query_in_flight() { return Slot().flight != nullptr; }

void Game_Timer::Wait_For_Query() {
  if (Slot().worker.joinable()) Slot().worker.join();
}

bool Game_Timer::New_Day_Since(const Date_Time& claim) { return Has_Update_Time && GameTimer.Date() > claim.Date(); }

void Game_Timer::Set_Reachability_Check(std::function<bool()> check) { reachability_check = std::move(check); }

void Game_Timer::Set_Manual_Clock(const Date_Time& start) {
  manual_clock = true;
  GameTimer = start;
  Has_Update_Time = true;
  ReConnectTimer = 0;
}

void Game_Timer::Reset() {
  Wait_For_Query();
  Slot().flight.reset();
  NetworkTime::Forget_Trusted();
  Has_Update_Time = false;
  GameTimer = Date_Time::Min_Value();
  ReConnectTimer = 0;
  started_once = false;
  manual_clock = false;
  reachability_check = nullptr;
}

void Game_Timer::Begin_Query() {
  if (manual_clock) return;
  Flight_Slot& slot = Slot();
  if (slot.flight) return;  // the answer on its way serves this request too
  NetworkTime& client = NetworkTime::GetInstance();
  std::vector<std::string> servers = client.Pick_Servers();
  const NetworkTime::Expectation expected = client.Expect();
  const int timeout_ms = client.timeout_ms();
  auto flight = std::make_shared<Flight>();
  try {
    slot.worker = std::thread([flight, servers, expected, timeout_ms] {
      flight->answer = NetworkTime::Ask(servers, timeout_ms, expected);
      flight->done.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // A platform without threads (a browser page) asks here; its clock answers at once.
    flight->answer = NetworkTime::Ask(servers, timeout_ms, expected);
    flight->done.store(true, std::memory_order_release);
  }
  slot.flight = std::move(flight);
}

void Game_Timer::Apply_Answer() {
  Flight_Slot& slot = Slot();
  if (!slot.flight || !slot.flight->done.load(std::memory_order_acquire)) return;
  Wait_For_Query();
  if (manual_clock) {
    slot.flight.reset();
    return;
  }
  const NetworkTime::Query_Result answer = std::move(slot.flight->answer);
  slot.flight.reset();
  // The frames since the answer was read have already gone by on the old clock; carry them over.
  const auto since = std::chrono::steady_clock::now() - answer.read_at;
  const int64_t since_ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  GameTimer = NetworkTime::GetInstance().Record(answer).Add_Ticks(since_ticks);
}
