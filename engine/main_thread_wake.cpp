/*
 * Keeps one process-wide signal count under a mutex, so a waiter that passes the count it last saw
 * cannot miss a signal raised before it began to wait.
 */
#include "engine/main_thread_wake.h"

#include <condition_variable>
#include <mutex>

namespace {

struct WakeState {
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t count = 0;
};

// Never destroyed: network threads may still signal while the process exits.
WakeState& TheWakeState() {
  static WakeState* state = new WakeState;
  return *state;
}

}  // namespace

void MainThreadWake::Signal() {
  WakeState& state = TheWakeState();
  {
    std::lock_guard lock(state.mutex);
    ++state.count;
  }
  state.changed.notify_all();
}

uint64_t MainThreadWake::Count() {
  WakeState& state = TheWakeState();
  std::lock_guard lock(state.mutex);
  return state.count;
}

uint64_t MainThreadWake::WaitPast(uint64_t seen, std::chrono::steady_clock::time_point deadline) {
  WakeState& state = TheWakeState();
  std::unique_lock lock(state.mutex);
  // The predicate is tested before sleeping and after each wake-up: with seen 4 and a count
  // already at 5, this returns at once.
  state.changed.wait_until(lock, deadline, [&] { return state.count != seen; });
  return state.count;
}
