// The second, smaller tweening kit of the scene props: a tween moves an object's world y, scales
// its local y or turns its local z angle to a value over a time, after an optional delay, with
// one of three eases, and runs its completion callback once in the update it ends (after setting
// the end value). The start value is read when the delay is over. Tweens advance once a frame in
// the update phase (scaled time) from a kept driver object; a destroyed object's tweens end
// without their callback. Kept per engine. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/game_object.h"

enum class LeanTweenType { Linear = 0, EaseOutSine = 1, EaseOutQuad = 2 };

class LTDescr {
 public:
  enum class Kind { MoveY, ScaleY, RotateZ };

  // A negative or NaN delay counts as 0.
  LTDescr& setDelay(float seconds);
  LTDescr& setEase(LeanTweenType ease);
  LTDescr& setOnComplete(std::function<void()> callback);

  Kind kind = Kind::MoveY;
  Handle<GameObject> target;
  float to = 0.0f;
  float time = 0.0f;
  float delay = 0.0f;
  LeanTweenType ease = LeanTweenType::Linear;
  std::function<void()> onComplete;
  // Advanced by the kit.
  float elapsed = 0.0f;
  bool started = false;
  bool done = false;
  float from = 0.0f;
};

namespace LeanTween {
LTDescr& moveY(GameObject* object, float to, float time);
LTDescr& scaleY(GameObject* object, float to, float time);
LTDescr& rotateZ(GameObject* object, float to, float time);
// Ends the object's tweens without their callbacks; returns how many.
int cancel(GameObject* object);
bool isTweening(GameObject* object);
// Tweens not yet ended in the current engine.
size_t tweensRunning();
// The eased fraction of t in [0, 1].
float Ease(LeanTweenType ease, float t);
}  // namespace LeanTween
