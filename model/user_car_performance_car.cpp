/*
 * Presents an owned car to the performance rules and the race model, and writes the model's
 * results back to the car. The view's methods join owned rows to catalogue entries on each call
 * and keep no copy, so a view must not outlive its car and sees edits at once.
 * CalculateCarValuesData builds such a view, passes it through
 * GetCarPerformanceDataIncludingEngine and stores the figures, which the view's engine getters
 * then return.
 */
#include "model/user_car_performance_car.h"

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/car_performance_model.h"
#include "model/engine_part.h"
#include "model/owned_object_lookups.h"
#include "model/owned_services.h"
#include "model/tire.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"

using BusinessExtension::PerformanceFitting;
using BusinessExtension::PerformancePart;
using BusinessExtension::PerformancePartRow;
using BusinessExtension::PerformanceTire;

double UserCarPerformanceCar::StockWeight() const {
  const std::shared_ptr<::Car> car = BusinessExtension::UserCarBusinessExtension::Car(car_);
  return car ? car->StockWeight() : 0.0;
}

// Rows that are not fitted stay in the result with their Installed flag and start date, because
// the rules decide with IsFitted what counts. Only null rows and rows without a catalogue part are
// left out.
std::vector<PerformancePartRow> UserCarPerformanceCar::UserCarParts() const {
  std::vector<PerformancePartRow> rows;
  for (const auto& row : car_.UserCarParts) {
    if (!row) continue;
    const std::shared_ptr<::CarPart> part = row->CarPart();
    if (!part) continue;
    rows.push_back({.Part = {.PartID = part->PartID(),
                             .PartCategoryID = part->PartCategoryID(),
                             .Weight = part->Weight(),
                             .GripIncrease = part->GripIncrease(),
                             .IsEnginePart = false},
                    .Installed = row->Installed,
                    .InstallStartDate = row->InstallStartDate()});
  }
  return rows;
}

double UserCarPerformanceCar::EngineWeight() const {
  return car_.UserEngine ? BusinessExtension::UserEngineBusinessExtension::Weight(*car_.UserEngine)
                         : 0.0;
}

// A candidate the catalogue lacks is logged and dropped. If that leaves no parts, the result is
// the weight of the engine with its fitted parts, the same as EngineWeight.
double UserCarPerformanceCar::EngineWeightWithParts(
    const std::vector<PerformancePart>& candidates) const {
  if (!car_.UserEngine) return 0.0;
  std::vector<std::shared_ptr<::EnginePart>> parts;
  for (const PerformancePart& candidate : candidates) {
    if (auto part = OwnedCatalogue::Get().EnginePartByEnginePartID(candidate.PartID)) {
      parts.push_back(std::move(part));
    } else {
      JUVLog::Warning("UserCarPerformanceCar: engine part " + std::to_string(candidate.PartID) +
                      " is not in the catalogue");
    }
  }
  return BusinessExtension::UserEngineBusinessExtension::WeightWithParts(*car_.UserEngine, parts);
}

std::optional<PerformanceTire> UserCarPerformanceCar::InstalledTire() const {
  if (!car_.WheelAndTireConfiguration) return std::nullopt;
  const int32_t tireId = car_.WheelAndTireConfiguration->InstalledTireID;
  std::shared_ptr<TireToCar> row =
      OwnedCatalogue::Get().TireToCarByTireIDAndCarID(tireId, car_.CarID);
  // The row for this very car is preferred. Without one, a row found by the tyre id alone supplies
  // the grip, so a tyre not listed for the car still counts.
  if (!row) row = OwnedCatalogue::Get().TireToCarByTireID(tireId);
  if (!row) return std::nullopt;
  return PerformanceTire{.TireID = tireId, .GripIncrease = row->Record().get_grip_increase()};
}

double UserCarPerformanceCar::EngineHp() const {
  return car_.UserEngine ? car_.UserEngine->Hp : 0.0;
}

double UserCarPerformanceCar::EngineTorque() const {
  return car_.UserEngine ? car_.UserEngine->Torque : 0.0;
}

std::vector<double> UserCarPerformanceCar::EngineDynoArrayTransient() const {
  if (!car_.UserEngine || !car_.UserEngine->DynoArrayTransient()) return {};
  return *car_.UserEngine->DynoArrayTransient();
}

PerformanceFitting UserCarPerformanceCar::FittedNow() const {
  PerformanceFitting fitting;
  for (const auto& [category, part] :
       BusinessExtension::UserCarBusinessExtension::CarPartsDictionary(&car_)) {
    if (part) fitting.CarParts[category] = part->PartID();
  }
  if (car_.UserEngine) {
    for (const auto& [category, part] :
         BusinessExtension::UserEngineBusinessExtension::EnginePartsDictionary(*car_.UserEngine)) {
      if (part) fitting.EngineParts[category] = part->PartID();
    }
    // The forced induction lookup asks for a supercharger kit before a turbo kit. With neither
    // fitted, KitID keeps its default. The tyre and wheel ids are not filled in here at all.
    if (const auto kit =
            BusinessExtension::UserEngineBusinessExtension::InstalledForcedInductionKit(
                *car_.UserEngine)) {
      fitting.KitID = kit->KitID;
    }
  }
  return fitting;
}

namespace BusinessExtension::UserCarBusinessExtension {

// All checks come before the first write, so a failure leaves horsepower, torque, curve and rating
// as one consistent set from the previous calculation.
std::optional<CarPerformanceData> CalculateCarValuesData(::UserCar& car) {
  if (!car.UserEngine) {
    JUVLog::Error("UserCar: car " + std::to_string(car.UserCarID) +
                  " has no engine; its values are left as they are");
    return std::nullopt;
  }
  if (CarPerformanceModel::Registered() == nullptr) {
    JUVLog::Error("UserCar: no race model registered; the values of car " +
                  std::to_string(car.UserCarID) + " are left as they are");
    return std::nullopt;
  }
  const UserCarPerformanceCar view(car);
  // The dyno is requested because an empty curve is the sign of failure tested next.
  CarPerformanceData data = GetCarPerformanceDataIncludingEngine(view, true);
  if (data.DynoArray.empty()) {
    JUVLog::Error("UserCar: the race model gave no dyno for car " +
                  std::to_string(car.UserCarID) + "; its values are left as they are");
    return std::nullopt;
  }
  car.UserEngine->Hp = data.Horsepower;
  car.UserEngine->Torque = data.Torque;
  car.UserEngine->SetDynoArrayTransient(data.DynoArray);
  car.SpeedRating = data.SpeedRating;
  return data;
}

bool CalculateCarValues(::UserCar& car) { return CalculateCarValuesData(car).has_value(); }

// A stored curve is returned as it is, even if parts have changed since, so a change of parts
// needs CalculateCarValues to refresh it. Computing a missing curve also overwrites the engine's
// horsepower and torque and the car's speed rating.
std::vector<double> DynoArray(::UserCar& car) {
  if (car.UserEngine && !car.UserEngine->DynoArrayTransient()) CalculateCarValues(car);
  return UserCarPerformanceCar(car).EngineDynoArrayTransient();
}

}  // namespace BusinessExtension::UserCarBusinessExtension
