// Running a network thread's io_context. After each piece of work the thread may go on polling
// for network.poll_microseconds (default 0: it sleeps in the reactor at once) before it sleeps, so
// that a reply or the next request that comes within that is taken without a thread wake-up.
// Polling keeps a core busy and costs a phone its battery, so it is off unless asked for; a
// sleeping thread is woken by the reactor when a reply comes and by the hand-over below when a
// request does. Returns when the context stops; a handler's exception leaves it as it would leave
// io_context::run. A change of the setting holds from the thread's next idle turn.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/main_thread_queue.h"
#include "engine/settings.h"
#include "engine/settings_generation.h"

// Work handed to a polling network thread from other threads. Posting to the io_context takes
// the context's lock, which the polling thread holds on every turn, so the poster often waits for
// it; here the poster takes the lock of a closure queue that the polling thread takes only when
// something was posted, and the context is woken only when the thread sleeps in the reactor.
class PollingInbox {
 public:
  explicit PollingInbox(boost::asio::io_context& context) : context_(context) {}

  // Any thread: `work` runs on the polling thread, in posting order, outside the context's
  // handlers (work that starts asynchronous operations is fine).
  void Post(std::function<void()> work) {
    // The queue's flag is set before this reads the thread's, and the thread sets its own before
    // it reads the queue's: one of the two sees the other's store.
    queue_.Post(std::move(work));
    if (sleeping_.load(std::memory_order_seq_cst)) boost::asio::post(context_, [] {});
  }

  // The polling thread: runs what was posted; false when nothing was.
  bool RunPosted() { return queue_.RunPending() > 0; }

  // The polling thread, about to sleep in the reactor: false (and it does not sleep) when work
  // came meanwhile; otherwise posts wake it until Awake.
  bool MaySleep() {
    sleeping_.store(true, std::memory_order_seq_cst);
    if (!queue_.MayHavePending()) return true;
    sleeping_.store(false, std::memory_order_relaxed);
    return false;
  }
  void Awake() { sleeping_.store(false, std::memory_order_relaxed); }

 private:
  boost::asio::io_context& context_;
  ClosureQueue queue_{"network-thread"};
  std::atomic<bool> sleeping_{false};
};

namespace NetworkPolling {
inline constexpr const char* kSetting = "network.poll_microseconds";
inline constexpr int64_t kDefaultMicroseconds = 0;
inline constexpr int64_t kMostMicroseconds = 10'000;
// The setting, 0 to kMostMicroseconds.
inline std::chrono::microseconds Span() {
  return std::chrono::microseconds(std::clamp<int64_t>(
      Settings::GetInt(kSetting, kDefaultMicroseconds), 0, kMostMicroseconds));
}
}  // namespace NetworkPolling

// Kept per thread and read again after a settings change: the loop asks on every idle turn.
inline std::chrono::microseconds PollingSpin() {
  return Settings::KeptPerThread<&NetworkPolling::Span>();
}

// `inbox`, when given, belongs to this context; its work runs on each turn of the loop.
inline void RunPollingBeforeSleep(boost::asio::io_context& context,
                                  PollingInbox* inbox = nullptr) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!context.stopped()) {
    const bool posted = inbox && inbox->RunPosted();
    if (!posted && PollingSpin().count() == 0) {
      // No polling: each handler is taken as it comes, the reactor asked only once the ready
      // handlers have run, and the thread sleeps there. Polling the context after each one would
      // ask the reactor again each time, a system call that finds nothing.
      if (!inbox || inbox->MaySleep()) {
        context.run_one();
        if (inbox) inbox->Awake();
      }
      continue;
    }
    if (context.poll() > 0 || posted) {
      last = Clock::now();
    } else if (Clock::now() - last >= PollingSpin()) {
      if (!inbox || inbox->MaySleep()) {
        context.run_one();
        if (inbox) inbox->Awake();
      }
      last = Clock::now();
    }
  }
}
