/*
 * Checks what PlayerRaceCarModel works out when a car is loaded: the dyno curve and its peaks, the
 * boost setting, the launch rpm with its window, and the state a run starts from. The tests fill a
 * RaceCarData, construct a model from it and read the model's public fields. The data has to be
 * complete before construction, because the constructor does the derivation;
 * SetCarValuesFromRaceCarData repeats it on an existing model. Some tests then set an rpm and
 * recalculate the boost alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "race/player_race_car_model.h"
#include "tests/race/log_capture.h"
#include "tests/support/race_test_car.h"

namespace {

// A car with a flat torque curve: its power is 300 × rpm ÷ 5252 hp, so a grip picks the
// perfect launch rpm exactly.
RaceCarData FlatTorqueCar(double grip, int stockPerfectLaunchRpm) {
  RaceCarData data;
  data.GearRatios = {3.0, 2.0, 1.4, 1.0};
  // One entry for every 100 rpm, so 101 entries reach 10000 rpm.
  data.TqArray.assign(101, 300.0);
  data.StockWeight = 3000.0;
  data.RedLine = 7000;
  data.StockRedLine = 7000;
  data.RevLimiter = 7500;
  data.FinalGearRatio = 3.5;
  data.GripIncrease = grip;
  data.StockPerfectLaunchRPM = stockPerfectLaunchRpm;
  return data;
}

double Hp(double torque, double rpm) {
  // Torque in pound-feet gives horsepower: 175 at 7500 rpm is about 249.9 hp.
  return torque * rpm / 5252.0;
}

TEST(PlayerRaceCarModelSetup, LaunchWindowFollowsThePerfectRpm) {
  // Grip 228 is first reached at 4000 rpm (228.5 hp; 222.8 hp at 3900).
  struct Case {
    int stock;
    double window;
  };
  // The rows fit 600 × (1 + 2 × the share above stock), held between 200 and 1200. 4000 against
  // 3200 is 25 % more, so 600 × 1.5 = 900; against 2666 the result is just over 1200 and is cut.
  const Case cases[] = {
      {4000, 600.0},   // at the stock value
      {3200, 900.0},   // 25 % above it
      {6000, 200.0},   // a third below: the floor
      {9000, 200.0},   // further below
      {2666, 1200.0},  // 50 % above: the cap
      {0, 600.0},      // no stock value: factor 1
  };
  for (const auto& c : cases) {
    PlayerRaceCarModel model(FlatTorqueCar(228.0, c.stock));
    EXPECT_EQ(model.PerfectLaunchRPM, 4000.0) << c.stock;
    EXPECT_NEAR(model.LaunchRPMRange, c.window, 1e-9) << c.stock;
  }
}

TEST(PlayerRaceCarModelSetup, GripAboveEveryDynoPowerLaunchesAtTheRedline) {
  PlayerRaceCarModel model(FlatTorqueCar(1000.0, 4000));
  // The strongest point, 300 × 7500 ÷ 5252, is only about 428 hp, so no rpm reaches the grip and
  // the redline is taken.
  EXPECT_EQ(model.PerfectLaunchRPM, 7000.0);
  // 7000 is 75 % above the stock 4000, which would give 1500; the cap applies.
  EXPECT_EQ(model.LaunchRPMRange, 1200.0);
}

TEST(PlayerRaceCarModelSetup, DynoSweepsToTheRevLimiterMeasuringBelowIdleAtIdle) {
  RaceCarData data = FlatTorqueCar(228.0, 4000);
  // Makes each torque value tell its own index, so a dyno point shows which entry it was read
  // from.
  for (size_t i = 0; i < data.TqArray.size(); ++i) data.TqArray[i] = 100.0 + i;
  PlayerRaceCarModel model(data);
  ASSERT_EQ(model.DynoArray.size(), 76u);  // 0 to 7500 rpm
  // 108 is the entry for 800 rpm: the points from 0 to 700 rpm are all measured there.
  for (int i = 0; i <= 7; ++i) EXPECT_DOUBLE_EQ(model.DynoArray[i], 108.0) << i;
  EXPECT_DOUBLE_EQ(model.DynoArray[75], 175.0);
  EXPECT_DOUBLE_EQ(model.MaxTorque, 175.0);
  // Torque and rpm both rise to the end, so the peak power is at the last point.
  EXPECT_NEAR(model.MaxHp, Hp(175.0, 7500.0), 1e-9);

  data.RevLimiter = 12000;
  PlayerRaceCarModel high(data);
  // 12000 rpm would take 121 points, but the sweep ends with the 101 entries of the torque table.
  EXPECT_EQ(high.DynoArray.size(), 101u);
}

TEST(PlayerRaceCarModelSetup, NoKitPowerMeansNoBoostAnywhere) {
  PlayerRaceCarModel model(FlatTorqueCar(228.0, 4000));
  EXPECT_EQ(model.BoostSetting, 0.0);
  for (int rpm = 800; rpm <= 7500; rpm += 100) {
    // Setting the rpm is not enough; the fraction is renewed by the calculation that follows.
    model.SetRpm(rpm);
    model.CalculateBoostCreatedPower();
    EXPECT_EQ(model.State.BoostFraction, 0.0) << rpm;
  }
}

// Without boost the fraction is +0 at every rpm of positive sign, and what the boost formula
// makes of the rest: a negative rpm gives -0, a NaN rpm or 0 over a full-boost rpm of 0 gives NaN.
TEST(PlayerRaceCarModelSetup, WithoutBoostOddRpmsKeepTheFormulasZeroSignAndNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double fullBoostRpm, rpm;
    double fraction;  // NaN: any NaN
  };
  const Case cases[] = {
      {3500.0, 3000.0, 0.0},  {3500.0, 0.0, 0.0},      {3500.0, inf, 0.0}, {3500.0, -0.0, -0.0},
      {3500.0, -800.0, -0.0}, {3500.0, -inf, nan},     {3500.0, nan, nan}, {0.0, 3000.0, 0.0},
      {0.0, 0.0, nan},        {-3500.0, 3000.0, -0.0}, {nan, 3000.0, nan},
  };
  PlayerRaceCarModel model(FlatTorqueCar(228.0, 4000));
  // Compared as bits because -0 equals +0 as a number, and the sign of the slope would decide the
  // signs expected below.
  ASSERT_EQ(std::bit_cast<uint64_t>(model.BoostSlope), 0u);
  for (const Case& c : cases) {
    // Both fields are written directly, so the formula sees the odd values exactly as the row
    // gives them.
    model.FullBoostRpm = c.fullBoostRpm;
    model.State.Rpm = c.rpm;
    model.CalculateBoostCreatedPower();
    const double got = model.State.BoostFraction;
    // NaN is unequal even to itself and can have many bit patterns, so it needs a check of its
    // own.
    if (std::isnan(c.fraction)) {
      EXPECT_TRUE(std::isnan(got)) << c.fullBoostRpm << " " << c.rpm;
    } else {
      EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(c.fraction))
          << c.fullBoostRpm << " " << c.rpm << ": " << got;
    }
  }
}

TEST(PlayerRaceCarModelSetup, BoostSearchReachesTheKitPower) {
  struct Case {
    const char* name;
    int stockBoostType;
    bool turbo, supercharger;
    double kitHp;
  };
  const Case cases[] = {
      {"added turbo", 0, true, false, 80.0},  {"added supercharger", 0, false, true, 80.0},
      {"stock turbo", 1, false, false, 60.0}, {"stock supercharger", 2, false, false, 60.0},
      {"small kit", 0, true, false, 0.5},
  };
  for (const auto& c : cases) {
    RaceCarData data = race_test::StreetCarData();
    // Takes out the car's other power increase, so the kit is the only difference between the two
    // models.
    data.HpIncrease = 0.0;
    data.StockBoostType = c.stockBoostType;
    data.HasTurboCharger = c.turbo;
    data.HasSuperCharger = c.supercharger;
    // Measured before the kit power is set, with the same induction flags as the model it is
    // compared with.
    const double base = PlayerRaceCarModel(data).MaxHp;
    data.BoostHPIncrease = c.kitHp;
    PlayerRaceCarModel model(data);
    EXPECT_GT(model.BoostSetting, 0.0) << c.name;
    // The setting is found by a search, so the power is met to within 0.01 hp and not exactly.
    EXPECT_NEAR(model.MaxHp, base + c.kitHp, 0.01) << c.name;
  }
}

TEST(PlayerRaceCarModelSetup, TurboBuildsBoostLateSuperchargerInProportion) {
  RaceCarData data = race_test::StreetCarData();
  data.BoostHPIncrease = 50.0;
  data.HasTurboCharger = true;
  PlayerRaceCarModel turbo(data);
  data.HasTurboCharger = false;
  data.HasSuperCharger = true;
  PlayerRaceCarModel supercharger(data);
  // r = rpm ÷ 3400: the turbo curve gives nothing below r = 0.7 ÷ 1.7 (1400 rpm).
  turbo.SetRpm(1300);
  turbo.CalculateBoostCreatedPower();
  EXPECT_EQ(turbo.State.BoostFraction, 0.0);
  supercharger.SetRpm(1300);
  supercharger.CalculateBoostCreatedPower();
  // A supercharger gives its share from the start: 1300 ÷ 3400 is about 38 % of full boost, where
  // the turbo still gives none.
  EXPECT_NEAR(supercharger.State.BoostFraction, 1300.0 / 3400.0 * supercharger.BoostSetting * 0.075,
              1e-12);
  // Stock forced induction uses the late curve whatever the kit flags say.
  data.StockBoostType = 1;
  PlayerRaceCarModel stock(data);
  stock.SetRpm(1300);
  stock.CalculateBoostCreatedPower();
  EXPECT_EQ(stock.State.BoostFraction, 0.0);
  for (auto* model : {&turbo, &supercharger, &stock}) {
    model->SetRpm(5000);
    model->CalculateBoostCreatedPower();
    // 5000 rpm is beyond the full-boost rpm of 3400, so the share stops at 1 and all three curves
    // meet.
    EXPECT_NEAR(model->State.BoostFraction, model->BoostSetting * 0.075, 1e-12);
  }
}

TEST(PlayerRaceCarModelSetup, CarWithoutPowerEndsItsBoostSearchWithAnError) {
  // Has to exist before the model, since the error is logged during construction.
  race_test::LogCapture log;
  RaceCarData data = race_test::StreetCarData();
  data.TqArray.assign(101, 0.0);
  data.BoostHPIncrease = 50.0;
  data.HasTurboCharger = true;
  PlayerRaceCarModel model(data);
  EXPECT_EQ(model.MaxHp, 0.0);
  EXPECT_TRUE(log.Contains(LogType::Error, "boost setting"));
  // The search reports failure instead of running on: boost multiplied by no torque never reaches
  // 50 hp.
  EXPECT_FALSE(model.CalculateBoostSetting(50.0));
  // A kit that takes power away cannot be reached by boost either.
  EXPECT_FALSE(PlayerRaceCarModel(race_test::StreetCarData()).CalculateBoostSetting(-40.0));
}

TEST(PlayerRaceCarModelSetup, PowerIncreaseAndMechanicBoostScaleTheDyno) {
  RaceCarData data = race_test::StreetCarData();
  data.HpIncrease = 0.0;
  const double base = PlayerRaceCarModel(data).MaxHp;
  data.HpIncrease = 30.0;
  data.HpReduction = -10.0;
  data.MechanicBoostHPIncreasePercent = 5.0;
  PlayerRaceCarModel model(data);
  // The reduction of 10 comes off the 30 first, then the mechanic's 5 % is added: 20 ÷ base +
  // 0.05.
  EXPECT_NEAR(model.HpPercentIncrease, 20.0 / base + 0.05, 1e-12);
  EXPECT_NEAR(model.MaxHp, base * (1.0 + 20.0 / base + 0.05), 1e-9);
  // Keeps the increase as given, without the reduction.
  EXPECT_EQ(model.HorsepowerIncrease, 30.0);
  // A positive reduction is no reduction.
  data.HpReduction = 10.0;
  EXPECT_NEAR(PlayerRaceCarModel(data).HpPercentIncrease, 30.0 / base + 0.05, 1e-12);
}

TEST(PlayerRaceCarModelSetup, LoadCopiesTheCarAndStartsARun) {
  const RaceCarData data = race_test::StreetCarData();
  PlayerRaceCarModel model(data);
  EXPECT_EQ(model.Weight, data.Weight());
  EXPECT_EQ(model.GearRatios, data.GearRatios);
  EXPECT_EQ(model.TqArray[72], 218.8);
  // The street car's table ends at index 72; the entries behind it are filled with 0.
  EXPECT_EQ(model.TqArray[73], 0.0);
  EXPECT_EQ(model.Grip, 210.0);
  EXPECT_EQ(model.State.NitrousRemaining, 3.0);
  EXPECT_NEAR(model.DragCoefficient, 0.372, 1e-12);
  EXPECT_EQ(model.FullBoostRpm, 3400.0);
  EXPECT_EQ(model.State.Gear, 1);
  EXPECT_EQ(model.State.Rpm, 750.0);
  // 1/30 s as a single-precision number widened to double, which is why the digits drift after the
  // eighth place.
  EXPECT_EQ(model.DeltaTime, 0.03333333507180214);
  EXPECT_EQ(model.launchState, PlayerRaceCarModel::LaunchState::NotLaunched);
  EXPECT_EQ(model.BrakeDeceleration, -100.0);
  EXPECT_FALSE(model.Broken);
}

TEST(PlayerRaceCarModelSetup, ReloadingGivesTheSameModelAsANewOne) {
  RaceCarData data = race_test::StreetCarData();
  data.BoostHPIncrease = 60.0;
  data.HasTurboCharger = true;
  PlayerRaceCarModel fresh(data);
  PlayerRaceCarModel reused(data);
  RaceControlsState gas;
  gas.Gas = true;
  // Drives the model first, so the reload has a launch, a speed and a display target to clear
  // away.
  for (int i = 0; i < 40; ++i) reused.Step(gas, reused.DeltaTime);
  reused.SetCarValuesFromRaceCarData(data);
  EXPECT_EQ(reused.BoostSetting, fresh.BoostSetting);
  EXPECT_EQ(reused.MaxHp, fresh.MaxHp);
  EXPECT_EQ(reused.DynoArray, fresh.DynoArray);
  EXPECT_EQ(reused.launchState, PlayerRaceCarModel::LaunchState::NotLaunched);
  EXPECT_EQ(reused.LaunchElapsed, 0.0);
  EXPECT_FALSE(reused.DisplayTargetSet);
  // Leftovers that the field checks miss would make the two models drift apart over the same 40
  // steps.
  for (int i = 0; i < 40; ++i) {
    fresh.Step(gas, fresh.DeltaTime);
    reused.Step(gas, reused.DeltaTime);
  }
  EXPECT_EQ(reused.State.prettyPrint(), fresh.State.prettyPrint());
}

TEST(PlayerRaceCarModelSetup, DataWinsOverTheOwnedCarsValues) {
  const RaceCarInputs inputs = race_test::StreetCarInputs();
  RaceCarData data = race_test::StreetCarData();
  // Differs from the weight in the owned car's inputs, so the result shows which source was used.
  data.StockWeight = 2500.0;
  RaceCarOwner owner;
  owner.engineDamage = 3.0;
  PlayerRaceCarModel model(owner, &inputs, &data);
  EXPECT_EQ(model.Weight, data.Weight());
  PlayerRaceCarModel fromCar(owner, &inputs);
  EXPECT_EQ(fromCar.Weight, race_test::StreetCarData().Weight());
  EXPECT_FALSE(fromCar.Broken);  // the car's values say no damage
  PlayerRaceCarModel unloaded(owner, nullptr);
  // With neither inputs nor data to load, the owner's engine damage decides.
  EXPECT_TRUE(unloaded.Broken);
}

TEST(PlayerRaceCarModelSetup, FaultyCarDataIsReportedNotFatal) {
  race_test::LogCapture log;
  RaceCarData data = race_test::StreetCarData();
  data.TqArray.assign(120, 250.0);
  data.GearRatios.clear();
  data.StockWeight = 0.0;
  data.WeightIncrease = 0.0;
  PlayerRaceCarModel model(data);
  // Index 100 is the last one kept; the 19 entries beyond it are dropped with a warning.
  EXPECT_EQ(model.TqArray[100], 250.0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "120 entries"));
  EXPECT_TRUE(log.Contains(LogType::Error, "no gears"));
  EXPECT_TRUE(log.Contains(LogType::Error, "no weight"));
  RaceControlsState gas;
  gas.Gas = true;
  for (int i = 0; i < 30; ++i) model.Step(gas, model.DeltaTime);
  // Exact zeros also rule out a NaN from dividing by the missing weight.
  EXPECT_EQ(model.State.Distance, 0.0);
  EXPECT_EQ(model.State.Velocity, 0.0);
}

}  // namespace
