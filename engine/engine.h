// The headless engine: it owns the scene objects and runs frames. One frame, in order:
//  1. advance the clock;           2. run the main-thread queue;
//  3. Start of new components;     4. fixed steps (FixedUpdate, then WaitForFixedUpdate waits);
//  5. input (hooks);               6. Update;
//  7. coroutines and Invokes due;  8. LateUpdate, then the GUI pass (OnGUI);
//  9. WaitForEndOfFrame waits;    10. deferred destroys, then a requested scene load.
// The clock is virtual (each frame advances a fixed amount, as fast as the machine allows, the
// same every run) or real. One engine per process at a time; main thread only, except Post.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "engine/worker_pool.h"

enum class ClockMode { Virtual, Real };

struct EngineOptions {
  ClockMode clock = ClockMode::Virtual;
  // Length of one virtual frame; 0 takes the setting clock.virtual_frame_seconds (1/60 s). A
  // length outside [kMinFrameSeconds, kMaxFrameSeconds] is refused with a warning (the default
  // is used).
  double virtualFrameSeconds = 0.0;
  // Frame rate the real clock paces itself to, 1 to 1000 (else 60, with a warning).
  double realFrameRate = 60.0;
  // Most fixed steps one frame runs; 0 takes the setting clock.max_fixed_steps_per_frame (10).
  // A frame of the clock's own length (scaled) always runs all it owes; time beyond the cap in a
  // longer frame (a stall of the real clock) is dropped from the fixed steps, as game loops do,
  // so that a slow frame cannot start a spiral of ever longer frames.
  int maxFixedStepsPerFrame = 0;
  unsigned workerThreads = 2;

  static constexpr double kMinFrameSeconds = 1e-4;
  static constexpr double kMaxFrameSeconds = 1.0;
  static constexpr int kMaxFixedStepsLimit = 1000;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The live engine, or null.
  static Engine* Current();
  // Thread-safe: hands the closure to the live engine's main-thread queue; false (the closure
  // dropped) when no engine runs or the live one is being destroyed. For threads that must not
  // hold an Engine* across its destruction.
  static bool PostToCurrent(std::function<void()> closure);

  // --- Running frames -------------------------------------------------------------------------
  // One frame of the clock's own length.
  void RunFrame();
  // One frame of the given unscaled length in seconds (virtual or not).
  void RunFrame(double unscaledSeconds);
  void RunFrames(int count);
  // Runs frames until `seconds` of unscaled time have passed; a negative or non-finite span runs
  // nothing (an error is logged).
  void RunFor(double seconds);
  // Runs frames until the condition holds (checked after each frame) or maxFrames have run.
  bool RunUntil(const std::function<bool()>& condition, int64_t maxFrames = 1'000'000);
  // Asks the running loop to stop after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Time -----------------------------------------------------------------------------------
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const;
  double timeScale() const { return timeScale_; }
  // Clamped to [0, kMaxTimeScale]; NaN gives 0.
  void SetTimeScale(double scale);
  static constexpr double kMaxTimeScale = 100.0;
  int64_t frameCount() const { return frameCount_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // Refused (with an error) outside [kMinFrameSeconds, kMaxFrameSeconds].
  void SetFixedDeltaTime(float seconds);
  int64_t fixedStepCount() const { return fixedStepCount_; }
  int maxFixedStepsPerFrame() const { return options_.maxFixedStepsPerFrame; }
  // Frames whose fixed steps were cut at the cap.
  int64_t cappedFrameCount() const { return cappedFrames_; }
  ClockMode clockMode() const { return options_.clock; }
  // Seconds since 1970-01-01 UTC: the system clock, or on the virtual clock the setting
  // clock.virtual_epoch plus the unscaled time run so far. Tests may override it.
  double UtcNow() const;
  void SetUtcNowOverride(std::function<double()> now) { utcOverride_ = std::move(now); }

  // --- Threads --------------------------------------------------------------------------------
  // Thread-safe: runs the closure on the main thread at the start of a frame.
  void Post(std::function<void()> closure) { queue_.Post(std::move(closure)); }
  MainThreadQueue& mainThreadQueue() { return queue_; }
  WorkerPool& workers() { return *workers_; }

  // --- Coroutines -----------------------------------------------------------------------------
  // Starts an engine-owned coroutine (or one owned by a component); the body runs at once to its
  // first wait.
  CoroutineRef StartCoroutine(Coroutine body, std::string name = "", Component* owner = nullptr);
  void StopCoroutine(const CoroutineRef& ref);
  size_t runningCoroutineCount() const;

  // --- Objects and scenes ---------------------------------------------------------------------
  GameObject* CreateGameObject(const std::string& name);
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  size_t objectCount() const;
  // Root objects not destroyed, in creation order, active or not.
  std::vector<GameObject*> rootObjects() const;

  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Takes effect at the end of the frame: objects not kept are destroyed, then the builder runs.
  void LoadScene(const std::string& name);
  const std::string& currentScene() const { return currentScene_; }

  // --- Application events ---------------------------------------------------------------------
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Hooks run in the input phase (injected touches, toolkit events).
  using FrameHook = std::function<void()>;
  void AddInputHook(FrameHook hook) { inputHooks_.push_back(std::move(hook)); }

  // State that a higher layer keeps per engine (input, the UI toolkit, resources): made on first
  // use from the engine, destroyed with it after its objects.
  template <class T>
  T& Extension() {
    auto& slot = extensions_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>(*this);
    return *std::static_pointer_cast<T>(slot);
  }
  template <class T>
  T* FindExtension() const {
    const auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  friend class GameObject;
  friend class Component;

  void RegisterComponent(std::shared_ptr<Component> component);
  void ResumeCoroutines(CoroutineWait::Kind phase);
  void Resume(const std::shared_ptr<CoroutineState>& state);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ProcessDestroys();
  void PruneCoroutines();
  void PruneDead();

  EngineOptions options_;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double timeScale_ = 1.0;
  double accumulator_ = 0.0;
  float fixedDeltaTime_ = 1.0f / 30.0f;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  int64_t cappedFrames_ = 0;
  double virtualEpoch_ = 0.0;
  double startReal_ = 0.0;
  double lastRealFrame_ = 0.0;
  bool quitRequested_ = false;
  std::function<double()> utcOverride_;

  MainThreadQueue queue_;
  std::unique_ptr<WorkerPool> workers_;

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<Component>> toStart_;
  std::vector<GameObject*> pendingObjectDestroys_;
  std::vector<Component*> pendingComponentDestroys_;
  bool needsPrune_ = false;

  std::vector<std::shared_ptr<CoroutineState>> coroutines_;
  uint64_t nextCoroutineOrder_ = 0;

  std::map<std::string, SceneBuilder> scenes_;
  std::optional<std::string> pendingScene_;
  std::string currentScene_;

  std::vector<FrameHook> inputHooks_;
  std::map<std::type_index, std::shared_ptr<void>> extensions_;
};

// Read-only view of the current engine's clock, as the game scripts see it.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
int64_t frameCount();
}  // namespace Time
