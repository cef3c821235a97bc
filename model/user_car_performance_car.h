// UserCarPerformanceCar: an owned car as the car performance rules and the race model read it
// (catalogue weight, fitted rows, engine weight, tyre, stored engine values, what stands fitted).
// It holds the car by reference and reads it afresh on every call. CalculateCarValues stores the
// race model's horsepower, torque and dyno curve on the car's engine and its speed rating on the
// car. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "model/car_performance_data.h"
#include "model/performance_car.h"
#include "model/user_car.h"

class UserCarPerformanceCar : public BusinessExtension::PerformanceCar {
 public:
  explicit UserCarPerformanceCar(const ::UserCar& car) : car_(car) {}

  const ::UserCar& UserCar() const { return car_; }

  double StockWeight() const override;
  std::vector<BusinessExtension::PerformancePartRow> UserCarParts() const override;
  double EngineWeight() const override;
  double EngineWeightWithParts(
      const std::vector<BusinessExtension::PerformancePart>& candidates) const override;
  std::optional<BusinessExtension::PerformanceTire> InstalledTire() const override;
  double EngineHp() const override;
  double EngineTorque() const override;
  std::vector<double> EngineDynoArrayTransient() const override;
  BusinessExtension::PerformanceFitting FittedNow() const override;

 private:
  const ::UserCar& car_;
};

namespace BusinessExtension::UserCarBusinessExtension {

// Runs the registered race model over the car as it stands and stores its horsepower, torque
// and dyno curve on the engine, then its speed rating on the car. False (logged, values unchanged) without a registered model, an
// engine or a result.
bool CalculateCarValues(::UserCar& car);
// The same, giving the figures it stored; none where the form above gives false.
std::optional<CarPerformanceData> CalculateCarValuesData(::UserCar& car);
// The engine's stored dyno curve, computed first when the engine has none yet; empty when it
// cannot be computed.
std::vector<double> DynoArray(::UserCar& car);

}  // namespace BusinessExtension::UserCarBusinessExtension
