/*
 * Turns a list of shared control points into straight or cubic segments. Editing the list leaves
 * the segments untouched until Build, which gives each segment its two end points and their outer
 * neighbours, settles the handles from the point types and then measures the curve. The Segment
 * functions evaluate one segment at a raw parameter, while EditHelper reads and replaces points by
 * index in the same list.
 */
#include "scene/splines/bezier_spline.h"

#include <algorithm>
#include <string>

#include "foundation/juv_log.h"
#include "scene/splines/spline_util.h"

void BezierSpline::AppendPoint(Vector3 position, SplinePointType pointType, Vector3 controlPoint1,
                               Vector3 controlPoint2) {
  points_.push_back(
      std::make_shared<BezierSplinePoint>(position, controlPoint1, controlPoint2, pointType));
}

bool BezierSpline::InsertPoint(int index, Vector3 position, SplinePointType pointType,
                               Vector3 controlPoint1, Vector3 controlPoint2) {
  if (index < 0 || index > GetPointCount()) {
    JUVLog::Error("BezierSpline: cannot insert a point at " + std::to_string(index) + " of " +
                  std::to_string(GetPointCount()));
    return false;
  }
  points_.insert(points_.begin() + index, std::make_shared<BezierSplinePoint>(
                                              position, controlPoint1, controlPoint2, pointType));
  return true;
}

bool BezierSpline::RemoveLastPoint() {
  if (points_.empty()) {
    JUVLog::Error("BezierSpline: no point to remove");
    return false;
  }
  points_.pop_back();
  return true;
}

void BezierSpline::ReversePoints() {
  std::reverse(points_.begin(), points_.end());
  // Travelling the other way makes each incoming handle the outgoing one, so without the swap the
  // curve would change shape.
  for (const PointRef& point : points_) std::swap(point->controlPoint1, point->controlPoint2);
}

void BezierSpline::Build() {
  const int count = GetPointCount();
  if (count < 2) {
    ClearSegments();
    return;
  }
  const bool closed = wrapMode_ == SplineWrapMode::Closed;
  // Closing adds the segment from the last point to the first: 4 points give 4 segments when
  // closed and 3 when open.
  StartBuild(closed ? count : count - 1);
  // Finds neighbours beyond the list's ends. With 4 points, index -1 means point 3 and index 4
  // means point 0 when closed; when open they mean points 0 and 3.
  auto point = [&](int index) -> BezierSplinePoint& {
    const int i =
        closed ? SplineUtil::WrapIndex(index, count) : SplineUtil::ClampIndex(index, count);
    return *points_[static_cast<size_t>(i)];
  };
  for (int i = 0; i < GetSegmentCount(); ++i) {
    BuildSegment(segments_[static_cast<size_t>(i)], point(i - 1), point(i), point(i + 1),
                 point(i + 2));
  }
  FinishBuild();
}

void BezierSpline::BuildSegment(BezierSplineSegment& segment, BezierSplinePoint& previous,
                                BezierSplinePoint& first, BezierSplinePoint& second,
                                BezierSplinePoint& next) {
  // Both ends must be prepared before their handles are read below. An inner point is prepared
  // again for the following segment, with the same neighbours and therefore the same result.
  PreparePoint(previous, first, second);
  PreparePoint(first, second, next);
  segment.startPoint = first.position;
  segment.endPoint = second.position;
  segment.control1 = segment.startPoint + first.controlPoint2;
  segment.control2 = segment.endPoint + second.controlPoint1;
  // One end with handles is enough to need a cubic; a Corner end then has a zero handle, so its
  // control point coincides with the end point.
  segment.curveKind =
      (first.pointType != SplinePointType::Corner || second.pointType != SplinePointType::Corner)
          ? 1
          : 0;
  MeasureSegment(segment);
}

