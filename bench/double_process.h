// The game-server double as a process of its own (the velocare-devserver program, on a free
// loopback port, its state in a temporary folder), for the transport benchmarks: its work is
// then not in this process's CPU time, which counts only the client's side of a round trip.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace bench {

class DoubleProcess {
 public:
  DoubleProcess() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
      error_ = "pipe failed";
      return;
    }
    const std::string database = (dir_.path() / "state.sqlite").string();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      execl(VELOCARE_DEVSERVER_PROGRAM, VELOCARE_DEVSERVER_PROGRAM, "--port", "0", "--db",
            database.c_str(), "--quiet", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    if (pid_ < 0) {
      close(out[0]);
      error_ = "fork failed";
      return;
    }
    // Its first line is the port it listens on.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{out[0], POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[64];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    const long port = line.find('\n') == std::string::npos ? 0 : std::strtol(line.c_str(), nullptr, 10);
    if (port <= 0 || port > 65535) {
      error_ = "the double (" + std::string(VELOCARE_DEVSERVER_PROGRAM) + ") did not start";
      return;
    }
    port_ = static_cast<uint16_t>(port);
  }
  ~DoubleProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  DoubleProcess(const DoubleProcess&) = delete;
  DoubleProcess& operator=(const DoubleProcess&) = delete;

  // Empty once it listens.
  const std::string& error() const { return error_; }
  uint16_t port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  testsupport::TempDir dir_;
  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::string error_;
};

}  // namespace bench
