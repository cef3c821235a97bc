/*
 * Checks the rules computed from catalogue records: prices and sales, purchase windows, currency
 * choice, default colours and parts, asset addresses, prizes and names. A typical test fills a
 * protobuf-style record, wraps it in its model object and asks the rule functions, which fetch
 * whatever else they need from the installed doubles. The doubles are read when a rule is called,
 * so most tests change them between checks on the same object. The clock is the fixture's now. The
 * colour, wrap and piece tests at the end need no doubles and run without the fixture.
 */
#include "model/car_business_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/data_folder.h"
#include "engine/localization.h"
#include "model/brand.h"
#include "model/car_color_business_extension.h"
#include "model/car_fragment.h"
#include "model/car_wrap.h"
#include "tests/model/catalogue_doubles.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace Rules = BusinessExtension::CarBusinessExtension;
using modeltest::CatalogueTest;

// Adds nothing to the base and only gives these tests a suite name of their own. GoogleTest builds
// a new fixture for each test, so changes to the doubles don't carry over.
class CarRulesTest : public CatalogueTest {};

MiniDataTypes::MiniCarMake MakeRecord(int32_t id) {
  MiniDataTypes::MiniCarMake record;
  record.set_make_id(id);
  return record;
}

// The sale is set after the car is built, which shows that the price is worked out when asked for
// and not stored in the car.
TEST_F(CarRulesTest, SalePricesRoundUpAfterASinglePrecisionFactor) {
  struct Case {
    int32_t base;
    std::optional<int32_t> sale;
    int32_t price;
  };
  // A 15% sale multiplies by 0.85, which as a float is about 0.85000002, so 1000 becomes 850.00002
  // and rounds up to 851. In the same way 500 at 20% gives 401. The float for 0.9 lies just below
  // it, so 100000 gives 89999.998 and rounds up to a plain 90000. The factor 0.5 is exact: 1001
  // gives 500.5, hence 501.
  const Case cases[] = {{1000, 15, 851}, {500, 20, 401},      {1001, 50, 501},
                        {1000, 50, 500}, {100000, 10, 90000}, {1000, std::nullopt, 1000},
                        {1000, 100, 0}};
  for (const Case& c : cases) {
    MiniDataTypes::MiniCar record = CarRecord(1);
    record.set_coin_price(c.base);
    record.set_point_price(c.base);
    const Car car(record);
    sales.value = c.sale;
    EXPECT_EQ(car.CoinPrice(), c.price) << c.base << " at " << c.sale.value_or(0);
    EXPECT_EQ(car.PointPrice(), c.price) << c.base << " at " << c.sale.value_or(0);
    // The base price stays free of the sale, whatever the discount.
    EXPECT_EQ(car.BaseCoinPrice(), c.base);
  }
  // The setters replace the base price the sale applies to.
  Car car(CarRecord(1));
  car.SetCoinPrice(2000);
  sales.value = 50;
  EXPECT_EQ(car.CoinPrice(), 1000);
}

// The limit covers the year and the space as well as the model: "2019 Kite Coupe" is 4 + 1 + 10 =
// 15 characters. The three dots come on top of the fifteen. An empty model still leaves the space
// after the year.
TEST_F(CarRulesTest, DisplayNameIsCutAfterFifteenCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"Kite Coupe", "2019 Kite Coupe"},        // exactly 15: whole
      {"Kite Coupes", "2019 Kite Coupe..."},    // 16: cut
      {"Kité Coupé RS", "2019 Kité Coupé..."},  // characters, not bytes
      {"", "2019 "},
  };
  for (const auto& [model, shown] : cases) {
    MiniDataTypes::MiniCar record = CarRecord(1);
    record.set_model(model);
    EXPECT_EQ(Car(record).ListingName(), shown) << model;
  }
}

