/*
 * Gathers catalogue records and the player's own values into one RaceCarInputs. OwnedRaceCarInputs
 * first checks that the car's engine and both catalogue records exist, then the Add helpers fill
 * their own parts of the same struct. A missing part or kit costs only that item and a warning,
 * whereas a missing car or engine yields no inputs at all. BuildOwnedRaceCarInputs unwraps the
 * general PerformanceCar type and joins the same path.
 */
#include "race/owned_race_car_inputs.h"

#include <string>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/owned_object_lookups.h"
#include "model/owned_services.h"
#include "model/part_category.h"
#include "model/part_lookup.h"
#include "model/tire.h"
#include "model/user_business_extension.h"
#include "model/user_car_performance_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"

namespace {

void Missing(const char* what, int32_t id) {
  JUVLog::Warning(std::string("OwnedRaceCarInputs: ") + what + " " + std::to_string(id) +
                  " is not in the catalogue; left out");
}

void AddEngine(RaceCarInputs& in, model::Engine& engine) {
  const auto& record = engine.Record();
  in.engine = {.EngineID = record.get_engine_id(),
               .Hp = record.get_hp(),
               .RedLine = record.get_red_line(),
               .RevLimiter = record.get_rev_limiter(),
               .DetuneHp = record.get_detune_hp(),
               .BoostType = record.get_boost_type(),
               .TorqueCurve = {}};
  // Without torque points the curve stays empty; null points are skipped, so the curve may be
  // shorter than the list.
  if (const auto torques = CarCatalogue::Get().TorquesForEngineID(record.get_engine_id())) {
    for (const auto& point : *torques)
      if (point) in.engine.TorqueCurve.push_back({point->Rpm(), point->Torque()});
  }
}

// Null gears are dropped before the emptiness test, so a list of nothing but nulls also falls back
// to stock gearing. The gears and the final ratio fall back separately, so owned gears can be
// paired with the engine's stock final ratio.
void AddGearing(RaceCarInputs& in, const UserEngine& owned, const model::Engine& engine) {
  for (const auto& gear : owned.GearRatios)
    if (gear) in.userEngine.GearRatios.push_back({gear->Gear, gear->Ratio});
  // A car whose reply carried no gearing races on the engine's stock gearing.
  if (in.userEngine.GearRatios.empty()) {
    if (const auto stock = CarCatalogue::Get().GearRatiosForEngineID(engine.Record().get_engine_id()))
      for (const auto& gear : *stock)
        if (gear) in.userEngine.GearRatios.push_back({gear->Gear(), gear->Ratio()});
  }
  // Zero or less counts as not set: an owned 0 over a stock 3.7 gives 3.7, while an owned 4.1
  // stays 4.1.
  in.userEngine.FinalGearRatio =
      owned.FinalGearRatio > 0 ? owned.FinalGearRatio : engine.Record().get_final_gear_ratio();
  in.userEngine.Damage = owned.Damage;
}

void AddParts(RaceCarInputs& in, const BusinessExtension::PerformanceFitting& fitting) {
  for (const auto& [category, id] : fitting.CarParts) {
    const auto part = PartCatalogue::Get().CarPartByCarPartID(id);
    if (!part) {
      Missing("car part", id);
      continue;
    }
    const auto& record = part->Record();
    in.carParts.push_back({.PartID = record.get_part_id(),
                           .DragRating = record.get_drag_rating(),
                           .GripIncrease = record.get_grip_increase(),
                           .Weight = record.get_weight()});
  }
  // The category comes from the part's catalogue record, not from the fitting's key.
  for (const auto& [category, id] : fitting.EngineParts) {
    const auto part = OwnedCatalogue::Get().EnginePartByEnginePartID(id);
    if (!part) {
      Missing("engine part", id);
      continue;
    }
    const auto& record = part->Record();
    // A category that is not found gives parent 0, and the part is still added.
    const auto partCategory =
        PartModelCatalogue::Get().PartCategoryByPartCategoryID(record.get_part_category_id());
    in.engineParts.push_back(
        {.PartID = record.get_part_id(),
         .PartCategoryID = record.get_part_category_id(),
         .ParentPartCategoryID =
             partCategory ? partCategory->Record().get_parent_part_category_id() : 0,
         .Weight = record.get_weight(),
         .Hp = record.get_hp(),
         .ShiftDelay = record.get_shift_delay(),
         .ShotSize = record.get_shot_size(),
         .BottleSize = record.get_bottle_size(),
         .Stage = record.get_stage()});
  }
  // in.kit stays empty both when the fitting names no kit and when the kit is unknown; only the
  // second case is logged.
  if (fitting.KitID) {
    if (const auto kit = PartCatalogue::Get().KitByKitID(*fitting.KitID)) {
      in.kit = RaceCarInputs::Kit{
          .PartCategoryID = kit->Record().get_part_category_id(),
          .KitPartsParentCategoryID = kit->Record().get_kit_parts_parent_category_id()};
    } else {
      Missing("kit", *fitting.KitID);
    }
  }
}

void AddTireAndWheel(RaceCarInputs& in, const UserCar& car,
                     const BusinessExtension::PerformanceFitting& fitting) {
  const auto& configuration = car.WheelAndTireConfiguration;
  // A tyre named by the fitting wins over the installed one. With neither, there is no id and
  // in.tire stays empty.
  const std::optional<int32_t> tireId =
      fitting.TireID ? fitting.TireID
                     : (configuration ? std::optional(configuration->InstalledTireID) : std::nullopt);
  if (tireId) {
    // The row matching both tyre and car is preferred; failing that, a row found by the tyre alone
    // still supplies grip and weight.
    auto row = OwnedCatalogue::Get().TireToCarByTireIDAndCarID(*tireId, car.CarID);
    if (!row) row = OwnedCatalogue::Get().TireToCarByTireID(*tireId);
    if (row) {
      in.tire = RaceCarInputs::Tire{.GripIncrease = row->Record().get_grip_increase(),
                                    .Weight = row->Record().get_weight()};
    }
  }
  std::optional<int32_t> wheelId = fitting.WheelID;
  // InstalledWheels is tested apart from the configuration, as either may be null.
  if (!wheelId && configuration && configuration->InstalledWheels)
    wheelId = configuration->InstalledWheels->WheelID;
  if (wheelId) {
    // Unlike the tyre, the wheel has no lookup by id alone: without a row for this car in.wheel
    // stays empty.
    if (const auto row = OwnedCatalogue::Get().WheelToCarByWheelIDAndCarID(*wheelId, car.CarID))
      in.wheel = RaceCarInputs::Wheel{.Weight = row->Record().get_weight()};
  }
}

}  // namespace

