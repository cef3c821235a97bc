// The scene tween kit: tweens of transform poses and of plain values (HOTween::To), sequences of
// tweens and callbacks on one timeline (Sequence), curved paths (PlugVector3Path), and queries
// and kills by target. The kit advances once per frame in the update phase, on scaled time times
// each tween's own time scale, from a kept object named kHOTweenObjectName.
//
// Timing, fixed for every caller:
// - A tween made with To plays at once; a Sequence waits for Play. Both first advance in the next
//   kit update (one made inside a kit callback, in the next frame's).
// - A tween reads its start values in the update it starts (a nested one when its sequence reaches
//   its time); it sets its exact end value, then runs OnComplete, in the update it ends.
// - Callbacks at sequence time t run in the first update whose elapsed time reaches t (within
//   kTweenTimeTolerance); equal times run in insertion order, after the ends of tweens due then.
//   Time-0 callbacks run in the first update after Play, whatever its frame time.
// - Loops restart from the start values; -1 loops forever. A killed tween runs no callback.
// - Rotations take Euler targets and turn along the shortest way to exactly Quaternion::Euler.
// - A tween never touches a destroyed target: engine objects are held by handle, plain objects
//   (shared_ptr) through a weak reference; their tweens die silently.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/game_object.h"
#include "engine/hotween_ease.h"
#include "engine/math.h"

class Engine;
class Tween;
class Tweener;
class Sequence;
class TweenKit;

inline constexpr const char* kHOTweenObjectName = "HOTween";
// How close elapsed time must come to a due time to count as reaching it (seconds).
inline constexpr double kTweenTimeTolerance = 1e-6;

// One value of a callback's argument array: null, bool, int (an ease type is stored as its
// number), float (a double is narrowed) or text.
class TweenArgument {
 public:
  using Value = std::variant<std::monostate, bool, int, float, std::string>;
  TweenArgument() = default;
  TweenArgument(std::nullptr_t) {}
  TweenArgument(bool v) : value_(v) {}
  TweenArgument(int v) : value_(v) {}
  TweenArgument(EaseType v) : value_(static_cast<int>(v)) {}
  TweenArgument(float v) : value_(v) {}
  TweenArgument(double v) : value_(static_cast<float>(v)) {}
  TweenArgument(const char* v) {
    if (v) value_ = std::string(v);
  }
  TweenArgument(std::string v) : value_(std::move(v)) {}
  const Value& value() const { return value_; }
  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

 private:
  Value value_;
};

using TweenArguments = std::vector<TweenArgument>;

enum class TweenEventType { OnUpdate, OnComplete, Callback };

// What a callback receives: the tween that raised it and the argument array it was given. Reads
// are bounds-checked: a missing index or a value of the wrong type logs an error naming both and
// gives the fallback.
class TweenEvent {
 public:
  TweenEvent(Tween* tween, TweenEventType type, const TweenArguments& parms)
      : tween_(tween), type_(type), parms_(&parms) {}
  Tween* tween() const { return tween_; }
  TweenEventType type() const { return type_; }
  const TweenArguments& parms() const { return *parms_; }
  size_t size() const { return parms_->size(); }
  // An int is accepted as a float.
  float GetFloat(size_t index, float fallback = 0.0f) const;
  int GetInt(size_t index, int fallback = 0) const;
  bool GetBool(size_t index, bool fallback = false) const;
  // Null gives no value without a complaint; a missing index or a non-text value logs.
  std::optional<std::string> GetString(size_t index) const;
  // An int 0..33; anything else logs and gives the default ease.
  EaseType GetEase(size_t index) const;

 private:
  const TweenArgument* At(size_t index, const char* wanted) const;
  Tween* tween_;
  TweenEventType type_;
  const TweenArguments* parms_;
};

using TweenCallback = std::function<void()>;
using TweenCallbackWithParms = std::function<void(const TweenEvent&)>;

// A tween's completion and update callbacks, each with or without an argument array.
struct TweenCallbacks {
  TweenCallback onComplete;
  TweenCallbackWithParms onCompleteWithParms;
  TweenArguments onCompleteParms;
  TweenCallback onUpdate;
  TweenCallbackWithParms onUpdateWithParms;
  TweenArguments onUpdateParms;
};

// A transform's pose, tweened through its accessors. Rotation targets are Euler angles.
enum class TransformProperty { Position, LocalPosition, Rotation, LocalRotation };

