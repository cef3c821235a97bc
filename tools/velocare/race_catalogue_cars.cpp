/*
 * Turns records of the static data catalogue into the inputs a race run takes. Build is the
 * centre: from a car record it finds the engine, copies torque points and gears, then resolves
 * each part slot through the ByID lookups and hands the result to the Fit functions, which keep
 * one part per category. CatalogueRaceCars and FindCatalogueRaceCar choose which records go to
 * Build, and FitCataloguePart later puts further parts on a finished car by the same Fit rules.
 * The shared catalogue is read anew on each call, so it has to be loaded beforehand.
 */
#include "tools/velocare/race_catalogue_cars.h"

#include <algorithm>
#include <charconv>

#include "staticdata/composite_key.h"
#include "staticdata/static_data_library_manager.h"

namespace {

using MiniDataTypes::MiniCar;
using MiniDataTypes::MiniEngine;

StaticDataLibraryManager& Catalogue() {
  return StaticDataLibraryManager::SharedInstance();
}

// The slots of a catalogue car record that name its stock car parts.
constexpr int32_t (MiniCar::*kCarPartSlots[])() const = {
    &MiniCar::get_blinkers_id,
    &MiniCar::get_body_id,
    &MiniCar::get_brakes_id,
    &MiniCar::get_bumper_id,
    &MiniCar::get_bumper_rear_id,
    &MiniCar::get_center_scoops_id,
    &MiniCar::get_fender_trim_id,
    &MiniCar::get_graphics_id,
    &MiniCar::get_grille_id,
    &MiniCar::get_headlight_eyelids_id,
    &MiniCar::get_headlights_id,
    &MiniCar::get_hood_back_effect_id,
    &MiniCar::get_hood_id,
    &MiniCar::get_hood_pins_id,
    &MiniCar::get_rear_effect_id,
    &MiniCar::get_rear_spoiler_id,
    &MiniCar::get_roof_trim_id,
    &MiniCar::get_side_scoops_id,
    &MiniCar::get_side_skirts_id,
    &MiniCar::get_side_trim_effects_id,
    &MiniCar::get_springs_and_shocks_id,
    &MiniCar::get_taillights_id,
    &MiniCar::get_trunk_id,
    &MiniCar::get_weight_reduction_id,
};

// The slots of a catalogue engine record that name its stock engine parts.
constexpr int32_t (MiniEngine::*kEnginePartSlots[])() const = {
    &MiniEngine::get_apex_seals_id,
    &MiniEngine::get_axle_id,
    &MiniEngine::get_blow_off_valve_id,
    &MiniEngine::get_cam_gear_id,
    &MiniEngine::get_cam_shaft_id,
    &MiniEngine::get_carburetor_id,
    &MiniEngine::get_catalytic_converter_id,
    &MiniEngine::get_clutch_id,
    &MiniEngine::get_connecting_rods_id,
    &MiniEngine::get_corner_and_side_seals_id,
    &MiniEngine::get_crank_shaft_id,
    &MiniEngine::get_differential_id,
    &MiniEngine::get_displacement_id,
    &MiniEngine::get_eccentric_shaft_id,
    &MiniEngine::get_engine_head_id,
    &MiniEngine::get_exhaust_pipe_and_muffler_id,
    &MiniEngine::get_fly_wheel_id,
    &MiniEngine::get_fuel_system_piston_id,
    &MiniEngine::get_fuel_system_rotary_id,
    &MiniEngine::get_header_id,
    &MiniEngine::get_intake_kit_id,
    &MiniEngine::get_intake_manifold_id,
    &MiniEngine::get_intercooler_id,
    &MiniEngine::get_nos_bottle_id,
    &MiniEngine::get_pistons_id,
    &MiniEngine::get_pulley_id,
    &MiniEngine::get_rotor_housing_id,
    &MiniEngine::get_rotor_id,
    &MiniEngine::get_side_housing_id,
    &MiniEngine::get_super_charger_id,
    &MiniEngine::get_throttle_body_id,
    &MiniEngine::get_transmission_id,
    &MiniEngine::get_turbo_charger_id,
    &MiniEngine::get_turbo_down_pipe_id,
    &MiniEngine::get_turbo_exhaust_manifold_id,
    &MiniEngine::get_turbo_piping_id,
    &MiniEngine::get_valves_and_valve_springs_id,
};

// The category travels beside the part through the reference, because the returned CarPart has no
// field for it. It is written only when the part exists, so callers set it to 0 first.
std::optional<RaceCarInputs::CarPart> CarPartByID(int32_t id, int32_t& category) {
  const MiniDataTypes::MiniCarPart* part =
      Catalogue().CarPartLibrary().GetMiniObjectFromUniqueID(id);
  if (!part) return std::nullopt;
  category = part->get_part_category_id();
  return RaceCarInputs::CarPart{.PartID = part->get_part_id(),
                                .DragRating = part->get_drag_rating(),
                                .GripIncrease = part->get_grip_increase(),
                                .Weight = part->get_weight()};
}

// Joins two libraries: the part record gives the category, and the category record gives its
// parent. A part whose category has no record is still returned, with parent category 0.
std::optional<RaceCarInputs::EnginePart> EnginePartByID(int32_t id) {
  const MiniDataTypes::MiniEnginePart* part =
      Catalogue().EnginePartLibrary().GetMiniObjectFromUniqueID(id);
  if (!part) return std::nullopt;
  const auto* category =
      Catalogue().PartCategoryLibrary().GetMiniObjectFromUniqueID(part->get_part_category_id());
  return RaceCarInputs::EnginePart{
      .PartID = part->get_part_id(),
      .PartCategoryID = part->get_part_category_id(),
      .ParentPartCategoryID = category ? category->get_parent_part_category_id() : 0,
      .Weight = part->get_weight(),
      .Hp = part->get_hp(),
      .ShiftDelay = part->get_shift_delay(),
      .ShotSize = part->get_shot_size(),
      .BottleSize = part->get_bottle_size(),
      .Stage = part->get_stage()};
}

// categories[i] must be the category of car.inputs.carParts[i], so both vectors need the same
// length and order on entry; otherwise the index found in one would overwrite the wrong part in
// the other. A replacement keeps its position, and a new category is appended to both, which
// leaves them aligned for the next call.
void FitCarPart(CatalogueRaceCar& car, std::vector<int32_t>& categories,
                const RaceCarInputs::CarPart& part, int32_t category) {
  for (size_t i = 0; i < categories.size(); ++i) {
    if (categories[i] == category) {
      car.inputs.carParts[i] = part;
      return;
    }
  }
  categories.push_back(category);
  car.inputs.carParts.push_back(part);
}

// An engine part carries its own category, so no parallel list is needed. The match is on
// PartCategoryID and not on the parent: parts of categories 92 and 57 stay side by side even if
// both have parent 50.
void FitEnginePart(CatalogueRaceCar& car, const RaceCarInputs::EnginePart& part) {
  for (auto& fitted : car.inputs.engineParts) {
    if (fitted.PartCategoryID == part.PartCategoryID) {
      fitted = part;
      return;
    }
  }
  car.inputs.engineParts.push_back(part);
}

// Gives nothing when the car's engine has no record. Other gaps are tolerated: absent torque
// points, gears, parts, tyre or wheel just leave that input as it was constructed.
std::optional<CatalogueRaceCar> Build(const MiniCar& record) {
  const MiniEngine* engine =
      Catalogue().EngineLibrary().GetMiniObjectFromUniqueID(record.get_engine_id());
  if (!engine) return std::nullopt;
  CatalogueRaceCar car;
  car.id = record.get_car_id();
  car.name = record.get_model();
  RaceCarInputs& in = car.inputs;
  in.car = {.CarID = record.get_car_id(),
            .StockPerfectLaunchRPM = record.get_stock_perfect_launch_rpm(),
            .StockWeight = record.get_stock_weight(),
            .MaxET = record.get_max_et(),
            .DriveType = record.get_drive_type()};
  in.engine = {.EngineID = engine->get_engine_id(),
               .Hp = engine->get_hp(),
               .RedLine = engine->get_red_line(),
               .RevLimiter = engine->get_rev_limiter(),
               .DetuneHp = engine->get_detune_hp(),
               .BoostType = engine->get_boost_type(),
               .TorqueCurve = {}};
  // Torque points of all engines share one library, so the whole of it is scanned for this
  // engine's rows. They keep the library's order; nothing sorts them by rpm here.
  if (const auto* torques = Catalogue().EngineTorqueLibrary().GetVectorOfAllMinis()) {
    for (const auto& point : *torques) {
      if (point.get_engine_id() == engine->get_engine_id()) {
        in.engine.TorqueCurve.push_back({point.get_rpm(), point.get_torque()});
      }
    }
  }
  // The same scan for gears, but the result goes to userEngine, next to the final ratio, and not
  // to engine.
  if (const auto* gears = Catalogue().GearRatioLibrary().GetVectorOfAllMinis()) {
    for (const auto& gear : *gears) {
      if (gear.get_engine_id() == engine->get_engine_id()) {
        in.userEngine.GearRatios.push_back({gear.get_gear(), gear.get_ratio()});
      }
    }
  }
  in.userEngine.FinalGearRatio = engine->get_final_gear_ratio();

  // Starts empty together with carParts, which is what FitCarPart needs to keep the two in step.
  std::vector<int32_t> categories;
  for (auto slot : kCarPartSlots) {
    int32_t category = 0;
    // An id of 0 means the slot names no part, and an id without a record is passed over too. When
    // two slots give parts of the same category, the later slot in the table wins.
    if (const int32_t id = (record.*slot)(); id != 0) {
      if (auto part = CarPartByID(id, category)) FitCarPart(car, categories, *part, category);
    }
  }
  for (auto slot : kEnginePartSlots) {
    if (const int32_t id = (engine->*slot)(); id != 0) {
      if (auto part = EnginePartByID(id)) FitEnginePart(car, *part);
    }
  }
  // Tyre figures are looked up by the pair of tyre id and car id, so the same tyre can have
  // different grip and weight on different cars. The wheel below works the same way.
  if (const auto* tire = Catalogue().TireToCarLibrary().GetMiniObjectFromUniqueID(
          CompositeKey(record.get_tires_id(), record.get_car_id()))) {
    in.tire = RaceCarInputs::Tire{.GripIncrease = tire->get_grip_increase(),
                                  .Weight = tire->get_weight()};
  }
  if (const auto* wheel = Catalogue().WheelToCarLibrary().GetMiniObjectFromUniqueID(
          CompositeKey(record.get_wheels_id(), record.get_car_id()))) {
    in.wheel = RaceCarInputs::Wheel{.Weight = wheel->get_weight()};
  }
  return car;
}

}  // namespace

