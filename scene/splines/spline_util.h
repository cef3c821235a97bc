// Index and position wrapping shared by the splines and their iterators. Pure functions.
#pragma once

#include "scene/splines/base_spline.h"

class SplineUtil {
 public:
  // Index below 0 gives 0, above count - 1 gives count - 1.
  static int ClampIndex(int index, int count);
  // Index modulo count, into 0..count - 1 (-1 gives count - 1); 0 when count is not positive.
  static int WrapIndex(int index, int count);
  // A distance p on a spline of the given length, brought back inside 0..length by the wrap mode.
  // A length that is not positive gives 0.
  static float WrapPosition(BaseSpline::SplineWrapMode mode, float position, float length);
};