TEST_F(CarRulesTest, PurchaseWindowEdges) {
  struct Case {
    double start;
    double end;
    bool purchasable;  // Purchasable
    bool listed;       // OrderedCarsAvailableForPurchase
  };
  const double t = now;
  // A date of 0 means no limit on that side. A car can be bought only strictly after its start and
  // strictly before its end. The list differs from that in one row: at the very second of the end
  // the car is still listed but can no longer be bought.
  const Case cases[] = {
      {0, 0, true, true},       {t, 0, false, false},   {t - 1, 0, true, true},
      {0, t, false, true},      {0, t + 1, true, true}, {0, t - 1, false, false},
      {t + 1, 0, false, false},
  };
  for (const Case& c : cases) {
    MiniDataTypes::MiniCar record = CarRecord(1);
    record.set_start_date(static_cast<int64_t>(c.start));
    record.set_end_date(static_cast<int64_t>(c.end));
    auto car = std::make_shared<Car>(record);
    catalogue.carsByMake[3] = {car};
    // A new make for each case, because a make keeps the first list of cars it fetches and would
    // go on showing the previous case's car.
    CarMake make(MakeRecord(3));
    EXPECT_EQ(Rules::Purchasable(*car), c.purchasable) << c.start << " " << c.end;
    EXPECT_EQ(car->active(), c.purchasable);
    EXPECT_EQ(
        BusinessExtension::CarMakeBusinessExtension::OrderedCarsAvailableForPurchase(make).size(),
        c.listed ? 1u : 0u)
        << c.start << " " << c.end;
    EXPECT_EQ(BusinessExtension::CarMakeBusinessExtension::HasPurchasableCars(make), c.purchasable);
  }
  // Both dates are unset here, so the window is open and the flag alone closes the sale.
  MiniDataTypes::MiniCar closed = CarRecord(1);
  closed.set_is_purchasable(false);
  EXPECT_FALSE(Rules::Purchasable(Car(closed)));
}

TEST_F(CarRulesTest, OrderedCarsAreByIdAndTheMakeKeepsItsFirstList) {
  catalogue.carsByMake[3] = {std::make_shared<Car>(CarRecord(9)),
                             std::make_shared<Car>(CarRecord(2)),
                             std::make_shared<Car>(CarRecord(5))};
  CarMake make(MakeRecord(3));
  std::vector<int32_t> ids;
  for (const auto& car : BusinessExtension::CarMakeBusinessExtension::OrderedCars(make)) {
    ids.push_back(car->CarID());
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 5, 9}));
  // The make fetched its cars in the loop above, so emptying the catalogue afterwards leaves its
  // three cars in place.
  catalogue.carsByMake[3].clear();
  EXPECT_EQ(make.Cars().size(), 3u);
  // A make without any cars has nothing for sale, and asking it is not an error.
  EXPECT_FALSE(BusinessExtension::CarMakeBusinessExtension::HasPurchasableCars(
      *std::make_shared<CarMake>()));
}

TEST_F(CarRulesTest, CurrencyChoiceAndAffordability) {
  // The car's class has to exist, otherwise the missing-class rule would choose points whatever
  // the row says.
  catalogue.classes[2] = MiniDataTypes::MiniCarClass();
  struct Case {
    bool pointsOnly;
    bool pointsOnlyOnNew;
    int64_t newUntil;
    bool campaignDone;
    bool gems;
    // Whether coins can ever buy the car once the campaign is done. This differs from the present
    // choice: with the campaign still open a car may cost points now and yet be available for
    // coins later.
    bool coinsEver;
  };
  const int64_t later = static_cast<int64_t>(now) + 100;
  const int64_t earlier = static_cast<int64_t>(now) - 100;
  const Case cases[] = {
      {true, false, 0, true, true, false},        // points only, even after the campaign
      {false, true, later, true, true, false},    // new: points
      {false, true, earlier, true, false, true},  // new period over, campaign done: coins
      {false, true, earlier, false, true, true},  // campaign not done: points
      {false, false, 0, false, true, true},      {false, false, 0, true, false, true},
  };
  for (const Case& c : cases) {
    MiniDataTypes::MiniCar record = CarRecord(1);
    record.set_points_only(c.pointsOnly);
    record.set_points_only_on_new(c.pointsOnlyOnNew);
    record.set_is_new_until_date(c.newUntil);
    const Car car(record);
    player.completedCampaign = c.campaignDone;
    // The printed difference of pointers is the row's index in the table.
    EXPECT_EQ(Rules::ShouldPurchaseCarWithGems(car), c.gems) << &c - cases;
    EXPECT_EQ(Rules::CarAvailableForCoinsAfterCampaign(car), c.coinsEver) << &c - cases;
    // Enough of the currency that is not asked for never helps.
    player.coins = c.gems ? 1'000'000 : 999;
    player.points = c.gems ? 49 : 1'000'000;
    EXPECT_FALSE(Rules::CanAfford(car)) << &c - cases;
    (c.gems ? player.points : player.coins) = c.gems ? 50 : 1000;
    EXPECT_TRUE(Rules::CanAfford(car)) << &c - cases;
  }
  const Car car(CarRecord(1));
  player.coins = player.points = 1'000'000;
  EXPECT_TRUE(Rules::CanAfford(car, CurrencyNumber(CurrencyType::Cash)));
  EXPECT_TRUE(Rules::CanAfford(car, CurrencyNumber(CurrencyType::Gems)));
  // With plenty of both currencies, a number that stands for neither cash nor gems still buys
  // nothing.
  EXPECT_FALSE(Rules::CanAfford(car, 2));
  EXPECT_FALSE(Rules::CanAfford(car, 3));
}

