// Running a network thread's io_context so that a reply or the next request that comes soon after
// the last piece of work is taken without a thread wake-up. After each piece of work the thread
// goes on polling for network.poll_microseconds (default 200; 0: it sleeps at once) before it
// sleeps in the reactor: a loopback reply, or the next request of a burst, mostly comes within
// that, and waking a sleeping thread costs more than the exchange itself on a loaded machine.
// Idle, the thread sleeps as before. Returns when the context stops; a handler's exception
// leaves it as it would leave io_context::run.
#pragma once

#include <boost/asio/io_context.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/settings.h"

inline void RunPollingBeforeSleep(boost::asio::io_context& context) {
  using Clock = std::chrono::steady_clock;
  const std::chrono::microseconds spin(
      std::clamp<int64_t>(Settings::GetInt("network.poll_microseconds", 200), 0, 10'000));
  auto last = Clock::now();
  while (!context.stopped()) {
    if (context.poll() > 0) {
      last = Clock::now();
    } else if (Clock::now() - last >= spin) {
      context.run_one();
      last = Clock::now();
    }
  }
}
