/*
 * Pins the race arithmetic down to exact results: which operand a minimum or maximum hands back,
 * whether the multiplication shortcuts agree with the plain operators, and how doubles become
 * integers at the limits. Where signed zeros or NaN payloads matter, the tests compare raw bit
 * patterns through Bits, because == takes -0.0 and 0.0 as equal and a NaN as unequal even to
 * itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "race/race_math.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(RaceMath, MinAndMaxGiveNaNWhenEitherSideIsNaN) {
  EXPECT_TRUE(std::isnan(RaceMath::Max(10.0, kNaN)));
  EXPECT_TRUE(std::isnan(RaceMath::Max(kNaN, 10.0)));
  EXPECT_TRUE(std::isnan(RaceMath::Min(10.0, kNaN)));
  EXPECT_TRUE(std::isnan(RaceMath::Min(kNaN, 10.0)));
  EXPECT_EQ(RaceMath::Max(10.0, -kInf), 10.0);
  EXPECT_EQ(RaceMath::Min(10.0, -kInf), -kInf);
  EXPECT_EQ(RaceMath::Max(-3.0, 2.0), 2.0);
  EXPECT_EQ(RaceMath::Min(-3.0, 2.0), -3.0);
}

uint64_t Bits(double x) {
  return std::bit_cast<uint64_t>(x);
}

// Which operand comes back, bit for bit: the step's results depend on it for signed zeros and
// for NaNs of different payloads.
TEST(RaceMath, MinAndMaxGiveTheSecondOperandOnTiesAndTheFirstWhenItIsNaN) {
  const double nanA = std::bit_cast<double>(0x7ff8000000000001ULL);
  const double nanB = std::bit_cast<double>(0xfff8000000000002ULL);
  struct Case {
    double a, b, min, max;
  };
  // With -0.0 and 0.0 neither is smaller, so both functions return the second, 0.0; swapped, both
  // return -0.0. Two NaNs give the first with its payload, and 1.0 with nanA gives nanA.
  const Case cases[] = {
      {-0.0, 0.0, 0.0, 0.0},   {0.0, -0.0, -0.0, -0.0},  {nanA, nanB, nanA, nanA},
      {nanB, 1.0, nanB, nanB}, {1.0, nanA, nanA, nanA},  {2.0, 2.0, 2.0, 2.0},
      {kInf, 1.0, 1.0, kInf},  {1.0, -kInf, -kInf, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(RaceMath::Min(c.a, c.b)), Bits(c.min)) << c.a << " " << c.b;
    EXPECT_EQ(Bits(RaceMath::Max(c.a, c.b)), Bits(c.max)) << c.a << " " << c.b;
  }
}

// The shortcuts give what the full operations give, bit for bit, on every kind of operand.
TEST(RaceMath, TimesAndPlusFractionMatchTheirOperations) {
  // The list reaches the edges: 1e308 + 1e308 * 1.0 overflows to infinity, infinity times 0.0
  // gives NaN, and 4.9e-324 is the smallest subnormal.
  const double values[] = {0.0,       -0.0, 1.0,   -1.0, 0.1, 1e308, -1e308, 4.9e-324,
                           -4.9e-324, kInf, -kInf, kNaN, 3.0, 1.7,   0.5};
  for (double x : values) {
    for (double f : values) {
      const double product = x * f;
      const double sum = x + x * f;
      EXPECT_EQ(Bits(RaceMath::Times(x, f)), Bits(product)) << x << " * " << f;
      EXPECT_EQ(Bits(RaceMath::PlusFraction(x, f)), Bits(sum)) << x << " + " << x << " * " << f;
    }
  }
}

TEST(RaceMath, ConversionsToIntAreClamped) {
  struct Case {
    double x;
    int32_t rounded, truncated;
  };
  // Halves round away from zero, so -2.5 becomes -3 but truncates to -2. NaN becomes 0 and 1e12
  // stops at the int32 maximum; a plain cast of either would be undefined.
  const Case cases[] = {
      {2.5, 3, 2},
      {-2.5, -3, -2},
      {2.4999, 2, 2},
      {kNaN, 0, 0},
      {kInf, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
      {-kInf, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
      {1e12, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaceMath::RoundAwayToInt32(c.x), c.rounded) << c.x;
    EXPECT_EQ(RaceMath::TruncateToInt32(c.x), c.truncated) << c.x;
  }
  EXPECT_EQ(RaceMath::RoundAwayToInt64(kInf), std::numeric_limits<int64_t>::max());
}

}  // namespace
