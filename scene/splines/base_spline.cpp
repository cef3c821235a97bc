/*
 * Samples splines for drawing and walks them by distance. An iterator stores its place as a
 * segment and a distance into it, and adds the segment's start length when a distance along the
 * whole spline is needed. Iterate reduces the step's sign, the reverse flag and the ping-pong turn
 * to one direction, and Walk then crosses segments until the step is used up or an end stops it.
 * Movement and curve reads first check the segment range against the spline's present segment
 * count.
 */
#include "scene/splines/base_spline.h"

#include <algorithm>
#include <cmath>

#include "foundation/juv_log.h"
#include "scene/splines/spline_util.h"

void BaseSpline::SetStepCount(int steps) {
  if (steps >= 2) stepCount_ = steps;
}

BaseSpline::SplineIterator BaseSpline::GetIterator() const {
  return SplineIterator(*this, false, 0, GetSegmentCount());
}

BaseSpline::SplineIterator BaseSpline::GetReverseIterator() const {
  return SplineIterator(*this, true, 0, GetSegmentCount());
}

BaseSpline::SplineIterator BaseSpline::GetPartialIterator(int a, int b) const {
  return SplineIterator(*this, false, a, b);
}

BaseSpline::SplineIterator BaseSpline::GetPartialReverseIterator(int a, int b) const {
  return SplineIterator(*this, true, a, b);
}

std::vector<Vector3> BaseSpline::GenerateDrawPoints(int stepsPerSegment) const {
  const int segments = GetSegmentCount();
  if (segments < 1) return {};
  const int steps = std::max(stepsPerSegment, 0);
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(segments) * static_cast<size_t>(steps) + 1);
  points.push_back(GetDrawPosition(0, 0.0f));
  const float step = steps > 0 ? 1.0f / static_cast<float>(steps) : 0.0f;
  for (int j = 0; j < segments; ++j) {
    // Starts at 1 because parameter 0 is the previous segment's end, so each joint is added once:
    // 3 segments with 4 steps give 1 + 3 * 4 = 13 points.
    for (int i = 1; i <= steps; ++i)
      points.push_back(GetDrawPosition(j, static_cast<float>(i) * step));
  }
  return points;
}

// --- SplineIterator ---------------------------------------------------------------------------

BaseSpline::SplineIterator::SplineIterator(const BaseSpline& spline, bool reverse, int a, int b)
    : spline_(&spline),
      firstSegment_(std::min(a, b)),
      endSegment_(std::max(a, b)),
      reverse_(reverse) {
  Reset();
}

void BaseSpline::SplineIterator::SetTransform(Transform* transform) {
  // Keeps a handle to the owning object because a raw transform pointer would dangle once that
  // object is destroyed.
  transformOwner_ = transform ? transform->gameObject()->handle() : Handle<GameObject>();
}

bool BaseSpline::SplineIterator::HasSegments() const {
  return firstSegment_ >= 0 && firstSegment_ < endSegment_ &&
         endSegment_ <= spline_->GetSegmentCount();
}

// A reverse iterator begins at the end of its range. This is the one place that clears turned_ and
// onceOut_; SetToStart, SetToEnd and SetOffset leave both as they are.
void BaseSpline::SplineIterator::Reset() {
  if (reverse_) {
    SetToEnd();
  } else {
    SetToStart();
  }
  turned_ = false;
  onceOut_ = false;
}

void BaseSpline::SplineIterator::SetToStart() {
  segment_ = firstSegment_;
  segmentOffset_ = 0.0f;
}

void BaseSpline::SplineIterator::SetToEnd() {
  if (!HasSegments()) {
    SetToStart();
    return;
  }
  // endSegment_ is exclusive, so the last place is the full length of the segment before it.
  segment_ = endSegment_ - 1;
  segmentOffset_ = SegmentLength(segment_);
}

void BaseSpline::SplineIterator::SetOffset(float distance) {
  if (!HasSegments()) return;
  if (!std::isfinite(distance)) {
    JUVLog::Warning("SplineIterator: ignored a non-finite offset");
    return;
  }
  // The distance counts from the start of the whole spline, for a partial iterator too. With
  // segments of length 4 and 6, a wrapped position of 7 becomes segment 1, offset 3.
  const float p = SplineUtil::WrapPosition(spline_->WrapMode(), distance, spline_->Length());
  segment_ = std::max(spline_->FindSegment(p), 0);
  segmentOffset_ = p - spline_->GetSegmentStartLength(segment_);
}

float BaseSpline::SplineIterator::GetOffset() const {
  if (!HasSegments()) return 0.0f;
  return spline_->GetSegmentStartLength(segment_) + segmentOffset_;
}

void BaseSpline::SplineIterator::SetOffsetPercent(float fraction) {
  SetOffset(fraction * spline_->Length());
}

float BaseSpline::SplineIterator::GetOffsetPercent() const {
  // The negated comparison also catches a NaN length, which a plain test for <= 0 would let
  // through to the division.
  if (!HasSegments() || !(spline_->Length() > 0.0f)) return 0.0f;
  const float x = (spline_->GetSegmentStartLength(segment_) + segmentOffset_) / spline_->Length();
  // A reverse iterator measures from the far end: at distance 3 of 10 it reports 0.7.
  return reverse_ ? 1.0f - x : x;
}

