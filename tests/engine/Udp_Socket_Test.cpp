/*
 * Sends datagrams through the client socket to a small server on the loopback interface and checks
 * replies, time-outs, errors and name lookup. The server runs in the same thread, so the order is
 * fixed: the client sends, Echo_Reversed answers, then the client receives. Leaving out the middle
 * step gives a silent peer, and destroying the server gives a port that refuses.
 */
#include "engine/platform/Udp_Socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {
// A plain socket bound to a free loopback port, standing in for a time server.
class Loopback_Server {
 public:
  Loopback_Server() {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back. The checks
    // short-circuit in that order, and a failure leaves port_ at 0.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot bind a loopback socket";
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~Loopback_Server() {
    if (fd_ >= 0) close(fd_);
  }
  uint16_t port() const { return port_; }

  // Answers one datagram with its bytes reversed; false if none came within a second.
  bool Echo_Reversed() {
    // The wait is bounded so that a lost datagram fails the test rather than blocking it in
    // recvfrom.
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, 1000) != 1) return false;
    uint8_t buffer[2048];
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t got = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (got < 0) return false;
    std::reverse(buffer, buffer + got);
    return sendto(fd_, buffer, static_cast<size_t>(got), 0, reinterpret_cast<sockaddr*>(&from), from_size) == got;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};
}  // namespace

TEST(Udp_Socket_Test, Exchanges_Datagrams_With_A_Loopback_Server) {
  Loopback_Server server;
  Udp_Socket client;
  ASSERT_TRUE(client.Connect("127.0.0.1", server.port())) << client.error();

  std::vector<uint8_t> request(48, 0);
  // Different first and last bytes make a reversed reply distinguishable from a plain echo.
  request[0] = 0x1B;
  request[47] = 0x7F;
  ASSERT_TRUE(client.Send(request)) << client.error();
  ASSERT_TRUE(server.Echo_Reversed());
  const auto reply = client.Receive(2000);
  ASSERT_TRUE(reply.has_value()) << client.error();
  EXPECT_EQ(*reply, std::vector<uint8_t>(request.rbegin(), request.rend()));

  // A reply larger than asked for is cut to the buffer.
  ASSERT_TRUE(client.Send({1, 2, 3, 4, 5}));
  ASSERT_TRUE(server.Echo_Reversed());
  // The server sends 5 4 3 2 1, and a limit of 3 keeps the first three bytes.
  EXPECT_EQ(client.Receive(2000, 3), (std::vector<uint8_t>{5, 4, 3}));

  // By name, too.
  Udp_Socket by_name;
  ASSERT_TRUE(by_name.Connect("localhost", server.port())) << by_name.error();
}

TEST(Udp_Socket_Test, Receive_Gives_Up_After_Its_Time_Out) {
  Loopback_Server silent;
  Udp_Socket client;
  ASSERT_TRUE(client.Connect("127.0.0.1", silent.port())) << client.error();
  // The silent server is bound but does not read, so the datagram is accepted and no refusal cuts
  // the wait short.
  ASSERT_TRUE(client.Send({0x1B}));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Receive(150), std::nullopt);
  // Only the lower bound is checked, since a busy machine may wake the client late.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  EXPECT_NE(client.error().find("timed out"), std::string::npos) << client.error();
}

TEST(Udp_Socket_Test, Reports_Errors_Instead_Of_Failing_Hard) {
  Udp_Socket client;
  EXPECT_FALSE(client.Send({1}));
  EXPECT_EQ(client.Receive(10), std::nullopt);
  EXPECT_FALSE(client.error().empty());

  // Nobody listens on a port whose socket just closed: the refusal comes back at once.
  uint16_t closed_port = 0;
  {
    Loopback_Server gone;
    closed_port = gone.port();
  }
  // Connecting a datagram socket only fixes the peer and sends nothing, so it succeeds without a
  // listener. The refusal can only show up after a send, here in Receive, and its message must
  // differ from a time-out.
  ASSERT_TRUE(client.Connect("127.0.0.1", closed_port));
  ASSERT_TRUE(client.Send({1}));
  EXPECT_EQ(client.Receive(5000), std::nullopt);
  EXPECT_FALSE(client.error().empty());
  EXPECT_EQ(client.error().find("timed out"), std::string::npos) << client.error();
  client.Close();
  EXPECT_FALSE(client.Send({1}));
}

TEST(Udp_Socket_Test, Resolves_Literal_Addresses_And_Localhost) {
  EXPECT_EQ(Udp_Socket::Resolve("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(Udp_Socket::Resolve("::1"), std::vector<std::string>{"::1"});
  const auto local = Udp_Socket::Resolve("localhost");
  // Either address family will do, because a host may map the name to just one of them.
  EXPECT_TRUE(std::find(local.begin(), local.end(), "127.0.0.1") != local.end() ||
              std::find(local.begin(), local.end(), "::1") != local.end());
}