TEST_F(CarRulesTest, CarWithoutItsClassIsSoldForPointsWithAWarning) {
  testsupport::LogCapture log;
  // With its class present, a car like this would be sold for coins after the campaign, as the
  // last row of the currency table shows. The answer here therefore comes from the missing class
  // alone.
  player.completedCampaign = true;
  EXPECT_TRUE(Rules::ShouldPurchaseCarWithGems(Car(CarRecord(1))));
  ASSERT_EQ(log.Warnings().size(), 1u);
}

TEST_F(CarRulesTest, DefaultColourFallsBackToTheGlobalColours) {
  const Car car(CarRecord(1));
  EXPECT_EQ(Rules::DefaultColor(car), nullptr);
  // Key 0 holds the colours that belong to no particular car. They are used only while the car has
  // none of its own.
  catalogue.colorsByCar[0] = {Color(40, 0), Color(41, 0)};
  EXPECT_EQ(Rules::DefaultColor(car)->CarColorID(), 40);
  // The first colour of the list wins, not the lowest id: 12 is listed before 11 and is the one
  // chosen.
  catalogue.colorsByCar[1] = {Color(12, 1), Color(11, 1)};
  EXPECT_EQ(Rules::DefaultColor(car)->CarColorID(), 12);
  EXPECT_EQ(Rules::DefaultMysteryBoxCarColor(car)->CarColorID(), 12);

  MiniDataTypes::MiniCar record = CarRecord(1);
  record.set_wrap_id(6);
  EXPECT_EQ(Car(record).CreateUserDeliverable(), nullptr);  // the factory double builds nothing
  ASSERT_EQ(factory.built.size(), 1u);
  // The null result says nothing about the car, so the values handed to the factory are checked
  // instead: the default colour found above and the wrap from the record.
  EXPECT_EQ(factory.built[0].CarID, 1);
  EXPECT_EQ(factory.built[0].BodyColorID, 12);
  EXPECT_EQ(factory.built[0].WrapID, 6);
  EXPECT_EQ(factory.built[0].ImgVersion, 0);
}

