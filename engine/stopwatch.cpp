#include "engine/stopwatch.h"

#include <cmath>

#include "engine/engine.h"

double Stopwatch::Now() {
  const Engine* engine = Engine::Current();
  return engine ? engine->realtimeSinceStartup() : 0.0;
}

void Stopwatch::Start() {
  if (running_) return;
  startedAt_ = Now();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  accumulated_ += Now() - startedAt_;
  running_ = false;
}

void Stopwatch::Reset() {
  accumulated_ = 0.0;
  running_ = false;
}

void Stopwatch::Restart() {
  accumulated_ = 0.0;
  startedAt_ = Now();
  running_ = true;
}

double Stopwatch::ElapsedSeconds() const {
  const double elapsed = accumulated_ + (running_ ? Now() - startedAt_ : 0.0);
  return elapsed > 0.0 ? elapsed : 0.0;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
  // A small epsilon so that 0.25 s read back from doubles counts as 250 ms, not 249.
  return static_cast<int64_t>(std::floor(ElapsedSeconds() * 1000.0 + 1e-6));
}
