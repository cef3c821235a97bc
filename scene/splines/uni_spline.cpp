/*
 * Turns a list of points into a curve of cubic segments that passes through them. Build picks each
 * segment's neighbouring points, derives two shape vectors from them and has the base class
 * measure the result; the position, tangent and normal functions then evaluate the stored vectors
 * at a parameter t. Point edits change only the list, so the segments keep the old curve until
 * Build runs again. The spline type must be the same at build and evaluation, since it decides
 * what the shape vectors mean.
 */
#include "scene/splines/uni_spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/juv_log.h"
#include "scene/splines/spline_util.h"

float UniSpline::ClampUnit(float value) {
  // std::clamp would hand a NaN straight back, so it is caught first.
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, -1.0f, 1.0f);
}

bool UniSpline::InsertPoint(int index, Vector3 point) {
  // An index equal to the count is accepted and appends.
  if (index < 0 || index > GetPointCount()) {
    JUVLog::Error("UniSpline: cannot insert a point at " + std::to_string(index) + " of " +
                  std::to_string(GetPointCount()));
    return false;
  }
  points_.insert(points_.begin() + index, point);
  return true;
}

bool UniSpline::RemoveLastPoint() {
  if (points_.empty()) {
    JUVLog::Error("UniSpline: no point to remove");
    return false;
  }
  points_.pop_back();
  return true;
}

void UniSpline::ReversePoints() {
  std::reverse(points_.begin(), points_.end());
}

void UniSpline::Build() {
  const int count = GetPointCount();
  if (count < 2) {
    ClearSegments();
    return;
  }
  const bool closed = wrapMode_ == SplineWrapMode::Closed;
  // Closing adds a segment from the last point back to the first: 4 points give 4 segments closed
  // and 3 open.
  StartBuild(closed ? count : count - 1);
  auto point = [&](int index) {
    // With 4 points, index -1 becomes 3 on a closed spline and 0 on an open one, so an open end
    // uses its own end point as the missing neighbour.
    const int i =
        closed ? SplineUtil::WrapIndex(index, count) : SplineUtil::ClampIndex(index, count);
    return points_[static_cast<size_t>(i)];
  };
  for (int i = 0; i < GetSegmentCount(); ++i) {
    BuildSegment(segments_[static_cast<size_t>(i)], point(i), point(i - 1), point(i + 2),
                 point(i + 1));
  }
  FinishBuild();
}

void UniSpline::BuildSegment(UniSplineSegment& segment, Vector3 point, Vector3 previous,
                             Vector3 after, Vector3 next) {
  segment.startPoint = point;
  segment.endPoint = next;
  const float t = tension_;
  const float b = bias_;
  switch (splineType_) {
    case UniSplineType::CatmullRom:
      // Here the shapes are the neighbouring points themselves; in the other two types they are
      // the tangents at the segment's ends.
      segment.firstShape = previous;
      segment.secondShape = after;
      break;
    case UniSplineType::TensionBias: {
      // Continuity plays no part here.
      const float h = (1.0f - t) * 0.5f;
      // With tension and bias 0 both weights are 0.5, so the tangent is half the vector from
      // previous to next. Tension 1 makes it zero, and a positive bias favours the chord before
      // the point.
      const float ka = (1.0f + b) * h;
      const float kb = (1.0f - b) * h;
      segment.firstShape = (point - previous) * ka + (next - point) * kb;
      segment.secondShape = (next - point) * ka + (after - next) * kb;
      break;
    }
    case UniSplineType::KochanekBartels: {
      const float c = continuity_;
      // k1 and k2 weigh the tangent leaving the start point, k3 and k4 the one arriving at the end
      // point. Continuity 0 makes the pairs equal, as in TensionBias; any other value can make the
      // two tangents at a shared point differ, which leaves a corner.
      const float k1 = (1.0f - t) * (1.0f + b) * (1.0f + c) * 0.5f;
      const float k2 = (1.0f - t) * (1.0f - b) * (1.0f - c) * 0.5f;
      const float k3 = (1.0f - t) * (1.0f + b) * (1.0f - c) * 0.5f;
      const float k4 = (1.0f - t) * (1.0f - b) * (1.0f + c) * 0.5f;
      segment.firstShape = (point - previous) * k1 + (next - point) * k2;
      segment.secondShape = (next - point) * k3 + (after - next) * k4;
      break;
    }
  }
  // Must come last, because measuring evaluates the curve from the points and shapes set above.
  MeasureSegment(segment);
}

