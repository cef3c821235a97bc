// PerformanceCar: what the car performance rules read of an owned car. The owned-car code
// implements it over its UserCar; the rules keep no state of their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace BusinessExtension {

// A catalogue car part or engine part, as far as weight and grip go.
struct PerformancePart {
  int32_t PartID = 0;
  int32_t PartCategoryID = 0;
  double Weight = 0;        // lb
  double GripIncrease = 0;  // car parts only
  bool IsEnginePart = false;
};

// One owned car-part row.
struct PerformancePartRow {
  PerformancePart Part;
  bool Installed = false;
  int64_t InstallStartDate = 0;
  bool IsInstalling() const { return InstallStartDate > 0; }
  bool IsFitted() const { return Installed && !IsInstalling(); }
};

// A catalogue tyre-to-car entry.
struct PerformanceTire {
  int32_t TireID = 0;
  int32_t GripIncrease = 0;
};

// The parts standing fitted for a computation, by catalogue id: one car part and one engine part
// per category, the forced-induction kit, the tyre and the wheel (none: the car's own).
struct PerformanceFitting {
  std::map<int32_t, int32_t> CarParts;     // category id -> car part id
  std::map<int32_t, int32_t> EngineParts;  // category id -> engine part id
  std::optional<int32_t> KitID;
  std::optional<int32_t> TireID;
  std::optional<int32_t> WheelID;
};

class PerformanceCar {
 public:
  virtual ~PerformanceCar() = default;
  // The catalogue car's StockWeight.
  virtual double StockWeight() const = 0;
  // The car's owned car-part rows in the order they were added, with their catalogue parts.
  virtual std::vector<PerformancePartRow> UserCarParts() const = 0;
  // The engine's weight (UserEngineBusinessExtension.Weight), and with candidate engine parts.
  virtual double EngineWeight() const = 0;
  virtual double EngineWeightWithParts(const std::vector<PerformancePart>& candidates) const = 0;
  // The catalogue tyre-to-car entry of the fitted tyre, when the catalogue has one.
  virtual std::optional<PerformanceTire> InstalledTire() const = 0;
  // The values last stored on the engine by UserCar.CalculateCarValues.
  virtual double EngineHp() const = 0;
  virtual double EngineTorque() const = 0;
  virtual std::vector<double> EngineDynoArrayTransient() const = 0;
  // What stands fitted now: CarPartsDictionary, EnginePartsDictionary and the installed
  // forced-induction kit, no tyre and no wheel.
  virtual PerformanceFitting FittedNow() const = 0;
};

}  // namespace BusinessExtension
