/*
 * Runs the Node peer as a child process joined to this one by two pipes. Commands go out as JSON
 * lines on its stdin, and a reader thread turns the lines of its stdout into events_. That list,
 * the last acknowledgement and the end flag are shared under mutex_, and changed_ wakes the
 * waiting calls whenever the reader alters them. The constructor returns only once the peer
 * listens or has failed to start.
 */
#include "tests/support/ws_peer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {
constexpr const char* kPeerDir = VELOCARE_WS_PEER_DIR;
}

WsPeer::WsPeer(Options options) : tls_(options.tls) {
  const std::filesystem::path dir(kPeerDir);
  if (!std::filesystem::exists(dir / "node_modules" / "ws")) {
    error_ = "the ws peer's packages are missing: run tools/setup.sh (npm ci in " + dir.string() +
             ")";
    return;
  }
  int in[2];
  int out[2];
  // Close-on-exec keeps these descriptors out of programs started later. The dup2 copies in the
  // child lack the flag, so they survive execvp as its stdin and stdout.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  const std::string script = (dir / "peer.js").string();
  std::vector<std::string> args = {"node", script};
  if (options.tls) {
    args.push_back("--tls");
    args.push_back(options.certFile);
    args.push_back(options.keyFile);
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("node", argv.data());
    // Reached only when execvp fails. The child's exit closes its end of the output pipe, so the
    // reader sees the end and the constructor need not wait the full 20 seconds.
    _exit(127);
  }
  // The parent must drop the child's ends: while it held the write end of the output pipe, the
  // reader would never see end of file.
  close(in[0]);
  close(out[1]);
  toPeer_ = in[1];
  fromPeer_ = out[0];
  if (pid_ < 0) {
    error_ = "fork failed";
    return;
  }
  reader_ = std::thread([this] { ReadLoop(); });
  std::unique_lock lock(mutex_);
  const bool listening = changed_.wait_for(lock, std::chrono::seconds(20), [this] {
    if (ended_) return true;
    for (const auto& e : events_) {
      if (e.value("ev", "") == "listening") return true;
    }
    return false;
  });
  for (const auto& e : events_) {
    if (e.value("ev", "") == "listening") port_ = e.value("port", uint16_t{0});
  }
  // The wait also succeeds when the peer's output ends, so the port is what proves that a
  // listening event came.
  if (!listening || port_ == 0) {
    error_ = "the ws peer (node " + script + ") did not start: is node installed?";
  }
}

WsPeer::~WsPeer() {
  if (toPeer_ >= 0) close(toPeer_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // The reader leaves its loop when the pipe ends with the child, so the join comes after the
  // child is stopped and reaped. The descriptor is closed last, as the reader uses it until then.
  if (reader_.joinable()) reader_.join();
  if (fromPeer_ >= 0) close(fromPeer_);
}

void WsPeer::ReadLoop() {
  std::string pending;
  char buffer[65536];
  while (true) {
    const ssize_t n = read(fromPeer_, buffer, sizeof buffer);
    if (n <= 0) break;
    // A read can stop in the middle of a line. After one and a half lines, the first becomes an
    // event and the half stays in pending for the next read.
    pending.append(buffer, static_cast<size_t>(n));
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      auto event = nlohmann::json::parse(line, nullptr, false);
      // Output that is not JSON is skipped, so stray prints from the peer do no harm.
      if (event.is_discarded()) continue;
      std::lock_guard lock(mutex_);
      if (event.value("ev", "") == "ack") lastAck_ = event.value("n", 0);
      events_.push_back(std::move(event));
      changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

std::string WsPeer::Url(const std::string& path, const std::string& host) const {
  return std::string(tls_ ? "wss" : "ws") + "://" + host + ":" +
         std::to_string(port_) + path;
}

bool WsPeer::Command(const nlohmann::json& command) {
  const std::string line = command.dump() + "\n";
  int number;
  {
    std::lock_guard lock(mutex_);
    // Commands are numbered from 1, and the acknowledgement is matched by that number: the third
    // command waits until lastAck_ is at least 3.
    number = ++commandsSent_;
  }
  if (write(toPeer_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
  std::unique_lock lock(mutex_);
  // The wait also ends when the peer does, hence the second look at lastAck_, which makes an
  // unacknowledged command return false.
  return changed_.wait_for(lock, std::chrono::seconds(10),
                           [&] { return ended_ || lastAck_ >= number; }) &&
         lastAck_ >= number;
}

std::vector<nlohmann::json> WsPeer::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<nlohmann::json> WsPeer::EventsOf(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  std::lock_guard lock(mutex_);
  for (const auto& e : events_) {
    if (e.value("ev", "") == kind) out.push_back(e);
  }
  return out;
}

std::vector<nlohmann::json> WsPeer::TextFrames() const {
  std::vector<nlohmann::json> out;
  for (const auto& e : EventsOf("text")) {
    // Text that does not parse stays in the list as a discarded value, so positions still match
    // the frames received.
    out.push_back(nlohmann::json::parse(e.value("text", ""), nullptr, false));
  }
  return out;
}

bool WsPeer::WaitFor(const std::function<bool()>& condition, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
  // The condition runs without the lock, so it may call Events() and the like. An event that lands
  // between the check and the wait is noticed within 20 ms.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(20));
  }
  return true;
}

bool WsPeer::WaitForEvent(double seconds) const {
  std::unique_lock lock(mutex_);
  // Only events after this point count. If the peer's output has already ended, the call returns
  // true at once, without a new event.
  const size_t seen = events_.size();
  return changed_.wait_for(lock, std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)),
                           [&] { return events_.size() != seen || ended_; });
}

TestCertificate TestCertificate::Make(const std::string& folder) {
  TestCertificate out{folder + "/peer-cert.pem", folder + "/peer-key.pem"};
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost "
      "-addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
      out.keyFile + "' -out '" + out.certFile + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return out;
}

}  // namespace testsupport