// Cars that Build turns down are left out, so a position in the result can differ from the
// position in the car library.
std::vector<CatalogueRaceCar> CatalogueRaceCars() {
  std::vector<CatalogueRaceCar> cars;
  if (const auto* records = Catalogue().CarLibrary().GetVectorOfAllMinis()) {
    for (const MiniCar& record : *records) {
      if (auto car = Build(record)) cars.push_back(std::move(*car));
    }
  }
  return cars;
}

// A key that is a whole number is taken as an id and never tried as a model name. For example,
// "12" looks up id 12, while "12a" stops at the letter and goes on to the name search, as do an
// empty key and a number too large for int32_t.
std::optional<CatalogueRaceCar> FindCatalogueRaceCar(std::string_view key) {
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (ec == std::errc() && end == key.data() + key.size()) {
    const MiniCar* record = Catalogue().CarLibrary().GetMiniObjectFromUniqueID(id);
    return record ? Build(*record) : std::nullopt;
  }
  if (const auto* records = Catalogue().CarLibrary().GetVectorOfAllMinis()) {
    for (const MiniCar& record : *records) {
      // The first record with this exact name decides: if Build gives nothing for it, the search
      // ends there.
      if (record.get_model() == key) return Build(record);
    }
  }
  return std::nullopt;
}

// Car parts are tried before engine parts, so an id found in both libraries is fitted as a car
// part. The car is left unchanged when neither has it.
bool FitCataloguePart(CatalogueRaceCar& car, int32_t partID) {
  int32_t category = 0;
  if (auto part = CarPartByID(partID, category)) {
    // The categories of the fitted car parts, looked up again: they are not kept on the inputs.
    std::vector<int32_t> categories;
    // One entry is pushed for each fitted part even if its lookup fails, in which case it is 0.
    // Skipping it would shift the later entries and break the pairing FitCarPart relies on. The
    // lookup also relies on PartID being the id the library is searched by.
    for (const auto& fitted : car.inputs.carParts) {
      int32_t c = 0;
      CarPartByID(fitted.PartID, c);
      categories.push_back(c);
    }
    FitCarPart(car, categories, *part, category);
    return true;
  }
  if (auto part = EnginePartByID(partID)) {
    FitEnginePart(car, *part);
    return true;
  }
  return false;
}
