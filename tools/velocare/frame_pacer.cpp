/*
 * Holds a virtual-clock frame back in real time by polling two in-flight counts and the
 * main-thread queue every 200 microseconds. A stall flag and the count it was set at carry over
 * from one call to the next.
 */
#include "tools/velocare/frame_pacer.h"

#include <thread>

#include "engine/engine.h"
#include "engine/web_request.h"
#include "net/juv_network_socket_manager.h"

void FramePacer::Pace(Engine& engine) {
  if (engine.clockMode() != ClockMode::Virtual) return;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto least = start + std::chrono::milliseconds(1);
  const auto most = start + kMostWait;
  const auto inFlight = [] {
    return static_cast<long long>(WebRequest::InFlightCount()) +
           static_cast<long long>(JUVNetworkSocketManager::Instance().AwaitingReplyCount());
  };
  // Something new in flight since the last wait ran out: wait for it again.
  if (stalled_ && inFlight() != stalledAt_) stalled_ = false;
  while (true) {
    const auto now = Clock::now();
    const long long transfers = inFlight();
    const bool answered = engine.mainThreadQueue().PendingCount() > 0;
    if (answered || transfers == 0) stalled_ = false;
    const bool waiting = transfers > 0 && !answered && !stalled_;
    // An answer does not cut the first millisecond short. One that comes after 40 ms ends the wait
    // at the next poll.
    if (now >= least && !waiting) return;
    if (now >= most) {
      stalled_ = true;
      stalledAt_ = transfers;
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
