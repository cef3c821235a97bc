// Number helpers for the race model: minimum and maximum with the game's NaN rule (a NaN operand
// gives NaN, as the original runtime's Math.Min/Math.Max do) and guarded float-to-int rounding.
// Pure functions; safe from any thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace RaceMath {

inline double Max(double a, double b) {
  if (a > b) return a;
  if (std::isnan(a)) return a;
  return b;
}

inline double Min(double a, double b) {
  if (a < b) return a;
  if (std::isnan(a)) return a;
  return b;
}

// Nearest integer, halves away from zero, held within the int64 range; NaN gives 0.
inline int64_t RoundAwayToInt64(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  if (r >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

// Nearest int32, halves away from zero, clamped to the int32 range; NaN gives 0.
inline int32_t RoundAwayToInt32(double x) {
  const int64_t r = RoundAwayToInt64(x);
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Truncation toward zero, clamped to the int32 range; NaN gives 0.
inline int32_t TruncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

}  // namespace RaceMath
