// The turf-war car validator over a small catalogue: owned cars judged by their catalogue car and
// installed engine parts, catalogue cars by their stock engine. Categories 33, 34 and 35 are the
// turbocharger, supercharger and nitrous families' parents.
#include "teams/turf_war/turf_war_event_car_validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/library_loading.h"

namespace {

// Catalogue cars: 1 a Japanese RWD turbo car of class 3, make 7, 2004, model "Skyline";
// 2 an American AWD car with a supercharger and nitrous; 3 a car on an unknown engine.
// Categories: 133 under 33 (turbo), 134 under 34 (supercharger), 135 under 35 (nitrous), 20 a
// top-level family. Engine parts: 201 stage 0 and 202 stage 1 of family 20, 203 turbo, 204
// supercharger, 205 nitrous, 206 of the unknown category 999.
class TurfWarEventCarValidatorTest : public testing::Test {
 protected:
  // Texts are the case's own: each case starts without the ones an earlier case set.
  void SetUp() override { Localization::Set("SD_ORIGIN_JP", "Japan"); }
  // Runs once before the first case of the suite and fills the shared libraries. The cases only
  // read this catalogue, so their order does not matter.
  static void SetUpTestSuite() {
    auto& libraries = StaticDataLibraryManager::SharedInstance();
    std::vector<MiniDataTypes::MiniCar> cars;
    const auto car = [&](int32_t id, int32_t carClass, int32_t make, int32_t year,
                         std::string model, std::string drive, std::string origin,
                         int32_t engine) {
      MiniDataTypes::MiniCar row;
      row.set_car_id(id);
      row.set_car_class_id(carClass);
      row.set_make_id(make);
      row.set_year(year);
      row.set_model(std::move(model));
      row.set_drive_type(std::move(drive));
      row.set_origin(std::move(origin));
      row.set_engine_id(engine);
      cars.push_back(row);
    };
    // The origin is a text key, which SetUp resolves to "Japan". Origin rules are compared with
    // the resolved text, so a leg listing the key itself does not match.
    car(1, 3, 7, 2004, "Skyline", "RWD", "SD_ORIGIN_JP", 11);
    car(2, 4, 8, 1969, "Charger", "AWD", "USA", 12);
    // Engine 99 has no row below, which makes this the car for the unknown-engine cases.
    car(3, 4, 8, 1970, "Nova", "FWD", "USA", 99);
    storefixture::Load(libraries.CarLibrary(), cars);

    // A stock engine offers a turbo, supercharger or nitrous through its kit ids. Engine 11 offers
    // only a turbo, engine 12 a supercharger and nitrous. Kits 501 to 503 have no part rows here,
    // so having the id is enough for the validator.
    std::vector<MiniDataTypes::MiniEngine> engines(2);
    engines[0].set_engine_id(11);
    engines[0].set_turbo_kit_id(501);
    engines[1].set_engine_id(12);
    engines[1].set_super_charger_kit_id(502);
    engines[1].set_nos_bottle_id(503);
    storefixture::Load(libraries.EngineLibrary(), engines);

    std::vector<MiniDataTypes::MiniPartCategory> categories;
    // Each pair is a category and its parent, with 0 for none. Only the first element names its
    // type and the other braces take it over. Part 203, for example, counts as a turbo through its
    // category 133, whose parent is 33.
    for (const auto& [id, parent] : {std::pair{20, 0}, {33, 0}, {34, 0}, {35, 0}, {133, 33},
                                    {134, 34}, {135, 35}}) {
      categories.push_back(storefixture::PartCategoryRow(id, parent));
    }
    storefixture::Load(libraries.PartCategoryLibrary(), categories);

    std::vector<MiniDataTypes::MiniEnginePart> parts;
    // The numbers are part id, category and stage. Part 206 has stage 3 but a category that is not
    // loaded, so it shows that a stage without a known category does not break the stock rule.
    for (const auto& [id, category, stage] :
         {std::tuple{201, 20, 0}, {202, 20, 1}, {203, 133, 0}, {204, 134, 0}, {205, 135, 0},
          {206, 999, 3}}) {
      MiniDataTypes::MiniEnginePart row = storefixture::EnginePartRow(id, category, stage);
      row.set_is_purchasable(true);
      parts.push_back(row);
    }
    storefixture::Load(libraries.EnginePartLibrary(), parts);
  }
};

// A part can belong to a car without being installed, and only installed parts count for the
// rules, so the cases need both facts.
struct Fitted {
  int32_t partID;
  bool installed;
};

// Builds an owned car whose engine holds exactly the given parts. The engine is created even for
// an empty list; the case without an engine removes it itself.
std::shared_ptr<UserCar> Owned(int32_t carID, std::vector<Fitted> parts) {
  auto car = std::make_shared<UserCar>();
  // Kept apart from the catalogue id: car 1 becomes owned car 901, which is in no catalogue row,
  // so a lookup by the wrong id would find nothing.
  car->UserCarID = 900 + carID;
  car->CarID = carID;
  car->UserEngine = std::make_shared<UserEngine>();
  for (const Fitted& fitted : parts) {
    auto row = std::make_shared<UserEnginePart>();
    row->PartID = fitted.partID;
    row->Installed = fitted.installed;
    car->UserEngine->UserEngineParts.push_back(row);
  }
  return car;
}

using Leg = std::function<void(TurfWarEventLeg&)>;

// Each row changes a fresh leg and judges one owned car. A list left unset is no rule, while a
// list that is set but empty admits no car. When several rules are set, all of them must hold.
TEST_F(TurfWarEventCarValidatorTest, OwnedCarsAgainstEveryRule) {
  const struct {
    const char* name;
    // Sets only the rules under test; everything else keeps the leg's defaults, which admit any
    // catalogue car. Power and weight limits are not judged here: minHP 900 with maxWeight 1 still
    // admits car 1.
    Leg leg;
    // Refers to the catalogue. Id 42 has no row there, and such a car is refused even by a leg
    // without rules.
    int32_t carID;
    // Induction and nitrous are judged by these parts alone. Car 1 has an engine that offers a
    // turbo, yet with no parts it fails the turbo rule; with part 203 installed it passes, and
    // with 203 present but uninstalled it fails.
    std::vector<Fitted> parts;
    // For induction, 1 asks for a turbo, 2 for a supercharger, 3 for either and 4 for neither,
    // while 5 and -1 admit no car. For stockOnly, 1 refuses an installed part above stage 0, such
    // as 202, and 2 admits modified cars too.
    bool eligible;
  } cases[] = {
      {"no rules", [](auto&) {}, 1, {}, true},
      {"only power and weight limits", [](auto& l) { l.minHP = 900; l.maxWeight = 1; }, 1, {},
       true},
      {"car id listed", [](auto& l) { l.carIDs = {{5, 1}}; }, 1, {}, true},
      {"car id not listed", [](auto& l) { l.carIDs = {{5}}; }, 1, {}, false},
      {"car ids empty", [](auto& l) { l.carIDs = std::vector<int32_t>{}; }, 1, {}, false},
      {"class listed", [](auto& l) { l.carClasses = {{3}}; }, 1, {}, true},
      {"class not listed", [](auto& l) { l.carClasses = {{4}}; }, 1, {}, false},
      {"model exact", [](auto& l) { l.carModels = {{"Skyline"}}; }, 1, {}, true},
      {"model differs in case", [](auto& l) { l.carModels = {{"skyline"}}; }, 1, {}, false},
      {"models empty", [](auto& l) { l.carModels = std::vector<std::string>{}; }, 1, {}, false},
      {"make listed", [](auto& l) { l.carMakes = {{7}}; }, 1, {}, true},
      {"make not listed", [](auto& l) { l.carMakes = {{8}}; }, 1, {}, false},
      {"drive type 0 is no rule", [](auto& l) { l.driveType = 0; }, 3, {}, true},
      {"year listed", [](auto& l) { l.carYears = {{2004}}; }, 1, {}, true},
      {"year not listed", [](auto& l) { l.carYears = {{2005}}; }, 1, {}, false},
      {"localised origin", [](auto& l) { l.carOrigins = {{"Japan"}}; }, 1, {}, true},
      {"origin key is not the text", [](auto& l) { l.carOrigins = {{"SD_ORIGIN_JP"}}; }, 1, {},
       false},
      {"origin differs in case", [](auto& l) { l.carOrigins = {{"usa"}}; }, 2, {}, false},
      {"stock only, stage 1 installed", [](auto& l) { l.stockOnly = 1; }, 1, {{202, true}},
       false},
      {"stock only, stage 1 not installed", [](auto& l) { l.stockOnly = 1; }, 1,
       {{202, false}, {201, true}}, true},
      {"stock rule 2 admits every car", [](auto& l) { l.stockOnly = 2; }, 1, {{202, true}}, true},
      {"turbo with a turbo part", [](auto& l) { l.forceInductionInstalled = 1; }, 1,
       {{203, true}}, true},
      {"turbo with the part uninstalled", [](auto& l) { l.forceInductionInstalled = 1; }, 1,
       {{203, false}}, false},
      {"turbo on a stock engine that offers one", [](auto& l) { l.forceInductionInstalled = 1; },
       1, {}, false},
      {"supercharger", [](auto& l) { l.forceInductionInstalled = 2; }, 2, {{204, true}}, true},
      {"supercharger with a turbo", [](auto& l) { l.forceInductionInstalled = 2; }, 1,
       {{203, true}}, false},
      {"either with a supercharger", [](auto& l) { l.forceInductionInstalled = 3; }, 2,
       {{204, true}}, true},
      {"either with neither", [](auto& l) { l.forceInductionInstalled = 3; }, 1, {{205, true}},
       false},
      {"neither with a turbo", [](auto& l) { l.forceInductionInstalled = 4; }, 1, {{203, true}},
       false},
      {"neither with a supercharger", [](auto& l) { l.forceInductionInstalled = 4; }, 2,
       {{204, true}}, false},
      {"neither with neither", [](auto& l) { l.forceInductionInstalled = 4; }, 1, {{205, true}},
       true},
      {"induction 5 admits no car", [](auto& l) { l.forceInductionInstalled = 5; }, 1,
       {{203, true}}, false},
      {"induction -1 admits no car", [](auto& l) { l.forceInductionInstalled = -1; }, 1, {},
       false},
      {"nitrous installed", [](auto& l) { l.nosInstalled = 1; }, 1, {{205, true}}, true},
      {"nitrous 2 is like 1", [](auto& l) { l.nosInstalled = 2; }, 1, {{205, true}}, true},
      {"nitrous missing", [](auto& l) { l.nosInstalled = 1; }, 2, {{204, true}}, false},
      {"several rules fail", [](auto& l) { l.carIDs = {{2}}; l.nosInstalled = 1; }, 1, {}, false},
      {"unknown catalogue car", [](auto&) {}, 42, {}, false},
      {"unknown part counts for nothing (stock)", [](auto& l) { l.stockOnly = 1; }, 1,
       {{777, true}}, true},
      {"unknown category counts for nothing (stock)", [](auto& l) { l.stockOnly = 1; }, 1,
       {{206, true}}, true},
      {"unknown part gives no nitrous", [](auto& l) { l.nosInstalled = 1; }, 1, {{777, true}},
       false},
  };
  for (const auto& c : cases) {
    // A new leg for each row, so no rule carries over from the row before.
    TurfWarEventLeg leg;
    c.leg(leg);
    // Keeps the car alive through the call, since the validator is handed plain pointers.
    const auto car = Owned(c.carID, c.parts);
    EXPECT_EQ(TurfWarEventCarValidator::SharedInstance().validateUserCar(car.get(), &leg),
              c.eligible)
        << c.name;
  }
}

// Value 0 is no rule, 1 matches the text "FWD" of car 3 and 2 matches "AWD" of car 2. The
// rear-driven car 1 is refused by 1, 2, 3 and -4.
TEST_F(TurfWarEventCarValidatorTest, DriveTypeValuesNameTheCatalogueTexts) {
  const struct {
    int32_t driveType;
    int32_t carID;
    bool eligible;
  } cases[] = {{0, 1, true}, {1, 3, true}, {1, 1, false}, {2, 2, true}, {2, 1, false},
               {3, 1, false}, {-4, 1, false}};
  for (const auto& c : cases) {
    TurfWarEventLeg leg;
    leg.driveType = c.driveType;
    // The parts list is empty because the drive type comes from the catalogue car, not from
    // anything fitted.
    const auto car = Owned(c.carID, {});
    EXPECT_EQ(TurfWarEventCarValidator::SharedInstance().validateUserCar(car.get(), &leg),
              c.eligible)
        << c.driveType << " car " << c.carID;
  }
}

// A catalogue car has no installed parts, so it is judged by what its stock engine offers. Car 1
// therefore passes the turbo rule here, while an owned car 1 without a turbo part fails it.
TEST_F(TurfWarEventCarValidatorTest, CatalogueCarsByTheirStockEngine) {
  auto& libraries = StaticDataLibraryManager::SharedInstance();
  const struct {
    const char* name;
    Leg leg;
    // Car 3 stands for an engine missing from the library. It counts as offering no kits, so it
    // passes the "neither" rule, but induction 5 refuses it all the same.
    int32_t carID;
    bool eligible;
  } cases[] = {
      {"no rules", [](auto&) {}, 1, true},
      {"stock only always passes", [](auto& l) { l.stockOnly = 1; }, 1, true},
      {"turbo kit offered", [](auto& l) { l.forceInductionInstalled = 1; }, 1, true},
      {"turbo kit not offered", [](auto& l) { l.forceInductionInstalled = 1; }, 2, false},
      {"supercharger offered", [](auto& l) { l.forceInductionInstalled = 2; }, 2, true},
      {"supercharger not offered", [](auto& l) { l.forceInductionInstalled = 2; }, 1, false},
      {"either, turbo", [](auto& l) { l.forceInductionInstalled = 3; }, 1, true},
      {"either, supercharger", [](auto& l) { l.forceInductionInstalled = 3; }, 2, true},
      {"neither, turbo offered", [](auto& l) { l.forceInductionInstalled = 4; }, 1, false},
      {"neither on an unknown engine", [](auto& l) { l.forceInductionInstalled = 4; }, 3, true},
      {"induction 5", [](auto& l) { l.forceInductionInstalled = 5; }, 3, false},
      {"nitrous offered", [](auto& l) { l.nosInstalled = 1; }, 2, true},
      {"nitrous not offered", [](auto& l) { l.nosInstalled = 1; }, 1, false},
      {"class and make", [](auto& l) { l.carClasses = {{4}}; l.carMakes = {{8}}; }, 2, true},
      {"empty years", [](auto& l) { l.carYears = std::vector<int32_t>{}; }, 2, false},
  };
  for (const auto& c : cases) {
    TurfWarEventLeg leg;
    c.leg(leg);
    const auto car = libraries.CarLibrary().GetCarByCarID(c.carID);
    // Ends the whole test if a row names a car that was not loaded, because a null car would be
    // refused and rows expecting false would pass for the wrong reason.
    ASSERT_NE(car, nullptr) << c.name;
    EXPECT_EQ(TurfWarEventCarValidator::SharedInstance().validateCar(car.get(), &leg), c.eligible)
        << c.name;
  }
}

// Both entry points answer false for a null car or a null leg instead of failing.
TEST_F(TurfWarEventCarValidatorTest, NullCarsAndLegsAreRefused) {
  TurfWarEventLeg leg;
  const auto owned = Owned(1, {});
  const auto car = StaticDataLibraryManager::SharedInstance().CarLibrary().GetCarByCarID(1);
  auto& validator = TurfWarEventCarValidator::SharedInstance();
  // The same car and leg are accepted first, so the refusals that follow can only come from the
  // null argument.
  EXPECT_TRUE(validator.validateUserCar(owned.get(), &leg));
  EXPECT_FALSE(validator.validateUserCar(owned.get(), nullptr));
  EXPECT_FALSE(validator.validateUserCar(nullptr, &leg));
  EXPECT_TRUE(validator.validateCar(car.get(), &leg));
  EXPECT_FALSE(validator.validateCar(car.get(), nullptr));
  EXPECT_FALSE(validator.validateCar(nullptr, &leg));
  // An owned car without an engine has no installed parts.
  owned->UserEngine.reset();
  // Without an engine there is no part above stage 0 to object to, so the stock rule holds.
  leg.stockOnly = 1;
  EXPECT_TRUE(validator.validateUserCar(owned.get(), &leg));
  // The stock rule stays set and was just shown to pass, so this refusal comes from the missing
  // nitrous.
  leg.nosInstalled = 1;
  EXPECT_FALSE(validator.validateUserCar(owned.get(), &leg));
}

}  // namespace
