/*
 * Runs the game loop: a frame moves the clock, drains work posted by other threads, starts new
 * components, then runs fixed steps, Update, coroutines, LateUpdate and the GUI pass. Deferred
 * destroys and a scene load follow, and dead entries are pruned last. Game code may create or
 * destroy things during a pass, so destroying only sets a flag and the lists shrink at the end of
 * the frame. That is why passes can walk them by index with raw pointers. The Time functions read
 * whichever engine is current.
 */
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/gui.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/transfer_watch.h"

namespace {

// Read by the network threads (web requests post their results through it), so atomic.
std::atomic<Engine*> g_current{nullptr};
// The engine that takes closures from other threads: set with g_current, cleared first thing in
// the destructor, under the mutex that PostToCurrent holds while it posts.
std::mutex g_postMutex;
Engine* g_postTarget = nullptr;

// The steady clock never runs backwards, so differences between two readings stay at or above zero
// even when the system time is changed.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A fixed step is taken when the accumulator is within this of a whole step, so that 1 s of
// frames gives exactly 30 steps even though 1/30 in single precision is a little above 1/30.
constexpr double kFixedStepTolerance = 1e-6;

// A length from the options or the settings, inside [min, max], else the default with a warning.
double BoundedSetting(double value, const char* key, double min, double max, double fallback) {
  // NaN and the infinities take the fallback too, like any value outside the range.
  if (std::isfinite(value) && value >= min && value <= max) return value;
  Debug::LogWarning(std::string("setting ") + key + " = " + std::to_string(value) +
                    " is outside " + std::to_string(min) + " to " + std::to_string(max) +
                    "; using " + std::to_string(fallback));
  return fallback;
}

// Waits given in single precision (0.3f) are due at the frame that reaches them in double.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

// ---- CoroutineRef ----------------------------------------------------------------------------

bool CoroutineRef::IsRunning() const {
  // The reference holds its coroutine weakly, so one that has been pruned reads as not running.
  auto state = state_.lock();
  return state && !state->finished;
}

void CoroutineRef::Stop() const {
  // Only sets the flag. A body that stops itself runs on to its next suspension and is not resumed
  // after that; the state is freed later by PruneCoroutines.
  if (auto state = state_.lock()) state->finished = true;
}

int64_t coroutine_detail::CurrentFrame() {
  return g_current ? g_current.load()->frameCount() : 0;
}

double coroutine_detail::CurrentTime() { return g_current ? g_current.load()->time() : 0.0; }

// ---- Engine ----------------------------------------------------------------------------------

Engine::Engine(EngineOptions options) : options_(options) {
  if (g_current) Debug::LogError("a second Engine was created; the newest one is current");
  g_current = this;
  {
    std::lock_guard lock(g_postMutex);
    g_postTarget = this;
  }
  // Zero means the option was not given, so the setting decides. The range check below covers both
  // sources.
  if (options_.virtualFrameSeconds == 0.0) {
    options_.virtualFrameSeconds = Settings::GetDouble("clock.virtual_frame_seconds", 1.0 / 60.0);
  }
  options_.virtualFrameSeconds =
      BoundedSetting(options_.virtualFrameSeconds, "clock.virtual_frame_seconds",
                     EngineOptions::kMinFrameSeconds, EngineOptions::kMaxFrameSeconds, 1.0 / 60.0);
  options_.realFrameRate =
      BoundedSetting(options_.realFrameRate, "real frame rate", 1.0, 1000.0, 60.0);
  if (options_.maxFixedStepsPerFrame == 0) {
    // Clamped to just outside the valid range before narrowing, so a huge 64-bit value cannot wrap
    // into a valid int. A setting of -5 becomes -1, which BoundedSetting then refuses in favour of
    // 10.
    options_.maxFixedStepsPerFrame =
        static_cast<int>(std::clamp<int64_t>(Settings::GetInt("clock.max_fixed_steps_per_frame", 10),
                                             -1, EngineOptions::kMaxFixedStepsLimit + 1));
  }
  options_.maxFixedStepsPerFrame = static_cast<int>(
      BoundedSetting(options_.maxFixedStepsPerFrame, "clock.max_fixed_steps_per_frame", 1,
                     EngineOptions::kMaxFixedStepsLimit, 10));
  // The base of the virtual UTC clock; UtcNow adds the unscaled time to it.
  virtualEpoch_ = Settings::GetDouble("clock.virtual_epoch", 1798761600.0);
  startReal_ = SteadySeconds();
  lastRealFrame_ = startReal_;
  workers_ = std::make_unique<WorkerPool>(options_.workerThreads);
}

Engine::~Engine() {
  {
    std::lock_guard lock(g_postMutex);
    // A newer engine may have taken over the slot, and then its registration must stay.
    if (g_postTarget == this) g_postTarget = nullptr;
  }
  // Finish background jobs first: they may still post to the queue.
  workers_.reset();
  // Marked before the states are freed, so a CoroutineRef read meanwhile reports a stopped
  // coroutine.
  for (auto& state : coroutines_) state->finished = true;
  coroutines_.clear();
  // OnDestroy may still create objects and components: walk by index, and hold each one.
  for (size_t i = 0; i < objects_.size(); ++i) {
    const std::shared_ptr<GameObject> object = objects_[i];
    if (!object->destroyed_) {
      for (size_t k = 0; k < object->components_.size(); ++k) {
        const std::shared_ptr<Component> c = object->components_[k];
        // Only awoken components get OnDestroy, the same rule as in DestroyComponentNow.
        if (!c->destroyed_ && c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
      }
      object->destroyed_ = true;
    }
  }
  // A component's destructor may still look objects up (a finder by name walks objects_): the
  // lists are emptied before anything they hold is freed, so such a look-up finds nothing.
  {
    auto components = std::move(components_);
    auto toStart = std::move(toStart_);
    auto objects = std::move(objects_);
    components_.clear();
    toStart_.clear();
    objects_.clear();
    components.clear();
    toStart.clear();
    objects.clear();
  }
  // Cleared last, so that the OnDestroy calls and destructors above can still reach this engine
  // through Current and Time.
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

bool Engine::PostToCurrent(std::function<void()> closure) {
  std::lock_guard lock(g_postMutex);
  if (!g_postTarget) return false;
  // Posted with the mutex held: the destructor needs the same mutex for its first step, so the
  // engine cannot go away halfway through. When there is no target, the closure is not run and the
  // caller gets false.
  g_postTarget->Post(std::move(closure));
  return true;
}

double Engine::realtimeSinceStartup() const {
  // On the virtual clock this moves only from frame to frame; on the real clock it also advances
  // within a frame.
  return options_.clock == ClockMode::Virtual ? unscaledTime_ : SteadySeconds() - startReal_;
}

double Engine::UtcNow() const {
  // The override wins on both clocks.
  if (utcOverride_) return utcOverride_();
  if (options_.clock == ClockMode::Virtual) return virtualEpoch_ + unscaledTime_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Engine::SetFixedDeltaTime(float seconds) {
  // Written as a negation so that NaN is refused too. A refused value leaves the previous step in
  // force.
  if (!(seconds >= EngineOptions::kMinFrameSeconds && seconds <= EngineOptions::kMaxFrameSeconds)) {
    Debug::LogError("fixedDeltaTime " + std::to_string(seconds) + " is refused: it must be from " +
                    std::to_string(EngineOptions::kMinFrameSeconds) + " to " +
                    std::to_string(EngineOptions::kMaxFrameSeconds) + " s");
    return;
  }
  fixedDeltaTime_ = seconds;
}

void Engine::SetTimeScale(double scale) {
  // std::clamp would let NaN through, and it would then spread into time_ for good. Negative
  // scales become 0, so scaled time never runs backwards.
  timeScale_ = std::isnan(scale) ? 0.0 : std::clamp(scale, 0.0, kMaxTimeScale);
}

void Engine::RunFrame() {
  if (options_.clock == ClockMode::Virtual) {
    RunFrame(options_.virtualFrameSeconds);
    return;
  }
  const double interval = 1.0 / options_.realFrameRate;
  double now = SteadySeconds();
  // At 60 frames a second the interval is about 16.7 ms: when 10 ms have passed since the last
  // frame, this sleeps about 6.7 ms. A frame that is already late does not sleep.
  if (now - lastRealFrame_ < interval) {
    std::this_thread::sleep_for(std::chrono::duration<double>(interval - (now - lastRealFrame_)));
    now = SteadySeconds();
  }
  // Measured after the sleep, so oversleeping is counted in this frame and not lost.
  const double dt = now - lastRealFrame_;
  lastRealFrame_ = now;
  RunFrame(dt);
}

void Engine::RunFrame(double unscaledSeconds) {
  // A negative, NaN or infinite length would turn the clock back or spoil it for good. Such a
  // frame still runs all its passes and is counted, but with no time passing.
  if (!(unscaledSeconds >= 0.0) || !std::isfinite(unscaledSeconds)) {
    if (unscaledSeconds != 0.0) {
      Debug::LogError("a frame of " + std::to_string(unscaledSeconds) + " s runs as 0 s");
    }
    unscaledSeconds = 0.0;
  }
  // 1. clock
  unscaledDeltaTime_ = unscaledSeconds;
  // With a time scale of 0 the scaled time stands still, while unscaled time and the frame count
  // go on.
  deltaTime_ = unscaledSeconds * timeScale_;
  unscaledTime_ += unscaledSeconds;
  time_ += deltaTime_;
  ++frameCount_;

  // 2. main-thread hand-over, then the transfers that stalled go to their failure path
  queue_.RunPending();
  // Timed on the unscaled clock, so pausing the game with a time scale of 0 does not hold up this
  // check.
  TransferWatch::Check(unscaledTime_);

  // 3. Start, in creation order, of components that are active and enabled
  {
    std::vector<std::shared_ptr<Component>> batch;
    // Swapped out because Start may create components: those land in the emptied list and get
    // their Start next frame.
    batch.swap(toStart_);
    for (auto& c : batch) {
      if (c->destroyed_) continue;
      if (!c->isActiveAndEnabled()) {
        // Queued again, so the component gets its Start in the first later frame that finds it
        // active and enabled.
        toStart_.push_back(c);
        continue;
      }
      c->started_ = true;
      c->Start();
    }
  }

  // 4. fixed steps
  accumulator_ += deltaTime_;
  const double fixed = fixedDeltaTime_;
  // deltaTime_ reads as the fixed step during the loop below, so the frame's own value is kept
  // here and put back afterwards.
  const double frameDelta = deltaTime_;
  // A frame of the clock's own length always gets all its steps (so virtual runs never drop
  // any); the cap bounds what a longer frame, after a stall, may run.
  const double nominal = (options_.clock == ClockMode::Virtual ? options_.virtualFrameSeconds
                                                               : 1.0 / options_.realFrameRate) *
                         timeScale_;
  // With virtual frames of 1 s, a step of 1/30 s and a time scale of 1, the nominal need is 30
  // steps, so the cap is 30 even if the option says 10. The 1e-9 keeps a rounding excess from
  // adding one more step.
  const int64_t cap = std::max<int64_t>(options_.maxFixedStepsPerFrame,
                                        static_cast<int64_t>(std::ceil(nominal / fixed - 1e-9)));
  // With frames of 1/60 s and steps of 1/30 s, every second frame takes a step. The tolerance can
  // leave the accumulator a hair below zero, which the next frame makes up.
  for (int64_t steps = 0; accumulator_ + kFixedStepTolerance >= fixed; ++steps) {
    // Reached only when one more step is owed, so a frame that owes exactly the cap drops nothing.
    if (steps == cap) {
      // Behind by more than the cap: drop the whole steps still owed, keep the fraction.
      const double dropped = std::floor((accumulator_ + kFixedStepTolerance) / fixed) * fixed;
      // With a cap of 10, a step of 0.1 s and 1.25 s owed, ten steps leave 0.25 s: 0.2 s is
      // dropped and 0.05 s carries over. time_ already includes the dropped part, so the clock
      // does not lose it. The max guards against a small negative rest caused by the tolerance.
      accumulator_ = std::max(0.0, accumulator_ - dropped);
      // Every capped frame is counted, but only the first one logs.
      if (cappedFrames_++ == 0) {
        Debug::LogWarning("a frame owed more than " + std::to_string(steps) +
                          " fixed steps; the rest (" + std::to_string(dropped) +
                          " s) is dropped (setting clock.max_fixed_steps_per_frame)");
      }
      break;
    }
    accumulator_ -= fixed;
    deltaTime_ = fixed;
    // Here and in the passes below: the list only grows during a frame (PruneDead runs at its
    // end), so each component lives on through its call.
    const size_t count = components_.size();
    // The count is taken before the pass, so components added by a call wait for the next one. The
    // pointer is fetched anew each turn because an addition may move the vector's storage.
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i].get();
      if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    ++fixedStepCount_;
    // Runs once per step, after all FixedUpdate calls, so such a coroutine may resume several
    // times in one frame or not at all.
    ResumeCoroutines(CoroutineWait::Kind::FixedUpdate);
  }
  deltaTime_ = frameDelta;

  // 5. input
  // A hook may add hooks, which can move the list: each one runs from a copy.
  for (size_t i = 0; i < inputHooks_.size(); ++i) {
    // The size is read again each turn, so a hook added by another hook already runs in this
    // frame.
    const FrameHook hook = inputHooks_[i];
    hook();
  }

  // 6. Update
  {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i].get();
      if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
  }

  // 7. coroutines and invokes
  ResumeCoroutines(CoroutineWait::Kind::Frame);

  // 8. LateUpdate
  {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i].get();
      if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
  }

  // 8b. the GUI pass, once a frame
  {
    GUIRecord& gui = Extension<GUIRecord>();
    gui.BeginPass();
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i].get();
      if (c->started_ && c->isActiveAndEnabled()) c->OnGUI();
    }
    gui.EndPass();
  }

  // 9. end of frame
  ResumeCoroutines(CoroutineWait::Kind::EndOfFrame);

  // 10. deferred destroys, then a scene load
  ProcessDestroys();
  if (pendingScene_) {
    // Copied and cleared before the teardown, so a LoadScene call from OnDestroy or from the
    // builder counts as a new request, served at the end of the next frame.
    const std::string name = *pendingScene_;
    pendingScene_.reset();
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* object = objects_[i].get();
      // Only roots are tested, and DestroyNow takes their children along: a keep flag on a child
      // does not save it, while everything below a kept root survives.
      if (!object->destroyed_ && !object->transform_.parent_ && !object->keep_) DestroyNow(object);
    }
    currentScene_ = name;
    if (auto it = scenes_.find(name); it != scenes_.end()) {
      it->second(*this);
    } else {
      Debug::LogWarning("no builder for scene '" + name + "'; loaded empty");
    }
    // Carries out destroys requested during the teardown or by the builder, so they do not wait
    // another frame.
    ProcessDestroys();
  }
  PruneCoroutines();
  // Comes after every pass and every destroy. Until here, raw pointers to things destroyed in this
  // frame still point to live memory.
  PruneDead();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::RunFor(double seconds) {
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
    Debug::LogError("RunFor(" + std::to_string(seconds) + " s) is refused: not a finite span");
    return;
  }
  const double end = unscaledTime_ + seconds;
  // Sixty frames of 1/60 s may add up to slightly less than 1 s; without the 1e-9 margin that
  // would cost a 61st frame.
  while (unscaledTime_ + 1e-9 < end && !quitRequested_) {
    const double before = unscaledTime_;
    RunFrame();
    // Once the time is so large that adding a frame rounds away, the loop would never end. A real
    // clock may show an empty frame and still advance later, so only the virtual one is stopped.
    if (unscaledTime_ == before && options_.clock == ClockMode::Virtual) {
      Debug::LogError("RunFor stopped: a frame no longer advances the clock");
      return;
    }
  }
}

