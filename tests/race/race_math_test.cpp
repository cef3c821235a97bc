#include <gtest/gtest.h>

#include <cmath>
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

TEST(RaceMath, ConversionsToIntAreClamped) {
  struct Case {
    double x;
    int32_t rounded, truncated;
  };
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