// A curved path through given points (Catmull-Rom, at constant speed along its length), for a
// Position or LocalPosition property. The tween goes from the first point to the last (back to
// the first when closed); its own ease, when given, replaces the tween's for the path.
class PlugVector3Path {
 public:
  // Axis lock flags of OrientToPath: the rotation about a locked axis keeps its start angle.
  static constexpr int kLockX = 2;
  static constexpr int kLockY = 4;
  static constexpr int kLockZ = 8;
  static constexpr int kSamplesPerSegment = 24;

  explicit PlugVector3Path(std::vector<Vector3> points, bool closed = false);
  PlugVector3Path(std::vector<Vector3> points, EaseType pathEase, bool closed = false);
  PlugVector3Path& ClosePath(bool closed = true);
  PlugVector3Path& Ease(EaseType pathEase);
  // Turns the target to look at the point `lookAhead` (a fraction of the path) further on.
  PlugVector3Path& OrientToPath(float lookAhead = 0.0001f, int lockAxes = 0);

  const std::vector<Vector3>& points() const { return points_; }
  bool closed() const { return closed_; }
  bool usable() const { return points_.size() >= 2; }
  std::optional<EaseType> pathEase() const { return ease_; }
  bool orientToPath() const { return orient_; }
  float lookAhead() const { return lookAhead_; }
  int lockAxes() const { return lockAxes_; }
  float length() const;
  // The point at a fraction of the length: 0 the first point, 1 the last (the first when
  // closed); an open path clamps outside 0..1, a closed one wraps.
  Vector3 GetPoint(float fraction) const;
  // Fraction of the length at which the path passes through points()[index].
  float FractionOfPoint(size_t index) const;

 private:
  void Build() const;
  Vector3 Control(int index) const;
  Vector3 Evaluate(int segment, float u) const;
  std::vector<Vector3> points_;
  bool closed_ = false;
  std::optional<EaseType> ease_;
  bool orient_ = false;
  float lookAhead_ = 0.0001f;
  int lockAxes_ = 0;
  // Cumulative length at each sample, built on first use.
  mutable std::vector<float> table_;
};

// What a tween animates and how: built by chaining, then handed to HOTween::To.
class TweenParms {
 public:
  struct Property;

  TweenParms();
  ~TweenParms();
  TweenParms(const TweenParms&);
  TweenParms& operator=(const TweenParms&);

  // A transform target's pose; a target that is not a transform ignores these with a warning.
  TweenParms& Prop(TransformProperty property, Vector3 to);
  TweenParms& Prop(TransformProperty property, PlugVector3Path path);
  // A value of the target, by its address (it must live inside the target) or by accessors.
  TweenParms& Prop(std::string name, float* field, float to);
  TweenParms& Prop(std::string name, Vector2* field, Vector2 to);
  TweenParms& Prop(std::string name, Vector3* field, Vector3 to);
  TweenParms& Prop(std::string name, std::function<float()> get, std::function<void(float)> set,
                   float to);
  // 0..33; another number is linear with a warning.
  TweenParms& Ease(EaseType ease);
  TweenParms& Ease(int easeNumber);
  // Plays this many times (restarting from the start values); -1 loops forever.
  TweenParms& Loops(int count);
  TweenParms& TimeScale(float scale);
  TweenParms& OnComplete(TweenCallback callback);
  TweenParms& OnComplete(TweenCallbackWithParms callback, TweenArguments parms);
  TweenParms& OnUpdate(TweenCallback callback);
  TweenParms& OnUpdate(TweenCallbackWithParms callback, TweenArguments parms);

 private:
  friend class Tweener;
  friend class Tween;
  std::vector<std::shared_ptr<const Property>> properties_;
  EaseType ease_ = kDefaultEaseType;
  int loops_ = 1;
  float timeScale_ = 1.0f;
  TweenCallbacks callbacks_;
};

// A tween target: an engine object held by handle, a plain object through a weak reference. Its
// key is the object's most-derived address; queries take the same pointer.
class TweenTarget {
 public:
  TweenTarget(Transform* transform);
  TweenTarget(GameObject* object);
  TweenTarget(Component* component);
  template <class T>
  TweenTarget(const std::shared_ptr<T>& object) : TweenTarget(std::weak_ptr<T>(object)) {}
  template <class T>
  TweenTarget(const std::weak_ptr<T>& object) {
    auto strong = object.lock();
    key_ = strong ? KeyOf(strong.get()) : nullptr;
    plain_ = std::weak_ptr<const void>(std::static_pointer_cast<const void>(strong));
  }

