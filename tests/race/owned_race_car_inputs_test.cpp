/*
 * Checks that the race inputs built from an owned car equal those of the same car put together by
 * hand, and that the power figures stored on the owned car follow from them. Each test makes its
 * own StreetCarWorld, so changes to the owned car stay within it. The builder takes a view of the
 * car and a fitting; the Rules functions reach it only after it is registered with
 * RaceCarPerformanceModel.
 */
#include "race/owned_race_car_inputs.h"

#include <gtest/gtest.h>

#include "model/car_performance_model.h"
#include "model/user_car_performance_car.h"
#include "race/race_car_performance_model.h"
#include "tests/race/street_car_world.h"
#include "tests/support/race_test_car.h"

namespace {

using namespace BusinessExtension;
using race_test::StreetCarWorld;
namespace Rules = BusinessExtension::UserCarBusinessExtension;

TEST(OwnedRaceCarInputs, FittedOwnedCarRacesExactlyAsTheSameCarBuiltByHand) {
  StreetCarWorld world;
  const UserCarPerformanceCar view(*world.owned);
  const std::optional<RaceCarInputs> built = BuildOwnedRaceCarInputs(view, view.FittedNow());
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(built->car.StockWeight, world.in.car.StockWeight);
  EXPECT_EQ(built->engine.TorqueCurve.size(), world.in.engine.TorqueCurve.size());
  EXPECT_EQ(built->userEngine.GearRatios.size(), 6u);
  EXPECT_EQ(built->carParts.size(), 1u);
  EXPECT_EQ(built->engineParts.size(), 4u);
  ASSERT_TRUE(built->tire && built->wheel);
  EXPECT_EQ(built->tire->GripIncrease, 170);
  EXPECT_EQ(built->wheel->Weight, 6.0);

  const RaceCarData expected = race_test::StreetCarData();
  const RaceCarData got = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(*built, nullptr);
  PlayerRaceCarModel want(expected);
  want.GenerateDynoArray();

  // Has to come before the calculation, which uses the registered builder.
  RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs);
  ASSERT_TRUE(Rules::CalculateCarValues(*world.owned));
  // Compared exactly, since both sides must come from the same calculation on the same inputs.
  EXPECT_EQ(world.owned->UserEngine->Hp, want.MaxHp);
  EXPECT_EQ(world.owned->UserEngine->Torque, want.MaxTorque);
  ASSERT_TRUE(world.owned->UserEngine->DynoArrayTransient());
  EXPECT_EQ(*world.owned->UserEngine->DynoArrayTransient(), want.DynoArray);
  EXPECT_GT(want.MaxHp, 300);
  EXPECT_LT(want.MaxHp, 340);
  EXPECT_EQ(got.Weight(), expected.Weight());
}

TEST(OwnedRaceCarInputs, DynoIsComputedOnFirstAskAndKeptAfterwards) {
  StreetCarWorld world;
  RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs);
  ASSERT_FALSE(world.owned->UserEngine->DynoArrayTransient());
  const std::vector<double> first = Rules::DynoArray(*world.owned);
  // One point for every 100 rpm from 0 to 7000.
  EXPECT_EQ(first.size(), 71u);
  // Asking for the curve also fills in the car's power.
  EXPECT_GT(world.owned->UserEngine->Hp, 0);
  // A stored curve is returned as it is, not computed again.
  world.owned->UserEngine->SetDynoArrayTransient(std::vector<double>{1, 2});
  EXPECT_EQ(Rules::DynoArray(*world.owned), (std::vector<double>{1, 2}));
}

TEST(OwnedRaceCarInputs, FittingReplacesPartsAndMissingCatalogueEntriesAreLeftOut) {
  StreetCarWorld world;
  const UserCarPerformanceCar view(*world.owned);
  PerformanceFitting fitting = view.FittedNow();
  fitting.EngineParts[30] = 4242;  // not in the catalogue
  fitting.TireID = 99;             // no tyre row for it
  const std::optional<RaceCarInputs> built = BuildOwnedRaceCarInputs(view, fitting);
  ASSERT_TRUE(built.has_value());
  // Part 30 was one of four; its unknown replacement is dropped and the other three remain.
  EXPECT_EQ(built->engineParts.size(), 3u);
  EXPECT_FALSE(built->tire.has_value());
  EXPECT_TRUE(built->wheel.has_value());

  world.owned->CarID = 555;  // a car the catalogue lacks
  // A missing part or tyre only leaves a gap, but without the car itself there is nothing to
  // build.
  EXPECT_FALSE(BuildOwnedRaceCarInputs(view, fitting).has_value());
}

}  // namespace
