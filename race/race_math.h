// Number helpers for the race model: minimum and maximum with the game's NaN rule (a NaN operand
// gives NaN, as the original runtime's Math.Min/Math.Max do) and guarded float-to-int rounding.
// Pure functions; safe from any thread.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace RaceMath {

// a > b ? a : b (b when they are equal, so Max(+0, -0) is -0), a when a is NaN. With the NaN
// test first the choice is one maxsd / minsd, not a select through an integer register, on the
// physics step's chain of dependent operations.
inline double Max(double a, double b) {
  if (std::isnan(a)) [[unlikely]]
    return a;
  return a > b ? a : b;
}

// a < b ? a : b (b when they are equal), a when a is NaN.
inline double Min(double a, double b) {
  if (std::isnan(a)) [[unlikely]]
    return a;
  return a < b ? a : b;
}

// x * f. When f is exactly 1 the product is x itself, bit for bit, and the multiplication is
// left out of the chain of dependent operations it would lengthen. (Only a signalling NaN would
// come back from the product changed, quieted; the model's values come from arithmetic, which
// never makes one.)
inline double Times(double x, double f) {
  if (f == 1.0) return x;
  return x * f;
}

// x + x * f. When f is +0 and x finite, x * f is a zero of x's sign and the sum is x itself, bit
// for bit (-0 + -0 is -0); then neither operation is worked out.
inline double PlusFraction(double x, double f) {
  if (std::bit_cast<uint64_t>(f) == 0 && std::isfinite(x)) return x;
  return x + x * f;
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