Vector3 UniSpline::SegmentPosition(const UniSplineSegment& s, float t) const {
  const float t2 = t * t;
  const float t3 = t2 * t;
  switch (splineType_) {
    case UniSplineType::CatmullRom:
      // At t = 0 only the startPoint weight is 1 and the rest are 0; at t = 1 the same holds for
      // endPoint, so neighbouring segments meet.
      return s.firstShape * (-0.5f * t3 + t2 - 0.5f * t) +
             s.startPoint * (1.5f * t3 - 2.5f * t2 + 1.0f) +
             s.endPoint * (-1.5f * t3 + 2.0f * t2 + 0.5f * t) +
             s.secondShape * (0.5f * t3 - 0.5f * t2);
    case UniSplineType::TensionBias:
    case UniSplineType::KochanekBartels:
      return s.startPoint * (2.0f * t3 - 3.0f * t2 + 1.0f) + s.firstShape * (t3 - 2.0f * t2 + t) +
             s.secondShape * (t3 - t2) + s.endPoint * (-2.0f * t3 + 3.0f * t2);
  }
  return Vector3::zero();
}

Vector3 UniSpline::SegmentTangent(const UniSplineSegment& s, float t) const {
  const float t2 = t * t;
  switch (splineType_) {
    case UniSplineType::CatmullRom:
      return s.firstShape * (-1.5f * t2 + 2.0f * t - 0.5f) + s.startPoint * (4.5f * t2 - 5.0f * t) +
             s.endPoint * (-4.5f * t2 + 4.0f * t + 0.5f) + s.secondShape * (1.5f * t2 - t);
    case UniSplineType::TensionBias:
    case UniSplineType::KochanekBartels:
      return s.startPoint * (6.0f * t2 - 6.0f * t) + s.firstShape * (3.0f * t2 - 4.0f * t + 1.0f) +
             s.secondShape * (3.0f * t2 - 2.0f * t) + s.endPoint * (-6.0f * t2 + 6.0f * t);
  }
  return Vector3::zero();
}

// The second derivative of SegmentPosition by t, neither scaled to unit length nor made
// perpendicular to the tangent.
Vector3 UniSpline::SegmentNormal(const UniSplineSegment& s, float t) const {
  switch (splineType_) {
    case UniSplineType::CatmullRom:
      return s.firstShape * (2.0f - 3.0f * t) + s.startPoint * (9.0f * t - 5.0f) +
             s.endPoint * (4.0f - 9.0f * t) + s.secondShape * (3.0f * t - 1.0f);
    case UniSplineType::TensionBias:
    case UniSplineType::KochanekBartels:
      return s.startPoint * (12.0f * t - 6.0f) + s.firstShape * (6.0f * t - 4.0f) +
             s.secondShape * (6.0f * t - 2.0f) + s.endPoint * (-12.0f * t + 6.0f);
  }
  return Vector3::zero();
}

float UniSpline::GetLength(const UniSplineSegment& s) const {
  return ChordLength(s);
}

UniSpline::EditHelper UniSpline::GetEditHelper() {
  return EditHelper(*this);
}

Vector3 UniSpline::EditHelper::Point() const {
  // Zero also stands for a cursor that names no point, so callers cannot tell that from a point at
  // the origin.
  return Valid(index_) ? spline_->points_[static_cast<size_t>(index_)] : Vector3::zero();
}

void UniSpline::EditHelper::SetPoint(Vector3 position) {
  if (Valid(index_)) spline_->points_[static_cast<size_t>(index_)] = position;
}

Vector3 UniSpline::EditHelper::SelectedPoint() const {
  return Valid(selectedIndex_) ? spline_->points_[static_cast<size_t>(selectedIndex_)]
                               : Vector3::zero();
}

void UniSpline::EditHelper::SetSelectedPoint(Vector3 position) {
  if (Valid(selectedIndex_)) spline_->points_[static_cast<size_t>(selectedIndex_)] = position;
}
