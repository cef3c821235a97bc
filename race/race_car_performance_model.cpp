/*
 * Rates a fitted car by turning the builder's inputs into a RaceCarData, loading a player model
 * from it for the weight and dyno figures, and timing an automated run for the speed rating.
 */
#include "race/race_car_performance_model.h"

#include "foundation/juv_log.h"
#include "race/car_cyber_driver.h"
#include "race/player_race_car_model.h"

CarPerformanceData RaceCarPerformanceModel::GetCarPerformanceData(
    const BusinessExtension::PerformanceCar& car,
    const BusinessExtension::PerformanceFitting& fitting, bool generateDyno) {
  CarPerformanceData performance;
  // Calling an empty std::function throws, so a missing builder is handled like missing catalogue
  // values: the caller gets a default-constructed result.
  std::optional<RaceCarInputs> inputs = builder_ ? builder_(car, fitting) : std::nullopt;
  if (!inputs) {
    JUVLog::Error("RaceCarPerformanceModel: the car's catalogue values are missing");
    return performance;
  }
  // Previews leave out engine damage and the mechanic boost.
  inputs->ownerEffects.reset();
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(*inputs, nullptr);
  PlayerRaceCarModel model;
  model.SetCarValuesFromRaceCarData(data);
  if (generateDyno) {
    model.GenerateDynoArray();
    performance.DynoArray = model.DynoArray;
    performance.Horsepower = model.MaxHp;
    performance.Torque = model.MaxTorque;
  } else {
    // Without a dyno run the curve and its peaks are read from the car's getters, while weight and
    // speed rating still come from the data built for the fitting.
    performance.DynoArray = car.EngineDynoArrayTransient();
    performance.Horsepower = car.EngineHp();
    performance.Torque = car.EngineTorque();
  }
  performance.Weight = model.Weight;
  performance.SpeedRating = CalculateSpeedRatingBasedOnRaceCarData(data);
  return performance;
}

// The rating is a time, so a lower value means a quicker car.
double RaceCarPerformanceModel::CalculateSpeedRatingBasedOnRaceCarData(const RaceCarData& data) {
  CarCyberDriver driver(nullptr, data);
  driver.doIdealRunWithNOS(true, false, false);
  return driver.ElapsedTime;
}

void RaceCarPerformanceModel::Register(InputsBuilder builder) {
  CarPerformanceModel::Register(std::make_shared<RaceCarPerformanceModel>(std::move(builder)));
}
