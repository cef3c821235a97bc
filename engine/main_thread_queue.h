// Hand-overs of closures between threads. ClosureQueue is a locked queue of closures that its
// owning thread runs in post order; a closure posted while the queue runs waits for the next run,
// and none is ever lost. Post is thread-safe. MainThreadQueue is the one the frame loop runs at
// the start of each frame; a post to it also wakes a main loop waiting between frames.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class ClosureQueue {
 public:
  // `owner` names the running thread in the log ("main-thread"); `onPost`, when given, runs after
  // each post (on the posting thread).
  explicit ClosureQueue(const char* owner, void (*onPost)() = nullptr)
      : owner_(owner), onPost_(onPost) {}
  void Post(std::function<void()> closure);
  // Runs what was posted before the call; returns how many ran. A closure that throws is logged
  // and the rest still run.
  size_t RunPending();
  size_t PendingCount() const;
  // Whether something may be waiting: set by each post (sequentially consistent, for a thread
  // that checks it before it sleeps), cleared by the run that takes it.
  bool MayHavePending() const { return posted_.load(std::memory_order_seq_cst); }

 private:
  const char* owner_;
  void (*onPost_)();
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  // Whether pending_ may hold something: a run with nothing posted takes no lock, so that a post
  // from another thread seldom finds the lock held (and then sleeps until it is free).
  std::atomic<bool> posted_{false};
};

class MainThreadQueue : public ClosureQueue {
 public:
  MainThreadQueue();
};
