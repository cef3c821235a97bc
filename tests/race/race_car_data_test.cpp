/*
 * Builds RaceCarData from sample car inputs and checks how parts, tyre, wheel, kit, owner effects
 * and torque curve are summed, sorted or left out. The build tests start from the shared street
 * car or a bare version of it and change a few inputs on their own copy. Two optional pointers
 * steer the build: one receives a scaled CheatDetectionStrings record, the other supplies a
 * different torque curve. The last two tests check number scaling and drive type texts without
 * building a car.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/race_car_data_helper.h"
#include "race/player_race_car_model.h"
#include "tests/race/log_capture.h"
#include "tests/support/race_test_car.h"

namespace {

// Removes only parts, tyre and wheel. The engine with its torque curve and rev limits stays, so a
// build from this car still gives a complete engine.
RaceCarInputs BareCar() {
  RaceCarInputs in = race_test::StreetCarInputs();
  in.carParts.clear();
  in.engineParts.clear();
  in.tire.reset();
  in.wheel.reset();
  return in;
}

TEST(RaceCarDataBuild, BareCarHasStockValuesOnly) {
  // Has to exist before the build, which is what logs the missing wheel.
  race_test::LogCapture log;
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(BareCar(), nullptr);
  EXPECT_EQ(data.WeightIncrease, 0.0);
  EXPECT_EQ(data.GripIncrease, 0.0);
  EXPECT_EQ(data.DragRating, 0.0);
  // With no weight increase the total is the stock weight alone.
  EXPECT_EQ(data.Weight(), 3800.0);
  EXPECT_EQ(data.ShiftDelay, 0.0);
  EXPECT_EQ(data.NitrousShotSize, 0.0);
  EXPECT_EQ(data.NitrousTankSize, 0.0);
  EXPECT_EQ(data.CarID, 101);
  EXPECT_EQ(data.EngineID, 201);
  EXPECT_EQ(data.RedLine, 6800);
  EXPECT_EQ(data.StockRedLine, 6800);
  EXPECT_EQ(data.RevLimiter, 7000);
  EXPECT_EQ(data.StockPerfectLaunchRPM, 3300);
  EXPECT_EQ(data.EstimatedHPUsingDBValues(), 305.0);
  ASSERT_EQ(data.TqArray.size(), 73u);
  EXPECT_EQ(data.TqArray[44], 280.5);
  // The missing wheel is reported with the car's id; the build goes on.
  EXPECT_TRUE(log.Contains(LogType::Error, "101"));
}

TEST(RaceCarDataBuild, SumsPartsTyreAndWheelAndTakesSpecialCategories) {
  RaceCarInputs in = race_test::StreetCarInputs();
  in.engineParts.push_back({.PartID = 740, .PartCategoryID = 37, .Stage = 2});
  in.engineParts.push_back({.PartID = 750, .PartCategoryID = 62, .Stage = 1});
  // Both parts of category 62 are fitted, yet the expected stage is 3: the later part replaces the
  // earlier stage, and the two are not added up.
  in.engineParts.push_back({.PartID = 760, .PartCategoryID = 62, .Stage = 3});  // later part wins
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr);
  // In order: the car part, the tyre, the wheel and the four engine parts of the sample car, 17 in
  // total. The three parts added above set no weight and so contribute nothing.
  EXPECT_DOUBLE_EQ(data.WeightIncrease, -12.0 + 4.0 + 6.0 + 5.0 - 8.0 + 4.0 + 18.0);
  // 40 comes from the car part and 170 from the tyre.
  EXPECT_DOUBLE_EQ(data.GripIncrease, 40.0 + 170.0);
  EXPECT_EQ(data.DragRating, 1.0);
  EXPECT_EQ(data.HpIncrease, 15.0);
  EXPECT_EQ(data.BoostHPIncrease, 0.0);
  EXPECT_EQ(data.ShiftDelay, 0.25);
  EXPECT_EQ(data.NitrousShotSize, 75.0);
  EXPECT_EQ(data.NitrousTankSize, 3.0);
  EXPECT_EQ(data.BlowOffStage, 2);
  EXPECT_EQ(data.SuperChargerStage, 3);
}

TEST(RaceCarDataBuild, KitPartsCountAsBoostOthersAsPower) {
  struct Case {
    const char* name;
    std::optional<RaceCarInputs::Kit> kit;
    double boostHp, hp;
    bool turbo, supercharger;
  };
  // Both added parts have parent category 88. Under kit 89 or 90 their 40 + 25 hp count as boost;
  // under kit 91 or no kit they join the 15 hp of the sample car's own parts, giving 80.
  const Case cases[] = {
      {"no kit", std::nullopt, 0.0, 15.0 + 40.0 + 25.0, false, false},
      {"turbo kit", RaceCarInputs::Kit{89, 88}, 40.0 + 25.0, 15.0, true, false},
      {"supercharger kit", RaceCarInputs::Kit{90, 88}, 40.0 + 25.0, 15.0, false, true},
      {"other kit", RaceCarInputs::Kit{91, 88}, 0.0, 15.0 + 40.0 + 25.0, false, false},
  };
  for (const auto& c : cases) {
    RaceCarInputs in = race_test::StreetCarInputs();
    in.engineParts.push_back(
        {.PartID = 800, .PartCategoryID = 85, .ParentPartCategoryID = 88, .Hp = 40.0});
    in.engineParts.push_back(
        {.PartID = 801, .PartCategoryID = 86, .ParentPartCategoryID = 88, .Hp = 25.0});
    in.kit = c.kit;
    const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr);
    EXPECT_EQ(data.BoostHPIncrease, c.boostHp) << c.name;
    EXPECT_EQ(data.HpIncrease, c.hp) << c.name;
    EXPECT_EQ(data.HasTurboCharger, c.turbo) << c.name;
    EXPECT_EQ(data.HasSuperCharger, c.supercharger) << c.name;
  }
}

TEST(RaceCarDataBuild, OrdersGearRowsAndTorquePoints) {
  RaceCarInputs in = BareCar();
  // Rows arrive out of order on purpose of the test. The built arrays keep only the values, so
  // position alone tells which gear or engine speed a value belongs to, and sorting by the first
  // number is essential.
  in.userEngine.GearRatios = {{3, 1.4}, {1, 3.0}, {2, 2.0}};
  in.engine.TorqueCurve = {{200, 30.0}, {0, 10.0}, {100, 20.0}};
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr);
  EXPECT_EQ(data.GearRatios, (std::vector<double>{3.0, 2.0, 1.4}));
  EXPECT_EQ(data.TqArray, (std::vector<double>{10.0, 20.0, 30.0}));
}

TEST(RaceCarDataBuild, OwnerEffectsOnlyWhenAsked) {
  RaceCarInputs in = race_test::StreetCarInputs();
  in.userEngine.Damage = 57.9;
  RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr);
  EXPECT_EQ(data.HpReduction, 0.0);
  EXPECT_EQ(data.MechanicBoostHPIncreasePercent, 0.0);
  // Damage is cut to a whole number, not rounded, so 57.9 gives 57. It is filled in even when no
  // owner effects are given.
  EXPECT_EQ(data.EngineDamage, 57);
  // The reduction is passed through with its sign, so a loss of power is a negative number.
  in.ownerEffects =
      RaceCarInputs::OwnerEffects{.HpReduction = -12.5, .MechanicBoostHPPercentIncrease = 10.0};
  data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr);
  EXPECT_EQ(data.HpReduction, -12.5);
  EXPECT_EQ(data.MechanicBoostHPIncreasePercent, 10.0);
}

TEST(RaceCarDataBuild, TorqueSourceReplacesTheCurveForOneBuildOnly) {
  RaceCarData source;
  source.TqArray = {1.0, 2.0};
  const RaceCarInputs in = race_test::StreetCarInputs();
  EXPECT_EQ(PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr, &source).TqArray,
            source.TqArray);
  // The same inputs without a source give the 73 points of the engine's own curve again, so the
  // replacement leaves no trace behind.
  EXPECT_EQ(PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, nullptr).TqArray.size(), 73u);
}

TEST(RaceCarDataBuild, FillsTheCheatRecordScaledInPartIdOrder) {
  RaceCarInputs in = race_test::StreetCarInputs();
  // Added last but expected first, which shows the sorting. 2.0625 and 1.0625 are exact in binary,
  // so times 1000 they are true halves: 2062.5 becomes 2063 and -1062.5 becomes -1063.
  in.carParts.push_back(
      {.PartID = 505, .DragRating = -2, .GripIncrease = 2.0625, .Weight = -1.0625});
  CheatDetectionStrings record;
  // Set before the build, which uses it to scale the values while filling the record.
  record.Scale = 1000;
  PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(in, &record);
  ASSERT_TRUE(record.IsAllocated());
  // Part 505 sorts before part 510; halves round away from zero.
  EXPECT_EQ(record.GripIncreaseArray, (std::vector<int32_t>{2063, 40000}));
  EXPECT_EQ(record.WeightArray, (std::vector<int32_t>{-1063, -12000}));
  EXPECT_EQ(record.DragRatingArray, (std::vector<int32_t>{-2000, 1000}));
  // Tyre and wheel weights are not in this array; they have fields of their own, checked below.
  EXPECT_EQ(record.EngineWeightArray, (std::vector<int32_t>{5000, -8000, 4000, 18000}));
  EXPECT_EQ(record.EngineHpArray, (std::vector<int32_t>{0, 15000, 0, 0}));
  EXPECT_EQ(record.TireGripIncrease, 170000);
  EXPECT_EQ(record.TireWeight, 4000);
  EXPECT_EQ(record.WheelWeight, 6000);

  CheatDetectionStrings bare;
  PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(BareCar(), &bare);
  // A record counts as allocated once a build has filled it, even if the car had no parts and its
  // arrays are empty.
  EXPECT_TRUE(bare.IsAllocated());
  EXPECT_TRUE(bare.WeightArray.empty());
  EXPECT_EQ(bare.TireWeight, 0);
  EXPECT_EQ(bare.WheelWeight, 0);
}

TEST(RaceCarDataBuild, ScaledIntsAreNearestAndWrapTo32Bits) {
  EXPECT_EQ(CheatDetectionStrings::ScaledInt(0.0625, 1000), 63);
  EXPECT_EQ(CheatDetectionStrings::ScaledInt(-0.0625, 1000), -63);
  // NaN has no integer value, and a plain cast of it would be undefined, so zero is the agreed
  // result.
  EXPECT_EQ(CheatDetectionStrings::ScaledInt(std::nan(""), 1000), 0);
  EXPECT_EQ(CheatDetectionStrings::ScaledInt(4294967.296, 1000), 0);  // 2^32 wraps to 0
  EXPECT_EQ(CheatDetectionStrings::ScaledInt(int32_t{5}, 1000), 5000);
}

TEST(RaceCarDataBuild, DriveTypeTexts) {
  EXPECT_EQ(RaceCarDataHelper::DriveTypeFromText("AWD"), DriveType::AllWheel);
  EXPECT_EQ(RaceCarDataHelper::DriveTypeFromText("RWD"), DriveType::RearWheel);
  EXPECT_EQ(RaceCarDataHelper::DriveTypeFromText("FWD"), DriveType::FrontWheel);
  // The match is case-sensitive. Lower-case text falls back to front-wheel drive, as empty text
  // does, and raises no error.
  EXPECT_EQ(RaceCarDataHelper::DriveTypeFromText("awd"), DriveType::FrontWheel);
  EXPECT_EQ(RaceCarDataHelper::DriveTypeFromText(""), DriveType::FrontWheel);
}

}  // namespace
