// Scene components that hold a spline on an object and draw it as gizmo lines in the object's
// frame. The garage's graph views add a UniSplineComponent at run time and use its spline; the
// Bézier one is placed by hand. Drawing regenerates its cached points only after a rebuild.
// Main thread only.
#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "scene/splines/bezier_spline.h"
#include "scene/splines/uni_spline.h"

class SplineComponent : public Component {
 public:
  virtual const BaseSpline& HeldSpline() const = 0;

  // The editor's two gizmo hooks: white, and red while the object is selected.
  void OnDrawGizmos() { DrawGizmos(Color::white()); }
  void OnDrawGizmosSelected() { DrawGizmos(Color{1.0f, 0.0f, 0.0f, 1.0f}); }
  // Lines between 16 points per segment, in this object's frame; nothing while unbuilt.
  void DrawGizmos(Color colour);

  const std::vector<Vector3>& drawPoints() const { return drawPoints_; }
  int drawnBuildNum() const { return drawnBuildNum_; }

 private:
  std::vector<Vector3> drawPoints_;
  int drawnBuildNum_ = -1;
};

class BezierSplineComponent : public SplineComponent {
 public:
  BezierSpline& Spline() { return spline_; }
  const BaseSpline& HeldSpline() const override { return spline_; }

 private:
  BezierSpline spline_;
};

class UniSplineComponent : public SplineComponent {
 public:
  UniSpline& Spline() { return spline_; }
  const BaseSpline& HeldSpline() const override { return spline_; }

 private:
  UniSpline spline_;
};
