// The signal a main thread waits on between frames (the frame pacer): raised by every post to a
// main-thread queue and by every other hand-over to the main thread (a socket's handed-over
// blocks, a transfer that ends, a test peer that holds a request), so that a waiting frame goes
// on the moment there is something to run, without polling. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>

class MainThreadWake {
 public:
  // Something was handed over (or a count the pacer reads changed): wakes every waiter.
  static void Signal();
  // How many signals there have been.
  static uint64_t Count();
  // Waits until Count() differs from `seen` or the deadline passes; returns Count() then.
  static uint64_t WaitPast(uint64_t seen, std::chrono::steady_clock::time_point deadline);
};
