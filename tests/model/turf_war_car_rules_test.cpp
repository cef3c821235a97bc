/*
 * Checks how the entry rules of a turf war leg are matched against the facts of a car. The facts
 * come in two kinds: a player's car carries a list of installed engine parts, while a catalogue
 * car leaves that list unset and is judged by its kit ids. FirstFailedRule names the rule that
 * rejects the car, and CarQualifies must agree with it by being true exactly when that is
 * Rule::None. The last test builds both kinds of facts from records and runs them through the same
 * rules.
 */
#include "model/turf_war_car_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "model/car.h"
#include "model/engine.h"

namespace {

using Part = TurfWarCarFacts::InstalledEnginePart;
using Rule = TurfWarCarRule;

// Leaves InstalledEngineParts and the kit ids untouched, so the tests below start from a car
// without engine parts or kits and change only what they are about.
TurfWarCarFacts CatalogueCar() {
  TurfWarCarFacts car;
  car.CarID = 101;
  car.CarClassID = 4;
  car.MakeID = 9;
  car.Year = 1998;
  car.Model = "Coupe GT";
  car.DriveType = "RWD";
  car.Origin = "Japan";
  return car;
}

// Setting the list, even to an empty one, is what makes these the facts of a player's car.
TurfWarCarFacts PlayerCar(std::vector<Part> parts) {
  TurfWarCarFacts car = CatalogueCar();
  car.InstalledEngineParts = std::move(parts);
  return car;
}

// An id of 0 stands for a kit the car doesn't have; any of the positive ids used below counts as
// fitted.
TurfWarCarFacts WithKits(int32_t turbo, int32_t superCharger, int32_t nos) {
  TurfWarCarFacts car = CatalogueCar();
  car.TurboKitID = turbo;
  car.SuperChargerKitID = superCharger;
  car.NosBottleID = nos;
  return car;
}

// The second number tells the rules which kind of part this is. The three parts that start with 0
// count as stock; the intake further down, which starts with 2, is a staged part and breaks a
// stock-only rule.
const Part kTurbo{0, 33};
const Part kSuperCharger{0, 34};
const Part kNitrous{0, 35};
const Part kStagedIntake{2, 12};

TEST(TurfWarCarRules, EachRuleAgainstPlayerAndCatalogueCars) {
  struct Case {
    const char* name;
    // Applied to a default leg, so a case sets just the rules it is about and the others stay
    // open.
    std::function<void(TurfWarEventLeg&)> rules;
    TurfWarCarFacts car;
    Rule failed;
  };
  // An unset list admits any car, but a list that is set and empty admits none. Forced induction
  // reads 1 as turbo, 2 as supercharger, 3 as either and 4 as neither. The stock-only rule applies
  // for 1 and not for 2, whereas nitrous is demanded for 9 as well as for 1. A drive type of 7 has
  // no name to match, so it rejects the car rather than being ignored.
  const std::vector<Case> cases = {
      {"no rules", [](auto&) {}, CatalogueCar(), Rule::None},
      {"car id listed",
       [](auto& l) {
         l.carIDs = std::vector<int32_t>{5, 101};
       },
       CatalogueCar(), Rule::None},
      {"car id not listed", [](auto& l) { l.carIDs = std::vector<int32_t>{5}; }, CatalogueCar(),
       Rule::CarIDs},
      {"empty car id list", [](auto& l) { l.carIDs = std::vector<int32_t>{}; }, CatalogueCar(),
       Rule::CarIDs},
      {"empty class list", [](auto& l) { l.carClasses = std::vector<int32_t>{}; }, CatalogueCar(),
       Rule::CarClasses},
      {"model differs in case", [](auto& l) { l.carModels = std::vector<std::string>{"coupe gt"}; },
       CatalogueCar(), Rule::CarModels},
      {"make listed", [](auto& l) { l.carMakes = std::vector<int32_t>{9}; }, CatalogueCar(),
       Rule::None},
      {"drive type AWD asked of RWD", [](auto& l) { l.driveType = 2; }, CatalogueCar(),
       Rule::DriveType},
      {"drive type naming nothing", [](auto& l) { l.driveType = 7; }, CatalogueCar(),
       Rule::DriveType},
      {"year not listed", [](auto& l) { l.carYears = std::vector<int32_t>{1999}; }, CatalogueCar(),
       Rule::CarYears},
      {"origin listed", [](auto& l) { l.carOrigins = std::vector<std::string>{"Japan"}; },
       CatalogueCar(), Rule::None},
      {"stock only, staged part", [](auto& l) { l.stockOnly = 1; }, PlayerCar({kStagedIntake}),
       Rule::StockOnly},
      {"stock only, stock parts", [](auto& l) { l.stockOnly = 1; }, PlayerCar({kTurbo}),
       Rule::None},
      {"stock only 2 admits a staged car", [](auto& l) { l.stockOnly = 2; },
       PlayerCar({kStagedIntake}), Rule::None},
      {"stock only, catalogue car", [](auto& l) { l.stockOnly = 1; }, CatalogueCar(), Rule::None},
      {"turbo wanted, player turbo", [](auto& l) { l.forceInductionInstalled = 1; },
       PlayerCar({kTurbo}), Rule::None},
      {"turbo wanted, player supercharger", [](auto& l) { l.forceInductionInstalled = 1; },
       PlayerCar({kSuperCharger}), Rule::ForceInduction},
      {"supercharger wanted", [](auto& l) { l.forceInductionInstalled = 2; },
       PlayerCar({kSuperCharger}), Rule::None},
      {"either wanted, none", [](auto& l) { l.forceInductionInstalled = 3; }, PlayerCar({kNitrous}),
       Rule::ForceInduction},
      {"neither wanted, turbo", [](auto& l) { l.forceInductionInstalled = 4; }, PlayerCar({kTurbo}),
       Rule::ForceInduction},
      {"neither wanted, naturally aspirated", [](auto& l) { l.forceInductionInstalled = 4; },
       PlayerCar({kStagedIntake}), Rule::None},
      {"catalogue turbo kit", [](auto& l) { l.forceInductionInstalled = 1; }, WithKits(3, 0, 0),
       Rule::None},
      {"catalogue without kits, either wanted", [](auto& l) { l.forceInductionInstalled = 3; },
       WithKits(0, 0, 0), Rule::ForceInduction},
      {"catalogue without kits, neither wanted", [](auto& l) { l.forceInductionInstalled = 4; },
       WithKits(0, 0, 0), Rule::None},
      {"nitrous wanted, player bottle", [](auto& l) { l.nosInstalled = 1; }, PlayerCar({kNitrous}),
       Rule::None},
      {"nitrous wanted, player without", [](auto& l) { l.nosInstalled = 9; }, PlayerCar({kTurbo}),
       Rule::Nitrous},
      {"nitrous wanted, catalogue bottle", [](auto& l) { l.nosInstalled = 1; }, WithKits(0, 0, 4),
       Rule::None},
      {"nitrous wanted, catalogue without", [](auto& l) { l.nosInstalled = 1; }, WithKits(0, 0, 0),
       Rule::Nitrous},
      {"first failure decides",
       [](auto& l) {
         // Three rules fail at once here. The class is reported although the years are set first,
         // so the result follows the checking order of FirstFailedRule and not the order of
         // assignment.
         l.carYears = std::vector<int32_t>{};
         l.carClasses = std::vector<int32_t>{};
         l.nosInstalled = 1;
       },
       CatalogueCar(), Rule::CarClasses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurfWarEventLeg leg;
    c.rules(leg);
    EXPECT_EQ(TurfWarCarRules::FirstFailedRule(leg, c.car), c.failed);
    // Keeps the two entry points in step: a car qualifies only if no rule failed.
    EXPECT_EQ(TurfWarCarRules::CarQualifies(leg, c.car), c.failed == Rule::None);
  }
}

// A forced-induction rule outside 0 to 4 admits no car, whatever it carries.
TEST(TurfWarCarRules, ForcedInductionRuleOutOfRangeRejectsEveryCar) {
  // Includes cars with no induction, with one kind and with both, in catalogue and player form, so
  // that a stray rule value can't slip through as "either" or "neither".
  const std::vector<TurfWarCarFacts> cars = {
      CatalogueCar(),
      WithKits(1, 0, 0),
      WithKits(0, 1, 0),
      WithKits(1, 1, 1),
      PlayerCar({}),
      PlayerCar({kTurbo}),
      PlayerCar({kSuperCharger}),
      PlayerCar({kTurbo, kSuperCharger, kNitrous}),
  };
  // 5 lies just above the valid range and -1 just below it.
  for (const int32_t rule : {5, -1, 99}) {
    TurfWarEventLeg leg;
    leg.forceInductionInstalled = rule;
    for (const TurfWarCarFacts& car : cars) {
      EXPECT_EQ(TurfWarCarRules::FirstFailedRule(leg, car), Rule::ForceInduction) << rule;
    }
  }
}

TEST(TurfWarCarRules, DriveTypeNamesAreTheCatalogueTexts) {
  EXPECT_EQ(TurfWarCarRules::DriveTypeName(1), "FWD");
  EXPECT_EQ(TurfWarCarRules::DriveTypeName(2), "AWD");
  // A number without a name yields nullopt, not an empty text that could equal a car's blank drive
  // type.
  EXPECT_EQ(TurfWarCarRules::DriveTypeName(3), std::nullopt);
  EXPECT_EQ(TurfWarCarRules::DriveTypeName(-1), std::nullopt);
  TurfWarEventLeg leg;
  leg.driveType = 1;
  TurfWarCarFacts frontDriven = CatalogueCar();
  frontDriven.DriveType = "FWD";
  EXPECT_TRUE(TurfWarCarRules::CarQualifies(leg, frontDriven));
}

TEST(TurfWarCarRules, FactsOfACatalogueCarComeFromItsRecordAndStockEngine) {
  // The record holds a localisation key, and the origin rule compares translated text, so the
  // translation has to be in place before the facts are taken.
  Localization::Set("SD_ORIGIN_DE", "Germany");
  MiniDataTypes::MiniCar carRecord;
  carRecord.set_car_id(55);
  carRecord.set_car_class_id(3);
  carRecord.set_make_id(8);
  carRecord.set_year(2004);
  carRecord.set_model("Roadster");
  carRecord.set_drive_type("AWD");
  carRecord.set_origin("SD_ORIGIN_DE");
  const Car car(carRecord);
  MiniDataTypes::MiniEngine engineRecord;
  // The turbo and nitrous kit ids stay at the protobuf default of 0, which means not fitted.
  engineRecord.set_super_charger_kit_id(6);
  const model::Engine engine(engineRecord);

  const TurfWarCarFacts facts = TurfWarCarFacts::ForCatalogueCar(car, &engine);
  EXPECT_EQ(facts.CarID, 55);
  EXPECT_EQ(facts.Origin, "Germany");
  EXPECT_EQ(facts.SuperChargerKitID, 6);
  // The unset list keeps the rules on the kit ids for this car.
  EXPECT_FALSE(facts.InstalledEngineParts);

  TurfWarEventLeg leg;
  leg.carOrigins = std::vector<std::string>{"Germany"};
  // 2 is AWD, which matches the record's text.
  leg.driveType = 2;
  // Met by kit id 6 from the stock engine. The player's version of the car further down has an
  // empty part list, and the stock kit doesn't count for it.
  leg.forceInductionInstalled = 2;
  EXPECT_TRUE(TurfWarCarRules::CarQualifies(leg, facts));
  // The same car owned by a player without a supercharger installed fails the rule.
  EXPECT_EQ(TurfWarCarRules::FirstFailedRule(leg, TurfWarCarFacts::ForPlayerCar(car, {})),
            Rule::ForceInduction);
}

}  // namespace
