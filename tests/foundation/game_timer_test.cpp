/*
 * Checks the game clock, which corrects the device's time by an offset learned from server times.
 * The fixture replaces the engine's UTC clock with a number the tests move by hand, then feeds
 * server times in as text and reads the corrected time back. Validation against a saved reference
 * also depends on the engine's frame clock, so those cases move both clocks. The remaining tests
 * cover date conversion limits and the texts made from durations and dates.
 */
#include "foundation/game_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/localization.h"

namespace {

// The clock override reads deviceNow through this, so assigning to the field moves the device
// clock at once. The engine is declared before the timer reference and is therefore constructed
// before SharedInstance is called.
class GameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetUtcNowOverride([this] { return deviceNow; });
  }
  Engine engine;
  double deviceNow = 1'800'000'000.0;
  GameTimer& timer = GameTimer::SharedInstance();
};

TEST(GameTimerDates, OutOfRangeSecondsClampToTheClocksLimits) {
  const double latest = GameTimer::AdjustForSecondsSince1970(GameTimer::DateTime::max());
  const double earliest = GameTimer::AdjustForSecondsSince1970(GameTimer::DateTime::min());
  for (const double huge : {1e19, 9.3e9, std::numeric_limits<double>::infinity()}) {
    const double back = GameTimer::AdjustForSecondsSince1970(GameTimer::GetDateTimeFromEpoch(huge));
    EXPECT_GT(back, 9.2e9) << huge;
    EXPECT_LE(back, latest) << huge;
    const double neg = GameTimer::AdjustForSecondsSince1970(GameTimer::GetDateTimeFromEpoch(-huge));
    EXPECT_LT(neg, -9.2e9) << huge;
    EXPECT_GE(neg, earliest) << huge;
  }
  // NaN compares false with both limits, so clamping alone would not settle it; the epoch is the
  // expected answer.
  EXPECT_EQ(GameTimer::GetDateTimeFromEpoch(std::nan("")), GameTimer::Epoch());
}

TEST_F(GameTimerTest, LearnsTheOffsetFromTheServer) {
  EXPECT_DOUBLE_EQ(timer.GetTime(), deviceNow);
  // The device clock is 1000 s ahead of the server.
  EXPECT_TRUE(timer.ValidateGameTimeString("1799999000"));
  // The offset is device minus server, 1800000000 - 1799999000 = 1000, and GetTime takes it off
  // the device clock.
  EXPECT_DOUBLE_EQ(timer.GetTime(), deviceNow - 1000);
  deviceNow += 10.5;
  EXPECT_DOUBLE_EQ(timer.GetTime(), 1'799'999'010.5);
  EXPECT_EQ(timer.TimeStamp(), 1'799'999'010);
  EXPECT_EQ(timer.GetDateTime(), GameTimer::GetDateTimeFromEpoch(1'799'999'010.5));
  EXPECT_DOUBLE_EQ(GameTimer::AdjustForSecondsSince1970(timer.GetDateTime()), 1'799'999'010.5);
  // A new request clears only the last server time.
  timer.GetServerTime();
  EXPECT_EQ(timer.lastServerTime(), 0.0);
  EXPECT_DOUBLE_EQ(timer.offset(), 1000.0);
}

TEST_F(GameTimerTest, TimeStampTruncatesTowardZero) {
  // The negative case separates truncation from rounding down: -0.5 must give 0, where floor would
  // give -1.
  for (const auto& [device, stamp] : std::vector<std::pair<double, int>>{{12.9, 12}, {-0.5, 0}}) {
    deviceNow = device;
    EXPECT_EQ(timer.TimeStamp(), stamp) << device;
  }
}

// Until a reference is saved, times far apart are all accepted, and only text that is not a number
// fails.
TEST_F(GameTimerTest, ValidationWithoutReferenceAlwaysPasses) {
  EXPECT_TRUE(timer.ValidateGameTimeString("1000"));
  EXPECT_TRUE(timer.ValidateGameTimeString("3000000000"));
  EXPECT_FALSE(timer.ValidateGameTimeString("soon"));
  EXPECT_FALSE(timer.ValidateGameTimeString(""));
}

TEST_F(GameTimerTest, ValidationAgainstTheStoredReference) {
  struct Case {
    double elapsed;  // on the engine's monotonic clock
    double serverElapsed;
    bool valid;
  };
  // Two separate rules are tested. An elapsed time of 1800 s passes but 1801 s fails even though
  // the server agrees. After 100 s, a server that moved 129 s is accepted, while 131 s and 69 s,
  // both 31 s off, are refused.
  const Case cases[] = {{100, 100, true},  {1800, 1800, true}, {1801, 1801, false},
                        {100, 131, false}, {100, 129, true},   {100, 69, false}};
  for (const Case& c : cases) {
    const double reference = deviceNow;
    timer.ValidateGameTimeString(std::to_string(reference));  // offset 0 again
    timer.saveTimeDifference();
    EXPECT_DOUBLE_EQ(timer.referenceTime(), reference);
    // The frame advances the engine's own clock only, so the device clock has to be moved by the
    // same amount by hand.
    engine.RunFrame(c.elapsed);
    deviceNow += c.elapsed;
    EXPECT_EQ(timer.ValidateGameTimeString(std::to_string(reference + c.serverElapsed)), c.valid)
        << c.elapsed << " " << c.serverElapsed;
  }
}

TEST(GameTimerTextTest, DurationText) {
  // A larger unit is used only when more than exactly one of it remains, so 86400 s reads "24h"
  // and not "1d". For 3660.7, one hour leaves 60.7 s, which stays in seconds and loses its
  // fraction: "1h 60s".
  const std::tuple<double, bool, const char*> cases[] = {{90061, false, "1d 1h 1m 1s"},
                                                         {86400, false, "24h"},
                                                         {3600, false, "60m"},
                                                         {60, false, "60s"},
                                                         {59, false, "59s"},
                                                         {0, false, ""},
                                                         {0, true, "0s"},
                                                         {3660.7, false, "1h 60s"}};
  for (const auto& [seconds, zero, text] : cases) {
    EXPECT_EQ(GameTimer::ConvertTimeToString(seconds, zero), text) << seconds;
  }
  // Replaced after the table, whose first case expects the short form "1d".
  Localization::Set(GameTimer::kDaysKey, "{0} days");
  EXPECT_EQ(GameTimer::ConvertTimeToString(2 * 86400 + 1), "2 days 1s");
}

TEST(GameTimerTextTest, ColonAndDateTexts) {
  EXPECT_EQ(GameTimer::ConvertTimeToColonSeperatedString(3725), "01:02:05");
  // Hours do not wrap into days: 90000 / 3600 = 25.
  EXPECT_EQ(GameTimer::ConvertTimeToColonSeperatedString(90000), "25:00:00");
  // The expected texts are in UTC, and tzset makes the C library take up the changed zone.
  setenv("TZ", "UTC", 1);
  tzset();
  // 2027-03-05 14:07:00 UTC
  EXPECT_EQ(GameTimer::ConvertTimeToFormattedString(1804255620, false, false), "Mar 5");
  EXPECT_EQ(GameTimer::ConvertTimeToFormattedString(1804255620, true, true), "Mar 5 2027 14:07");
}

}  // namespace
