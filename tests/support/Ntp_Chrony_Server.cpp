/*
 * Runs a real chronyd as a child process, with its config, log, pid and drift files in a temporary
 * folder. Start picks a port, writes the config, spawns the daemon and probes it until a valid
 * time reply comes back. Stop ends and reaps the child, then deletes the folder; a timed-out Start
 * and the destructor both go through it. The process id and folder name record what is left to
 * clean up.
 */
#include "Ntp_Chrony_Server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/platform/Udp_Socket.h"
#include "services/clock/NetworkTime.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// A port nobody holds right now: the kernel's pick for a socket bound to port 0.
uint16_t Free_Loopback_Port() {
  // Closing the socket frees the port again, so the number is only a likely free one by the time
  // chronyd binds it. 0 means that no port was found.
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// A server's reply, not our own request: before chronyd holds the port, the probe's socket may be
// handed that very port and talk to itself.
bool Answers(uint16_t port) {
  Udp_Socket socket;
  std::vector<uint8_t> request(NetworkTime::PACKET_SIZE, 0);
  // 0x1B is binary 00 011 011: leap indicator 0, version 3, mode 3 (client).
  request[0] = 0x1B;
  if (!socket.Connect("127.0.0.1", port) || !socket.Send(request)) return false;
  const auto reply = socket.Receive(100, NetworkTime::PACKET_SIZE);
  std::string error;
  // The probe's transmit stamp is zero, so a reply to it echoes zero.
  return reply && NetworkTime::Read_Reply(*reply, 0, Date_Time::Utc_Now(), error).has_value();
}
}  // namespace

Ntp_Chrony_Server::~Ntp_Chrony_Server() { Stop(); }

std::string Ntp_Chrony_Server::Unavailable_Reason() {
  if (access(CHRONYD, X_OK) != 0) {
    return std::string(CHRONYD) + " is not installed (the setup script installs the chrony package)";
  }
  if (geteuid() != 0) return "chronyd needs root to start, and these tests do not run as root";
  return {};
}

bool Ntp_Chrony_Server::Start(std::string& error) {
  // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/buzzoff-chrony-XXXXXX";
  if (!mkdtemp(pattern)) {
    error = "cannot make a folder for chronyd";
    return false;
  }
  // Stored before the later steps, so the destructor removes the folder even when one of them
  // fails.
  folder_ = pattern;
  port_ = Free_Loopback_Port();
  const std::string config = folder_ + "/chrony.conf";
  const std::string log = folder_ + "/chronyd.log";
  {
    std::ofstream out(config);
    out << "port " << port_ << "\n"
        << "bindaddress 127.0.0.1\n"
        << "allow 127.0.0.1\n"
        << "local stratum 8\n"
        << "cmdport 0\n"
        << "bindcmdaddress /\n"  // no command socket in /run either
        << "pidfile " << folder_ << "/chronyd.pid\n"
        << "driftfile " << folder_ << "/chrony.drift\n";
    if (!out) {
      error = "cannot write " + config;
      return false;
    }
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // -x: leave the machine's clock alone; -d: stay in the foreground; -u root: no user switch.
  std::vector<std::string> args = {CHRONYD, "-x", "-d", "-u", "root", "-f", config};
  std::vector<char*> argv;
  // argv only borrows the strings' buffers, so args must stay alive and unchanged until the spawn
  // call returns. The list has to end with a null pointer.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int rc = posix_spawn(&pid_, CHRONYD, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // -1 marks that there is no child, so Stop sends no signal.
    pid_ = -1;
    error = std::string("cannot start ") + CHRONYD;
    return false;
  }

  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < deadline) {
    if (Answers(port_)) return true;
    int status = 0;
    // A child that has already exited, say over a rejected config, ends the wait early. This call
    // also reaps it, so its id is forgotten: the system may give the number to another process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The log is read into the message before Stop deletes the folder that holds it.
  error = "chronyd did not answer on 127.0.0.1:" + std::to_string(port_) + "; its log:\n" +
          Resources::Read_File(log).value_or("(none)");
  Stop();
  return false;
}

// Can be called repeatedly, since the id and the folder name are cleared once dealt with.
void Ntp_Chrony_Server::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    int status = 0;
    // waitpid gives 0 while the child still runs. After two seconds SIGKILL follows, and the
    // blocking wait then collects the child so that no zombie is left.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
  }
  if (!folder_.empty()) {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters because the
    // destructor comes through here.
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
  }
}

std::string Ntp_Chrony_Server::address() const { return "127.0.0.1:" + std::to_string(port_); }
