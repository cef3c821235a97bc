// Three small scene scripts that move their own object along a spline component's spline, facing
// along it: at a constant speed (BezierSplineTest), within the first segment only
// (BezierSplinePartialTest), or by an eased distance (UniSplineTest). They are placed in scenes by
// hand; whoever sets them up builds the target's spline first, since the scripts never do.
// Main thread only.
#pragma once

#include <optional>

#include "engine/game_object.h"
#include "scene/easing/ease.h"
#include "scene/splines/spline_components.h"

// What the three share: the target, its iterator in world space, the speed and the up vector.
class SplineFollowScript : public Component {
 public:
  float speed = 1.0f;
  Vector3 up{0.0f, 1.0f, 0.0f};

  const std::optional<BaseSpline::SplineIterator>& iterator() const { return iterator_; }

 protected:
  // The iterator over the target's spline, in the target's frame; logs when there is no target.
  void TakeIterator(SplineComponent* target, bool firstSegmentOnly);
  // Moves this object to the iterator's position and turns it along the tangent; a zero tangent
  // keeps the rotation.
  void FollowIterator();
  // Distance moved since the last call, over the frame time (0 for a frame of no time).
  float MeasureSpeed(float frameTime);

  std::optional<BaseSpline::SplineIterator> iterator_;

 private:
  Vector3 previousPosition_;
};

// The target, held weakly: a destroyed target reads as null.
template <class Target>
class SplineFollowScriptOn : public SplineFollowScript {
 public:
  void SetTarget(Target* target) { target_ = target ? target->handle() : Handle<Component>(); }
  Target* target() const { return dynamic_cast<Target*>(target_.Get()); }

 private:
  Handle<Component> target_;
};

class BezierSplineTest : public SplineFollowScriptOn<BezierSplineComponent> {
 public:
  float measuredSpeed = 0.0f;

  void Awake() override { TakeIterator(target(), false); }
  void Update() override;
};

class BezierSplinePartialTest : public SplineFollowScriptOn<BezierSplineComponent> {
 public:
  void Awake() override { TakeIterator(target(), true); }
  void Update() override;
};

class UniSplineTest : public SplineFollowScriptOn<UniSplineComponent> {
 public:
  float measuredSpeed = 0.0f;
  float distance = 0.0f;
  Ease::Easing easing = Ease::Easing::Linear;

  void Awake() override { TakeIterator(target(), false); }
  void Update() override;
};
