// The toolkit's tweens: a UITweener moves one value of its object from `from` to `to` over
// `duration` seconds after `delay`. Timing rules:
//  - a (re)started tween first advances in the next frame's update;
//  - t grows by the scaled frame time, or the unscaled one with ignoreTimeScale;
//  - factor = clamp((t - delay) / duration, 0, 1), 1 once the delay is over when duration is 0;
//    a negative delay counts as 0;
//  - at factor 1 (style Once) the exact end value is set, the tween disables itself and each
//    finished callback runs once, in registration order, that frame;
//  - a tween being destroyed never reports, and Remove clears the callbacks before it goes.
// Begin on an object that has a tween of that kind restarts it from the current value and keeps
// its finished list. Methods are sine-shaped. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

enum class UITweenMethod : int { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
enum class UITweenStyle : int { Once = 0, Loop = 1, PingPong = 2 };

class UITweener : public Component {
 public:
  float delay = 0.0f;
  float duration = 1.0f;
  UITweenMethod method = UITweenMethod::Linear;
  UITweenStyle style = UITweenStyle::Once;
  bool ignoreTimeScale = false;
  int tweenGroup = 0;

  using Callback = std::function<void()>;
  void AddOnFinished(Callback callback) { onFinished_.push_back(std::move(callback)); }
  void SetOnFinished(Callback callback) {
    onFinished_.clear();
    onFinished_.push_back(std::move(callback));
  }
  void ClearOnFinished() { onFinished_.clear(); }
  size_t onFinishedCount() const { return onFinished_.size(); }
  // The tween whose finished callbacks are running, or null.
  static UITweener* current();

  // 0..1, as last sampled (before the method's curve).
  float tweenFactor() const { return factor_; }
  bool forward() const { return forward_; }
  // Plays from the current point toward the end (forward) or the start; restarts a tween that
  // had finished.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle() { Play(!forward_); }
  // Back to the start of the current direction, its start value applied; the next Play starts
  // over, delay included.
  void ResetToBeginning();
  // Applies the value at a factor (the method's curve applied here).
  void Sample(float factor, bool isFinished);
  // Clears the finished callbacks, then destroys the tween at the end of the frame.
  void Remove();
  // Every tween on the object, the same way.
  static void RemoveAll(GameObject* object);

  void OnEnable() override;
  void Update() override;
  std::string DumpState() const override;

  // Restarts from now: next frame's update is the first step.
  void Restart();

 protected:
  // Sets the value for a curved factor; finished is true at the end.
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  virtual std::string ValueState() const { return {}; }

  // The tween of type T on the object (added if missing), restarted over `duration`.
  template <class T>
  static T* BeginTween(GameObject* object, float duration) {
    if (!object || object->destroyed()) return nullptr;
    T* tween = nullptr;
    for (const auto& c : object->components()) {
      if (c->destroying()) continue;
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && typeid(*typed) == typeid(T)) {
        tween = typed;
        break;
      }
    }
    if (!tween) tween = object->AddComponent<T>();
    tween->duration = duration;
    tween->delay = 0.0f;
    tween->style = UITweenStyle::Once;
    tween->forward_ = true;
    tween->Restart();
    tween->SetEnabled(true);
    return tween;
  }
  // BeginTween, then from the current value to the target (set at once for a zero duration).
  template <class T, class V>
  static T* BeginFromCurrent(GameObject* object, float duration, V target) {
    T* tween = BeginTween<T>(object, duration);
    if (!tween) return nullptr;
    tween->from = tween->value();
    tween->to = target;
    if (duration <= 0.0f) tween->SetValue(target);
    return tween;
  }

 private:
  void Finish();
  std::vector<Callback> onFinished_;
  float t_ = 0.0f;
  float factor_ = 0.0f;
  bool forward_ = true;
  bool atBeginning_ = true;  // reset and not advanced since: Play waits out the delay again
  int64_t startFrame_ = -1;
};

class TweenAlpha : public UITweener {
 public:
  COMPONENT_CLONE(TweenAlpha)
  float from = 1.0f;
  float to = 1.0f;
  // The alpha of the object's widget, else of its panel.
  float value() const;
  void SetValue(float alpha);
  static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  std::string ValueState() const override;
};

class TweenPosition : public UITweener {
 public:
  COMPONENT_CLONE(TweenPosition)
  Vector3 from;
  Vector3 to;
  bool worldSpace = false;
  Vector3 value() const;
  void SetValue(Vector3 position);
  static TweenPosition* Begin(GameObject* object, float duration, Vector3 position);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  std::string ValueState() const override;
};

class TweenScale : public UITweener {
 public:
  COMPONENT_CLONE(TweenScale)
  Vector3 from = Vector3::one();
  Vector3 to = Vector3::one();
  Vector3 value() const;
  void SetValue(Vector3 scale);
  static TweenScale* Begin(GameObject* object, float duration, Vector3 scale);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  std::string ValueState() const override;
};

// Interpolates Euler angles component by component (so 0 to 360 is a whole turn).
class TweenRotation : public UITweener {
 public:
  COMPONENT_CLONE(TweenRotation)
  Vector3 from;
  Vector3 to;
  Quaternion value() const;
  void SetValue(Quaternion rotation);
  static TweenRotation* Begin(GameObject* object, float duration, Quaternion rotation);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  std::string ValueState() const override;
};
