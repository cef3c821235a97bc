/*
 * Feeds hand-made distance, engine speed, gear and clock readings to a RaceArchiver and checks the
 * fixed-interval steps it appends to ArchiveData. Steps hold changes, not absolute values, with
 * distance in tenths of a foot and engine speed in tens of rpm, so an expectation depends on the
 * earlier calls to the same log. All tests but the last begin with a call at time zero, which
 * makes one step and sets the reference for the next change.
 */
#include "race/race_archiver.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A binary fraction, so that step times add up exactly.
constexpr double kSample = 0.125;

TEST(RaceArchiver, FirstCallAtTimeZeroTakesTheWholeChangeAsOneStep) {
  RaceArchiver log(kSample);
  log.UpdateDist(1.5, 1000, false, true, false, 1, 0.0);
  ASSERT_EQ(log.ArchiveData.size(), 1u);
  EXPECT_EQ(log.ArchiveData[0].DeltaDistanceTenthFoot, 15);
  EXPECT_EQ(log.ArchiveData[0].DeltaRPMdiv10, 100);
  // The log starts in gear 0, so a first report of gear 1 already counts as a shift up.
  EXPECT_TRUE(log.ArchiveData[0].ShiftUp);
  EXPECT_TRUE(log.ArchiveData[0].Throttle);
  EXPECT_DOUBLE_EQ(log.Duration, kSample);
}

TEST(RaceArchiver, CallsBeforeTheNextStepChangeNothing) {
  RaceArchiver log(kSample);
  log.UpdateDist(0, 0, false, false, false, 0, 0.0);
  // Half a sample time after the first step nothing is due yet, so even changed flags and a new
  // gear leave no step behind.
  log.UpdateDist(5, 3000, true, true, true, 2, 0.0625);
  EXPECT_EQ(log.ArchiveData.size(), 1u);
  EXPECT_DOUBLE_EQ(log.Duration, kSample);
}

TEST(RaceArchiver, LateCallSpreadsTheChangeOverTheStepsItMakes) {
  RaceArchiver log(kSample);
  log.UpdateDist(0, 0, false, false, false, 0, 0.0);  // step at 0, next due at 0.125
  // 2.5 sample times after the last step: two steps of 0.4 of the change each.
  log.UpdateDist(10, 500, true, true, true, 0, 0.3125);
  ASSERT_EQ(log.ArchiveData.size(), 3u);
  // Each step takes 1 / 2.5 = 0.4 of the change: 4 ft is stored as 40 and 200 rpm as 20. Index 0
  // is the step made at time zero.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(log.ArchiveData[i].DeltaDistanceTenthFoot, 40) << i;
    EXPECT_EQ(log.ArchiveData[i].DeltaRPMdiv10, 20) << i;
    EXPECT_TRUE(log.ArchiveData[i].Slip && log.ArchiveData[i].Nos) << i;
  }
  // The remaining 0.2 of the change goes into the next step.
  log.UpdateDist(10, 500, false, false, false, 0, 0.375);
  // Two steps have archived 8 of the 10 ft and 400 of the 500 rpm, so 2 ft and 100 rpm are left
  // for this one.
  ASSERT_EQ(log.ArchiveData.size(), 4u);
  EXPECT_EQ(log.ArchiveData[3].DeltaDistanceTenthFoot, 20);
  EXPECT_EQ(log.ArchiveData[3].DeltaRPMdiv10, 10);
}

TEST(RaceArchiver, DistanceAboveTheLimitOverflowsButTheReferenceMovesFully) {
  RaceArchiver log(kSample);
  log.UpdateDist(0, 0, false, false, false, 0, 0.0);
  log.UpdateDist(30, 0, false, false, false, 0, 0.125);
  ASSERT_EQ(log.ArchiveData.size(), 2u);
  // 30 ft is 300 tenths: 255 go into the step and the other 45 into the overflow count.
  EXPECT_EQ(log.ArchiveData[1].DeltaDistanceTenthFoot, 255);
  EXPECT_EQ(log.DistanceOverflow(), 45);
  log.UpdateDist(30, 0, false, false, false, 0, 0.25);
  // The reference is now 30 ft, not the 25.5 ft stored, so the excess is not carried into this
  // step.
  EXPECT_EQ(log.ArchiveData[2].DeltaDistanceTenthFoot, 0);
  // No lower bound: a step backwards is recorded as it is.
  log.UpdateDist(20, 0, false, false, false, 0, 0.375);
  EXPECT_EQ(log.ArchiveData.at(3).DeltaDistanceTenthFoot, -100);
}

TEST(RaceArchiver, EngineSpeedIsHeldToItsRangeAndTheReferenceFollowsTheHeldValue) {
  struct Case {
    double rpm;
    int16_t first, second;
  };
  // 2000 rpm is 200 tens, held to 127; the reference moves to 1270, which leaves 730 rpm, or 73,
  // for the next step. Halves go to the even neighbour, so 125.5 and 126.5 both become 126.
  const Case cases[] = {{2000, 127, 73}, {-2000, -127, -73}, {1255, 126, 0}, {1265, 126, 0}};
  for (const Case& c : cases) {
    RaceArchiver log(kSample);
    log.UpdateDist(0, 0, false, false, false, 0, 0.0);
    log.UpdateDist(0, c.rpm, false, false, false, 0, 0.125);
    log.UpdateDist(0, c.rpm, false, false, false, 0, 0.25);
    ASSERT_EQ(log.ArchiveData.size(), 3u);
    EXPECT_EQ(log.ArchiveData[1].DeltaRPMdiv10, c.first) << c.rpm;
    EXPECT_EQ(log.ArchiveData[2].DeltaRPMdiv10, c.second) << c.rpm;
  }
}

TEST(RaceArchiver, AGearJumpTakesOneStepPerGear) {
  RaceArchiver log(kSample);
  log.UpdateDist(0, 0, false, false, false, 1, 0.0);
  log.UpdateDist(0, 0, false, false, false, 3, 0.125);
  log.UpdateDist(0, 0, false, false, false, 3, 0.25);
  log.UpdateDist(0, 0, false, false, false, 2, 0.375);
  log.UpdateDist(0, 0, false, false, false, 2, 0.5);
  ASSERT_EQ(log.ArchiveData.size(), 5u);
  // The reported gears are 1, 3, 3, 2, 2. A step can flag just one shift, so the jump from 1 to 3
  // is spread over the second and third steps.
  const bool up[] = {true, true, true, false, false};
  const bool down[] = {false, false, false, true, false};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(log.ArchiveData[i].ShiftUp, up[i]) << i;
    EXPECT_EQ(log.ArchiveData[i].ShiftDown, down[i]) << i;
  }
}

TEST(RaceArchiver, BrokenClockOrSampleTimeMakesNoStepsInsteadOfRunningAway) {
  struct Case {
    double sampleTime, time;
  };
  // A sample time of zero or less would never catch up with the clock, and 1e12 s at 0.125 s would
  // mean 8e12 steps. Such calls must return without adding anything.
  const Case cases[] = {
      {0.0, 1.0}, {-1.0, 1.0}, {kSample, 1e12}, {kSample, std::numeric_limits<double>::infinity()}};
  for (const Case& c : cases) {
    RaceArchiver log(c.sampleTime);
    log.UpdateDist(1, 1, false, false, false, 0, c.time);
    EXPECT_TRUE(log.ArchiveData.empty()) << c.sampleTime << " " << c.time;
    EXPECT_EQ(log.Duration, 0);
  }
}

}  // namespace