bool Engine::RunUntil(const std::function<bool()>& condition, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && !quitRequested_; ++i) {
    if (condition()) return true;
    RunFrame();
  }
  // Sees the result of the last frame. With maxFrames at 0, or after a quit request, this is the
  // only test.
  return condition();
}

// ---- Coroutines ------------------------------------------------------------------------------

CoroutineRef Engine::StartCoroutine(Coroutine body, std::string name, Component* owner) {
  if (!body.valid()) return {};
  auto state = std::make_shared<CoroutineState>();
  state->body = std::move(body);
  state->order = nextCoroutineOrder_++;
  state->name = std::move(name);
  if (owner) {
    // Held weakly, so a coroutine does not keep its component alive. hasOwner then tells an owner
    // that has gone from one that was never given.
    state->owner = owner->weak_from_this();
    state->hasOwner = true;
  }
  coroutines_.push_back(state);
  CoroutineRef ref(state);
  // The body runs up to its first wait inside this call, so it may already be finished when the
  // reference is returned. The state is in the list first, so coroutines that the body starts come
  // after it.
  Resume(state);
  return ref;
}

void Engine::StopCoroutine(const CoroutineRef& ref) { ref.Stop(); }

size_t Engine::runningCoroutineCount() const {
  return static_cast<size_t>(std::count_if(coroutines_.begin(), coroutines_.end(),
                                           [](const auto& s) { return !s->finished; }));
}

