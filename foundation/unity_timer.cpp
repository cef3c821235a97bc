#include "foundation/unity_timer.h"

#include <cmath>

#include "engine/engine.h"
#include "foundation/juv_log.h"

namespace {

constexpr int64_t kMicrosPerMilli = 1000;
constexpr int64_t kTicksPerMicro = 10;

// The service's object; reads as null once the engine destroyed it.
Handle<GameObject>& ServiceObject() {
  static Handle<GameObject> object;
  return object;
}

}  // namespace

UnityTimerInstance::UnityTimerInstance(Callback callback, int64_t delayMicros,
                                       int64_t repeatMicros, int64_t startMicros)
    : callback_(std::move(callback)),
      delayMicros_(delayMicros < 0 ? 0 : delayMicros),
      repeatMicros_(repeatMicros < 0 ? 0 : repeatMicros),
      referenceMicros_(startMicros),
      oneShot_(repeatMicros_ == 0) {}

int64_t UnityTimer::NowMicros() {
  const Engine* engine = Engine::Current();
  if (!engine) return 0;
  return static_cast<int64_t>(std::llround(engine->UtcNow() * 1e6));
}

UnityTimer* UnityTimer::SharedInstance() {
  if (!Engine::Current()) return nullptr;
  Handle<GameObject>& handle = ServiceObject();
  GameObject* object = handle.Get();
  if (object) {
    if (auto* timer = object->GetComponent<UnityTimer>()) return timer;
  }
  object = GameObject::Create(kObjectName);
  auto* timer = object->AddComponent<UnityTimer>();
  handle = object->handle();
  return timer;
}

void UnityTimer::Awake() {
  GameObject::DontDestroyOnLoad(gameObject());
  // A list keeps its capacity once grown, so a pass that fires nothing never allocates.
  timers_.reserve(64);
}

UnityTimerToken UnityTimer::Start(std::function<void()> callback, int delayMs, int repeatMs) {
  return StartMicros(std::move(callback), static_cast<int64_t>(delayMs) * kMicrosPerMilli,
                     static_cast<int64_t>(repeatMs) * kMicrosPerMilli);
}

UnityTimerToken UnityTimer::StartTimerWithRepeatTicks(std::function<void()> callback, int delayMs,
                                                      int64_t repeatTicks) {
  // Whole microseconds, rounded up: a positive repeat never becomes a one-shot.
  const int64_t repeatMicros =
      repeatTicks <= 0 ? 0 : repeatTicks / kTicksPerMicro + (repeatTicks % kTicksPerMicro != 0);
  return StartMicros(std::move(callback), static_cast<int64_t>(delayMs) * kMicrosPerMilli,
                     repeatMicros);
}

UnityTimerToken UnityTimer::StartMicros(std::function<void()> callback, int64_t delayMicros,
                                        int64_t repeatMicros) {
  UnityTimer* service = SharedInstance();
  if (!service) {
    JUVLog::Error("UnityTimer: no engine runs, timer not started");
    return {};
  }
  auto timer = std::make_shared<UnityTimerInstance>(std::move(callback), delayMicros, repeatMicros,
                                                    NowMicros());
  service->timers_.push_back(timer);
  return UnityTimerToken(std::move(timer));
}

void UnityTimer::LateUpdate() { Pass(NowMicros()); }

void UnityTimer::Pass(int64_t now) {
  bool removalNeeded = false;
  // The range is fixed here: timers that callbacks add are not examined in this pass. Entries
  // are read by index because a callback may grow the list.
  for (size_t i = timers_.size(); i-- > 0;) {
    UnityTimerInstance& timer = *timers_[i];
    if (timer.deleted_) {
      removalNeeded = true;
      continue;
    }
    if (timer.repeating_) {
      if (now >= timer.referenceMicros_ + timer.repeatMicros_) {
        const std::shared_ptr<UnityTimerInstance> keep = timers_[i];
        if (keep->callback_) keep->callback_();
        keep->referenceMicros_ = now;
      }
    } else if (now >= timer.referenceMicros_ + timer.delayMicros_) {
      const std::shared_ptr<UnityTimerInstance> keep = timers_[i];
      if (keep->callback_) keep->callback_();
      if (keep->oneShot_) {
        keep->deleted_ = true;
        removalNeeded = true;
      } else {
        keep->repeating_ = true;
        keep->referenceMicros_ = now;
      }
    }
  }
  if (!removalNeeded) return;
  for (size_t i = timers_.size(); i-- > 0;) {
    if (!timers_[i]->deleted_) continue;
    timers_[i]->valid_ = false;
    // Drops what the callback holds now rather than when the starter lets go of its token; the
    // captures die after the list is mended, so their destructors may start timers.
    const UnityTimerInstance::Callback dropped = std::move(timers_[i]->callback_);
    timers_[i]->callback_ = nullptr;
    if (i + 1 != timers_.size()) timers_[i] = std::move(timers_.back());
    timers_.pop_back();
  }
}
