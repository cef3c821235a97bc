// Small helpers for the spline tests: vector comparison and straight splines of known lengths.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "scene/splines/bezier_spline.h"
#include "scene/splines/uni_spline.h"

namespace splinetest {

inline void ExpectNear(Vector3 expected, Vector3 actual, float tolerance, const char* what = "") {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
  EXPECT_NEAR(expected.z, actual.z, tolerance) << what;
}

// Corner points along x at the given positions: straight segments of exact lengths.
inline void AddCorners(BezierSpline& spline, std::initializer_list<float> xs) {
  for (float x : xs) {
    spline.AppendPoint({x, 0, 0}, BaseSpline::SplinePointType::Corner, {}, {});
  }
}

inline bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace splinetest