void Engine::Resume(const std::shared_ptr<CoroutineState>& state) {
  auto handle = state->body.handle();
  if (!handle || handle.done() || state->finished) {
    state->finished = true;
    return;
  }
  // Clears the old wait, so that it cannot be mistaken for one set during this run.
  handle.promise().wait = {};
  // Resuming a coroutine that is already running is undefined behaviour. While this is set,
  // ResumeCoroutines skips the state and PruneCoroutines keeps it, even if the body itself runs a
  // frame.
  state->resuming = true;
  handle.resume();
  state->resuming = false;
  // An exception ends only the coroutine that threw: it is logged here and does not reach the
  // frame loop.
  if (handle.promise().exception) {
    try {
      std::rethrow_exception(handle.promise().exception);
    } catch (const std::exception& e) {
      Debug::LogException(std::string("coroutine threw: ") + e.what());
    } catch (...) {
      Debug::LogException("coroutine threw");
    }
    handle.promise().exception = nullptr;
    state->finished = true;
  }
  if (handle.done()) state->finished = true;
}

void Engine::ResumeCoroutines(CoroutineWait::Kind phase) {
  const size_t count = coroutines_.size();
  // Coroutines started during this pass lie beyond the count. They have already run to their first
  // wait in StartCoroutine.
  for (size_t i = 0; i < count; ++i) {
    // The list only grows during a frame (PruneCoroutines runs at its end), so the state lives
    // on while it is looked at; it is held only while it runs.
    CoroutineState* state = coroutines_[i].get();
    if (state->finished || state->resuming) continue;
    if (state->hasOwner) {
      auto owner = std::static_pointer_cast<Component>(state->owner.lock());
      // Only a destroyed or freed owner ends the coroutine; one that is merely inactive does not.
      if (!owner || owner->destroyed_) {
        state->finished = true;
        continue;
      }
    }
    const CoroutineWait& wait = state->body.handle().promise().wait;
    bool due = false;
    switch (wait.kind) {
      // Never due, so such a coroutine stays suspended until it is stopped or its owner goes.
      case CoroutineWait::Kind::None: due = false; break;
      case CoroutineWait::Kind::Frame:
        // A wait stamped with frame 7 is due in frame 8 at the earliest, even if the pass of frame
        // 7 is still to come.
        due = phase == CoroutineWait::Kind::Frame && wait.frame < frameCount_;
        break;
      case CoroutineWait::Kind::Seconds:
        // Compared with scaled time, so a time scale of 0 holds these waits.
        due = phase == CoroutineWait::Kind::Frame && wait.frame < frameCount_ &&
              time_ + kWaitTolerance >= wait.due;
        break;
      case CoroutineWait::Kind::Until:
        // The condition is called last, at most once per pass, and only from the frame after the
        // stamp. An empty condition is never due.
        due = phase == CoroutineWait::Kind::Frame && wait.frame < frameCount_ &&
              wait.condition && wait.condition();
        break;
      case CoroutineWait::Kind::Routine: {
        if (phase != CoroutineWait::Kind::Frame) break;
        auto other = wait.other.lock();
        // An expired reference means that the other coroutine was pruned, which counts as
        // finished. The list is in creation order, so when an older coroutine ends in this pass
        // its waiter resumes at once; when a newer one ends, the waiter resumes next frame.
        due = !other || other->finished;
        break;
      }
      case CoroutineWait::Kind::FixedUpdate: due = phase == CoroutineWait::Kind::FixedUpdate; break;
      // No frame test: a wait set during Update is due at the end of the same frame. Each
      // coroutine is visited once per pass, so waiting again from here means the next frame.
      case CoroutineWait::Kind::EndOfFrame: due = phase == CoroutineWait::Kind::EndOfFrame; break;
    }
    if (due) Resume(std::shared_ptr<CoroutineState>(coroutines_[i]));
  }
}

