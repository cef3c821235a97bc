// The car rules of a turf-war leg: which cars may race in it. A car qualifies when every rule
// passes; the rules are checked in a fixed order (car ids, classes, models, makes, drive type,
// years, origins, stock only, forced induction, nitrous) and the first failure decides. A
// player's car is judged by its catalogue car and its installed engine parts, a catalogue car by
// its stock engine. Pure functions; main thread only for the catalogue look-ups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/turf_war.h"

class Car;
namespace model {
class Engine;
}

// What the rules read of a car.
struct TurfWarCarFacts {
  // An installed part of a player car's engine, with the parent of its catalogue part's category.
  struct InstalledEnginePart {
    int32_t Stage = 0;
    int32_t ParentPartCategoryID = 0;
  };

  // The catalogue car's values.
  int32_t CarID = 0;
  int32_t CarClassID = 0;
  int32_t MakeID = 0;
  int32_t Year = 0;
  std::string Model;
  std::string DriveType;
  // Localised.
  std::string Origin;
  // Set for a player's car; none for a catalogue car.
  std::optional<std::vector<InstalledEnginePart>> InstalledEngineParts;
  // A catalogue car's stock engine.
  int32_t TurboKitID = 0;
  int32_t SuperChargerKitID = 0;
  int32_t NosBottleID = 0;

  // A catalogue car, judged by its stock engine (all kit ids 0 without one).
  static TurfWarCarFacts ForCatalogueCar(const Car& car, const model::Engine* stockEngine);
  // A player's car: its catalogue car and the installed parts of its engine.
  static TurfWarCarFacts ForPlayerCar(const Car& car, std::vector<InstalledEnginePart> installed);
};

enum class TurfWarCarRule {
  None,
  CarIDs,
  CarClasses,
  CarModels,
  CarMakes,
  DriveType,
  CarYears,
  CarOrigins,
  StockOnly,
  ForceInduction,
  Nitrous,
};

namespace TurfWarCarRules {

// Parent part categories of the engine parts the induction and nitrous rules look for.
inline constexpr int32_t kTurboParentCategoryID = 33;
inline constexpr int32_t kSuperChargerParentCategoryID = 34;
inline constexpr int32_t kNitrousParentCategoryID = 35;

// The catalogue's drive-type text of a leg's driveType value; none for a value that names no
// drive type (such a rule admits no car). 0 is no rule.
std::optional<std::string_view> DriveTypeName(int32_t driveType);

// The first rule of the leg the car fails, or None.
TurfWarCarRule FirstFailedRule(const TurfWarEventLeg& leg, const TurfWarCarFacts& car);
inline bool CarQualifies(const TurfWarEventLeg& leg, const TurfWarCarFacts& car) {
  return FirstFailedRule(leg, car) == TurfWarCarRule::None;
}

}  // namespace TurfWarCarRules
