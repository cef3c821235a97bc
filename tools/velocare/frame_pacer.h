// Real-time pacing of the virtual clock against peers on this machine. On the virtual clock a
// frame takes no time, so the game could run through a transport's resend or reply time-outs
// before a peer (the game-server double) has had the time to answer, the more so on a loaded
// machine. Call Pace once after each frame. Main thread only.
#pragma once

#include <chrono>

class Engine;

class FramePacer {
 public:
  // The longest real time one frame waits for an answer.
  static constexpr std::chrono::milliseconds kMostWait{2000};

  // Waits a millisecond at least; while an HTTP transfer or a socket RPC awaiting its reply is in
  // flight and nothing is handed over to the main thread yet, waits on until the answer comes,
  // at most kMostWait. A transfer that outlasted one such wait (a peer that does not answer) holds
  // no later frame up until something is answered or the transfers in flight change, so that a
  // time-out of the game still runs on. Does nothing on the real clock.
  void Pace(Engine& engine);

 private:
  bool stalled_ = false;
  long long stalledAt_ = -1;  // the transfers in flight when the last wait ran out
};
