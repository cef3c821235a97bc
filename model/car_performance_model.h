// CarPerformanceModel: the race model as the car performance rules use it (horsepower, torque,
// dyno curve, race weight and speed rating of a car with a given fitting). The race engine sits
// above this folder; it registers its implementation at start-up. Main thread only.
#pragma once

#include <memory>

#include "model/car_performance_data.h"
#include "model/performance_car.h"

class CarPerformanceModel {
 public:
  virtual ~CarPerformanceModel() = default;
  // The car's performance with exactly that fitting. With generateDyno false the dyno list,
  // horsepower and torque are the engine's stored values.
  virtual CarPerformanceData GetCarPerformanceData(
      const BusinessExtension::PerformanceCar& car,
      const BusinessExtension::PerformanceFitting& fitting, bool generateDyno) = 0;

  static void Register(std::shared_ptr<CarPerformanceModel> model);
  // The registered model, or null before start-up registered one.
  static CarPerformanceModel* Registered();
};
