/*
 * Collects what the static catalogues know about a car and leaves the verdict to
 * TurfWarCarRules::CarQualifies. An owned car goes through FactsOfUserCar and
 * InstalledEngineParts, where gaps in the catalogue are logged; a catalogue car needs only its
 * engine looked up. The validator holds no state, so each answer follows from the arguments and
 * the catalogues.
 */
#include "teams/turf_war/turf_war_event_car_validator.h"

#include <string>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/engine.h"
#include "model/part_category.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"

TurfWarEventCarValidator& TurfWarEventCarValidator::SharedInstance() {
  static TurfWarEventCarValidator validator;
  return validator;
}

std::vector<TurfWarCarFacts::InstalledEnginePart> TurfWarEventCarValidator::InstalledEngineParts(
    const UserEngine* engine) {
  std::vector<TurfWarCarFacts::InstalledEnginePart> installed;
  // A missing engine gives the same empty list as one without installed parts, so the car is still
  // judged by its other facts.
  if (!engine) return installed;
  const auto& libraries = StaticDataLibraryManager::SharedInstance();
  for (const auto& row : engine->UserEngineParts) {
    if (!row || !row->Installed) continue;
    // The record itself: the check runs for every owned car at each leg, so no part objects.
    const auto* part = libraries.EnginePartLibrary().GetMiniObjectFromUniqueID(row->PartID);
    if (!part) {
      JUVLog::Warning("TurfWarEventCarValidator: installed engine part " +
                      std::to_string(row->PartID) + " is not in the catalogue; it counts for no rule");
      continue;
    }
    const auto category =
        libraries.PartCategoryLibrary().GetPartCategoryByPartCategoryID(part->get_part_category_id());
    if (!category) {
      JUVLog::Warning("TurfWarEventCarValidator: engine part " + std::to_string(row->PartID) +
                      " has the unknown category " + std::to_string(part->get_part_category_id()) +
                      "; it counts for no rule");
      continue;
    }
    // Records the category's parent, not the category itself: parts from two categories under one
    // parent carry the same category number into the rules.
    installed.push_back({part->get_stage(), category->ParentPartCategoryID()});
  }
  return installed;
}

// An empty result means the car itself is unknown; skipped parts only shorten the list inside a
// valid result.
std::optional<TurfWarCarFacts> TurfWarEventCarValidator::FactsOfUserCar(const UserCar& userCar) {
  const auto car = StaticDataLibraryManager::SharedInstance().CarLibrary().GetCarByCarID(userCar.CarID);
  if (!car) {
    JUVLog::Warning("TurfWarEventCarValidator: owned car " + std::to_string(userCar.UserCarID) +
                    " names the unknown car " + std::to_string(userCar.CarID) + "; refused");
    return std::nullopt;
  }
  return TurfWarCarFacts::ForPlayerCar(*car, InstalledEngineParts(userCar.UserEngine.get()));
}

bool TurfWarEventCarValidator::validateUserCar(const UserCar* userCar,
                                               const TurfWarEventLeg* leg) const {
  if (!userCar || !leg) return false;
  const std::optional<TurfWarCarFacts> facts = FactsOfUserCar(*userCar);
  // Without facts the test stops at the left side, so the empty optional is not dereferenced and
  // the car is refused.
  return facts && TurfWarCarRules::CarQualifies(*leg, *facts);
}

bool TurfWarEventCarValidator::validateCar(const Car* car, const TurfWarEventLeg* leg) const {
  if (!car || !leg) return false;
  // The local keeps its hold on the engine while the raw pointer is used in the call below.
  const auto engine =
      StaticDataLibraryManager::SharedInstance().EngineLibrary().GetEngineByEngineID(car->EngineID());
  return TurfWarCarRules::CarQualifies(*leg, TurfWarCarFacts::ForCatalogueCar(*car, engine.get()));
}
