// The state of a step's progress: idle, running, paused or completed. States are stateless
// objects, a new one made at every transition, and are compared only through their three
// properties, never by identity. Main thread only.
#pragma once

#include <memory>

class IProgressState {
 public:
  virtual ~IProgressState() = default;
  virtual bool IsRunning() const = 0;
  virtual bool IsComplete() const = 0;
  virtual bool IsPaused() const = 0;
};

namespace progress_state_detail {
template <bool Running, bool Complete, bool Paused>
class State : public IProgressState {
 public:
  bool IsRunning() const override { return Running; }
  bool IsComplete() const override { return Complete; }
  bool IsPaused() const override { return Paused; }
};
}  // namespace progress_state_detail

class IdleProgressState final : public progress_state_detail::State<false, false, false> {};
class RunningProgressState final : public progress_state_detail::State<true, false, false> {};
class PausedProgressState final : public progress_state_detail::State<false, false, true> {};
class CompletedProgressState final : public progress_state_detail::State<false, true, false> {};

using ProgressStatePtr = std::shared_ptr<const IProgressState>;
