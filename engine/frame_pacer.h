// Real-time pacing of the virtual clock against peers on this machine. On the virtual clock a
// frame takes no time, so the game could run through a transport's resend or reply time-outs
// before a peer (a game-server double, a test's loopback host) has had the time to answer, the
// more so on a loaded machine or in an optimised build. Call Pace once after each frame (or
// install it as an input hook with PaceEveryFrame). Main thread only.
//
// A waiting frame sleeps on the main-thread wake signal (engine/main_thread_wake.h), which every
// hand-over to the main thread raises: it goes on the moment an answer is queued, never later.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class Engine;

class FramePacer {
 public:
  // The longest real time one frame waits for an answer, unless the pacer is made with its own.
  static constexpr std::chrono::milliseconds kMostWait{2000};

  // What the pacer waited, in real time, since it was made.
  struct WaitReport {
    int64_t frames = 0;                    // Pace calls on the virtual clock
    int64_t waits = 0;                     // of them, frames that waited for an answer
    int64_t fullWaits = 0;                 // waits that ran out at the most wait
    std::chrono::microseconds longest{0};  // the longest wait of one frame
    std::chrono::microseconds total{0};    // all waits together
  };

  // HTTP transfers in flight are always counted; `moreInFlight` adds other waits on a peer (the
  // socket RPCs awaiting their replies). `leastWait` is the real time every frame takes at
  // least (none: frames with nothing in flight run at full speed). `mostWait` bounds one frame's
  // wait for an answer.
  explicit FramePacer(std::function<long long()> moreInFlight = nullptr,
                      std::chrono::microseconds leastWait = std::chrono::milliseconds(1),
                      std::chrono::milliseconds mostWait = kMostWait);

  // Waits leastWait at least; while something is in flight and nothing has been handed over to
  // the main thread since the last Pace, waits on until the answer comes, at most mostWait. A
  // transfer that outlasted one such wait (a peer that does not answer) holds no later frame up
  // until something is answered or the transfers in flight change, so that a time-out of the
  // game still runs on. Does nothing on the real clock.
  void Pace(Engine& engine);

  const WaitReport& Report() const { return report_; }

  // Installs a pacer that runs in every frame's input phase of this engine.
  static void PaceEveryFrame(Engine& engine, std::function<long long()> moreInFlight = nullptr,
                             std::chrono::microseconds leastWait = std::chrono::microseconds(0));

 private:
  long long InFlight() const;

  std::function<long long()> moreInFlight_;
  std::chrono::microseconds leastWait_;
  std::chrono::milliseconds mostWait_;
  bool stalled_ = false;
  long long stalledAt_ = -1;  // the transfers in flight when the last wait ran out
  uint64_t seenWakes_ = 0;    // the wake signals seen when the last Pace returned
  WaitReport report_;
};