  template <class T>
  static const void* KeyOf(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
      return object ? dynamic_cast<const void*>(object) : nullptr;
    } else {
      return object;
    }
  }

  const void* key() const { return key_; }
  Transform* transform() const { return transform_; }
  bool alive() const;

 private:
  const void* key_ = nullptr;
  Transform* transform_ = nullptr;
  Handle<GameObject> object_;
  Handle<Component> component_;
  std::weak_ptr<const void> plain_;
  bool engineObject_ = false;
};

// What Tweener and Sequence share.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Starts or resumes (a sequence waits for it; To's tweens play at once).
  void Play();
  void Pause();
  // Stops for good; no callback of it runs any more. A nested tween leaves its sequence, which
  // goes on without it.
  void Kill();

  float timeScale() const { return timeScale_; }
  // Scales this tween's time (a nested tween follows its sequence's time instead).
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // One loop's length in seconds.
  float duration() const { return static_cast<float>(duration_); }
  int loops() const { return loops_; }
  // Time run since the first update, loops included (scaled).
  float elapsed() const { return static_cast<float>(elapsed_); }
  int completedLoops() const { return completedLoops_; }
  bool isPlaying() const { return playing_ && !killed_ && !complete_; }
  bool isComplete() const { return complete_; }
  bool isKilled() const { return killed_; }
  bool isSequenced() const { return parent_ != nullptr; }
  // Killed, or inside a killed sequence.
  bool isDead() const { return dead(); }
  Sequence* parent() const { return parent_; }

 protected:
  explicit Tween(TweenKit& kit);
  friend class Sequence;
  friend class TweenKit;

  // Length of all loops (infinite when looping forever).
  double fullDuration() const;
  // Brings the tween to `time` of its own timeline (0..fullDuration).
  virtual void RenderAt(double time) = 0;
  // Back to the start for another loop of the sequence holding it.
  virtual void Rewind() = 0;
  virtual void OnKilled() {}
  // Killed itself, or inside a killed sequence.
  bool dead() const;
  void RunUpdate();
  void RunComplete();
  void SetCallbacks(const TweenParms& parms);

  TweenKit* kit_;
  double duration_ = 0.0;
  int loops_ = 1;
  float timeScale_ = 1.0f;
  double elapsed_ = 0.0;
  int completedLoops_ = 0;
  bool playing_ = false;
  bool complete_ = false;
  bool killed_ = false;
  Sequence* parent_ = nullptr;
  TweenCallbacks callbacks_;
};

// One tween of one target's properties.
class Tweener : public Tween {
 public:
  struct Applier;
  struct Token {};
  Tweener(Token, TweenKit& kit, TweenTarget target, float duration, const TweenParms& parms);
  ~Tweener() override;

  const void* targetKey() const { return target_.key(); }
  bool targetAlive() const { return target_.alive(); }
  EaseType easeType() const { return ease_; }
  // Started and not yet ended: it is moving its target now (if its sequence plays).
  bool isRunningNow() const;

 private:
  friend class TweenKit;
  void RenderAt(double time) override;
  void Rewind() override;
  void OnKilled() override;
  void Start();

  TweenTarget target_;
  EaseType ease_;
  std::vector<std::shared_ptr<const TweenParms::Property>> properties_;
  std::vector<std::unique_ptr<Applier>> appliers_;
  bool started_ = false;
  bool indexed_ = false;
};

// A timeline of tweens, callbacks and intervals; created paused, run by Play.
class Sequence : public Tween {
 public:
  struct Token {};
  // A new sequence, live (IsLinkedTo sees its tweens) but not playing.
  static std::shared_ptr<Sequence> Create(int loops = 1);
  Sequence(Token, TweenKit& kit, int loops);
  ~Sequence() override;

  // Adds at the current end (the latest end of everything so far; callbacks take no time).
  // A tween made by To leaves the kit's own list for this sequence. Returns the new end.
  float Append(const std::shared_ptr<Tween>& tween);
  float Insert(float time, const std::shared_ptr<Tween>& tween);
  float AppendCallback(TweenCallback callback);
  float AppendCallback(TweenCallbackWithParms callback, TweenArguments parms);
  float InsertCallback(float time, TweenCallback callback);
  float InsertCallback(float time, TweenCallbackWithParms callback, TweenArguments parms);
  float AppendInterval(float seconds);
  void SetLoops(int count) { loops_ = count; }
  void OnComplete(TweenCallback callback) { callbacks_.onComplete = std::move(callback); }
  void OnUpdate(TweenCallback callback) { callbacks_.onUpdate = std::move(callback); }

