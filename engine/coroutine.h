// Engine coroutines: C++20 coroutines that the frame loop resumes. A coroutine body is a function
// returning `Coroutine` that co_awaits the waits below. Started through Engine::StartCoroutine or
// Component::StartCoroutine, its body runs at once up to its first wait; afterwards the loop
// resumes it in the phase its wait belongs to. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

struct CoroutineState;

// A reference to a started coroutine; reads as finished once it ends or is stopped.
class CoroutineRef {
 public:
  CoroutineRef() = default;
  explicit CoroutineRef(std::weak_ptr<CoroutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  void Stop() const;
  const std::weak_ptr<CoroutineState>& state() const { return state_; }

 private:
  std::weak_ptr<CoroutineState> state_;
};

// What a suspended coroutine waits for.
struct CoroutineWait {
  enum class Kind { None, Frame, Seconds, Until, FixedUpdate, EndOfFrame, Routine };
  Kind kind = Kind::None;
  double due = 0.0;                     // Seconds: scaled time at which it is due
  std::function<bool()> condition;      // Until
  std::weak_ptr<CoroutineState> other;  // Routine
  int64_t frame = 0;                    // frame in which the wait began
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    std::exception_ptr exception;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Bookkeeping of one started coroutine (owned by the engine's scheduler).
struct CoroutineState {
  Coroutine body;
  uint64_t order = 0;
  std::string name;
  std::weak_ptr<void> owner;  // the component that started it, when any
  bool hasOwner = false;
  bool finished = false;
  bool resuming = false;
};

namespace coroutine_detail {
int64_t CurrentFrame();
double CurrentTime();

struct WaitAwaiter {
  CoroutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) {
    wait.frame = CurrentFrame();
    handle.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};

// A wait on a condition. For the engine's own waits (WaitForRequest, WaitForTransfer), which
// make their condition inside a function of their own, never inside a co_await expression.
inline WaitAwaiter UntilAwaiter(std::function<bool()> condition) {
  return {{CoroutineWait::Kind::Until, 0.0, std::move(condition), {}, 0}};
}
}  // namespace coroutine_detail

// Resume in the next frame's coroutine phase.
inline coroutine_detail::WaitAwaiter NextFrame() {
  return {{CoroutineWait::Kind::Frame, 0.0, {}, {}, 0}};
}

// Resume at the first coroutine phase at or past now + seconds of scaled time (at least a frame).
inline coroutine_detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {{CoroutineWait::Kind::Seconds, coroutine_detail::CurrentTime() + seconds, {}, {}, 0}};
}

// Resume at the first coroutine phase (from the next frame on) in which the condition holds.
// The condition is a named object (a lambda kept in a variable), copied into the wait: GCC 12
// destroys a lambda written inside a co_await expression twice, so that what it captures is
// released once too often (a captured request freed while the wait still reads it). A
// temporary condition does not compile.
template <class Condition>
coroutine_detail::WaitAwaiter WaitUntil(const Condition& condition) {
  return coroutine_detail::UntilAwaiter(condition);
}
template <class Condition>
  requires(!std::is_lvalue_reference_v<Condition>)
coroutine_detail::WaitAwaiter WaitUntil(Condition&& condition) = delete;

// Resume at the first coroutine phase in which the condition no longer holds; a named condition,
// as for WaitUntil.
template <class Condition>
coroutine_detail::WaitAwaiter WaitWhile(const Condition& condition) {
  return coroutine_detail::UntilAwaiter([condition] { return !condition(); });
}
template <class Condition>
  requires(!std::is_lvalue_reference_v<Condition>)
coroutine_detail::WaitAwaiter WaitWhile(Condition&& condition) = delete;

// Resume after the next fixed-step pass.
inline coroutine_detail::WaitAwaiter WaitForFixedUpdate() {
  return {{CoroutineWait::Kind::FixedUpdate, 0.0, {}, {}, 0}};
}

// Resume at the end of this frame, after LateUpdate.
inline coroutine_detail::WaitAwaiter WaitForEndOfFrame() {
  return {{CoroutineWait::Kind::EndOfFrame, 0.0, {}, {}, 0}};
}

// Awaiting a started coroutine resumes once it has ended (at once when it already has).
struct RoutineAwaiter {
  CoroutineRef ref;
  bool await_ready() const noexcept { return !ref.IsRunning(); }
  void await_suspend(Coroutine::Handle handle) {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::Routine;
    wait.other = ref.state();
    wait.frame = coroutine_detail::CurrentFrame();
    handle.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter operator co_await(CoroutineRef ref) { return RoutineAwaiter{std::move(ref)}; }
