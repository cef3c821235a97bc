/*
 * Runs a player's car model through fixed time steps and checks how throttle, brake, nitrous and
 * shift input become engine speed, needle movement, thrust and distance. Each test builds its own
 * models from race_test::StreetCarData(), some with fields changed, so the expected numbers rest
 * on that car: idle at 750 rpm, stock redline at 6800, a 75 hp shot. Controls go in through Step
 * and results are read from the model's public members. The launch rpm has to be set before the
 * first step off the brake, and a gear change is requested before the step that starts it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "race/player_race_car_model.h"
#include "race/race_constants.h"
#include "tests/support/race_test_car.h"

namespace {

using LaunchState = PlayerRaceCarModel::LaunchState;
constexpr double kDt = RaceConstants::ModelStep;

RaceControlsState Gas() {
  RaceControlsState c;
  c.Gas = true;
  return c;
}

RaceControlsState GasOnBrake() {
  RaceControlsState c;
  c.Gas = true;
  c.Brake = true;
  return c;
}

// Lets go of the brake with the engine at rpm: the first driving step decides the launch.
void LaunchAt(PlayerRaceCarModel& model, double rpm) {
  // Engine and needle start from the same value, so tests that follow DisplayRpm measure from the
  // release rpm. Both are set before Step, which judges the launch.
  model.SetRpm(rpm);
  model.State.DisplayRpm = rpm;
  model.Step(Gas(), kDt);
}

// Checks v / 3.768 × gear ratio × 42.5 × final ratio. For 37.68 that is 10 × 2.97 × 42.5 × 3.08,
// about 3887.7 rpm. A standing car gives 0: CalculateRpm does not apply the idle floor.
TEST(PlayerRaceCarStep, EngineSpeedFromWheelSpeed) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  struct Case {
    double v, gr, finalRatio, rpm;
  };
  const Case cases[] = {
      {3.768, 1.0, 1.0, 42.5},
      {37.68, 2.97, 3.08, 10.0 * 2.97 * 42.5 * 3.08},
      {100.0, 1.0, 3.08, 100.0 / 3.768 * 42.5 * 3.08},
      {0.0, 2.97, 3.08, 0.0},
  };
  for (const auto& c : cases) {
    model.FinalGearRatio = c.finalRatio;
    EXPECT_NEAR(model.CalculateRpm(c.v, c.gr), c.rpm, 1e-9) << c.v;
  }
}

// Both edges of the window count as perfect. One rpm beyond them tips the launch into wheelspin or
// bog, and on this car wheelspin alone sets Slipping.
TEST(PlayerRaceCarStep, LaunchWindowEdges) {
  const PlayerRaceCarModel probe(race_test::StreetCarData());
  const double p = probe.PerfectLaunchRPM;
  const double half = probe.LaunchRPMRange / 2.0;
  ASSERT_EQ(p, 3800.0);
  struct Case {
    double rpm;
    LaunchState state;
    bool slipping;
  };
  const Case cases[] = {
      {p - half, LaunchState::Perfect, false},   {p + half, LaunchState::Perfect, false},
      {p, LaunchState::Perfect, false},          {p + half + 1.0, LaunchState::Wheelspin, true},
      {p - half - 1.0, LaunchState::Bog, false},
  };
  for (const auto& c : cases) {
    PlayerRaceCarModel model(race_test::StreetCarData());
    LaunchAt(model, c.rpm);
    EXPECT_EQ(model.launchState, c.state) << c.rpm;
    EXPECT_EQ(model.State.Slipping, c.slipping) << c.rpm;
    EXPECT_EQ(model.WasPerfectLaunch, c.state == LaunchState::Perfect) << c.rpm;
  }
}

TEST(PlayerRaceCarStep, TachometerAfterTheLaunch) {
  // Perfect: the engine follows the road speed (held at idle at first) while the needle rises
  // towards its target by at least 10 rpm a step.
  PlayerRaceCarModel perfect(race_test::StreetCarData());
  LaunchAt(perfect, perfect.PerfectLaunchRPM);
  const double start = perfect.State.DisplayRpm;
  perfect.Step(Gas(), kDt);
  EXPECT_EQ(perfect.State.Rpm, 750.0);
  EXPECT_EQ(perfect.State.DisplayRpm, start + 10.0);
  // The target lies halfway between the needle and 6800, capped at 5800: from 3800 it would be
  // 5300, and the cap takes over above 4800.
  EXPECT_EQ(perfect.DisplayTargetRpm, std::min(5800.0, start + (6800.0 - start) / 2.0));
  // Wheelspin: the needle falls 10 rpm a step from where the driver let go.
  PlayerRaceCarModel spin(race_test::StreetCarData());
  LaunchAt(spin, 6000.0);
  const double top = spin.State.DisplayRpm;
  spin.Step(Gas(), kDt);
  EXPECT_EQ(spin.DisplayRpmStep, 10.0);
  EXPECT_EQ(spin.State.DisplayRpm, top - 10.0);
}

// Below the window the thrust bonus grows linearly with rpm from none at idle. At 2000 the
// multiplier is 1 + 0.5 × 1250 / 2950, about 1.21, against the flat 1.7 of a perfect launch. The
// idle case pins the lower end: no bonus and a needle step of zero.
TEST(PlayerRaceCarStep, PerfectAndBogLaunchThrust) {
  PlayerRaceCarModel perfect(race_test::StreetCarData());
  LaunchAt(perfect, perfect.PerfectLaunchRPM);
  EXPECT_EQ(perfect.LaunchThrustMultiplier, 1.7);
  EXPECT_EQ(perfect.LaunchDuration, 0.5);

  PlayerRaceCarModel bog(race_test::StreetCarData());
  const double p = bog.PerfectLaunchRPM;
  LaunchAt(bog, 2000.0);
  EXPECT_EQ(bog.launchState, LaunchState::Bog);
  EXPECT_EQ(bog.LaunchDuration, 0.25);
  EXPECT_DOUBLE_EQ(bog.LaunchThrustMultiplier, 1.0 + 0.5 * (2000.0 - 750.0) / (p - 100.0 - 750.0));
  EXPECT_DOUBLE_EQ(bog.DisplayRpmStep, 500.0 * kDt / 0.5);

  PlayerRaceCarModel idle(race_test::StreetCarData());
  LaunchAt(idle, 750.0);
  EXPECT_EQ(idle.LaunchThrustMultiplier, 1.0);
  EXPECT_DOUBLE_EQ(idle.DisplayRpmStep, 0.0);
}

// 2500 rpm above the window gives 2.5 s of wheelspin, and the first 0.6375 s of it run at the
// reduced multiplier of 0.2. Slipping has to be cleared once the state moves on.
TEST(PlayerRaceCarStep, WheelspinDurationAndSlipTime) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  const double top = model.PerfectLaunchRPM + model.LaunchRPMRange / 2.0;
  LaunchAt(model, top + 2500.0);
  EXPECT_EQ(model.launchState, LaunchState::Wheelspin);
  EXPECT_DOUBLE_EQ(model.LaunchDuration, 2.5);
  EXPECT_DOUBLE_EQ(model.FullSlipTime, 0.6375);
  EXPECT_DOUBLE_EQ(model.EstimatedSlipTime(), 2.5);
  // The step inside LaunchAt already ran as wheelspin, so both counts include it.
  int reducedSteps = model.LaunchThrustMultiplier == 0.2 ? 1 : 0;
  int wheelspinSteps = 1;
  for (int i = 0; i < 200 && model.launchState == LaunchState::Wheelspin; ++i) {
    model.Step(Gas(), kDt);
    if (model.launchState != LaunchState::Wheelspin) break;
    ++wheelspinSteps;
    if (model.LaunchThrustMultiplier == 0.2) ++reducedSteps;
  }
  EXPECT_EQ(reducedSteps, 19);  // 19 × 1/30 s < 0.6375 s ≤ 20 × 1/30 s
  EXPECT_GE(wheelspinSteps * kDt, 2.5 - kDt);
  EXPECT_FALSE(model.State.Slipping);
}

// The duration is one second per 1000 rpm above the window, held between 1 and 3 s. Full slip
// grows with it from 0.3 to 0.75 s: 2000 above gives 2 s, and 0.3 + 0.225 × (2 − 1) = 0.525.
TEST(PlayerRaceCarStep, WheelspinLengthByRpmAboveTheWindow) {
  struct Case {
    double above, duration, fullSlip;
  };
  const Case cases[] = {{1.0, 1.0, 0.3},
                        {500.0, 1.0, 0.3},
                        {2000.0, 2.0, 0.525},
                        {3000.0, 3.0, 0.75},
                        {6000.0, 3.0, 0.75}};
  for (const auto& c : cases) {
    PlayerRaceCarModel model(race_test::StreetCarData());
    model.RedLine = 20000;
    model.RevLimiter = 20000;
    LaunchAt(model, model.PerfectLaunchRPM + model.LaunchRPMRange / 2.0 + c.above);
    EXPECT_DOUBLE_EQ(model.LaunchDuration, c.duration) << c.above;
    EXPECT_DOUBLE_EQ(model.FullSlipTime, c.fullSlip) << c.above;
  }
}

// A launch above the window is still classed as Wheelspin here, but no slip is recorded. The bonus
// shrinks in a straight line from 100 rpm above the perfect rpm to nothing at 6800: halfway, at
// 5350, the multiplier is 1.25. At 6900 it stays at 1.0 instead of dropping below.
TEST(PlayerRaceCarStep, AllWheelDriveNeverSlipsItsMultiplierFallsTowardsTheRedline) {
  RaceCarData data = race_test::StreetCarData();
  data.driveType = DriveType::AllWheel;
  const PlayerRaceCarModel probe(data);
  const double p = probe.PerfectLaunchRPM;
  struct Case {
    double rpm, multiplier;
  };
  const Case cases[] = {
      {p + probe.LaunchRPMRange / 2.0 + 1.0,
       1.0 + 0.5 * (1.0 -
                    (p + probe.LaunchRPMRange / 2.0 + 1.0 - (p + 100.0)) / (6800.0 - (p + 100.0)))},
      {(p + 100.0 + 6800.0) / 2.0, 1.25},
      {6800.0, 1.0},
      {6900.0, 1.0},
  };
  for (const auto& c : cases) {
    PlayerRaceCarModel model(data);
    LaunchAt(model, c.rpm);
    EXPECT_EQ(model.launchState, LaunchState::Wheelspin) << c.rpm;
    EXPECT_FALSE(model.State.Slipping) << c.rpm;
    EXPECT_DOUBLE_EQ(model.LaunchThrustMultiplier, c.multiplier) << c.rpm;
    EXPECT_EQ(model.ElapsedSlipTime(), 0.0);
    for (int i = 0; i < 60; ++i) {
      model.Step(Gas(), kDt);
      EXPECT_FALSE(model.State.Slipping);
    }
    EXPECT_EQ(model.launchState, LaunchState::Normal) << c.rpm;
  }
}

TEST(PlayerRaceCarStep, LaunchControlCutsPowerWhileTheWheelsSpin) {
  RaceCarData data = race_test::StreetCarData();
  data.LaunchControl = true;
  PlayerRaceCarModel model(data);
  RaceCarState state = model.State;
  state.Slipping = true;
  model.SetRpm(5000);
  // The state was copied before SetRpm, so the engine values for 5000 rpm are carried over by
  // hand.
  state.Rpm = model.State.Rpm;
  state.Torque = model.State.Torque;
  state.EngineBraking = model.State.EngineBraking;
  // A separate copy, taken before either call: GetAppliedWheelThrust writes results such as
  // NitrousHp into the state it is given, and both calls must start alike.
  RaceCarState noGas = state;
  EXPECT_EQ(model.GetAppliedWheelThrust(state, 1.0, 2.97),
            model.GetAppliedWheelThrust(noGas, 0.0, 2.97));
  state.Slipping = false;
  EXPECT_GT(model.GetAppliedWheelThrust(state, 1.0, 2.97), 0.0);
}

// The ceiling is the lower of the rev limiter and the stock redline plus 1000. The engine need not
// settle on it, so after 3 s of run-up the test takes the extremes of the next 2 s and checks them
// against a band around the ceiling.
TEST(PlayerRaceCarStep, HeldOnTheBrakeTheEngineHoversBelowItsCeiling) {
  struct Case {
    int revLimiter;
    double ceiling;
  };
  const Case cases[] = {{7000, 7000.0}, {9000, 7800.0}};  // StockRedLine + 1000 = 7800
  for (const auto& c : cases) {
    RaceCarData data = race_test::StreetCarData();
    data.RevLimiter = c.revLimiter;
    PlayerRaceCarModel model(data);
    double low = 1e9, high = 0.0;
    for (int i = 0; i < 150; ++i) {
      model.Step(GasOnBrake(), kDt);
      if (i >= 90) {
        low = std::min(low, model.State.Rpm);
        high = std::max(high, model.State.Rpm);
      }
    }
    EXPECT_EQ(model.State.Velocity, 0.0);
    EXPECT_EQ(model.State.Distance, 0.0);
    EXPECT_GT(low, c.ceiling - 400.0) << c.revLimiter;
    EXPECT_LT(high, c.ceiling + 200.0) << c.revLimiter;
  }
}

// After the gas is released the free-rev speed falls to its floor of 5. With a 2.97 gear that
// speed works out below 750 rpm, so engine and needle rest at idle instead of the computed value.
TEST(PlayerRaceCarStep, ReleasedGasOnTheBrakeFallsToTheSpeedFloor) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  for (int i = 0; i < 20; ++i) model.Step(GasOnBrake(), kDt);
  RaceControlsState brake;
  brake.Brake = true;
  for (int i = 0; i < 120; ++i) model.Step(brake, kDt);
  EXPECT_EQ(model.State.FreeRevSpeed, 5.0);
  EXPECT_LT(model.CalculateRpm(5.0, 2.97), 750.0);
  EXPECT_EQ(model.State.Rpm, 750.0);  // held at idle
  EXPECT_EQ(model.State.DisplayRpm, 750.0);
}

// Each step burns 0.0004 × 75 = 0.03 of the 3.0 in the tank, which lasts 100 steps or 3.33 s. Once
// asked for, nitrous keeps burning on the brake, while driving and during a gear change.
TEST(PlayerRaceCarStep, NitrousDrainsPerStepOnlyOnceEngaged) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  const double perStep = 0.0004 * 75.0;
  EXPECT_NEAR(model.nitrousReductionPerStep(), perStep, 1e-15);
  EXPECT_NEAR(model.NosTimeRemainingInSeconds(), 100.0 / 30.0, 1e-12);
  for (int i = 0; i < 10; ++i) model.Step(GasOnBrake(), kDt);
  EXPECT_EQ(model.State.NitrousRemaining, 3.0);
  RaceControlsState nos = GasOnBrake();
  nos.Nos = true;
  model.Step(nos, kDt);  // on the brake
  EXPECT_NEAR(model.State.NitrousRemaining, 3.0 - perStep, 1e-12);
  EXPECT_TRUE(model.IsNosInUse());
  for (int i = 0; i < 5; ++i) model.Step(Gas(), kDt);  // the button latches
  EXPECT_NEAR(model.State.NitrousRemaining, 3.0 - 6 * perStep, 1e-12);
  RaceControlsState up = Gas();
  up.ShiftUp = true;
  ASSERT_TRUE(model.SetGearValuesWithState(up));
  model.Step(Gas(), kDt);  // changing gear
  EXPECT_TRUE(model.IsShifting());
  EXPECT_NEAR(model.State.NitrousRemaining, 3.0 - 7 * perStep, 1e-12);
  // After seven burning steps 2.79 is left, enough for about 93 more. The last step takes its full
  // portion and the amount is not clamped, so it ends just below zero and takes the percentage
  // with it.
  for (int i = 0; i < 200; ++i) model.Step(Gas(), kDt);
  EXPECT_LT(model.State.NitrousRemaining, 0.0);
  EXPECT_GT(model.State.NitrousRemaining, -perStep);
  EXPECT_FALSE(model.IsNosInUse());
  EXPECT_LT(model.NitrousPercentRemaining(), 0.0);
}

// With no tank the remaining time reads −0.1, not 0, the same value the finish-time predictor
// tests pass for such a car. Asking for nitrous has no effect.
TEST(PlayerRaceCarStep, CarWithoutNitrousReadsSo) {
  RaceCarData data = race_test::StreetCarData();
  data.NitrousShotSize = 0.0;
  data.NitrousTankSize = 0.0;
  PlayerRaceCarModel model(data);
  EXPECT_FALSE(model.HasNitrous());
  EXPECT_EQ(model.NosTimeRemainingInSeconds(), -0.1);
  EXPECT_EQ(model.NitrousPercentRemaining(), 0.0);
  RaceControlsState nos = Gas();
  nos.Nos = true;
  model.Step(nos, kDt);
  EXPECT_FALSE(model.IsNosInUse());
}

// The shot grows with rpm up to 1.25 × 6800 = 8500, so 4250 rpm gives half of it, 37.5 hp. The
// result is read back from the state passed in.
TEST(PlayerRaceCarStep, NitrousAddsItsShotScaledByRpm) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  model.SetRpm(4250);
  RaceCarState state = model.State;
  state.NitrousEngaged = 1;
  model.GetAppliedWheelThrust(state, 1.0, 2.97);
  EXPECT_DOUBLE_EQ(state.NitrousHp, 75.0 * 4250.0 / 6800.0 / 1.25);
  model.SetRpm(9000);  // above 1.25 × the stock redline the shot is whole
  state = model.State;
  state.NitrousEngaged = 1;
  model.GetAppliedWheelThrust(state, 1.0, 2.97);
  EXPECT_EQ(state.NitrousHp, 75.0);
}

// The request changes the gear number at once, then the 0.25 s delay runs. Until it ends velocity
// is frozen, distance goes on at that velocity and rpm falls towards ShiftTargetRpm.
TEST(PlayerRaceCarStep, GearChangeTakesTheShiftDelay) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  LaunchAt(model, model.PerfectLaunchRPM);
  for (int i = 0; i < 20; ++i) model.Step(Gas(), kDt);
  RaceControlsState up = Gas();
  up.ShiftUp = true;
  ASSERT_TRUE(model.SetGearValuesWithState(up));
  EXPECT_EQ(model.GearValue(), 2);
  const double rpmBefore = model.State.Rpm;
  model.Step(Gas(), kDt);
  EXPECT_TRUE(model.IsShifting());
  EXPECT_EQ(model.launchState, LaunchState::Normal);
  // The delay of 7.5 steps gives seven shifting steps; one has run, so six remain.
  EXPECT_NEAR(model.ShiftDelayTimeRemainingInSeconds(), 6 * kDt, 1e-12);
  const double decay = model.ShiftRpmDecayPerStep;
  EXPECT_NEAR(decay, (rpmBefore - model.State.ShiftTargetRpm) * kDt / 0.25, 1e-9);
  EXPECT_NEAR(model.State.Rpm, rpmBefore - decay, 1e-9);
  int shiftingSteps = 1;
  while (model.IsShifting() && shiftingSteps < 30) {
    const double v = model.State.Velocity;
    const double d = model.State.Distance;
    model.Step(Gas(), kDt);
    if (model.IsShifting()) {
      EXPECT_EQ(model.State.Velocity, v);
      EXPECT_DOUBLE_EQ(model.State.Distance, d + v * kDt);
      ++shiftingSteps;
    } else {
      // The step that ends the change runs in gear without throttle.
      EXPECT_LT(model.State.Velocity, v);
    }
  }
  EXPECT_EQ(shiftingSteps, 7);  // ends in the 8th step: 8 × 1/30 s ≥ 0.25 s
  EXPECT_EQ(model.ShiftDelayTimeRemainingInSeconds(), 0.0);
}

TEST(PlayerRaceCarStep, WithoutShiftDelayAGearChangeEndsInItsFirstStep) {
  RaceCarData data = race_test::StreetCarData();
  data.ShiftDelay = 0.0;
  PlayerRaceCarModel model(data);
  LaunchAt(model, model.PerfectLaunchRPM);
  for (int i = 0; i < 20; ++i) model.Step(Gas(), kDt);
  ASSERT_TRUE(model.GearUp());
  model.Step(Gas(), kDt);
  EXPECT_FALSE(model.IsShifting());
  EXPECT_EQ(model.GearValue(), 2);
}

// Refused with false: down from first, up from sixth, and up into a gear whose ratio is 0.
// Shifting down and leaving neutral are accepted and start no shift delay; leaving neutral also
// hands the free-rev speed to the wheels.
TEST(PlayerRaceCarStep, GearRequestsThatCannotBeMet) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  EXPECT_FALSE(model.GearDown());  // first gear
  model.State.Gear = 6;
  EXPECT_FALSE(model.CanShiftUp());
  EXPECT_FALSE(model.GearUp());
  EXPECT_TRUE(model.GearDown());
  EXPECT_EQ(model.GearValue(), 5);
  EXPECT_FALSE(model.IsShifting());  // down-shifts are immediate

  RaceCarData zero = race_test::StreetCarData();
  zero.GearRatios[1] = 0.0;
  PlayerRaceCarModel zeroSecond(zero);
  EXPECT_FALSE(zeroSecond.GearUp());
  EXPECT_EQ(zeroSecond.GearValue(), 1);

  PlayerRaceCarModel neutral(race_test::StreetCarData());
  neutral.State.Gear = 0;
  neutral.State.FreeRevSpeed = 12.5;
  EXPECT_TRUE(neutral.GearUp());
  EXPECT_EQ(neutral.GearValue(), 1);
  EXPECT_FALSE(neutral.IsShifting());
  EXPECT_EQ(neutral.State.WheelSpeed, 12.5);
  RaceControlsState none;
  EXPECT_FALSE(neutral.SetGearValuesWithState(none));
}

// Negative thrust on a slow car is answered with zero acceleration, so the car keeps its 1.0 and
// cannot be pushed backwards. Setting the state to Normal first keeps launch handling out of the
// step.
TEST(PlayerRaceCarStep, SlowCarWithNegativeThrustDoesNotRollBack) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  model.launchState = LaunchState::Normal;
  model.State.Velocity = 1.0;
  model.State.WheelSpeed = 1.0;
  model.Step(RaceControlsState{}, kDt);
  EXPECT_EQ(model.State.Acceleration, 0.0);
  EXPECT_EQ(model.State.Velocity, 1.0);
}

// The needle drops by equal parts over the given time: for 1 s that is 30 steps of start × 1/30.
// The launch has to be over first, so that its own needle movement does not mix in.
TEST(PlayerRaceCarStep, TachometerFallsLinearlyAfterTheFinish) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  LaunchAt(model, model.PerfectLaunchRPM);
  for (int i = 0; i < 90 && model.launchState != LaunchState::Normal; ++i) model.Step(Gas(), kDt);
  ASSERT_EQ(model.launchState, LaunchState::Normal);
  model.TweenRPMDisplayDown = true;
  model.TweenDisplayRPMAfterFinishTime = 1.0f;
  const double start = model.State.DisplayRpm;
  for (int i = 0; i < 30; ++i) model.Step(RaceControlsState{}, kDt);
  EXPECT_NEAR(model.State.DisplayRpm, 0.0, 1e-6 * start);
  EXPECT_NEAR(model.RpmTweenStep, start * kDt, 1e-9);
}

}  // namespace
