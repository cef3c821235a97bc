// The garage's price rule over team perks and top-level category descriptions, the model's price
// slot answered by it, and the new-part questions.
#include "garage/install/part_helper.h"

#include <gtest/gtest.h>

#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/turf_war.h"
#include "player/pricing_manager.h"
#include "tests/garage/garage_tree_fixture.h"

namespace {

using namespace garagetest;

// Answers the perk service slot from a plain list that a test fills or clears directly. The vector
// is returned by value, so a caller gets its own list, but the city objects in it stay shared.
struct TeamCities : PerkTeamService {
  std::vector<std::shared_ptr<TurfWarCity>> cities;
  std::vector<std::shared_ptr<TurfWarCity>> TeamTurfWarCities() override { return cities; }
};

// The members depend on their order: `teamSlot` is declared after `team`, so it is destroyed first
// and the slot lets go of the service before the service itself ends.
class PartHelperTest : public GarageTreeFixture {
 protected:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    auto engine = CategoryRow(96, 0, "Engine");
    engine.set_category_description(std::string(PartHelperTexts::EnginePerkCategoryDescription));
    auto body = CategoryRow(94, 0, "Body");
    body.set_category_description(std::string(PartHelperTexts::BodyPerkCategoryDescription));
    auto tires = CategoryRow(23, 0, "Tyres");
    tires.set_category_description(std::string(PartHelperTexts::TirePerkCategoryDescription));
    // Category 39 gets no description here and hangs under 96. An engine part in 39 can therefore
    // match the engine perk only by climbing to its top category. Category 5 is top-level without
    // a description, for the case where there is nothing to match.
    catalogue.categories = {engine, CategoryRow(39, 96), body, tires, CategoryRow(5, 0)};
    catalogue.cars = {CarRecord(1, 1)};
    auto newBody = CarPartRow(11, 1, 94);
    newBody.set_is_new_until_date(kNow + 60);
    auto oldBody = CarPartRow(12, 1, 94);
    oldBody.set_is_new_until_date(kNow - 60);
    // Its date is as far ahead as that of part 11, so the last argument, the sale flag, is what
    // keeps this part out of the new ones.
    auto newButNotSold = CarPartRow(13, 1, 94, 0, false);
    newButNotSold.set_is_new_until_date(kNow + 60);
    catalogue.carParts = {newBody, oldBody, newButNotSold};
    auto newEngine = EnginePartRow(21, 1, 39);
    newEngine.set_is_new_until_date(kNow + 60);
    catalogue.engineParts = {newEngine, EnginePartRow(22, 1, 39)};
    catalogue.Load();
  }
  // The team holds cities of these perks, each worth +10 %.
  void Hold(std::vector<int32_t> perks) {
    // `TeamList` is declared further down; this compiles because member function bodies see the
    // whole class. A parameter of that type would need the alias moved above the method.
    TeamList cities;
    for (const int32_t perk : perks) {
      auto city = std::make_shared<TurfWarCity>();
      city->PerkType = perk;
      city->Value = 10;
      cities.push_back(city);
    }
    // The slot's service and the player store get the same list, so the price does not depend on
    // which of them is read. A test that wants to tell them apart must empty one afterwards.
    team.cities = cities;
    UserDataManager::SharedInstance().SetTeamTurfWarCities(cities);
  }
  using TeamList = std::vector<std::shared_ptr<TurfWarCity>>;
  Catalogue catalogue;
  TeamCities team;
  SlotInstallation<PerkTeamService> teamSlot = PerkTeam::InstallScoped(team);
};

