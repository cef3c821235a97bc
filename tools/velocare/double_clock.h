// The game-server double's session clock as a scripted session on the virtual clock drives it:
// the double (started with --session-clock) keeps its server clock still and moves it only when
// told, so the session tells it every frame's game time, and a repair, a delivery or a timed job
// completes at the double when it completes in the client. Each step is one blocking HTTP POST
// to the double's "session/clock" on loopback, over one kept connection; it moves time only.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

class DoubleClock {
 public:
  // Wall-clock seconds a step may take before it fails.
  static constexpr int kStepTimeoutSeconds = 10;

  // The clock of the double at the client's server address (plain http to a loopback host);
  // the reason when the address is not one.
  static std::variant<std::unique_ptr<DoubleClock>, std::string> ForServer(
      const std::string& serverUrl);
  ~DoubleClock();
  DoubleClock(const DoubleClock&) = delete;
  DoubleClock& operator=(const DoubleClock&) = delete;

  // Moves the double's clock on by the seconds (finite, >= 0); the reason when it did not move
  // (no double there, a double without the session clock, no answer in time).
  std::optional<std::string> Advance(double seconds);
  // The seconds the double was moved on so far.
  double advanced() const { return advanced_; }

 private:
  struct Connection;
  DoubleClock(std::string host, uint16_t port, std::string target);

  std::string host_;
  uint16_t port_;
  std::string target_;
  std::unique_ptr<Connection> connection_;
  double advanced_ = 0;
};
