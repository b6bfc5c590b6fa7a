/*
 * Wraps one UDP socket tied to a single peer, and asks the system about host names and network
 * interfaces. Connect must succeed before Send or Receive can work; the descriptor is -1 whenever
 * no socket is held. These three report failure through their return value and leave the reason in
 * error_, while the static functions touch neither field.
 */
#include "engine/platform/Udp_Socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace {
// getaddrinfo's list must go back through freeaddrinfo, which frees the whole chain, so one owner
// of the head is enough.
struct Address_List_Deleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using Address_List = std::unique_ptr<addrinfo, Address_List_Deleter>;

// Returns null with `error` set on failure. A null service is allowed and leaves the port unset,
// which is enough for Resolve. The socket type hint keeps the list from repeating each address for
// other types.
Address_List Lookup(const std::string& host, const char* service, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(host.c_str(), service, &hints, &list);
  if (rc != 0) {
    error = "cannot resolve " + host + ": " + gai_strerror(rc);
    return nullptr;
  }
  return Address_List(list);
}

// Reads errno, so call it before anything else that may change it.
std::string Errno_Text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

Udp_Socket::~Udp_Socket() { Close(); }

bool Udp_Socket::Connect(const std::string& host, uint16_t port) {
  Close();
  error_.clear();
  const Address_List list = Lookup(host, std::to_string(port).c_str(), error_);
  if (!list) return false;
  // The first address that takes a connection wins; a host may list an IPv6 address first on a
  // device without an IPv6 route.
  for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
    const int fd = socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
    if (fd < 0) {
      error_ = Errno_Text("socket");
      continue;
    }
    // Connecting a UDP socket sends nothing: it fixes the peer and needs a route to it. Success
    // does not show that anyone listens there.
    if (connect(fd, entry->ai_addr, entry->ai_addrlen) == 0) {
      fd_ = fd;
      return true;
    }
    // The text is built before close, which may overwrite errno. When every address fails, the
    // last failure is the one reported.
    error_ = "cannot connect to " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
    close(fd);
  }
  return false;
}

bool Udp_Socket::Send(const std::vector<uint8_t>& bytes) {
  if (fd_ < 0) {
    error_ = "send: socket not connected";
    return false;
  }
  ssize_t sent;
  do { sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    error_ = Errno_Text("send");
    return false;
  }
  if (static_cast<size_t>(sent) != bytes.size()) {
    error_ = "send: datagram cut short";
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> Udp_Socket::Receive(int timeout_ms, size_t max_bytes) {
  if (fd_ < 0) {
    error_ = "receive: socket not connected";
    return std::nullopt;
  }
  using Clock = std::chrono::steady_clock;
  // Fixed once, so retries after a signal do not lengthen the wait. A negative time-out counts as
  // 0: one poll without waiting.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    // Rounded up: poll must not wake before the deadline and report an early time-out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd waiting{fd_, POLLIN, 0};
    // A deadline already passed gives a negative count, which poll would take as no limit at all,
    // so it is raised to 0.
    const int ready = poll(&waiting, 1, static_cast<int>(std::max<int64_t>(left, 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      error_ = Errno_Text("poll");
      return std::nullopt;
    }
    if (ready == 0) {
      error_ = "receive: timed out after " + std::to_string(timeout_ms) + " ms";
      return std::nullopt;
    }
    // A datagram longer than max_bytes is cut to that size and its rest is lost. An empty datagram
    // gives an empty vector, not nullopt.
    std::vector<uint8_t> bytes(max_bytes);
    const ssize_t got = recv(fd_, bytes.data(), bytes.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // A refused port (ICMP unreachable) lands here as ECONNREFUSED on a connected socket.
      error_ = Errno_Text("receive");
      return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(got));
    return bytes;
  }
}

void Udp_Socket::Close() {
  if (fd_ >= 0) close(fd_);
  // Makes a second Close, such as the destructor's, do nothing.
  fd_ = -1;
}

std::vector<std::string> Udp_Socket::Resolve(const std::string& host) {
  std::string error;
  const Address_List list = Lookup(host, nullptr, error);
  std::vector<std::string> addresses;
  for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
    const void* raw = nullptr;
    if (entry->ai_family == AF_INET) raw = &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
    if (entry->ai_family == AF_INET6) raw = &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr;
    char text[INET6_ADDRSTRLEN] = {};
    if (!raw || !inet_ntop(entry->ai_family, raw, text, sizeof text)) continue;
    // Keeps the resolver's order and drops repeated addresses. After a failed lookup the list is
    // null, so the loop never runs and the result is empty.
    if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) addresses.emplace_back(text);
  }
  return addresses;
}

bool Udp_Socket::Is_Network_Reachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    // An interface that is up, is not the loopback and carries an IP address.
    const bool has_ip =
        entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
    // Only interface flags are looked at and no packet is sent, so true does not promise a route
    // to a given host.
    reachable = has_ip && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable;
}