// The rule settles on one held perk and then looks at the category. With 9 and 11 held, a body
// part (94) stays at 1000: perk 9 is chosen, its engine description does not match, and perk 11,
// which would have given 1100, is not considered.
TEST_F(PartHelperTest, TheFirstHeldPerkDecidesByTheTopLevelCategory) {
  const struct {
    const char* why;
    std::vector<int32_t> perks;
    int32_t category;
    int32_t price;
  } cases[] = {
      {"no perk", {}, 39, 1000},
      {"perk 3 applies to every part", {3}, 5, 1100},
      {"perk 3 before the others", {9, 3}, 39, 1100},
      {"perk 9 on an engine part, by its top category", {9}, 39, 1100},
      {"perk 9 on a body part keeps the price", {9}, 94, 1000},
      {"perk 9 held, 11 not tried", {9, 11}, 94, 1000},
      {"perk 11 on a body part", {11}, 94, 1100},
      {"perk 12 on the tyres", {12}, 23, 1100},
      {"perk 12 on a category without description", {12}, 5, 1000},
      {"an unknown category", {9}, 999, 1000},
      {"a perk that prices nothing", {5}, 39, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Replaces the cities of the previous row, so perks do not pile up from case to case.
    Hold(c.perks);
    EXPECT_EQ(PartHelper::getAdjustedPrice(1000, c.category), c.price);
  }
  // The perk rule rounds 1098.9 up; the whole value is taken as it is.
  Hold({3});
  EXPECT_EQ(PartHelper::getAdjustedPrice(999, 39), 1099);
}

TEST_F(PartHelperTest, TheStoresTeamPerksAnswerThePerkRuleAsInTheClientsRun) {
  // Only the player store holds the team's cities; the rule reads them through the slot.
  Hold({9});
  // Empties the slot's service but leaves the store with perk 9, so the unchanged price below
  // shows that the rule does not go to the store by itself.
  team.cities.clear();
  EXPECT_EQ(PartHelper::getAdjustedPrice(1000, 39), 1000) << "a slot without cities";
  StoreTeamPerks storePerks;
  // Takes the slot over from the fixture's service until the test ends. It is declared after
  // `storePerks` and so is released before that object is destroyed.
  const auto installed = PerkTeam::InstallScoped(storePerks);
  EXPECT_EQ(PartHelper::getAdjustedPrice(1000, 39), 1100);
  EXPECT_EQ(PartHelper::getAdjustedPrice(1000, 94), 1000);
  // The service stays installed while the store is emptied. The price drops from 1100 back to 1000
  // on the next call, so the perks are read anew for each question.
  UserDataManager::SharedInstance().SetTeamTurfWarCities({});
  EXPECT_EQ(PartHelper::getAdjustedPrice(1000, 39), 1000);
}

TEST_F(PartHelperTest, CatalogueGettersReadTheInstalledPriceRule) {
  Hold({11});
  auto part = std::make_shared<CarPart>(CarPartRow(12, 1, 94));
  MiniDataTypes::MiniCarPart priced = part->Record();
  priced.set_coin_price(2000);
  priced.set_point_price(20);
  const CarPart pricedPart(priced);
  EXPECT_EQ(pricedPart.CoinPrice(), 2000);  // nothing installed yet
  GaragePartPrices prices;
  const auto installed = PartPrices::InstallScoped(prices);
  // The same part object answered 2000 a moment ago, so the rule is applied when the getter is
  // called and not when the part is built. Perk 11 matches body category 94: 2000 becomes 2200
  // coins, and 20 becomes 22 points.
  EXPECT_EQ(pricedPart.CoinPrice(), 2200);
  EXPECT_EQ(pricedPart.PointPrice(), 22);
}

TEST_F(PartHelperTest, NewPartsAreTheCataloguesNewPartsOfTheirCarOrEngine) {
  // The parts asked about are fresh objects on which this test sets no date. A true answer
  // therefore comes from the catalogue's own rows, matched by their values and not by object
  // address.
  EXPECT_TRUE(PartHelper::IsANewCarPart(CarPart(CarPartRow(11, 1, 94))));
  EXPECT_FALSE(PartHelper::IsANewCarPart(CarPart(CarPartRow(12, 1, 94))));
  EXPECT_FALSE(PartHelper::IsANewCarPart(CarPart(CarPartRow(13, 1, 94))));
  EXPECT_FALSE(PartHelper::IsANewCarPart(CarPart(CarPartRow(11, 2, 94))));  // another car's list
  EXPECT_TRUE(PartHelper::IsANewEnginePart(EnginePart(EnginePartRow(21, 1, 39))));
  EXPECT_FALSE(PartHelper::IsANewEnginePart(EnginePart(EnginePartRow(22, 1, 39))));
}

}  // namespace
