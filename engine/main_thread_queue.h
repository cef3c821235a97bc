// The hand-over from background threads to the main thread: a locked queue of closures that the
// frame loop runs at the start of each frame, in post order. A closure posted while the queue is
// running runs in the next frame; none is ever lost. Post is thread-safe.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
 public:
  void Post(std::function<void()> closure);
  // Runs what was posted before the call; returns how many ran.
  size_t RunPending();
  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  // Whether pending_ may hold something: a frame with nothing posted takes no lock, so that a
  // post from another thread seldom finds the lock held (and then sleeps until it is free).
  std::atomic<bool> posted_{false};
};
