#include "scene/splines/performance_curve_splines.h"

void PerformanceCurveSplineComponent::WalkForward(float step, int iterations,
                                                  const std::function<void(Vector3)>& visit) const {
  BaseSpline::SplineIterator iterator = HeldSpline().GetIterator();
  for (int i = 0; i < iterations; ++i) {
    visit(iterator.GetPosition());
    iterator.Iterate(step);
  }
}