void Engine::PruneCoroutines() {
  std::erase_if(coroutines_, [](const std::shared_ptr<CoroutineState>& s) {
    return s->finished && !s->resuming;
  });
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(const std::string& name) {
  auto object = std::make_shared<GameObject>(this, name);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  // The engine keeps ownership. The pointer stays good until the PruneDead that follows the
  // object's destruction.
  return raw;
}

GameObject* Engine::Find(const std::string& name) const {
  // For "a/b/c" each active root named "a" is asked for "b/c" in turn, until one gives an active
  // object. A name without a slash matches at any depth, and the earliest created object wins.
  if (name.find('/') != std::string::npos) {
    const auto slash = name.find('/');
    const std::string root = name.substr(0, slash);
    for (const auto& object : objects_) {
      if (object->transform_.parent_ || object->name_ != root || !object->activeInHierarchy()) {
        continue;
      }
      Transform* found = object->transform_.Find(name.substr(slash + 1));
      if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
  }
  for (const auto& object : objects_) {
    if (object->name_ == name && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (const auto& object : objects_) {
    if (object->tag_ == tag && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

size_t Engine::objectCount() const {
  // Destroyed objects stay in the list until PruneDead, so its size alone would count too many.
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                           [](const auto& o) { return !o->destroyed_; }));
}

std::vector<GameObject*> Engine::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (!object->destroyed_ && !object->transform_.parent_) roots.push_back(object.get());
  }
  return roots;
}

void Engine::RegisterComponent(std::shared_ptr<Component> component) {
  components_.push_back(component);
  toStart_.push_back(std::move(component));
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_ || object->pendingDestroy_) return;
  // Stops a second request from queuing the object twice. Nothing else changes until
  // ProcessDestroys, so the object keeps working for the rest of the frame.
  object->pendingDestroy_ = true;
  pendingObjectDestroys_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_ || component->pendingDestroy_) return;
  component->pendingDestroy_ = true;
  pendingComponentDestroys_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  // The hooks run inside this call, but the memory stays until PruneDead, so a pass that is
  // walking the lists is not disturbed.
  DestroyNow(object);
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->onEnableCalled_) {
    // OnDisable is paired with an earlier OnEnable. The flag is cleared before the call, so
    // destroying the component from inside OnDisable does not call it again.
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  // Stopped before OnDestroy, so these coroutines do not resume on a component that has been torn
  // down.
  for (const auto& ref : c->coroutines_) ref.Stop();
  c->coroutines_.clear();
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  needsPrune_ = true;
}

void Engine::DestroyNow(GameObject* object) {
  if (object->destroyed_) return;
  // Hooks first, while the whole tree is still intact.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    DestroyComponentNow(object->components_[i].get());
  }
  // Children, copied because destroying one detaches it.
  std::vector<Transform*> children = object->transform_.children_;
  // Depth first: a child's whole subtree is gone before this object is marked destroyed.
  for (Transform* child : children) DestroyNow(child->owner_);
  object->destroyed_ = true;
  // Unlinks both directions, so a surviving parent keeps no pointer to memory that PruneDead will
  // free.
  if (Transform* parent = object->transform_.parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform_),
                   siblings.end());
    object->transform_.parent_ = nullptr;
  }
  needsPrune_ = true;
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    std::vector<Component*> components;
    // Swapped out because the hooks may queue more, which the next round picks up. Within a round,
    // components go before objects.
    components.swap(pendingComponentDestroys_);
    for (Component* c : components) DestroyComponentNow(c);
    std::vector<GameObject*> objects;
    objects.swap(pendingObjectDestroys_);
    for (GameObject* o : objects) DestroyNow(o);
  }
}

