// UIAnimation: one group of toolkit tweens started together by UIView's animation family, with
// one completion that runs when every tween of the group has finished (once per group; with a
// repeat amount of n ≥ 1 the group plays n times first). Arguments whose object is missing,
// destroyed or inactive are skipped; when nothing is left to animate the completion runs inside
// the call. A tween whose object is destroyed before it ends never reports, so its group never
// completes. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_tweener.h"
#include "ui/view/ui_view.h"

// One animated object.
struct AnimateArg {
  AnimateArg() = default;
  explicit AnimateArg(Transform* target);
  Handle<GameObject> target;
};

// A target vector: a local position, a scale (or widget size) or Euler angles in degrees,
// depending on the list it is passed in.
struct AnimateTransformArg : AnimateArg {
  AnimateTransformArg() = default;
  AnimateTransformArg(Transform* target, Vector3 vector = {}) : AnimateArg(target), vector(vector) {}
  Vector3 vector;
};

// A target alpha, clamped to 0..1 when made (NaN gives 0).
struct AnimateAlphaArg : AnimateArg {
  AnimateAlphaArg() = default;
  AnimateAlphaArg(Transform* target, float alpha);
  float alpha = 0.0f;
};

class UIAnimation : public std::enable_shared_from_this<UIAnimation> {
 public:
  // Starts the group; any list may be empty.
  static std::shared_ptr<UIAnimation> Create(float duration, float delay, UITweenMethod method,
                                             std::span<const AnimateAlphaArg> alphas,
                                             std::span<const AnimateTransformArg> positions,
                                             std::span<const AnimateTransformArg> scales,
                                             std::span<const AnimateTransformArg> rotations,
                                             AnimationCompleteDelegate completion, bool ignoreTimeScale);

  // Both take effect at the group's next completion (the tweens are already playing).
  void SetRepeatAmount(int amount) { repeatAmount_ = amount; }
  void SetReEnableScriptsOnComplete(bool value) { reEnableScriptsOnComplete_ = value; }

  int repeatAmount() const { return repeatAmount_; }
  int finishedCount() const { return finishedCount_; }
  // The tweens of the group while it runs; empty once it has completed.
  std::vector<UITweener*> tweens() const;

  struct Passkey {
   private:
    friend class UIAnimation;
    Passkey() = default;
  };
  UIAnimation(Passkey, AnimationCompleteDelegate completion);

 private:
  void Begin(float duration, float delay, UITweenMethod method, std::span<const AnimateAlphaArg> alphas,
             std::span<const AnimateTransformArg> positions, std::span<const AnimateTransformArg> scales,
             std::span<const AnimateTransformArg> rotations, bool ignoreTimeScale);
  void OnTweenFinished(UITweener* tween);

  std::vector<Handle<Component>> tweens_;
  AnimationCompleteDelegate completion_;
  int finishedCount_ = 0;
  int repeatAmount_ = 0;
  bool reEnableScriptsOnComplete_ = true;
};
