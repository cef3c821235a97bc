// A uniform cubic spline through plain points: each segment runs from one point to the next and
// takes its shape from the points around it, as a Catmull-Rom curve or as a Hermite curve whose
// tangents follow the Kochanek-Bartels tension, bias and continuity rules. The garage's
// performance and dyno graphs draw through it. Main thread only.
#pragma once

#include <vector>

#include "scene/splines/segmented_spline.h"
#include "scene/splines/spline_edit_cursor.h"

// Catmull-Rom keeps the neighbouring points as its shape vectors; the Hermite types keep the
// start and end tangents.
struct UniSplineSegment : SplineSegmentRecord {
  Vector3 startPoint;   // P[i]
  Vector3 firstShape;   // P[i-1], or the start tangent
  Vector3 secondShape;  // P[i+2], or the end tangent
  Vector3 endPoint;     // P[i+1]
};

class UniSpline : public SegmentedSpline<UniSpline, UniSplineSegment> {
 public:
  static constexpr const char* kLogName = "UniSpline";
  using UniSplineSegment = ::UniSplineSegment;
  class EditHelper;

  UniSplineType SplineType() const { return splineType_; }
  void SetSplineType(UniSplineType type) { splineType_ = type; }
  // The three shape settings are clamped to -1..1 (NaN gives 0).
  float Bias() const { return bias_; }
  void SetBias(float bias) { bias_ = ClampUnit(bias); }
  float Tension() const { return tension_; }
  void SetTension(float tension) { tension_ = ClampUnit(tension); }
  float Continuity() const { return continuity_; }
  void SetContinuity(float continuity) { continuity_ = ClampUnit(continuity); }

  void AppendPoint(Vector3 point) { points_.push_back(point); }
  // Inserts before index, 0 <= index <= point count; otherwise logs, changes nothing and fails.
  bool InsertPoint(int index, Vector3 point);
  // Fails (and logs) on an empty list.
  bool RemoveLastPoint();
  void RemoveAllPoints() { points_.clear(); }
  void ReversePoints();

  const std::vector<Vector3>& points() const { return points_; }
  int GetPointCount() const override { return static_cast<int>(points_.size()); }
  void Build() override;
  EditHelper GetEditHelper();

  // One segment's curve at a raw parameter t, by the current spline type.
  Vector3 SegmentPosition(const UniSplineSegment& segment, float t) const;
  Vector3 SegmentTangent(const UniSplineSegment& segment, float t) const;
  Vector3 SegmentNormal(const UniSplineSegment& segment, float t) const;
  float GetLength(const UniSplineSegment& segment) const;

 private:
  friend class EditHelper;
  friend class SplineEditCursor<UniSpline>;
  Vector3 PointPosition(int index) const { return points_[static_cast<size_t>(index)]; }
  void InsertPlainPoint(int index, Vector3 position) { InsertPoint(index, position); }
  void RemovePointAt(int index) { points_.erase(points_.begin() + index); }

  void BuildSegment(UniSplineSegment& segment, Vector3 point, Vector3 previous, Vector3 after,
                    Vector3 next);
  static float ClampUnit(float value);

  std::vector<Vector3> points_;
  UniSplineType splineType_ = UniSplineType::CatmullRom;
  float bias_ = 0.0f;
  float tension_ = 0.0f;
  float continuity_ = 0.0f;
};

// Enumerates and selects the points of one spline, which must outlive it.
class UniSpline::EditHelper : public SplineEditCursor<UniSpline> {
 public:
  explicit EditHelper(UniSpline& spline) : SplineEditCursor(spline) {}

  // The position at the enumeration cursor, and at the selection; the zero vector (and a setter
  // that does nothing) when that index names no point.
  Vector3 Point() const;
  void SetPoint(Vector3 position);
  Vector3 SelectedPoint() const;
  void SetSelectedPoint(Vector3 position);

  bool Selected() const { return index_ == selectedIndex_; }
  void SetSelected(bool selected) { selectedIndex_ = selected ? index_ : -1; }
};