  // The tweens in it, its own sequences' tweens too when nested.
  std::vector<std::shared_ptr<Tweener>> Tweeners(bool nested = true) const;

 private:
  friend class TweenKit;
  struct Item {
    double time = 0.0;
    std::shared_ptr<Tween> tween;
    TweenCallback callback;
    TweenCallbackWithParms callbackWithParms;
    TweenArguments parms;
    size_t order = 0;
    bool started = false;
    bool finished = false;
  };
  float Add(double time, std::shared_ptr<Tween> tween);
  float AddCallback(double time, TweenCallback callback, TweenCallbackWithParms withParms,
                    TweenArguments parms);
  void RenderAt(double time) override;
  void Rewind() override;
  void OnKilled() override;
  // Runs this loop's timeline up to local time b.
  void ProcessTo(double b);
  void BringRunningTo(double t);

  std::vector<Item> items_;
  size_t nextOrder_ = 0;
  int loopIndex_ = 0;
};

// The kit's entry points; each acts on the current engine's kit.
namespace HOTween {
// Makes the kit's update object if it is missing; safe to call again.
void Init();
// A tween of the target's properties, playing from the next kit update. A negative or NaN
// duration counts as 0.
std::shared_ptr<Tweener> To(TweenTarget target, float duration, const TweenParms& parms);

// A playing tween moves the target now (a nested one: its sequence plays and has reached it).
template <class T>
bool IsTweening(const T* target);
// Any live tween (playing, paused, or waiting in a live sequence) has the target.
template <class T>
bool IsLinkedTo(const T* target);
template <class T>
std::vector<std::shared_ptr<Tweener>> GetTweenersByTarget(const T* target, bool includeNested);
// Kills every tween of the target, nested ones too; returns how many.
template <class T>
int Kill(const T* target);
// Kills every tween and sequence.
int Kill();

bool IsTweeningKey(const void* key);
bool IsLinkedToKey(const void* key);
std::vector<std::shared_ptr<Tweener>> GetTweenersByKey(const void* key, bool includeNested);
int KillKey(const void* key);

template <class T>
bool IsTweening(const T* target) { return IsTweeningKey(TweenTarget::KeyOf(target)); }
template <class T>
bool IsLinkedTo(const T* target) { return IsLinkedToKey(TweenTarget::KeyOf(target)); }
template <class T>
std::vector<std::shared_ptr<Tweener>> GetTweenersByTarget(const T* target, bool includeNested) {
  return GetTweenersByKey(TweenTarget::KeyOf(target), includeNested);
}
template <class T>
int Kill(const T* target) { return KillKey(TweenTarget::KeyOf(target)); }
}  // namespace HOTween

// The per-engine state behind HOTween (Engine::Extension<TweenKit>()).
class TweenKit {
 public:
  explicit TweenKit(Engine& engine) : engine_(engine) {}
  ~TweenKit();
  // Advances every playing top-level tween by dt scaled seconds.
  void Update(double dt);
  void EnsureDriver();
  size_t liveCount() const;
  // The tweens of a target not yet killed (some may have ended), or null.
  const std::vector<Tweener*>* TweenersOf(const void* key) const {
    const auto it = byTarget_.find(key);
    return it == byTarget_.end() ? nullptr : &it->second;
  }

 private:
  friend class Tween;
  friend class Tweener;
  friend class Sequence;
  friend bool HOTween::IsTweeningKey(const void*);
  friend bool HOTween::IsLinkedToKey(const void*);
  friend std::vector<std::shared_ptr<Tweener>> HOTween::GetTweenersByKey(const void*, bool);
  friend int HOTween::KillKey(const void*);
  friend int HOTween::Kill();

 public:
  // For HOTween::To and Sequence::Create: a new top-level tween, and a tweener's target entry.
  void Add(std::shared_ptr<Tween> tween);
  void Index(Tweener* tweener);

 private:
  void Unindex(Tweener* tweener);
  void Prune();

  Engine& engine_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::unordered_map<const void*, std::vector<Tweener*>> byTarget_;
  Handle<GameObject> driver_;
  bool updating_ = false;
};
