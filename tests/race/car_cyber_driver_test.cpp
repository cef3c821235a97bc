/*
 * Runs CarCyberDriver on a street car and holds the outcome against the rules of the simulation:
 * thirty steps a second, a finish at 1320 feet and a bailout at 45 seconds. Edge cases are forced
 * by changing the car's data before the driver is created, such as removing its torque or its
 * redline. A run leaves its results in the driver's fields and in its car's state, so the checks
 * must come before the next run on the same driver.
 */
#include "race/car_cyber_driver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "race/race_constants.h"
#include "tests/support/race_test_car.h"

namespace {

using race_test::StreetCarData;

// Tells whether a time is a whole number of thirtieths: 12.5 s is 375 steps and passes, 12.51 s is
// 375.3 and fails. The tolerance absorbs rounding, as a thirtieth has no exact binary form.
bool OnAStepBoundary(double seconds) {
  const double steps = seconds * 30;
  return std::fabs(steps - std::round(steps)) < 1e-6;
}

TEST(CarCyberDriver, IdealRunLaunchesPerfectlyAndBeatsTheNormalRun) {
  CarCyberDriver ideal(nullptr, StreetCarData());
  ASSERT_TRUE(ideal.doIdealRunWithNOS(true, false, false));
  EXPECT_TRUE(ideal.car->WasPerfectLaunch);
  // The state stops on the step that reached the finish and may lie beyond it. The elapsed time
  // alone is moved back to the crossing.
  EXPECT_GE(ideal.car->State.Distance, 1320);
  EXPECT_GT(ideal.ElapsedTime, 9.0);
  EXPECT_LT(ideal.ElapsedTime, 14.0);
  EXPECT_FALSE(OnAStepBoundary(ideal.ElapsedTime));  // interpolated inside the last step
  EXPECT_EQ(ideal.TrapSpeed, std::floor(ideal.car->State.Mph * 100) / 100);
  EXPECT_GE(ideal.ExecutedShifts.size(), 2u);

  CarCyberDriver normal(nullptr, StreetCarData());
  ASSERT_TRUE(normal.doNormalRunWithNOS(true));
  // Halfway between idle and the perfect rpm lies below this car's window.
  EXPECT_FALSE(normal.car->WasPerfectLaunch);
  EXPECT_GT(normal.ElapsedTime, ideal.ElapsedTime);
  // The normal run waits for the redline before it changes gear.
  for (double rpm : normal.ExecutedShifts) EXPECT_GE(rpm, normal.car->RedLine);
}

TEST(CarCyberDriver, SameCarGivesTheSameRunEveryTime) {
  CarCyberDriver a(nullptr, StreetCarData());
  CarCyberDriver b(nullptr, StreetCarData());
  a.doIdealRunWithNOS(true, false, false);
  b.doIdealRunWithNOS(true, false, false);
  // Exact equality is intended: the simulation has no random part, so the smallest difference
  // counts.
  EXPECT_EQ(a.ElapsedTime, b.ElapsedTime);
  EXPECT_EQ(a.TrapSpeed, b.TrapSpeed);
}

TEST(CarCyberDriver, SampledRunsRecordOneSamplePerStepAndRestoreTheRunLength) {
  CarCyberDriver driver(nullptr, StreetCarData());
  const auto quarter = driver.DoRunAndReturnPositionalData();
  ASSERT_FALSE(quarter.empty());
  EXPECT_GE(quarter.back().Distance, 1320);
  // The sample before the last is still short of the line, so recording stops at the first step
  // that reaches it.
  EXPECT_LT(quarter[quarter.size() - 2].Distance, 1320);
  // Samples are taken after a step, so the first one is at 1/30 s and there is none at zero.
  EXPECT_NEAR(quarter[0].Time, 1.0 / 30, 1e-12);
  for (size_t i = 1; i < quarter.size(); ++i) {
    EXPECT_GE(quarter[i].Distance, quarter[i - 1].Distance);
    // The gear of a shift is reported while shift time remains and is 0 otherwise.
    EXPECT_EQ(quarter[i].ShiftGear, quarter[i].ShiftTime > 0 ? quarter[i].Gear : 0);
  }

  using SampledRun = std::vector<RacePositionalData> (CarCyberDriver::*)();
  // The nitrous run must stay last, because the check after the loop reads the state that the
  // final run leaves behind.
  for (SampledRun run : {&CarCyberDriver::doNoNOSRunAndReturnPositionalData,
                         &CarCyberDriver::doNoNOSIdealRunAndReturnPositionalData,
                         &CarCyberDriver::doAllNOSIdealRunAndReturnPositionalData}) {
    const auto extended = (driver.*run)();
    ASSERT_FALSE(extended.empty());
    EXPECT_GE(extended.back().Distance, 2000);
    // These runs go on to 2000 feet. Without the reset, later runs on this driver would use the
    // longer distance.
    EXPECT_EQ(driver.RunLength, 1320);
  }
  // Unlimited nitrous never runs dry.
  EXPECT_GT(driver.car->State.NitrousRemaining, 1e30);
}

TEST(CarCyberDriver, ShiftThatWouldNotEndBeforeTheFinishIsSkipped) {
  RaceCarData data = StreetCarData();
  data.ShiftDelay = 40;  // longer than any remaining distance takes at shifting speed
  CarCyberDriver driver(nullptr, data);
  driver.doNormalRunWithNOS(false);
  EXPECT_TRUE(driver.ExecutedShifts.empty());
  EXPECT_EQ(driver.car->State.Gear, 1);
  // A skipped shift must not be mistaken for running out of gears, as first is not the highest
  // here.
  EXPECT_FALSE(driver.HitRedlineOnHighestGear);
  EXPECT_GE(driver.car->State.Distance, 1320);
}

TEST(CarCyberDriver, RedlineInTheHighestGearIsNotedAndTheRunGoesOn) {
  RaceCarData data = StreetCarData();
  // Two ratios leave room for a single shift, after which the redline comes up with no gear left.
  data.GearRatios = {2.97, 2.07};
  CarCyberDriver driver(nullptr, data);
  driver.doNormalRunWithNOS(true);
  EXPECT_TRUE(driver.HitRedlineOnHighestGear);
  EXPECT_EQ(driver.ExecutedShifts.size(), 1u);
  EXPECT_GE(driver.car->State.Distance, 1320);

  CarCyberDriver highest(nullptr, StreetCarData());
  EXPECT_TRUE(highest.DoRunInHighestGear());
  EXPECT_GE(highest.car->State.Gear, 5);
}

TEST(CarCyberDriver, TrapSpeedIsCutToHundredths) {
  struct Case {
    double mph, expected;
  };
  // 97.4999 * 100 is 9749.99, which is cut to 9749 and gives 97.49; rounding would give 97.5.
  for (const Case c :
       {Case{97.4999, 97.49}, Case{97.5, 97.5}, Case{112.0, 112.0}, Case{0.009, 0}}) {
    EXPECT_DOUBLE_EQ(CarCyberDriver::CutToHundredths(c.mph), c.expected) << c.mph;
  }
}

RaceCarData PowerlessCar() {
  RaceCarData data = StreetCarData();
  // Keeps the length of the torque table and clears its values. Extra power and nitrous are zeroed
  // too, so that nothing is left to drive the car.
  data.TqArray.assign(data.TqArray.size(), 0.0);
  data.HpIncrease = 0;
  data.NitrousShotSize = 0;
  return data;
}

TEST(CarCyberDriver, CarThatCannotFinishBailsOutAfterFortyFiveSeconds) {
  CarCyberDriver driver(nullptr, PowerlessCar());
  // Giving up still counts as a completed run, so the result is true and the distance has to be
  // checked separately.
  EXPECT_TRUE(driver.doNormalRunWithNOS(true));
  EXPECT_LT(driver.car->State.Distance, 1320);
  EXPECT_GE(driver.ElapsedTime, 45.0);
  // The limit may be noticed up to a step late. The extra half step absorbs rounding in the summed
  // time.
  EXPECT_LT(driver.ElapsedTime, 45.0 + 1.5 / 30);
  EXPECT_TRUE(OnAStepBoundary(driver.ElapsedTime));  // no crossing correction
  EXPECT_EQ(driver.TrapSpeed, CarCyberDriver::CutToHundredths(driver.car->State.Mph));
}

TEST(CarCyberDriver, UnreachableLaunchRpmEndsTheRevInsteadOfHanging) {
  CarCyberDriver driver(nullptr, StreetCarData());
  EXPECT_FALSE(driver.RevCarToRPM(20000));  // above what the held engine can reach
  EXPECT_LT(driver.car->State.Rpm, 20000);
  EXPECT_FALSE(driver.RevCarToRPM(100));  // below idle
  EXPECT_TRUE(driver.RevCarToRPM(4000));
  // A successful rev ends at most 100 rpm below the requested value and never above it.
  EXPECT_GE(driver.car->State.Rpm, 3900);
  EXPECT_LE(driver.car->State.Rpm, 4000);
  // The car is left ready to launch, with the brake released and the gas held down.
  EXPECT_FALSE(driver.Controls.Brake);
  EXPECT_TRUE(driver.Controls.Gas);
}

TEST(CarCyberDriver, LaunchSearchFindsTheTopOfThePerfectWindow) {
  CarCyberDriver driver(nullptr, StreetCarData());
  const std::optional<double> launch = driver.FindIdealLaunchRPM();
  ASSERT_TRUE(launch.has_value());
  // A separate model of the same data supplies the window, so the check doesn't depend on what the
  // search did to the driver's car.
  const PlayerRaceCarModel model(StreetCarData());
  EXPECT_NEAR(*launch, model.PerfectLaunchRPM + model.LaunchRPMRange / 2, 40);
  const std::optional<int> step = driver.FindIdealNOSStep(*launch);
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(*step, 0);  // a launch that does not spin can take nitrous at once
}

TEST(CarCyberDriver, SearchesOnACarThatAlwaysSpinsEndWithAFailure) {
  RaceCarData data = StreetCarData();
  data.RedLine = 0;  // its perfect window sits below idle: every launch spins the wheels
  CarCyberDriver driver(nullptr, data);
  EXPECT_FALSE(driver.FindIdealLaunchRPM().has_value());
  // The tuning search needs a launch rpm first, so it fails along with the launch search.
  EXPECT_FALSE(driver.DoRunWithBestLaunchAndNOSCalcRatios(3.0, 3.1));

  driver.BailoutET = 0.5;  // spins longer than the driver waits
  EXPECT_FALSE(driver.FindIdealNOSStep(6000).has_value());
}

TEST(CarCyberDriver, TuningSearchKeepsTheBestGearingItTried) {
  CarCyberDriver driver(nullptr, StreetCarData());
  ASSERT_TRUE(driver.DoRunWithBestLaunchAndNOSCalcRatios(3.0, 3.05));
  EXPECT_LT(driver.BestET, 50);
  EXPECT_EQ(driver.BestGearRatios.size(), 6u);
  EXPECT_GE(driver.BestFinalGearRatio, 3.0);
  // The upper end of the range is exclusive.
  EXPECT_LT(driver.BestFinalGearRatio, 3.05);
  // The driver is left with the result of its best gearing, even when a slower one was tried
  // later.
  EXPECT_NEAR(driver.ElapsedTime, driver.BestET, 1e-9);
}

TEST(CarCyberDriver, TuningSearchRefusesFinalDriveRangesItCannotCover) {
  struct Case {
    double min, max;
  };
  // One range is far too wide to step through, one is reversed and one has no valid lower end.
  // Each is refused before a gearing is stored.
  for (const Case c : {Case{0, 1e9}, Case{3.0, 2.0}, Case{std::nan(""), 3.0}}) {
    CarCyberDriver driver(nullptr, StreetCarData());
    EXPECT_FALSE(driver.DoRunWithBestLaunchAndNOSCalcRatios(c.min, c.max)) << c.min << " " << c.max;
    EXPECT_TRUE(driver.BestGearRatios.empty());
  }
}

TEST(CarCyberDriver, CompressingGearsMovesThemTowardsFirst) {
  CarCyberDriver driver(nullptr, StreetCarData());
  driver.car->GearRatios = {3.0, 2.0, 1.0};
  driver.CompressGearRatios(0.5);
  // Each gear closes half its gap to first: 2.0 + 0.5 * 1.0 = 2.5 and 1.0 + 0.5 * 2.0 = 2.0. First
  // itself stays put.
  EXPECT_EQ(driver.car->GearRatios, (std::vector<double>{3.0, 2.5, 2.0}));
}

}  // namespace
