#pragma once
// Debian's chrony serving time from its local reference on a free loopback port: a real SNTP server
// for the network clock tests. It runs with -x, so it never touches the machine's clock.

#include <sys/types.h>

#include <cstdint>
#include <string>

class Ntp_Chrony_Server {
 public:
  static constexpr const char* CHRONYD = "/usr/sbin/chronyd";

  Ntp_Chrony_Server() = default;
  ~Ntp_Chrony_Server();  // stops it and removes its folder
  Ntp_Chrony_Server(const Ntp_Chrony_Server&) = delete;
  Ntp_Chrony_Server& operator=(const Ntp_Chrony_Server&) = delete;

  // Empty when chronyd can run here; else why not (the tests skip with it).
  static std::string Unavailable_Reason();
  // Starts chronyd and waits up to five seconds for its first answer. False with `error` (and its log).
  bool Start(std::string& error);
  void Stop();
  // "127.0.0.1:<port>", as a time server entry.
  std::string address() const;

 private:
  std::string folder_;
  uint16_t port_ = 0;
  pid_t pid_ = -1;
};
