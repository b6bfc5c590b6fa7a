#pragma once
// A time server of the tests' own on a free loopback port: a thread answers each request with what the
// test's responder returns (nothing: stays silent). Replies can be held back and let go later. Like a
// real server it copies the request's transmit stamp into the reply's originate stamp, unless told not to.

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Date_Time.h"

class Ntp_Fake_Server {
 public:
  using Reply = std::optional<std::vector<uint8_t>>;
  using Responder = std::function<Reply(const std::vector<uint8_t>& request)>;

  explicit Ntp_Fake_Server(Responder responder);
  ~Ntp_Fake_Server();
  Ntp_Fake_Server(const Ntp_Fake_Server&) = delete;
  Ntp_Fake_Server& operator=(const Ntp_Fake_Server&) = delete;

  uint16_t port() const { return port_; }
  // "127.0.0.1:<port>", as a time server entry.
  std::string address() const;
  void Set_Responder(Responder responder);
  // Held requests are answered once released.
  // Off: replies go out exactly as the responder made them, as a spoofer's would.
  void Set_Echo(bool echo);
  void Hold_Replies();
  void Release_Replies();
  int requests() const;
  // Waits up to `limit` until at least `count` requests have come in.
  bool Wait_For_Requests(int count, std::chrono::milliseconds limit = std::chrono::seconds(2)) const;
  std::vector<uint8_t> last_request() const;

  // A 48-byte server reply (mode 4, stratum 2, leap indicator 0 unless told otherwise) with the given
  // transmit time stamp.
  static std::vector<uint8_t> Server_Reply(uint32_t seconds, uint32_t fraction, uint8_t mode = 4);
  // The same for a UTC instant (whole milliseconds), its seconds wrapped into the 32-bit NTP era.
  static std::vector<uint8_t> Reply_At(const Date_Time& utc);
  // Answers each request with the next of `replies`, round and round.
  static Responder Cycling(std::vector<std::vector<uint8_t>> replies);
  // Always answers the same bytes; never answers.
  static Responder Always(std::vector<uint8_t> reply);
  static Responder Silent();

 private:
  struct Pending {
    std::vector<uint8_t> request;
    sockaddr_storage from;
    socklen_t from_size;
  };
  void Serve();
  void Answer(const Pending& pending);

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  Responder responder_;
  bool held_ = false;
  bool echo_ = true;
  std::vector<Pending> waiting_;
  int requests_ = 0;
  std::vector<uint8_t> last_request_;
  std::thread thread_;
};
