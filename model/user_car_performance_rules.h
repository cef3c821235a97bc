// The car performance rules of UserCarBusinessExtension: an owned car's weight and grip (sums
// over its catalogue car, fitted parts and tyre), its stored horsepower and torque, and its
// performance record through the race model. Stateless; main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/car_performance_data.h"
#include "model/performance_car.h"

namespace BusinessExtension::UserCarBusinessExtension {

// StockWeight plus the weight of every fitted row, in list order.
double CarWeight(const PerformanceCar& car);
// With candidates standing in for the rows of their categories (as in grip); CarWeight without.
double CarWeightWithParts(const PerformanceCar& car,
                          const std::vector<PerformancePart>& candidates);
double TotalWeight(const PerformanceCar& car);
// Car-part and engine-part candidates mixed; TotalWeight without.
double TotalWeightWithParts(const PerformanceCar& car,
                            const std::vector<PerformancePart>& candidates);

int32_t TotalGrip(const PerformanceCar& car);
int32_t TotalGripWithParts(const PerformanceCar& car,
                           const std::vector<PerformancePart>& candidates);
int32_t TotalGripWithTire(const PerformanceCar& car, const PerformanceTire& tire);
// Candidates stand in for the rows of their categories; the tyre for the fitted one. The sum is
// truncated toward zero.
int32_t TotalGripWithParts(const PerformanceCar& car,
                           const std::vector<PerformancePart>& candidates,
                           const std::optional<PerformanceTire>& tire);

double TotalHorsepower(const PerformanceCar& car);
double TotalTorque(const PerformanceCar& car);
inline int32_t CarHorsePower(const PerformanceCar&) {
  return 0;
}
inline int32_t CarTorque(const PerformanceCar&) {
  return 0;
}
inline int32_t CarHorsePowerWithParts(const PerformanceCar&,
                                      const std::vector<PerformancePartRow>&) {
  return 0;
}
inline int32_t CarTorqueWithParts(const PerformanceCar&, const std::vector<PerformancePartRow>&) {
  return 0;
}

// The performance of the car with exactly that fitting, through the registered race model; an
// empty record (logged) when none is registered.
CarPerformanceData GetCarPerformanceDataWithCarParts(const PerformanceCar& car,
                                                     const PerformanceFitting& fitting,
                                                     bool generateDyno);
// The performance of the car as it stands (fitted parts and kit, its own tyre and wheel).
CarPerformanceData GetCarPerformanceDataIncludingEngine(const PerformanceCar& car,
                                                        bool generateDyno);

}  // namespace BusinessExtension::UserCarBusinessExtension
