#include "engine/frame_pacer.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/main_thread_wake.h"
#include "engine/web_request.h"

FramePacer::FramePacer(std::function<long long()> moreInFlight, std::chrono::microseconds leastWait,
                       std::chrono::milliseconds mostWait)
    : moreInFlight_(std::move(moreInFlight)),
      leastWait_(leastWait),
      mostWait_(mostWait),
      seenWakes_(MainThreadWake::Count()) {}

long long FramePacer::InFlight() const {
  long long count = WebRequest::InFlightCount();
  if (moreInFlight_) count += moreInFlight_();
  return count;
}

void FramePacer::Pace(Engine& engine) {
  if (engine.clockMode() != ClockMode::Virtual) return;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto least = start + leastWait_;
  const auto most = start + mostWait_;
  ++report_.frames;
  // Something new in flight since the last wait ran out: wait for it again.
  if (stalled_ && InFlight() != stalledAt_) stalled_ = false;
  // A hand-over since the last Pace (during the frame, say) may not have been run yet: the frame
  // that runs it goes on at once.
  uint64_t wakes = MainThreadWake::Count();
  bool waited = false;
  while (true) {
    const auto now = Clock::now();
    const long long transfers = InFlight();
    const bool answered = wakes != seenWakes_ || engine.mainThreadQueue().PendingCount() > 0;
    if (answered || transfers == 0) stalled_ = false;
    const bool waiting = transfers > 0 && !answered && !stalled_;
    if (now >= least && !waiting) break;
    if (now >= most) {
      stalled_ = true;
      stalledAt_ = transfers;
      ++report_.fullWaits;
      break;
    }
    waited = waited || waiting;
    // Every change that ends a wait (a post, a socket's block, a transfer that ends, a held
    // request) raises the signal; without a wait for an answer only the least wait is left.
    wakes = MainThreadWake::WaitPast(wakes, waiting ? most : least);
  }
  seenWakes_ = MainThreadWake::Count();
  if (waited) {
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    ++report_.waits;
    report_.total += took;
    report_.longest = std::max(report_.longest, took);
  }
}

void FramePacer::PaceEveryFrame(Engine& engine, std::function<long long()> moreInFlight,
                                std::chrono::microseconds leastWait) {
  auto pacer = std::make_shared<FramePacer>(std::move(moreInFlight), leastWait);
  engine.AddInputHook([pacer, &engine] { pacer->Pace(engine); });
}
