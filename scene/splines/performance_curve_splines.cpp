/*
 * Samples the held spline at equal steps; each position is stored before the end check, so the
 * clamped end point is kept once.
 */
#include "scene/splines/performance_curve_splines.h"

void PerformanceCurveSplineComponent::WalkForward(float step, int iterations,
                                                  std::vector<Vector3>& positions) const {
  positions.clear();
  BaseSpline::SplineIterator iterator = HeldSpline().GetIterator();
  for (int i = 0; i < iterations; ++i) {
    positions.push_back(iterator.GetPosition());
    if (iterator.IsOnceOut()) break;  // clamped at the end from here on
    iterator.Iterate(step);
  }
}
