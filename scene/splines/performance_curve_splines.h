// The performance graph's curve spline: a UniSplineComponent that the view layer drives through
// its PerformanceCurveSpline interface, and the maker that adds it to a graph's object. Start-up
// installs the maker; tests install it themselves. Main thread only.
#pragma once

#include "scene/splines/spline_components.h"
#include "ui/carviews/performance_curve_spline.h"

class PerformanceCurveSplineComponent : public UniSplineComponent, public PerformanceCurveSpline {
 public:
  COMPONENT_CLONE(PerformanceCurveSplineComponent)
  void RemoveAllPoints() override { Spline().RemoveAllPoints(); }
  void AppendPoint(Vector3 point) override { Spline().AppendPoint(point); }
  void Build() override { Spline().Build(); }
  void WalkForward(float step, int iterations, std::vector<Vector3>& positions) const override;
};

class UniSplineCurveMaker : public PerformanceCurveSplineMaker {
 public:
  PerformanceCurveSpline* AddCurveSpline(GameObject& object) override {
    return object.AddComponent<PerformanceCurveSplineComponent>();
  }
  // The one maker of the run.
  static UniSplineCurveMaker& SharedInstance() {
    static UniSplineCurveMaker maker;
    return maker;
  }
};
