/*
 * Checks the arithmetic for a car's weight, grip and stored power, and the call to the registered
 * performance model. A fake car supplies the inputs through public fields or constants, so the
 * expected numbers can be worked out from the tests themselves. Weight adds part weights to the
 * stock weight and, for totals, the engine; grip adds part grip to the tyre and drops the
 * fraction. Candidate parts stand in for owned rows of their category, which makes row order
 * matter.
 */
#include "model/user_car_performance_rules.h"

#include <gtest/gtest.h>

#include "model/car_performance_model.h"

namespace {

using namespace BusinessExtension;
namespace Rules = BusinessExtension::UserCarBusinessExtension;

class FakeCar : public PerformanceCar {
 public:
  double stockWeight = 3000;
  std::vector<PerformancePartRow> rows;
  std::optional<PerformanceTire> tire = PerformanceTire{7, 5};
  double engineWeight = 400;

  double StockWeight() const override { return stockWeight; }
  std::vector<PerformancePartRow> UserCarParts() const override { return rows; }
  double EngineWeight() const override { return engineWeight; }
  // Adds the given parts without replacing fitted ones: a candidate of 30 gives 400 + 30 = 430.
  double EngineWeightWithParts(const std::vector<PerformancePart>& parts) const override {
    double w = engineWeight;
    for (const auto& p : parts) w += p.Weight;
    return w;
  }
  std::optional<PerformanceTire> InstalledTire() const override { return tire; }
  double EngineHp() const override { return 321.5; }
  double EngineTorque() const override { return 298.25; }
  std::vector<double> EngineDynoArrayTransient() const override { return {1, 2, 3}; }
  PerformanceFitting FittedNow() const override {
    PerformanceFitting f;
    f.CarParts[4] = 40;
    // Set so that a test can see the rule clear it before the model is asked.
    f.TireID = 9;
    return f;
  }
};

// The part id is ten times the category, and a start date of 0 means no installation is running.
PerformancePartRow Row(int32_t category, double weight, double grip, bool installed,
                       int64_t installStart = 0) {
  PerformancePartRow row;
  row.Part.PartID = category * 10;
  row.Part.PartCategoryID = category;
  row.Part.Weight = weight;
  row.Part.GripIncrease = grip;
  row.Installed = installed;
  row.InstallStartDate = installStart;
  return row;
}

PerformancePart Candidate(int32_t category, double weight, double grip) {
  return Row(category, weight, grip, false).Part;
}

TEST(UserCarPerformanceRules, CarWithoutPartsWeighsItsStockWeightAndGripsWithItsTyre) {
  FakeCar car;
  EXPECT_EQ(Rules::CarWeight(car), 3000);
  EXPECT_EQ(Rules::TotalWeight(car), 3400);
  EXPECT_EQ(Rules::TotalGrip(car), 5);
  // The passed tyre replaces the car's own, so the result is 11 and not 5 + 11.
  EXPECT_EQ(Rules::TotalGripWithTire(car, {8, 11}), 11);
  EXPECT_EQ(Rules::CarWeightWithParts(car, {}), 3000);
  EXPECT_EQ(Rules::TotalWeightWithParts(car, {}), 3400);
}

TEST(UserCarPerformanceRules, OnlyFittedRowsCountAndARunningInstallationCountsNothing) {
  FakeCar car;
  car.rows = {Row(2, 10, 1.5, true), Row(3, 20, 2.25, false), Row(5, 40, 4.0, true, 1798761600),
              Row(6, -5, 0.5, true)};
  // Row 3 is not installed and row 5 has a start date, so 3000 + 10 - 5 remains.
  EXPECT_EQ(Rules::CarWeight(car), 3005);
  // The fraction is cut from the sum; cutting it from the parts first would give 1 + 0 + 5 = 6.
  EXPECT_EQ(Rules::TotalGrip(car), 7);  // 1.5 + 0.5 + 5
}

TEST(UserCarPerformanceRules, GripSumIsTruncatedTowardZero) {
  struct Case {
    double partGrip;
    int32_t tireGrip;
    int32_t expected;
  };
  // The negative cases separate truncation from rounding down: -4.7 + 2 = -2.7 gives -2 rather
  // than -3, and -0.99 gives 0 rather than -1.
  const Case cases[] = {{7.9, 5, 12}, {-4.7, 2, -2}, {0.99, 0, 0}, {-0.99, 0, 0}};
  for (const Case& c : cases) {
    FakeCar car;
    car.tire = PerformanceTire{1, c.tireGrip};
    car.rows = {Row(2, 0, c.partGrip, true)};
    EXPECT_EQ(Rules::TotalGrip(car), c.expected) << c.partGrip;
  }
}

TEST(UserCarPerformanceRules, CandidatesStandInForTheirCategoryOnce) {
  FakeCar car;
  // Category 2 twice (a fitted row and an owned one), category 3 not fitted.
  car.rows = {Row(2, 10, 3, false), Row(2, 10, 4, true), Row(3, 20, 6, false)};
  // The first row of category 2 consumes the candidate; the later fitted row counts as usual.
  EXPECT_EQ(Rules::TotalGripWithParts(car, {Candidate(2, 1, 10)}), 10 + 4 + 5);
  // A candidate for a category without rows counts once, after the tyre.
  EXPECT_EQ(Rules::TotalGripWithParts(car, {Candidate(9, 1, 2)}), 4 + 5 + 2);
  // The row of category 3 is not installed, yet it still gives its place to the candidate, so grip
  // 1 counts; the optional tyre replaces the 5 of the car's own.
  EXPECT_EQ(Rules::TotalGripWithParts(car, {Candidate(3, 1, 1)}, PerformanceTire{2, 20}),
            4 + 1 + 20);
  // Candidate weight 1 takes the place of the first row, the fitted second row adds 10, and
  // category 9 has no row, so its 2 is added on top.
  EXPECT_EQ(Rules::CarWeightWithParts(car, {Candidate(2, 1, 0), Candidate(9, 2, 0)}),
            3000 + 1 + 10 + 2);
  // A candidate flagged as an engine part goes to the engine's weight, 400 + 30, and not to the
  // body's.
  EXPECT_EQ(Rules::TotalWeightWithParts(car, {Candidate(9, 2, 0),
                                              [] {
                                                auto p = Candidate(50, 30, 0);
                                                p.IsEnginePart = true;
                                                return p;
                                              }()}),
            3000 + 10 + 2 + 430);
}

TEST(UserCarPerformanceRules, MissingTyreEntryAddsNothing) {
  FakeCar car;
  car.tire.reset();
  car.rows = {Row(2, 0, 3, true)};
  EXPECT_EQ(Rules::TotalGrip(car), 3);
}

TEST(UserCarPerformanceRules, StoredPowerAndTheZeroShortcuts) {
  FakeCar car;
  // The totals hand back the engine's stored figures unrounded; the car-only functions give 0 for
  // this car.
  EXPECT_EQ(Rules::TotalHorsepower(car), 321.5);
  EXPECT_EQ(Rules::TotalTorque(car), 298.25);
  EXPECT_EQ(Rules::CarHorsePower(car), 0);
  EXPECT_EQ(Rules::CarTorque(car), 0);
  EXPECT_EQ(Rules::CarHorsePowerWithParts(car, car.rows), 0);
  EXPECT_EQ(Rules::CarTorqueWithParts(car, car.rows), 0);
}

class RecordingModel : public CarPerformanceModel {
 public:
  PerformanceFitting seen;
  bool dyno = false;
  CarPerformanceData GetCarPerformanceData(const PerformanceCar&, const PerformanceFitting& fitting,
                                           bool generateDyno) override {
    seen = fitting;
    dyno = generateDyno;
    CarPerformanceData data;
    data.SpeedRating = 12.5;
    return data;
  }
};

TEST(UserCarPerformanceRules, PerformanceGoesThroughTheRegisteredRaceModel) {
  FakeCar car;
  CarPerformanceModel::Register(nullptr);  // an earlier case's model may still be registered
  EXPECT_EQ(Rules::GetCarPerformanceDataIncludingEngine(car, true).SpeedRating, 0);  // none yet
  auto model = std::make_shared<RecordingModel>();
  CarPerformanceModel::Register(model);
  const CarPerformanceData data = Rules::GetCarPerformanceDataIncludingEngine(car, true);
  EXPECT_EQ(data.SpeedRating, 12.5);
  EXPECT_TRUE(model->dyno);
  EXPECT_EQ(model->seen.CarParts.at(4), 40);
  EXPECT_FALSE(model->seen.TireID.has_value());  // the car's own tyre and wheel
  // Registration outlives the test, so the model is taken out again for the cases that follow.
  CarPerformanceModel::Register(nullptr);
}

}  // namespace
