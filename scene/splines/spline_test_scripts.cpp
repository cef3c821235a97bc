/*
 * Moves objects along a target's spline: Awake takes the iterator, then each Update advances it
 * and places the object from it. The target must be set before Awake, because Update does nothing
 * without an iterator.
 */
#include "scene/splines/spline_test_scripts.h"

#include "engine/engine.h"
#include "foundation/juv_log.h"

void SplineFollowScript::TakeIterator(SplineComponent* target, bool firstSegmentOnly) {
  previousPosition_ = transform()->position();
  if (!target) {
    JUVLog::Error(ClassName() + ": no target spline");
    iterator_.reset();
    return;
  }
  const BaseSpline& spline = target->HeldSpline();
  iterator_.emplace(firstSegmentOnly ? spline.GetPartialIterator(0, 1) : spline.GetIterator());
  iterator_->SetTransform(target->transform());
}

void SplineFollowScript::FollowIterator() {
  transform()->SetPosition(iterator_->GetPosition());
  const Vector3 tangent = iterator_->GetTangent();
  if (tangent.sqrMagnitude() > 0.0f)
    transform()->SetRotation(Quaternion::LookRotation(tangent, up));
}

// Runs after FollowIterator, so it sees this frame's move. It measures the straight line between
// two frames, which is shorter than the path on a bend.
float SplineFollowScript::MeasureSpeed(float frameTime) {
  const Vector3 position = transform()->position();
  const float moved = (position - previousPosition_).magnitude();
  previousPosition_ = position;
  return frameTime > 0.0f ? moved / frameTime : 0.0f;
}

// The iterator reads the target's spline, so it only runs while the target lives.
void BezierSplineTest::Update() {
  if (!iterator_ || !target()) return;
  iterator_->Iterate(speed * Time::deltaTime());
  FollowIterator();
  measuredSpeed = MeasureSpeed(Time::deltaTime());
}

void BezierSplinePartialTest::Update() {
  if (!iterator_ || !target()) return;
  iterator_->Iterate(speed * Time::deltaTime());
  FollowIterator();
}

void UniSplineTest::Update() {
  UniSplineComponent* spline = target();
  if (!iterator_ || !spline) return;
  distance += speed * Time::deltaTime();
  const float length = spline->Spline().Length();
  // The travelled share of the length: distance 2 on a length of 8 gives 0.25. It is not wrapped
  // here, so it passes 1 after a full run.
  const float lap = length > 0.0f ? distance / length : 0.0f;
  iterator_->SetOffset(Ease::EaseByType(easing, 0.0f, length, lap));
  FollowIterator();
  measuredSpeed = MeasureSpeed(Time::deltaTime());
}
