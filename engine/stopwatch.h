// A stopwatch on the engine's clock: it reads the current engine's real time since start-up,
// which under the virtual clock is the virtual time, so timed code can be tested frame by frame.
// Without a current engine it reads zero time. Main thread only.
#pragma once

#include <cstdint>

class Stopwatch {
 public:
  // Starts (or resumes) counting.
  void Start();
  void Stop();
  // Zero elapsed time, stopped.
  void Reset();
  // Zero elapsed time, counting.
  void Restart();
  bool isRunning() const { return running_; }
  double ElapsedSeconds() const;
  // Whole milliseconds counted so far.
  int64_t ElapsedMilliseconds() const;

 private:
  static double Now();
  double accumulated_ = 0.0;
  double startedAt_ = 0.0;
  bool running_ = false;
};
