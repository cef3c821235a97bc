#include "race/race_car_position_resolver.h"

#include <gtest/gtest.h>

#include "race/race_car_finish_time_predictor.h"

namespace {

// A run at a constant speed, one sample per 1/30 s, from the line to `seconds`.
std::vector<RacePositionalData> SteadyCurve(double speed, double seconds, int gear = 1,
                                            double rpm = 5000) {
  std::vector<RacePositionalData> curve;
  const int n = static_cast<int>(seconds * 30);
  for (int i = 0; i <= n; ++i) {
    const double t = i / 30.0;
    curve.emplace_back(t, speed, speed * t, gear, rpm + i, 0, 0.0);
  }
  return curve;
}

TEST(RaceCarPositionResolver, ReactionTimeIsAbsorbedAndTheCarStillFinishesOnTime) {
  const RaceCarPositionResolver resolver(SteadyCurve(120, 12), 30, 0.2);
  EXPECT_NEAR(resolver.CurveFinishTime, 11.0, 1e-9);
  EXPECT_EQ(resolver.GetPositionAtTime(0.1), 0);
  EXPECT_NEAR(resolver.GetPositionAtTime(0.2), 0, 1e-9);
  EXPECT_NEAR(resolver.GetPositionAtTime(11.0), 1320, 1e-6);
  EXPECT_EQ(resolver.GetRPMAtTime(0.1), 0);
}

TEST(RaceCarPositionResolver, ReanchoringPlacesTheCarThenFinishesAtTheNewTime) {
  RaceCarPositionResolver resolver(SteadyCurve(120, 12), 30, 0.5);
  resolver.FormatWithCurrentPosition(600, 6.0, 12.0);
  EXPECT_NEAR(resolver.GetPositionAtTime(6.0), 600, 1e-6);
  EXPECT_NEAR(resolver.GetPositionAtTime(12.0), 1320, 1e-6);

  struct Case {
    double raceTime, finishTime;
  };
  // At or past the finish, or a finish before the reaction time: nothing changes.
  for (const Case c : {Case{12.0, 12.0}, Case{13.0, 12.0}, Case{0.0, 0.4}}) {
    RaceCarPositionResolver copy = resolver;
    copy.FormatWithCurrentPosition(100, c.raceTime, c.finishTime);
    EXPECT_EQ(copy.AnchorCurveTime, resolver.AnchorCurveTime) << c.raceTime;
    EXPECT_EQ(copy.TimeLeft, resolver.TimeLeft) << c.raceTime;
  }
}

TEST(RaceCarPositionResolver, BeyondTheCurveItGoesOnAtTheLastStepsSpeed) {
  const RaceCarPositionResolver resolver(SteadyCurve(120, 12), 30, 0.0);
  EXPECT_NEAR(resolver.GetPositionAtTime(20.0), 2400, 1e-6);
  EXPECT_EQ(resolver.GetRPMAtTime(20.0), resolver.Curve.back().Rpm);
  EXPECT_EQ(resolver.GetRPMAtTime(1.0), 5030);
}

TEST(RaceCarPositionResolver, CurvesTooShortToReadGiveZero) {
  for (size_t n : {0u, 1u}) {
    auto curve = SteadyCurve(120, 12);
    curve.resize(n);
    const RaceCarPositionResolver resolver(curve, 30, 0.2);
    EXPECT_EQ(resolver.GetPositionAtTime(5.0), 0) << n;
    EXPECT_EQ(resolver.GetRPMAtTime(5.0), 0) << n;
  }
  // A curve that never reaches the finish has no stretch: positions are 0, not NaN.
  const RaceCarPositionResolver stuck(SteadyCurve(10, 2), 30, 0.2);
  EXPECT_EQ(stuck.GetPositionAtTime(5.0), 0);
}

TEST(RaceCarFinishTimePredictor, DueGearChangeCoastsOverTheLine) {
  const RaceCarFinishTimePredictor predictor(SteadyCurve(150, 12, 3), SteadyCurve(150, 12, 3), 30);
  // Shift time given, or found due because the reference run is already in a higher gear.
  EXPECT_NEAR(predictor.GetFinishTime(10.0, 1310, 150, false, -0.1, 3, 0.3, 0.3),
              10.0 + 0.3 * 10 / 45, 1e-12);
  EXPECT_NEAR(predictor.GetFinishTime(10.0, 1310, 150, false, -0.1, 2, 0.3, 0.0),
              10.0 + 0.3 * 10 / 45, 1e-12);
}

TEST(RaceCarFinishTimePredictor, FollowsThePlainRunWithoutNitrousAndTheNitrousRunWhileItLasts) {
  const auto plain = SteadyCurve(120, 12);
  const auto nitrous = SteadyCurve(150, 12);
  const RaceCarFinishTimePredictor predictor(plain, nitrous, 30);
  // No nitrous left (a car without nitrous reports -0.1): the plain run from 120 ft/s.
  EXPECT_NEAR(predictor.GetFinishTime(5.0, 600, 120, true, -0.1, 1, 0, 0), 11.0, 1e-9);
  const RaceCarFinishTimePredictor plainOnly(plain, SteadyCurve(500, 12), 30);
  EXPECT_NEAR(plainOnly.GetFinishTime(5.0, 600, 120, false, -0.1, 1, 0, 0), 11.0, 1e-9);
  // Nitrous for the whole way: the nitrous run from 150 ft/s.
  EXPECT_NEAR(predictor.GetFinishTime(5.0, 600, 150, true, 20, 1, 0, 0), 9.8, 1e-9);
  // Faster than any sample of the plain run: straight on at the car's own speed.
  EXPECT_NEAR(predictor.GetFinishTime(5.0, 600, 200, false, -0.1, 1, 0, 0), 5.0 + 720.0 / 200,
              1e-9);
  // Past the end of the plain run (10 ft at 5 ft/s): its last speed, at least 10 ft/s.
  const RaceCarFinishTimePredictor slow(SteadyCurve(5, 2), SteadyCurve(5, 2), 30);
  EXPECT_NEAR(slow.GetFinishTime(0, 1310, 5, false, -0.1, 1, 0, 0), 2.0, 1e-9);
  EXPECT_NEAR(slow.GetFinishTime(0, 1300, 5, false, -0.1, 1, 0, 0), 2.0 + 10.0 / 10, 1e-9);
}

}  // namespace
