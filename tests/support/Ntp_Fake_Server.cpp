/*
 * Answers UDP time requests from a background thread, with replies chosen by a function the test
 * supplies. Serve records each datagram and queues it, then takes the whole queue unless replies
 * are held, and Answer sends what the responder returns. One mutex guards the responder, flags,
 * queue and counters shared with the test's thread. The static helpers build reply packets and
 * ready-made responders.
 */
#include "Ntp_Fake_Server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

Ntp_Fake_Server::Ntp_Fake_Server(Responder responder) : responder_(std::move(responder)) {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "fake time server: cannot bind a loopback socket";
    return;
  }
  port_ = ntohs(address.sin_port);
  // Started last, once the socket and port are set. After a failed bind there is no thread and the
  // port stays 0.
  thread_ = std::thread([this] { Serve(); });
}

Ntp_Fake_Server::~Ntp_Fake_Server() {
  // The thread uses the socket until it is joined, so closing comes last.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) close(fd_);
}

std::string Ntp_Fake_Server::address() const { return "127.0.0.1:" + std::to_string(port_); }

void Ntp_Fake_Server::Set_Responder(Responder responder) {
  const std::lock_guard<std::mutex> hold(mutex_);
  responder_ = std::move(responder);
}

void Ntp_Fake_Server::Set_Echo(bool echo) {
  const std::lock_guard<std::mutex> hold(mutex_);
  echo_ = echo;
}

void Ntp_Fake_Server::Hold_Replies() {
  const std::lock_guard<std::mutex> hold(mutex_);
  held_ = true;
}

void Ntp_Fake_Server::Release_Replies() {
  const std::lock_guard<std::mutex> hold(mutex_);
  held_ = false;
}

int Ntp_Fake_Server::requests() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return requests_;
}

bool Ntp_Fake_Server::Wait_For_Requests(int count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> hold(mutex_);
  // Counts from construction, held requests included; returns at once if enough have already
  // arrived, and false when the limit runs out.
  return arrived_.wait_for(hold, limit, [&] { return requests_ >= count; });
}

std::vector<uint8_t> Ntp_Fake_Server::last_request() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return last_request_;
}

std::vector<uint8_t> Ntp_Fake_Server::Server_Reply(uint32_t seconds, uint32_t fraction, uint8_t mode) {
  std::vector<uint8_t> reply(48, 0);
  reply[0] = static_cast<uint8_t>(0x18 | mode);  // version 3
  reply[1] = 2;                                  // stratum
  for (int i = 0; i < 4; ++i) {
    // Network byte order, highest byte first: seconds 0x01020304 fills bytes 40 to 43 with 01 02
    // 03 04.
    reply[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
    reply[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
  }
  return reply;
}

std::vector<uint8_t> Ntp_Fake_Server::Reply_At(const Date_Time& utc) {
  static const Date_Time base = *Date_Time::From_Parts(1900, 1, 1, 0, 0, 0, 0, Date_Time::Kind::Utc);
  const int64_t ms = (utc.ticks() - base.ticks()) / (Date_Time::TICKS_PER_SECOND / 1000);
  const auto seconds = static_cast<uint32_t>(static_cast<uint64_t>(ms / 1000));
  // The fraction of a whole millisecond, rounded up so that reading it back truncates to the same one.
  const auto fraction = static_cast<uint32_t>(((ms % 1000) * 0x1'0000'0000LL + 999) / 1000);
  return Server_Reply(seconds, fraction);
}

Ntp_Fake_Server::Responder Ntp_Fake_Server::Cycling(std::vector<std::vector<uint8_t>> replies) {
  // Answer copies the responder for each request, so the position is shared between copies; a
  // plain counter would start at the first reply every time. The list must not be empty, as its
  // size is the divisor.
  auto next = std::make_shared<size_t>(0);
  return [replies = std::move(replies), next](const std::vector<uint8_t>&) -> Reply {
    return replies[(*next)++ % replies.size()];
  };
}

Ntp_Fake_Server::Responder Ntp_Fake_Server::Always(std::vector<uint8_t> reply) {
  return [reply](const std::vector<uint8_t>&) -> Reply { return reply; };
}

Ntp_Fake_Server::Responder Ntp_Fake_Server::Silent() {
  return [](const std::vector<uint8_t>&) -> Reply { return std::nullopt; };
}

void Ntp_Fake_Server::Serve() {
  while (!stop_) {
    pollfd waiting{fd_, POLLIN, 0};
    // Short naps, so a release or the destructor is noticed at once.
    if (poll(&waiting, 1, 5) == 1) {
      uint8_t buffer[2048];
      sockaddr_storage from{};
      socklen_t from_size = sizeof from;
      const ssize_t got = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size);
      if (got >= 0) {
        const std::lock_guard<std::mutex> hold(mutex_);
        ++requests_;
        last_request_.assign(buffer, buffer + got);
        waiting_.push_back({last_request_, from, from_size});
        arrived_.notify_all();
      }
    }
    std::vector<Pending> due;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      // Swapping empties the queue under the lock and leaves the answering outside it. While held,
      // requests stay queued in order of arrival.
      if (!held_) due.swap(waiting_);
    }
    for (const Pending& pending : due) Answer(pending);
  }
}

void Ntp_Fake_Server::Answer(const Pending& pending) {
  Responder responder;
  bool echo = false;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    // Copied so that the responder runs without the lock and may itself call this server's
    // methods. Held requests get the responder and echo setting in force when they are answered.
    responder = responder_;
    echo = echo_;
  }
  Reply reply = responder ? responder(pending.request) : std::nullopt;
  if (!reply) return;
  // Bytes 40 to 47 are the transmit stamp and 24 to 31 the originate stamp. Packets under 48 bytes
  // skip the copy, so a deliberately short reply goes out as it is.
  if (echo && reply->size() >= 48 && pending.request.size() >= 48)
    std::copy(pending.request.begin() + 40, pending.request.begin() + 48, reply->begin() + 24);
  sendto(fd_, reply->data(), reply->size(), 0, reinterpret_cast<const sockaddr*>(&pending.from), pending.from_size);
}
