// A scripted WebSocket peer for the socket tests: the Node program tests/support/ws_peer/peer.js
// (npm ws 8.x), started on a free port of 127.0.0.1 and driven over its stdin, reporting what it
// sees on its stdout. Commands wait for the peer's acknowledgement, so a command has taken effect
// when Command returns. Needs node and `npm ci` in tests/support/ws_peer (tools/setup.sh); when
// either is missing the peer does not start and error() says so. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

class WsPeer {
 public:
  struct Options {
    bool tls = false;
    std::string certFile;
    std::string keyFile;
  };

  WsPeer() : WsPeer(Options{}) {}
  explicit WsPeer(Options options);
  ~WsPeer();
  WsPeer(const WsPeer&) = delete;
  WsPeer& operator=(const WsPeer&) = delete;

  bool ok() const { return port_ != 0; }
  const std::string& error() const { return error_; }
  uint16_t port() const { return port_; }
  // "ws://127.0.0.1:<port><path>" (wss:// with TLS, host as given).
  std::string Url(const std::string& path = "/socket?userID=",
                  const std::string& host = "127.0.0.1") const;

  // Sends one command and waits (at most 10 s) for its acknowledgement.
  bool Command(const nlohmann::json& command);
  // The events seen so far, in order.
  std::vector<nlohmann::json> Events() const;
  // The events of one kind ("text", "connect", ...).
  std::vector<nlohmann::json> EventsOf(const std::string& kind) const;
  // The text frames received, parsed.
  std::vector<nlohmann::json> TextFrames() const;
  // Waits, at most `seconds` of wall-clock time, until the condition holds; each new event
  // wakes it. For what happens outside the process only (network traffic).
  bool WaitFor(const std::function<bool()>& condition, double seconds = 10.0) const;
  // Wakes after any new event or the timeout; false on timeout.
  bool WaitForEvent(double seconds) const;

 private:
  void ReadLoop();

  bool tls_ = false;
  int pid_ = -1;
  int toPeer_ = -1;
  int fromPeer_ = -1;
  uint16_t port_ = 0;
  std::string error_;
  std::thread reader_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<nlohmann::json> events_;
  int commandsSent_ = 0;
  int lastAck_ = 0;
  bool ended_ = false;
};

// The test certificate pair for "localhost" and 127.0.0.1, made once per process with openssl
// in the given folder; empty texts when openssl fails.
struct TestCertificate {
  std::string certFile;
  std::string keyFile;
  static TestCertificate Make(const std::string& folder);
};

}  // namespace testsupport