TEST_F(CarRulesTest, CarWithoutAnyColourGetsColourZeroWithAWarning) {
  testsupport::LogCapture log;
  // A car without colours is still handed to the factory. It gets colour 0 and one warning, and is
  // not refused.
  Car(CarRecord(1)).CreateUserDeliverable();
  ASSERT_EQ(factory.built.size(), 1u);
  EXPECT_EQ(factory.built[0].BodyColorID, 0);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

// Builds rows at 0, 100, 200 rpm and so on. Only their number matters to the tests here.
std::shared_ptr<const EngineTorqueList> TorqueRows(int count) {
  auto rows = std::make_shared<EngineTorqueList>();
  for (int i = 0; i < count; ++i) {
    MiniDataTypes::MiniEngineTorque row;
    row.set_engine_id(7);
    row.set_rpm(i * 100);
    rows->push_back(std::make_shared<EngineTorque>(row));
  }
  return rows;
}

TEST_F(CarRulesTest, CanRunRaceNeedsGearsAndAHundredTorquePoints) {
  const Car car(CarRecord(1));
  EXPECT_FALSE(Rules::CanRunRace(car));  // no engine
  // The engine is filed under 7, the id in the car's record, but its own record has id 0. Torques
  // and gears are looked up by the engine's own id, so they are filed under 0.
  catalogue.engines[7] = std::make_shared<model::Engine>(MiniDataTypes::MiniEngine());
  catalogue.torques[0] = TorqueRows(100);  // the engine record's id is 0
  EXPECT_FALSE(Rules::CanRunRace(car));    // no gears
  // A single gear is enough.
  auto gears = std::make_shared<GearRatioList>();
  gears->push_back(std::make_shared<GearRatio>(MiniDataTypes::MiniGearRatio()));
  catalogue.gears[0] = gears;
  EXPECT_TRUE(Rules::CanRunRace(car));
  // One row below the limit of 100. The same car could race a moment ago, so the answer is worked
  // out anew at each call.
  catalogue.torques[0] = TorqueRows(99);
  EXPECT_FALSE(Rules::CanRunRace(car));
}

TEST_F(CarRulesTest, DefaultPartOfEachCategory) {
  // The ids are 100 plus the category, so a category wired to the wrong field shows up at once in
  // the failed value.
  MiniDataTypes::MiniCar record = CarRecord(1);
  record.set_blinkers_id(102);
  record.set_hood_back_effect_id(112);
  record.set_trunk_id(124);
  record.set_graphics_id(126);
  record.set_springs_and_shocks_id(121);
  const Car car(record);
  testsupport::LogCapture log;
  // Categories that have no default part set in the record give 0, and so do numbers such as -5.
  // None of these logs an error.
  const std::pair<int32_t, std::optional<int32_t>> cases[] = {
      {2, 102}, {12, 112}, {21, 121}, {24, 124}, {26, 126}, {3, 0}, {27, 0}, {1, 0}, {-5, 0}};
  for (const auto& [category, part] : cases) {
    EXPECT_EQ(Rules::DefaultCarPartIDForCategory(car, category), part) << category;
    EXPECT_EQ(Rules::GetDefaultCarPartForCategory(car, category), nullptr) << category;
  }
  EXPECT_TRUE(log.Errors().empty());
  // Categories 23 and 25 are treated differently from those above: there is no value at all, which
  // is not the same as part 0, and an error is logged.
  EXPECT_EQ(Rules::DefaultCarPartIDForCategory(car, 23), std::nullopt);
  EXPECT_EQ(Rules::GetDefaultCarPartForCategory(car, 25), nullptr);
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  // One error comes from the id look-up for 23 and the other from the part look-up for 25, and
  // their texts must tell the two apart.
  EXPECT_NE(errors[0], errors[1]);
}

// The version is part of the bundle's address and of its identifier, so a new version changes
// both. The listing image's name carries only the id.
TEST_F(CarRulesTest, AssetAddressesOfACar) {
  MiniDataTypes::MiniCar record = CarRecord(4);
  record.set_asset_version(3);
  const Car car(record);
  EXPECT_EQ(Rules::UnityDownloadURL(car), "https://assets.test/bundles/car_4?v=3");
  EXPECT_EQ(Rules::AssetFileIdentifier(car), "carasset_4_3");
  EXPECT_EQ(car.ListingImageFileName(), "stockcar_4");
  EXPECT_EQ(car.ObjectID(), "4");
  EXPECT_EQ(car.EnumID(), 3);
  MiniDataTypes::MiniCarMake makeRecord;
  makeRecord.set_make_id(3);
  makeRecord.set_thumb_version(2);
  const CarMake make(makeRecord);
  EXPECT_EQ(make.ImageURL(), "https://assets.test/bundles/makes/make_3_small.png?v=2");
  EXPECT_EQ(make.LargeImageURL(), "https://assets.test/bundles/makes/make_3_large.png?v=2");
  EXPECT_EQ(make.ListingImageFileName(), "make_3");
}

TEST_F(CarRulesTest, EmbeddedBundleIsFoundOnlyWhenItsFileExists) {
  ServiceSlot<AssetPathService>::Install(nullptr);  // the real data-folder look-up
  const Car car(CarRecord(4));
  // Without the file the address is empty, so a caller can tell that the bundle isn't embedded.
  EXPECT_EQ(Rules::UnityEmbeddedAssetURL(car), "");
  const std::filesystem::path file = DataFolder::Path() / "car_4";
  std::ofstream(file) << "bundle";
  EXPECT_EQ(Rules::UnityEmbeddedAssetURL(car), file.string());
  std::filesystem::remove(file);
  AssetPathService paths;
  EXPECT_EQ(paths.CarAssetLocalURL("../car_4", 1), "");
}

TEST_F(CarRulesTest, MissingMakeLeavesTheModelAlone) {
  testsupport::LogCapture log;
  const Car car(CarRecord(1));
  EXPECT_EQ(Rules::MakeName(car), "");
  EXPECT_EQ(Rules::MakeAndModel(car), "Kite");
  // One warning from each call: the missing make is reported again every time it is looked up
  // here.
  EXPECT_EQ(log.Warnings().size(), 2u);
  // The car's record points to make 3. Adding it now is enough for the same car to find it, so the
  // earlier failure was not remembered.
  catalogue.makes[3].set_name("Moriyama");
  EXPECT_EQ(Rules::MakeAndModel(car), "Moriyama Kite");
  EXPECT_EQ(car.ListingDescription(), "Moriyama");
}

TEST_F(CarRulesTest, PerksRaisePrizesAndRepairTime) {
  MiniDataTypes::MiniCarClass classRecord;
  classRecord.set_win_prize(100);
  classRecord.set_lose_prize(10);
  const CarClass carClass(classRecord);
  perks.factor = 1.5;
  EXPECT_EQ(carClass.WinPrize(), 150);
  EXPECT_EQ(carClass.LosePrize(), 15);
  MiniDataTypes::MiniCar record = CarRecord(1);
  record.set_repair_time(3601);
  // 3601 * 1.5 is 5401.5, and the fraction is dropped.
  EXPECT_EQ(Car(record).RepairTimeWithStartDate(0), 5401);
  // The double notes the perk type of each request in call order: win prize, lose prize, then
  // repair time.
  EXPECT_EQ(perks.perkTypes, (std::vector<int32_t>{8, 1, 4}));
  // Converting NaN to an integer is undefined in C++, so it has to be caught before the
  // conversion.
  perks.factor = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(carClass.WinPrize(), 0);  // a NaN never becomes a prize
}

TEST_F(CarRulesTest, OnlyNewWheelsMakeABrandNew) {
  MiniDataTypes::MiniBrand record;
  record.set_brand_id(4);
  const Brand brand(record);
  EXPECT_FALSE(BusinessExtension::BrandBusinessExtension::HasNewParts(brand));  // no wheel library
  auto wheel = [](int32_t brandId, double newUntil) {
    MiniDataTypes::MiniWheel row;
    row.set_brand_id(brandId);
    row.set_new_until_date(static_cast<int64_t>(newUntil));
    return row;
  };
  // None of these makes brand 4 new: its first wheel ends exactly now, the second belongs to brand
  // 5, and the third ended a minute ago.
  catalogue.wheels = {wheel(4, now), wheel(5, now + 60), wheel(4, now - 60)};
  EXPECT_FALSE(
      BusinessExtension::BrandBusinessExtension::HasNewParts(brand));  // new until now: over
  catalogue.wheels->push_back(wheel(4, now + 1));
  EXPECT_TRUE(BusinessExtension::BrandBusinessExtension::HasNewParts(brand));
  // The brand has wheels in the library, yet its list of parts stays empty.
  EXPECT_TRUE(BusinessExtension::BrandBusinessExtension::Parts(brand).empty());
}

// A text with an entry in the localisation table is replaced by that entry, and any other text,
// such as "Germany", is shown as it stands.
TEST_F(CarRulesTest, OriginAndColourNamesAreLocalisedWhenTheyAreKeys) {
  Localization::Set("SD_ORIGIN_JP", "Japan");
  Localization::Set("SD_RED", "Racing red");
  MiniDataTypes::MiniCar record = CarRecord(1);
  record.set_origin("SD_ORIGIN_JP");
  EXPECT_EQ(Car(record).Origin(), "Japan");
  record.set_origin("Germany");
  EXPECT_EQ(Car(record).Origin(), "Germany");
  MiniDataTypes::MiniCarColor color;
  color.set_name("SD_RED");
  EXPECT_EQ(CarColor(color).ListingName(), "Racing red");
}

// The two checks differ on colours with car id 0: AppliesToCar accepts them for any car, while
// IsApplicableToCar wants the car's own id.
TEST(CarColorTest, WhichCarsAColourServes) {
  const MiniDataTypes::MiniCar carRecord = CatalogueTest::CarRecord(5);
  const Car car(carRecord);
  namespace Colors = BusinessExtension::CarColorBusinessExtension;
  const auto global = CatalogueTest::Color(1, 0);
  const auto own = CatalogueTest::Color(2, 5);
  const auto other = CatalogueTest::Color(3, 6);
  EXPECT_TRUE(Colors::AppliesToCar(*global, car));
  EXPECT_FALSE(global->IsApplicableToCar(car));
  EXPECT_TRUE(Colors::AppliesToCar(*own, car));
  EXPECT_TRUE(own->IsApplicableToCar(car));
  EXPECT_FALSE(Colors::AppliesToCar(*other, car));
  // Equality looks at the colour id alone, so colour 2 of car 5 equals colour 2 of car 9.
  EXPECT_TRUE(own->IsEqualToCarUpgradeObject(*CatalogueTest::Color(2, 9)));
  EXPECT_FALSE(own->IsEqualToCarUpgradeObject(*other));
  EXPECT_EQ(own->GeneratePathToCarUpgradeObject(), "Paint/0/CarColor/2");
  EXPECT_EQ(own->InstallableObject(), own.get());
  EXPECT_FALSE(own->IsInstalling());
  EXPECT_EQ(own->CreateInstallerForUserCar(nullptr), nullptr);
}

TEST(CarColorTest, OverrideMaterialAndHexColour) {
  MiniDataTypes::MiniCarColor record;
  EXPECT_FALSE(BusinessExtension::CarColorBusinessExtension::HasOverrideMaterial(CarColor(record)));
  record.set_override_material("m");
  EXPECT_TRUE(BusinessExtension::CarColorBusinessExtension::HasOverrideMaterial(CarColor(record)));
  record.set_hex_value("FF0000");
  // The hex digits are read in pairs, red first: FF is 255 of 255, hence 1.0, and 00 is 0.
  const ::Color red = BusinessExtension::CarColorBusinessExtension::Color(CarColor(record));
  EXPECT_FLOAT_EQ(red.r, 1.0f);
  EXPECT_FLOAT_EQ(red.g, 0.0f);
}

TEST(CarWrapAndPieceTest, WrapPathFollowsItsVersionAndPiecesOfTwoCarsDiffer) {
  MiniDataTypes::MiniCarWrap wrap;
  wrap.set_car_wrap_id(8);
  wrap.set_asset_version(1);
  const std::string first = CarWrap(wrap).FilePath();
  wrap.set_asset_version(2);
  EXPECT_NE(CarWrap(wrap).FilePath(), first);
  EXPECT_EQ(CarWrap(wrap).FilePath(), "wraps/wrap_8.png?v=2");

  MiniDataTypes::MiniCarPiece a;
  a.set_car_id(1);
  MiniDataTypes::MiniCarPiece b;
  b.set_car_id(2);
  // A piece's id is built from its car's id, so pieces of different cars can share a list without
  // clashing.
  EXPECT_EQ(CarPiece(a).ObjectID(), "CarPiece_1");
  EXPECT_NE(CarPiece(a).ObjectID(), CarPiece(b).ObjectID());
  EXPECT_FALSE(CarPiece(a).IsEqual(CarPiece(b)));
  EXPECT_TRUE(CarPiece(a).IsEqual(CarPiece(a)));
}

}  // namespace
