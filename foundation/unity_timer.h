// The game's frame timer service: callbacks after a delay in milliseconds, once or repeatedly,
// checked once per frame in the late update of one kept scene object. A pass reads the UTC clock
// once, walks the timers from the last added to the first, never fires a timer started during
// the same pass, and lets a repeating timer fire at most once per pass without catching up missed
// periods. Fired and deleted timers leave the list in a removal pass that moves the last entry
// into the freed slot, so the order of the rest changes. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/game_object.h"

class UnityTimer;

// One timer. Callers hold it through a UnityTimerToken.
class UnityTimerInstance {
 public:
  using Callback = std::function<void()>;

  UnityTimerInstance(Callback callback, int64_t delayMicros, int64_t repeatMicros,
                     int64_t startMicros);

  // Cancels the timer: it never fires again, not even later in the pass that is running.
  void Delete() { deleted_ = true; }
  // False once the service has dropped the timer from its list.
  bool IsValid() const { return valid_; }
  // Reference time plus delay, in microseconds since 1970-01-01 UTC: the due time of a timer
  // that has not fired yet.
  int64_t FireDate() const { return referenceMicros_ + delayMicros_; }
  bool IsOneShot() const { return oneShot_; }
  bool IsDeleted() const { return deleted_; }

 private:
  friend class UnityTimer;
  Callback callback_;
  int64_t delayMicros_;
  int64_t repeatMicros_;
  bool repeating_ = false;
  int64_t referenceMicros_;
  bool deleted_ = false;
  bool oneShot_;
  bool valid_ = true;
};

// Owns a timer on behalf of its starter: destroying or resetting the token deletes the timer, so
// a callback never reaches an object that has gone. Empty when the service could not start one.
class [[nodiscard]] UnityTimerToken {
 public:
  UnityTimerToken() = default;
  explicit UnityTimerToken(std::shared_ptr<UnityTimerInstance> timer) : timer_(std::move(timer)) {}
  ~UnityTimerToken() { Delete(); }
  UnityTimerToken(UnityTimerToken&& other) noexcept = default;
  UnityTimerToken& operator=(UnityTimerToken&& other) noexcept {
    if (this != &other) {
      Delete();
      timer_ = std::move(other.timer_);
    }
    return *this;
  }
  UnityTimerToken(const UnityTimerToken&) = delete;
  UnityTimerToken& operator=(const UnityTimerToken&) = delete;

  // Deletes the timer (a fired or already deleted one stays as it is) and forgets it.
  void Delete() {
    if (timer_) timer_->Delete();
    timer_.reset();
  }
  // Lets the timer run on without this token (one-shot timers whose callback owns nothing).
  void Detach() { timer_.reset(); }
  UnityTimerInstance* Get() const { return timer_.get(); }
  UnityTimerInstance* operator->() const { return timer_.get(); }
  explicit operator bool() const { return timer_ != nullptr; }

 private:
  std::shared_ptr<UnityTimerInstance> timer_;
};

class UnityTimer : public Component {
 public:
  static constexpr const char* kObjectName = "UnityTimer";

  // The service, made on first use (and again after the engine destroyed it: the timers of the
  // old one are then lost). Null when no engine runs.
  static UnityTimer* SharedInstance();

  // Starts a timer whose callback is called with the user object. A negative delay counts as 0;
  // a repeat of 0 or less makes a one-shot timer. Empty token when no engine runs.
  template <class F, class T>
    requires std::is_invocable_v<std::decay_t<F>&, T&>
  static UnityTimerToken StartTimer(F&& callback, T userObject, int delayMs, int repeatMs = 0) {
    return Start(
        [callback = std::forward<F>(callback), userObject = std::move(userObject)]() mutable {
          callback(userObject);
        },
        delayMs, repeatMs);
  }
  // A timer whose callback takes nothing.
  static UnityTimerToken StartTimer(std::function<void()> callback, int delayMs,
                                    int repeatMs = 0) {
    return Start(std::move(callback), delayMs, repeatMs);
  }

  // The repeat given in 100-nanosecond ticks (count-ups ask for periods far below a
  // millisecond). A repeat above 0 but below one microsecond rounds up to one, so it still
  // repeats; 0 or less makes a one-shot timer. Such a timer fires at most once per pass like any
  // other, so a period below a frame means one firing per frame.
  static UnityTimerToken StartTimerWithRepeatTicks(std::function<void()> callback, int delayMs,
                                                   int64_t repeatTicks);

  // Timers in the list, fired and deleted ones included until the next removal pass.
  size_t timerCount() const { return timers_.size(); }

  void Awake() override;
  void LateUpdate() override;

  // One pass against the given time (microseconds since 1970-01-01 UTC); LateUpdate reads the
  // engine's UTC clock once and calls this.
  void Pass(int64_t nowMicros);

  // The engine's UTC clock in whole microseconds.
  static int64_t NowMicros();

 private:
  static UnityTimerToken Start(std::function<void()> callback, int delayMs, int repeatMs);
  static UnityTimerToken StartMicros(std::function<void()> callback, int64_t delayMicros,
                                     int64_t repeatMicros);

  std::vector<std::shared_ptr<UnityTimerInstance>> timers_;
};
