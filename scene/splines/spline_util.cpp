/*
 * Brings out-of-range indices and distances back into a spline's range, without keeping any state.
 */
#include "scene/splines/spline_util.h"

#include <cmath>

int SplineUtil::ClampIndex(int index, int count) {
  if (index < 0) return 0;
  if (index > count - 1) return count - 1;
  return index;
}

int SplineUtil::WrapIndex(int index, int count) {
  if (count <= 0) return 0;
  const int wrapped = index % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

float SplineUtil::WrapPosition(BaseSpline::SplineWrapMode mode, float p, float length) {
  using Mode = BaseSpline::SplineWrapMode;
  // Written as a negation so that a NaN length also gives 0.
  if (!(length > 0.0f)) return 0.0f;
  // n is kept in float so that no distance, however far out, overflows an integer.
  switch (mode) {
    case Mode::Once:
      if (p < 0.0f) return 0.0f;
      if (p > length) return length;
      return p;
    case Mode::Loop:
    case Mode::Closed:
      // With length 10, p = -3 gives one turn and 7, while p = -10 gives two turns and 10, not 0.
      if (p < 0.0f) return p + (std::trunc(-p / length) + 1.0f) * length;
      if (p >= length) return p - std::trunc(p / length) * length;
      return p;
    case Mode::PingPong: {
      float n = 0.0f;
      float q = p;
      if (p < 0.0f) {
        n = std::trunc(-p / length) + 1.0f;
        q = p + n * length;
      } else if (p >= length) {
        n = std::trunc(p / length);
        q = p - n * length;
      } else {
        return p;
      }
      // An odd n runs backwards: with length 10, p = 13 gives n = 1, q = 3 and the result 7.
      return std::fmod(n, 2.0f) == 0.0f ? q : length - q;
    }
  }
  return p;
}
