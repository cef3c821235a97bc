/*
 * Asks the rules in UserCarBusinessExtension for performance records and checks them against a
 * PlayerRaceCarModel and a CarCyberDriver run of the same street car. RaceCarPerformanceModel gets
 * its race inputs from a registered function that turns a car and a fitting into RaceCarInputs.
 * Registering is a static call with no object to hold it, so each test registers its own function
 * before asking for a record.
 */
#include "race/race_car_performance_model.h"

#include <gtest/gtest.h>

#include "model/user_car_performance_rules.h"
#include "race/car_cyber_driver.h"
#include "tests/support/race_test_car.h"

namespace {

using namespace BusinessExtension;
namespace Rules = BusinessExtension::UserCarBusinessExtension;

constexpr int32_t kPreviewExhaustID = 999;

// A car whose stored power, torque and dyno curve are simple markers: finding 111, 222 or {3, 2,
// 1} in a record shows that it took the stored values and not those of the race model.
class StoredCar : public PerformanceCar {
 public:
  double StockWeight() const override { return 3800; }
  std::vector<PerformancePartRow> UserCarParts() const override { return {}; }
  double EngineWeight() const override { return 0; }
  double EngineWeightWithParts(const std::vector<PerformancePart>&) const override { return 0; }
  std::optional<PerformanceTire> InstalledTire() const override { return std::nullopt; }
  double EngineHp() const override { return 111; }
  double EngineTorque() const override { return 222; }
  std::vector<double> EngineDynoArrayTransient() const override { return {3, 2, 1}; }
  PerformanceFitting FittedNow() const override { return {}; }
};

// The street car, with a 60 hp exhaust in place of its own when the fitting names it, and an
// owner whose engine has lost power (which previews leave out).
std::optional<RaceCarInputs> BuildInputs(const PerformanceCar&, const PerformanceFitting& fitting) {
  RaceCarInputs inputs = race_test::StreetCarInputs();
  inputs.ownerEffects =
      RaceCarInputs::OwnerEffects{.HpReduction = -80, .MechanicBoostHPPercentIncrease = 0};
  // Fittings are keyed by part category, here 30. If the category is absent or names another part,
  // the inputs stay those of the plain street car.
  auto exhaust = fitting.EngineParts.find(30);
  if (exhaust != fitting.EngineParts.end() && exhaust->second == kPreviewExhaustID) {
    for (auto& part : inputs.engineParts)
      if (part.PartCategoryID == 30) {
        part.PartID = kPreviewExhaustID;
        part.Hp = 60;
        part.Weight = 10;
      }
  }
  return inputs;
}

TEST(RaceCarPerformanceModel, PartPreviewGivesPowerDynoWeightAndSpeedRatingFromTheRaceModel) {
  RaceCarPerformanceModel::Register(BuildInputs);
  const StoredCar car;
  const CarPerformanceData now = Rules::GetCarPerformanceDataWithCarParts(car, {}, true);
  PerformanceFitting preview;
  preview.EngineParts[30] = kPreviewExhaustID;
  const CarPerformanceData with = Rules::GetCarPerformanceDataWithCarParts(car, preview, true);

  const PlayerRaceCarModel model(race_test::StreetCarData());
  EXPECT_EQ(now.Horsepower, model.MaxHp);
  EXPECT_EQ(now.Torque, model.MaxTorque);
  EXPECT_EQ(now.DynoArray, model.DynoArray);
  EXPECT_EQ(now.DynoArray.size(), 71u);  // 0 to the 7000 rpm limiter by 100
  EXPECT_EQ(now.Weight, model.Weight);
  CarCyberDriver driver(nullptr, race_test::StreetCarData());
  // The run has to come first, since it sets the ElapsedTime read below.
  driver.doIdealRunWithNOS(true, false, false);
  EXPECT_EQ(now.SpeedRating, driver.ElapsedTime);

  // The preview part brings 60 hp in place of the 15 hp of the fitted one, 45 more, so a gain
  // above 40 is expected.
  EXPECT_GT(with.Horsepower, now.Horsepower + 40);
  EXPECT_GT(with.Torque, now.Torque);
  // The fitted exhaust weighs -8 against stock and the preview part 10, a difference of 18.
  EXPECT_EQ(with.Weight, now.Weight + 18);
  // The rating is the elapsed time of an ideal nitrous run, so a lower number means a faster car.
  EXPECT_LT(with.SpeedRating, now.SpeedRating);
}

TEST(RaceCarPerformanceModel, WithoutTheDynoTheStoredValuesStandButWeightAndRatingFollowTheParts) {
  RaceCarPerformanceModel::Register(BuildInputs);
  const StoredCar car;
  PerformanceFitting preview;
  preview.EngineParts[30] = kPreviewExhaustID;
  // The last argument chooses the source of power, torque and curve only; weight and rating are
  // computed from the fitted parts either way.
  const CarPerformanceData stored = Rules::GetCarPerformanceDataWithCarParts(car, preview, false);
  const CarPerformanceData dyno = Rules::GetCarPerformanceDataWithCarParts(car, preview, true);
  EXPECT_EQ(stored.Horsepower, 111);
  EXPECT_EQ(stored.Torque, 222);
  EXPECT_EQ(stored.DynoArray, (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(stored.Weight, dyno.Weight);
  EXPECT_EQ(stored.SpeedRating, dyno.SpeedRating);
}

TEST(RaceCarPerformanceModel, CarMissingFromTheCatalogueGivesAnEmptyRecord) {
  // An empty optional is how the function reports that it has no inputs for a car.
  RaceCarPerformanceModel::Register([](const PerformanceCar&, const PerformanceFitting&) {
    return std::optional<RaceCarInputs>();
  });
  const CarPerformanceData data = Rules::GetCarPerformanceDataIncludingEngine(StoredCar(), true);
  // The car does have a stored curve, yet the record stays empty: stored values do not stand in
  // when the inputs are missing.
  EXPECT_TRUE(data.DynoArray.empty());
  EXPECT_EQ(data.SpeedRating, 0);
}

}  // namespace
