// A spline of cubic Bézier segments between control points, each with a handle mode and two
// handles relative to its position. Points are shared objects: Build rewrites the handles of
// Corner, Smooth and Bezier points in place. EditHelper is a small selection cursor for editing
// tools. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "scene/splines/segmented_spline.h"
#include "scene/splines/spline_edit_cursor.h"

struct BezierSplineSegment : SplineSegmentRecord {
  Vector3 startPoint;  // P0
  Vector3 endPoint;    // P3
  Vector3 control1;    // C1 = P0 + the first point's control point 2
  Vector3 control2;    // C2 = P3 + the second point's control point 1
  int curveKind = 0;   // 0 straight line, 1 cubic
};

class BezierSpline : public SegmentedSpline<BezierSpline, BezierSplineSegment> {
 public:
  static constexpr const char* kLogName = "BezierSpline";
  using BezierSplineSegment = ::BezierSplineSegment;

  class BezierSplinePoint {
   public:
    BezierSplinePoint(Vector3 position, Vector3 controlPoint1, Vector3 controlPoint2,
                      SplinePointType pointType)
        : position(position),
          controlPoint1(controlPoint1),
          controlPoint2(controlPoint2),
          pointType(pointType) {}
    Vector3 position;
    Vector3 controlPoint1;  // incoming handle, relative to the position
    Vector3 controlPoint2;  // outgoing handle, relative to the position
    SplinePointType pointType;
  };
  using PointRef = std::shared_ptr<BezierSplinePoint>;

  class EditHelper;

  void AppendPoint(Vector3 position, SplinePointType pointType, Vector3 controlPoint1,
                   Vector3 controlPoint2);
  // Inserts before index, 0 <= index <= point count; otherwise logs, changes nothing and fails.
  bool InsertPoint(int index, Vector3 position, SplinePointType pointType, Vector3 controlPoint1,
                   Vector3 controlPoint2);
  // Fails (and logs) on an empty list.
  bool RemoveLastPoint();
  void RemoveAllPoints() { points_.clear(); }
  // Reverses the order and swaps each point's two handles.
  void ReversePoints();

  const std::vector<PointRef>& points() const { return points_; }
  int GetPointCount() const override { return static_cast<int>(points_.size()); }
  void Build() override;
  // Not implemented by this spline: always (0, 0).
  Vector2 GetClosest(Vector2 point) const;
  EditHelper GetEditHelper();

  // One segment's curve at a raw parameter t.
  Vector3 SegmentPosition(const BezierSplineSegment& segment, float t) const;
  Vector3 SegmentTangent(const BezierSplineSegment& segment, float t) const;
  Vector3 SegmentNormal(const BezierSplineSegment& segment, float t) const;
  float GetLength(const BezierSplineSegment& segment) const;

 private:
  friend class EditHelper;
  friend class SplineEditCursor<BezierSpline>;
  Vector3 PointPosition(int index) const { return points_[static_cast<size_t>(index)]->position; }
  // A Corner point with no handles.
  void InsertPlainPoint(int index, Vector3 position) {
    InsertPoint(index, position, SplinePointType::Corner, Vector3::zero(), Vector3::zero());
  }
  void RemovePointAt(int index) { points_.erase(points_.begin() + index); }
  void BuildSegment(BezierSplineSegment& segment, BezierSplinePoint& previous,
                    BezierSplinePoint& first, BezierSplinePoint& second, BezierSplinePoint& next);
  static void PreparePoint(const BezierSplinePoint& previous, BezierSplinePoint& point,
                           const BezierSplinePoint& next);

  std::vector<PointRef> points_;
};

// Enumerates and selects the points of one spline, which must outlive it.
class BezierSpline::EditHelper : public SplineEditCursor<BezierSpline> {
 public:
  explicit EditHelper(BezierSpline& spline) : SplineEditCursor(spline) {}

  // The point at the enumeration cursor, and at the selection; null (and a setter that does
  // nothing) when that index names no point.
  PointRef Point() const;
  void SetPoint(PointRef point);
  PointRef SelectedPoint() const;
  void SetSelectedPoint(PointRef point);

  bool Selected() const { return index_ == selectedIndex_; }
  // Selects the point at the cursor (or nothing) and clears the control-point selection.
  void SetSelected(bool selected);
  bool ControlPoint1Selected() const { return selectedControlPoint_ == 0; }
  void SetControlPoint1Selected(bool selected) { selectedControlPoint_ = selected ? 0 : -1; }
  bool ControlPoint2Selected() const { return selectedControlPoint_ == 1; }
  void SetControlPoint2Selected(bool selected) { selectedControlPoint_ = selected ? 1 : -1; }
  // True when the selected point has handles to show (Bezier or BezierCorner).
  bool ControlPointsVisible() const;

 private:
  int selectedControlPoint_ = -1;
};