void Engine::PruneDead() {
  // Skips the scan of every list in frames where nothing was destroyed.
  if (!needsPrune_) return;
  needsPrune_ = false;
  // A component is shared by this list, its object's list and, until started, toStart_. It is
  // freed only once all of them have let go.
  std::erase_if(components_, [](const auto& c) { return c->destroyed_; });
  std::erase_if(toStart_, [](const auto& c) { return c->destroyed_; });
  for (auto& object : objects_) {
    std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  // Registering a name again replaces its builder.
  scenes_[name] = std::move(builder);
}

// Only notes the request, which RunFrame serves at the end of a frame. The last of several calls
// wins.
void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::SendApplicationPause(bool paused) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Component> c = components_[i];
    // Inactive and disabled components are told too; being awoken is enough.
    if (!c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
  }
}

void Engine::SendApplicationQuit() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Component> c = components_[i];
    // Only tells the components; it does not itself set the quit flag that ends the run loops.
    if (!c->destroyed_ && c->awoken_) c->OnApplicationQuit();
  }
}

// ---- Time ------------------------------------------------------------------------------------

float Time::deltaTime() { return g_current ? static_cast<float>(g_current.load()->deltaTime()) : 0.0f; }
float Time::unscaledDeltaTime() {
  return g_current ? static_cast<float>(g_current.load()->unscaledDeltaTime()) : 0.0f;
}
// The engine counts in double, and narrowing costs precision as time grows: near 100000 s,
// neighbouring floats are about 0.008 s apart.
float Time::time() { return g_current ? static_cast<float>(g_current.load()->time()) : 0.0f; }
float Time::unscaledTime() {
  return g_current ? static_cast<float>(g_current.load()->unscaledTime()) : 0.0f;
}
float Time::realtimeSinceStartup() {
  return g_current ? static_cast<float>(g_current.load()->realtimeSinceStartup()) : 0.0f;
}
// Without an engine this reads 1, the neutral scale, where the clock readings give 0.
float Time::timeScale() { return g_current ? static_cast<float>(g_current.load()->timeScale()) : 1.0f; }
void Time::SetTimeScale(float scale) {
  if (g_current) g_current.load()->SetTimeScale(scale);
}
float Time::fixedDeltaTime() { return g_current ? g_current.load()->fixedDeltaTime() : 1.0f / 30.0f; }
void Time::SetFixedDeltaTime(float seconds) {
  // Without an engine the value is dropped silently.
  if (g_current) g_current.load()->SetFixedDeltaTime(seconds);
}
int64_t Time::frameCount() { return g_current ? g_current.load()->frameCount() : 0; }