void BezierSpline::PreparePoint(const BezierSplinePoint& previous, BezierSplinePoint& point,
                                const BezierSplinePoint& next) {
  switch (point.pointType) {
    case SplinePointType::Corner:
      point.controlPoint1 = Vector3::zero();
      point.controlPoint2 = Vector3::zero();
      break;
    case SplinePointType::Smooth: {
      // Handles lie along the line between the neighbours, a quarter of its length each: a chord
      // of (8, 0, 0) gives (-2, 0, 0) and (2, 0, 0). At the ends of an open spline the missing
      // neighbour is the point itself, so the chord covers one side only.
      const Vector3 chord = next.position - previous.position;
      point.controlPoint1 = chord * -0.25f;
      point.controlPoint2 = chord * 0.25f;
      break;
    }
    case SplinePointType::Bezier:
      // Control point 1 is the master; a value set in control point 2 is overwritten at each
      // Build.
      point.controlPoint2 = -point.controlPoint1;
      break;
    default:  // BezierCorner: both handles free
      break;
  }
}

Vector3 BezierSpline::SegmentPosition(const BezierSplineSegment& s, float t) const {
  if (s.curveKind == 0) return s.startPoint + (s.endPoint - s.startPoint) * t;
  if (s.curveKind != 1) return Vector3::zero();
  const float u = 1.0f - t;
  // The four weights add up to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return s.startPoint * (u * u * u) + s.control1 * (3.0f * u * u * t) +
         s.control2 * (3.0f * u * t * t) + s.endPoint * (t * t * t);
}

// The first derivative by t, not scaled to unit length. For a cubic at t = 0 it is 3 * (control1 -
// startPoint), so it is zero where the handle is zero.
Vector3 BezierSpline::SegmentTangent(const BezierSplineSegment& s, float t) const {
  if (s.curveKind == 0) return s.endPoint - s.startPoint;
  if (s.curveKind != 1) return Vector3::zero();
  const float u = 1.0f - t;
  return s.startPoint * (-3.0f * u * u) + s.control1 * (3.0f * u * u - 6.0f * u * t) +
         s.control2 * (6.0f * u * t - 3.0f * t * t) + s.endPoint * (3.0f * t * t);
}

// The second derivative by t, neither unit length nor necessarily at right angles to the tangent.
// A straight segment does not bend and gives zero.
Vector3 BezierSpline::SegmentNormal(const BezierSplineSegment& s, float t) const {
  if (s.curveKind != 1) return Vector3::zero();
  const float u = 1.0f - t;
  return s.startPoint * (6.0f * u) + s.control1 * (6.0f * (3.0f * t - 2.0f)) +
         s.control2 * (6.0f * (1.0f - 3.0f * t)) + s.endPoint * (6.0f * t);
}

float BezierSpline::GetLength(const BezierSplineSegment& s) const {
  if (s.curveKind == 0) return (s.endPoint - s.startPoint).magnitude();
  if (s.curveKind != 1) return 0.0f;
  return ChordLength(s);
}

Vector2 BezierSpline::GetClosest(Vector2 /*point*/) const {
  return Vector2::zero();
}

BezierSpline::EditHelper BezierSpline::GetEditHelper() {
  return EditHelper(*this);
}

// --- EditHelper -------------------------------------------------------------------------------

BezierSpline::PointRef BezierSpline::EditHelper::Point() const {
  return Valid(index_) ? spline_->points_[static_cast<size_t>(index_)] : nullptr;
}

void BezierSpline::EditHelper::SetPoint(PointRef point) {
  // Swaps the shared object in the list; holders of the old one keep a point that this slot no
  // longer uses. The curve follows at the next Build.
  if (Valid(index_) && point) spline_->points_[static_cast<size_t>(index_)] = std::move(point);
}

BezierSpline::PointRef BezierSpline::EditHelper::SelectedPoint() const {
  return Valid(selectedIndex_) ? spline_->points_[static_cast<size_t>(selectedIndex_)] : nullptr;
}

void BezierSpline::EditHelper::SetSelectedPoint(PointRef point) {
  if (Valid(selectedIndex_) && point)
    spline_->points_[static_cast<size_t>(selectedIndex_)] = std::move(point);
}

void BezierSpline::EditHelper::SetSelected(bool selected) {
  selectedIndex_ = selected ? index_ : -1;
  // Cleared in both cases, so a handle chosen on one point does not carry over to the next.
  selectedControlPoint_ = -1;
}

bool BezierSpline::EditHelper::ControlPointsVisible() const {
  const PointRef point = SelectedPoint();
  if (!point) return false;
  // Build recomputes both handles of Corner and Smooth points, so an edit to those would not last.
  return point->pointType == SplinePointType::Bezier ||
         point->pointType == SplinePointType::BezierCorner;
}