bool BaseSpline::SplineIterator::ShortenLoopingStep(float& step) const {
  float range = 0.0f;
  for (int s = firstSegment_; s < endSegment_; ++s) range += SegmentLength(s);
  if (!(range > 0.0f) || !std::isfinite(range)) return false;
  // Whole laps end where they began, so only the remainder matters: a step of 25 over a range of
  // 10 becomes 5.
  step = std::fmod(step, range);
  return true;
}

void BaseSpline::SplineIterator::Iterate(float step) {
  if (!HasSegments()) return;
  if (!std::isfinite(step)) {
    JUVLog::Warning("SplineIterator: ignored a non-finite step");
    return;
  }
  if (reverse_) step = -step;
  // Each of reverse, turned and a negative step flips the direction once. A reverse iterator given
  // 2 walks 2 backwards; after a ping-pong turn the same step walks 2 forwards. Walk needs the
  // step non-negative, hence the sign change.
  bool backwards = turned_;
  if (step < 0.0f) {
    backwards = !turned_;
    step = -step;
  }
  Walk(step, !backwards);
}

// The comparisons are strict: a step that ends exactly on a segment's end stays in that segment.
// At a ping-pong turn or a Once stop the rest of the step is dropped. A looping step longer than a
// few laps is cut to less than one lap, so the loop stays bounded by the segment count.
void BaseSpline::SplineIterator::Walk(float step, bool forwards) {
  // Once and PingPong stop after at most one pass per segment, so only looping modes reach this
  // limit; a range of 3 segments allows 8 passes.
  const int shortenAfter = 2 * (endSegment_ - firstSegment_) + 2;
  int passes = 0;
  bool shortened = false;
  bool stop = false;
  auto passesSegmentEnd = [&] {
    return forwards ? segmentOffset_ + step > SegmentLength(segment_)
                    : segmentOffset_ - step < 0.0f;
  };
  while (passesSegmentEnd() && !stop) {
    if (++passes > shortenAfter) {
      // If the range has no usable length, or the shortened step still fails to finish, the walk
      // gives up and stays at the place reached.
      if (shortened || !ShortenLoopingStep(step)) return;
      shortened = true;
      passes = 0;
      continue;
    }
    // Takes off the part of the step that this segment uses. With lengths 4 and 6, a step of 5
    // from offset 3 uses 1 here and ends at offset 4 of the next segment.
    step -= forwards ? SegmentLength(segment_) - segmentOffset_ : segmentOffset_;
    if (forwards && segment_ + 1 < endSegment_) {
      ++segment_;
      segmentOffset_ = 0.0f;
      continue;
    }
    if (!forwards && segment_ - 1 >= firstSegment_) {
      --segment_;
      segmentOffset_ = SegmentLength(segment_);
      continue;
    }
    const auto toFarEnd = [&] { forwards ? SetToEnd() : SetToStart(); };
    switch (spline_->WrapMode()) {
      case SplineWrapMode::Loop:
      case SplineWrapMode::Closed:
        // Jumps to the opposite end and keeps the rest of the step, which the loop goes on to
        // spend.
        forwards ? SetToStart() : SetToEnd();
        break;
      case SplineWrapMode::PingPong:
        toFarEnd();
        // Reverses the meaning of the next step, so a caller that keeps passing the same sign
        // travels back.
        turned_ = !turned_;
        stop = true;
        break;
      default:  // Once, and any unknown mode, clamps
        toFarEnd();
        stop = true;
        // Needs a step past the end: one that lands exactly on it leaves the flag unset until the
        // next step outwards.
        onceOut_ = true;
        break;
    }
  }
  // After a stop the offset already stands at the range's end, so the remainder must not be added.
  if (!stop) segmentOffset_ += forwards ? step : -step;
}

const Transform* BaseSpline::SplineIterator::transform() const {
  const GameObject* owner = transformOwner_.Get();
  return owner ? owner->transform() : nullptr;
}

// Points go through the frame's local-to-world matrix; directions turn by its local rotation
// only, not the world rotation.
Vector3 BaseSpline::SplineIterator::GetPosition() const {
  if (!HasSegments()) return Vector3::zero();
  const Vector3 position = spline_->GetPosition(segment_, segmentOffset_);
  const Transform* frame = transform();
  return frame ? frame->localToWorldMatrix().MultiplyPoint3x4(position) : position;
}

Vector3 BaseSpline::SplineIterator::GetTangent() const {
  if (!HasSegments()) return Vector3::zero();
  Vector3 tangent = spline_->GetTangent(segment_, segmentOffset_);
  if (reverse_) tangent = -tangent;
  const Transform* frame = transform();
  return frame ? frame->localRotation * tangent : tangent;
}

Vector3 BaseSpline::SplineIterator::GetNormal() const {
  if (!HasSegments()) return Vector3::zero();
  const Vector3 normal = spline_->GetNormal(segment_, segmentOffset_);
  const Transform* frame = transform();
  return frame ? frame->localRotation * normal : normal;
}