std::optional<RaceCarInputs> OwnedRaceCarInputs(
    const UserCar& car, const BusinessExtension::PerformanceFitting& fitting) {
  // Has to come before the engine lookup, which dereferences car.UserEngine.
  if (!car.UserEngine) {
    JUVLog::Error("OwnedRaceCarInputs: car " + std::to_string(car.UserCarID) + " has no engine");
    return std::nullopt;
  }
  const auto catalogueCar = BusinessExtension::UserCarBusinessExtension::Car(car);
  const auto engine = BusinessExtension::UserEngineBusinessExtension::Engine(*car.UserEngine);
  if (!catalogueCar || !engine) {
    JUVLog::Error("OwnedRaceCarInputs: the catalogue lacks the car or engine of car " +
                  std::to_string(car.UserCarID));
    return std::nullopt;
  }
  RaceCarInputs in;
  const auto& record = catalogueCar->Record();
  in.car = {.CarID = record.get_car_id(),
            .StockPerfectLaunchRPM = record.get_stock_perfect_launch_rpm(),
            .StockWeight = record.get_stock_weight(),
            .MaxET = record.get_max_et(),
            .DriveType = record.get_drive_type()};
  // The helpers append to the lists in the struct, so each runs once on a fresh one; a second
  // AddParts would count every part twice.
  AddEngine(in, *engine);
  AddGearing(in, *car.UserEngine, *engine);
  AddParts(in, fitting);
  AddTireAndWheel(in, car, fitting);
  // The lock keeps the owner alive while the boost is read; a car whose owner is gone gets a boost
  // of 0.
  const std::shared_ptr<User> owner = car.User.lock();
  // Set for every car that gets this far, because PlayerRaceCarModel warns when it loads inputs
  // without owner effects.
  in.ownerEffects = RaceCarInputs::OwnerEffects{
      .HpReduction = BusinessExtension::UserEngineBusinessExtension::HpReduction(*car.UserEngine),
      .MechanicBoostHPPercentIncrease =
          owner ? BusinessExtension::UserBusinessExtension::MechanicBoostHPPercentIncrease(
                      owner.get())
                : 0.0};
  return in;
}

std::optional<RaceCarInputs> BuildOwnedRaceCarInputs(
    const BusinessExtension::PerformanceCar& car,
    const BusinessExtension::PerformanceFitting& fitting) {
  // The pointer form of the cast gives null for another kind of car instead of throwing.
  const auto* owned = dynamic_cast<const UserCarPerformanceCar*>(&car);
  if (!owned) {
    JUVLog::Error("OwnedRaceCarInputs: the car is not an owned car");
    return std::nullopt;
  }
  return OwnedRaceCarInputs(owned->UserCar(), fitting);
}
