/*
 * Judges a car against a leg's rules in two steps: the car is first flattened into
 * TurfWarCarFacts, then FirstFailedRule runs the checks over those facts. Whether
 * InstalledEngineParts is set decides how the engine rules judge: by fitted parts when it is, by
 * the stock engine's kit ids when it is not. The checks change nothing and look nothing up, so the
 * facts must be complete beforehand.
 */
#include "model/turf_war_car_rules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/car.h"
#include "model/engine.h"

// InstalledEngineParts is left unset, which marks the facts as a catalogue car's.
TurfWarCarFacts TurfWarCarFacts::ForCatalogueCar(const Car& car, const model::Engine* stockEngine) {
  TurfWarCarFacts facts;
  facts.CarID = car.CarID();
  facts.CarClassID = car.CarClassID();
  facts.MakeID = car.MakeID();
  facts.Year = car.Year();
  facts.Model = car.Model();
  facts.DriveType = car.DriveType();
  facts.Origin = car.Origin();
  if (stockEngine) {
    facts.TurboKitID = stockEngine->TurboKitID();
    facts.SuperChargerKitID = stockEngine->SuperChargerKitID();
    facts.NosBottleID = stockEngine->NosBottleID();
  }
  return facts;
}

// The stock engine is passed as null because the fitted parts replace it. An empty list still
// counts as set, so a player's car without parts has no turbo, supercharger or nitrous.
TurfWarCarFacts TurfWarCarFacts::ForPlayerCar(const Car& car,
                                              std::vector<InstalledEnginePart> installed) {
  TurfWarCarFacts facts = ForCatalogueCar(car, nullptr);
  facts.InstalledEngineParts = std::move(installed);
  return facts;
}

namespace TurfWarCarRules {
namespace {

// The drive types by value; the texts are the catalogue's.
constexpr std::array<std::string_view, 3> kDriveTypeNames = {"RWD", "FWD", "AWD"};

// Matches are exact, so texts must agree in case and spelling.
template <class T>
bool ListAdmits(const std::optional<std::vector<T>>& list, const T& value) {
  return !list || std::find(list->begin(), list->end(), value) != list->end();
}

bool HasPartUnder(const std::vector<TurfWarCarFacts::InstalledEnginePart>& parts,
                  int32_t parentCategoryID) {
  return std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
    return part.ParentPartCategoryID == parentCategoryID;
  });
}

// A catalogue car passes whatever its stock engine holds. For a player's car one part at stage 1
// is enough to fail; parts at stage 0 pass.
bool StockOnlyPasses(int32_t rule, const TurfWarCarFacts& car) {
  if (rule != 1 || !car.InstalledEngineParts) return true;
  const auto& parts = *car.InstalledEngineParts;
  return std::none_of(parts.begin(), parts.end(), [](const auto& part) { return part.Stage > 0; });
}

// A car with both a turbo and a supercharger passes rules 1, 2 and 3 and fails 4; a car with
// neither passes only 4.
bool ForceInductionPasses(int32_t rule, const TurfWarCarFacts& car) {
  if (rule == 0) return true;
  bool turbo = false;
  bool superCharger = false;
  if (car.InstalledEngineParts) {
    turbo = HasPartUnder(*car.InstalledEngineParts, kTurboParentCategoryID);
    superCharger = HasPartUnder(*car.InstalledEngineParts, kSuperChargerParentCategoryID);
  } else {
    turbo = car.TurboKitID > 0;
    superCharger = car.SuperChargerKitID > 0;
  }
  switch (rule) {
    case 1:
      return turbo;
    case 2:
      return superCharger;
    case 3:
      return turbo || superCharger;
    case 4:
      return !turbo && !superCharger;
    default:
      return false;
  }
}

bool NitrousPasses(int32_t rule, const TurfWarCarFacts& car) {
  if (rule == 0) return true;
  if (car.InstalledEngineParts)
    return HasPartUnder(*car.InstalledEngineParts, kNitrousParentCategoryID);
  return car.NosBottleID > 0;
}

}  // namespace

// For example, 2 gives "AWD", while -1 and 3 give none. The range test comes before the cast,
// which would turn a negative value into a huge index.
std::optional<std::string_view> DriveTypeName(int32_t driveType) {
  if (driveType < 0 || driveType >= static_cast<int32_t>(kDriveTypeNames.size())) {
    return std::nullopt;
  }
  return kDriveTypeNames[static_cast<std::size_t>(driveType)];
}

// The order decides which reason is reported: a car failing both the class and the nitrous rule
// gives CarClasses.
TurfWarCarRule FirstFailedRule(const TurfWarEventLeg& leg, const TurfWarCarFacts& car) {
  if (!ListAdmits(leg.carIDs, car.CarID)) return TurfWarCarRule::CarIDs;
  if (!ListAdmits(leg.carClasses, car.CarClassID)) return TurfWarCarRule::CarClasses;
  if (!ListAdmits(leg.carModels, car.Model)) return TurfWarCarRule::CarModels;
  if (!ListAdmits(leg.carMakes, car.MakeID)) return TurfWarCarRule::CarMakes;
  if (leg.driveType != 0) {
    const std::optional<std::string_view> name = DriveTypeName(leg.driveType);
    // An unknown drive type fails every car instead of being ignored.
    if (!name || car.DriveType != *name) return TurfWarCarRule::DriveType;
  }
  if (!ListAdmits(leg.carYears, car.Year)) return TurfWarCarRule::CarYears;
  if (!ListAdmits(leg.carOrigins, car.Origin)) return TurfWarCarRule::CarOrigins;
  if (!StockOnlyPasses(leg.stockOnly, car)) return TurfWarCarRule::StockOnly;
  if (!ForceInductionPasses(leg.forceInductionInstalled, car)) {
    return TurfWarCarRule::ForceInduction;
  }
  if (!NitrousPasses(leg.nosInstalled, car)) return TurfWarCarRule::Nitrous;
  return TurfWarCarRule::None;
}

}  // namespace TurfWarCarRules
