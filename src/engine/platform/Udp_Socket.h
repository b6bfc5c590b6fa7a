#pragma once
// A connected UDP socket with a receive time-out, plus name resolution and a reachability check.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Udp_Socket {
 public:
  Udp_Socket() = default;
  ~Udp_Socket();
  Udp_Socket(const Udp_Socket&) = delete;
  Udp_Socket& operator=(const Udp_Socket&) = delete;

  // Resolves host (name or literal address) and connects to host:port. False on failure (error()).
  bool Connect(const std::string& host, uint16_t port);
  bool Send(const std::vector<uint8_t>& bytes);
  // Waits up to timeout_ms for one datagram; nullopt on time-out or error.
  std::optional<std::vector<uint8_t>> Receive(int timeout_ms, size_t max_bytes = 2048);
  void Close();
  const std::string& error() const { return error_; }

  // Resolves a host name to its IPv4/IPv6 address texts; empty when it cannot be resolved.
  static std::vector<std::string> Resolve(const std::string& host);
  // True when the device has a network interface that is up and not loopback.
  static bool Is_Network_Reachable();

 private:
  int fd_ = -1;
  std::string error_;
};
