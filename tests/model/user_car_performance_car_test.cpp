/*
 * Checks how an owned car is presented to the performance rules and how a performance model's
 * result is written back to it. The shared world builds one car with a fitted part, a part still
 * installing, an engine part and a tyre that has two catalogue rows. A fake model is registered
 * globally, returns fixed figures and records its arguments, so the tests can compare what it was
 * asked with what the engine then stores. Without a usable result, the old values have to remain.
 */
#include "model/user_car_performance_car.h"

#include <gtest/gtest.h>

#include "model/car_performance_model.h"
#include "model/user_part.h"
#include "tests/model/owned_world.h"
#include "tests/support/log_capture.h"

namespace {

using namespace BusinessExtension;
namespace Rules = BusinessExtension::UserCarBusinessExtension;

// Answers with fixed values and remembers the fitting it was asked about.
class FixedModel : public CarPerformanceModel {
 public:
  CarPerformanceData GetCarPerformanceData(const PerformanceCar&, const PerformanceFitting& fitting,
                                           bool generateDyno) override {
    ++calls;
    asked = fitting;
    askedDyno = generateDyno;
    return result;
  }
  // Distinct from the 111 and 222 the world puts on the engine, so a stored result cannot be
  // mistaken for the old value.
  CarPerformanceData result{
      .DynoArray = {10, 20, 30}, .Horsepower = 320, .Torque = 290, .SpeedRating = 11.25};
  PerformanceFitting asked;
  bool askedDyno = false;
  int calls = 0;
};

struct World : ownedtest::OwnedWorld {
  World() {
    AddCategory(21, 1);
    AddCategory(30, 20);
    AddCar(101, 201);
    AddEngine(201, 100);
    AddCarPart(510, 101, 21, 600, -12, 40);
    AddCarPart(511, 101, 21, 600, -20, 55);
    AddEnginePart(710, 201, 30, 1, 0, -8);
    AddTireRow(3, 0, 100);
    AddTireRow(3, 101, 170);
    car = NewCar(101, 201);
    auto fitted = CarRow(510);
    fitted->Installed = true;
    auto installing = CarRow(511);
    installing->Installed = true;
    // Installed is already set while the timer runs; the non-zero start date is what keeps part
    // 511 out of the fitting, leaving 510 as the part of category 21.
    installing->SetInstallStartDate(static_cast<int64_t>(ownedtest::kNow));
    car->UserCarParts = {fitted, installing};
    auto engineRow = EngineRow(710);
    engineRow->Installed = true;
    car->UserEngine->UserEngineParts.push_back(engineRow);
    car->UserEngine->Hp = 111;
    car->UserEngine->Torque = 222;
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    car->WheelAndTireConfiguration->InstalledTireID = 3;
  }
  // Registration is global, so the world removes the model when it goes; the case without a model
  // relies on this after an earlier test.
  ~World() override { CarPerformanceModel::Register(nullptr); }
  std::shared_ptr<UserCar> car;
};

TEST(UserCarPerformanceCar, ReadsTheOwnedCarAsTheRulesSeeIt) {
  World world;
  const UserCarPerformanceCar view(*world.car);
  const auto rows = view.UserCarParts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].IsFitted());
  EXPECT_FALSE(rows[1].IsFitted());  // still installing
  EXPECT_EQ(rows[1].Part.GripIncrease, 55);
  // The tyre row for the car wins over the tyre's first row.
  ASSERT_TRUE(view.InstalledTire());
  EXPECT_EQ(view.InstalledTire()->GripIncrease, 170);
  const PerformanceFitting fitting = view.FittedNow();
  // The fitting maps category id to part id, and without an owned kit the kit id stays unset.
  EXPECT_EQ(fitting.CarParts, (std::map<int32_t, int32_t>{{21, 510}}));
  EXPECT_EQ(fitting.EngineParts, (std::map<int32_t, int32_t>{{30, 710}}));
  EXPECT_FALSE(fitting.KitID.has_value());
  EXPECT_EQ(view.EngineHp(), 111);
  EXPECT_TRUE(view.EngineDynoArrayTransient().empty());
}

TEST(UserCarPerformanceCar, CalculateCarValuesStoresTheModelsValuesOnTheEngine) {
  World world;
  auto model = std::make_shared<FixedModel>();
  CarPerformanceModel::Register(model);
  ASSERT_TRUE(Rules::CalculateCarValues(*world.car));
  EXPECT_TRUE(model->askedDyno);
  EXPECT_EQ(model->asked.CarParts.at(21), 510);
  EXPECT_EQ(world.car->UserEngine->Hp, 320);
  EXPECT_EQ(world.car->UserEngine->Torque, 290);
  EXPECT_EQ(world.car->SpeedRating, 11.25);
  EXPECT_EQ(Rules::DynoArray(*world.car), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(model->calls, 1);  // the stored curve is not computed again

  // The form that gives the figures stores the same and returns what it stored.
  World again;
  CarPerformanceModel::Register(model);
  const std::optional<CarPerformanceData> data = Rules::CalculateCarValuesData(*again.car);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->Horsepower, 320);
  EXPECT_EQ(data->Torque, 290);
  EXPECT_EQ(data->SpeedRating, 11.25);
  EXPECT_EQ(data->DynoArray, (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(again.car->UserEngine->Hp, 320);
  EXPECT_EQ(again.car->SpeedRating, 11.25);
  // The stored curve is optional, and comparing it with a plain list also requires it to be set.
  EXPECT_EQ(again.car->UserEngine->DynoArrayTransient(), data->DynoArray);
}

TEST(UserCarPerformanceCar, WithoutAUsableResultTheValuesStayAsTheyWere) {
  struct Case {
    const char* name;
    bool registerModel;
    bool emptyResult;
    bool dropEngine;
  };
  // A default-constructed result counts as unusable, just like a missing model or a missing
  // engine: both forms refuse it and nothing is written.
  for (const Case& c : {Case{"no model", false, false, false},
                        Case{"empty result", true, true, false},
                        Case{"no engine", true, false, true}}) {
    SCOPED_TRACE(c.name);
    World world;
    auto model = std::make_shared<FixedModel>();
    if (c.emptyResult) model->result = {};
    if (c.registerModel) CarPerformanceModel::Register(model);
    // Keeps the engine alive after the car lets go of it, so its values can still be checked.
    const auto engine = world.car->UserEngine;
    if (c.dropEngine) world.car->UserEngine = nullptr;
    const double speedRating = world.car->SpeedRating;
    testsupport::LogCapture log;
    EXPECT_FALSE(Rules::CalculateCarValues(*world.car));
    // Counted before the second call, so the one error belongs to CalculateCarValues alone.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Rules::CalculateCarValuesData(*world.car).has_value());
    EXPECT_EQ(engine->Hp, 111);
    EXPECT_EQ(engine->Torque, 222);
    EXPECT_EQ(world.car->SpeedRating, speedRating);
    EXPECT_FALSE(engine->DynoArrayTransient().has_value());
    EXPECT_TRUE(Rules::DynoArray(*world.car).empty());
  }
}

}  // namespace
