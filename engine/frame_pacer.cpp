#include "engine/frame_pacer.h"

#include <memory>
#include <thread>

#include "engine/engine.h"
#include "engine/web_request.h"

FramePacer::FramePacer(std::function<long long()> moreInFlight, std::chrono::microseconds leastWait)
    : moreInFlight_(std::move(moreInFlight)), leastWait_(leastWait) {}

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
  const auto most = start + kMostWait;
  // Something new in flight since the last wait ran out: wait for it again.
  if (stalled_ && InFlight() != stalledAt_) stalled_ = false;
  while (true) {
    const auto now = Clock::now();
    const long long transfers = InFlight();
    const bool answered = engine.mainThreadQueue().PendingCount() > 0;
    if (answered || transfers == 0) stalled_ = false;
    const bool waiting = transfers > 0 && !answered && !stalled_;
    if (now >= least && !waiting) return;
    if (now >= most) {
      stalled_ = true;
      stalledAt_ = transfers;
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void FramePacer::PaceEveryFrame(Engine& engine, std::function<long long()> moreInFlight,
                                std::chrono::microseconds leastWait) {
  auto pacer = std::make_shared<FramePacer>(std::move(moreInFlight), leastWait);
  engine.AddInputHook([pacer, &engine] { pacer->Pace(engine); });
}
