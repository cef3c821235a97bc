#include "staticdata/car_catalogue_libraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "model/car_business_extension.h"
#include "model/engine.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/catalogue_interruption_double.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace storefixture;

MiniDataTypes::MiniCar CarRow(int32_t id, int32_t classId = 1, int32_t engineId = 1,
                              int32_t makeId = 1) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_car_class_id(classId);
  row.set_engine_id(engineId);
  row.set_make_id(makeId);
  row.set_is_purchasable(true);
  return row;
}

MiniDataTypes::MiniCarColor ColorRow(int32_t id, int32_t carId, int32_t sortOrder) {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_car_id(carId);
  row.set_sort_order(sortOrder);
  return row;
}

template <class T>
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<T>>& objects, int32_t (T::*id)() const) {
  std::vector<int32_t> ids;
  for (const auto& object : objects) ids.push_back(((*object).*id)());
  return ids;
}

class CarCatalogueTest : public testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    engine.SetUtcNowOverride([this] { return now; });
  }
  void Load() { ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value()); }

  // Before the engine, which opens the data folder.
  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine;
  double now = 1'800'000'000.0;
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
  StaticDataManager& facade = StaticDataManager::SharedInstance();
};

TEST_F(CarCatalogueTest, TheSampleCarsReachTheirMakeClassEngineAndColours) {
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
  Load();
  testsupport::LogCapture log;
  const auto& cars = facade.Cars();
  ASSERT_GE(cars.size(), 10u);
  for (const std::shared_ptr<Car>& car : cars) {
    EXPECT_NE(car->Make(), nullptr) << car->CarID();
    EXPECT_NE(car->CarClass(), nullptr) << car->CarID();
    ASSERT_NE(car->Engine(), nullptr) << car->CarID();
    EXPECT_FALSE(car->Engine()->TorqueCurve().empty()) << car->CarID();
    EXPECT_FALSE(car->Engine()->GearRatios()->empty()) << car->CarID();
    EXPECT_NE(BusinessExtension::CarBusinessExtension::DefaultColor(*car), nullptr) << car->CarID();
    EXPECT_EQ(facade.CarByCarID(car->CarID()), car);
    // Every car is among the cars of its engine and of its make.
    const auto byEngine = manager.CarLibrary().GetAllCarsWithCarEngineIDNumber(car->EngineID());
    EXPECT_NE(std::find(byEngine.begin(), byEngine.end(), car), byEngine.end());
    EXPECT_NE(std::find(car->Make()->Cars().begin(), car->Make()->Cars().end(), car),
              car->Make()->Cars().end());
  }
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_EQ(facade.Cars().size(), manager.CarLibrary().MiniCount());
  facade.CreateCarMakes();
  ASSERT_FALSE(facade.CarMakes().empty());
  for (std::size_t i = 1; i < facade.CarMakes().size(); ++i) {
    EXPECT_LE(facade.CarMakes()[i - 1]->Name(), facade.CarMakes()[i]->Name());
  }
}

TEST_F(CarCatalogueTest, AnUnknownCarAsksForARestartUnlessTheRacerIsBusy) {
  Localization::Set("STATIC_DATA_MISSING_TITLE", "Out of date");
  WriteStore(std::vector{CarRow(1)});
  Load();
  cataloguetest::RecordingInterruption screens;
  cataloguetest::ReloadListener reloads;
  testsupport::LogCapture log;

  screens.busy = true;
  EXPECT_EQ(facade.CarByCarID(99), nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(screens.pops, 0);
  EXPECT_TRUE(screens.alerts.empty());

  screens.busy = false;
  EXPECT_EQ(facade.CarByCarID(99), nullptr);
  EXPECT_EQ(log.Warnings().size(), 2u);
  EXPECT_EQ(screens.pops, 1);
  ASSERT_EQ(screens.alerts.size(), 1u);
  EXPECT_EQ(screens.alerts[0].title, "Out of date");
  EXPECT_TRUE(reloads.reasons.empty());  // nothing until the button is pressed
  screens.buttons[0](true);
  ASSERT_EQ(reloads.reasons.size(), 1u);
  EXPECT_EQ(reloads.reasons[0], (nlohmann::ordered_json{{"ReloadReason", "MissingCatalogueCar"}}));

  // The engine look-up reacts alike, under its own reason.
  EXPECT_EQ(manager.EngineLibrary().GetEngineByEngineID(5), nullptr);
  ASSERT_EQ(screens.buttons.size(), 2u);
  screens.buttons[1](false);
  EXPECT_EQ(reloads.reasons[1],
            (nlohmann::ordered_json{{"ReloadReason", "MissingCatalogueEngine"}}));
}

TEST_F(CarCatalogueTest, ACarIdTwiceIsTheLaterCar) {
  MiniDataTypes::MiniCar first = CarRow(4, 2);
  first.set_model("first");
  MiniDataTypes::MiniCar later = CarRow(4, 2);
  later.set_model("later");
  WriteStore(std::vector{first, CarRow(5, 3), later});
  Load();
  const auto inClass = facade.CarsWithClassID(2);
  ASSERT_EQ(inClass.size(), 2u);
  EXPECT_EQ(inClass[0]->Model(), "later");
  EXPECT_EQ(inClass[1], inClass[0]);
  EXPECT_EQ(facade.CarByCarID(4)->Model(), "later");
  EXPECT_EQ(facade.Cars().size(), 3u);
  EXPECT_TRUE(facade.CarsWithClassID(7).empty());
  EXPECT_EQ(Ids(facade.CarsSortedByID(), &Car::CarID), (std::vector<int32_t>{4, 4, 5}));
}

TEST_F(CarCatalogueTest, CarQueriesOfTheFacade) {
  MiniDataTypes::MiniCar onTarget = CarRow(12, 3);
  onTarget.set_min_et(11.0);
  onTarget.set_max_et(12.0);
  MiniDataTypes::MiniCar upper = CarRow(7, 5);
  upper.set_min_et(10.0);
  upper.set_max_et(11.0);
  MiniDataTypes::MiniCar nan = CarRow(9, 4);
  nan.set_min_et(std::numeric_limits<double>::quiet_NaN());
  nan.set_max_et(20.0);
  WriteStore(std::vector{onTarget, nan, upper});
  Load();
  testsupport::LogCapture log;
  EXPECT_EQ(Ids(facade.CarsFromStringOfCarIDs("12,x,0,7"), &Car::CarID),
            (std::vector<int32_t>{12, 7}));
  EXPECT_TRUE(facade.CarsFromStringOfCarIDs(std::nullopt).empty());
  EXPECT_TRUE(log.Warnings().empty());  // the dropped pieces are never looked up
  EXPECT_EQ(Ids(facade.PurchasableCarsWithinTargetET(11.0), &Car::CarID),
            (std::vector<int32_t>{12, 7}));
  EXPECT_EQ(Ids(facade.CarsWithClassIDSortedByID(4), &Car::CarID), (std::vector<int32_t>{9}));

  EXPECT_EQ(facade.RandomCar() != nullptr, true);  // the list is filled by now
  const std::tuple<int32_t, int32_t, bool> classCases[] = {
      {4, 3, true}, {5, 3, false}, {5, 6, true}, {4, 4, false}};
  for (const auto& [first, second, result] : classCases) {
    EXPECT_EQ(StaticDataManager::IsCarClassID(first, second), result) << first << " " << second;
  }
}

TEST_F(CarCatalogueTest, PurchasableCarsForCoinsUpToAPrice) {
  MiniDataTypes::MiniCar cheap = CarRow(1, 2);
  cheap.set_coin_price(900);
  MiniDataTypes::MiniCar dear = CarRow(2, 2);
  dear.set_coin_price(1100);
  MiniDataTypes::MiniCar gems = CarRow(3, 2);
  gems.set_points_only(true);
  MiniDataTypes::MiniCar lowClass = CarRow(4, 1);
  WriteStore(std::vector{cheap, dear, gems, lowClass});
  WriteStore(std::vector{CarClassRecord(1), CarClassRecord(2)});
  Load();
  // Without a player who finished a campaign every car is sold for points.
  EXPECT_TRUE(facade.PurchasableCarsWithMaxCoinPrice(1000, 2).empty());
  struct Finished : PlayerService {
    bool HasCompletedCampaignClass(const CarClass&) override { return true; }
  } player;
  ServiceSlot<PlayerService>::Install(&player);
  EXPECT_EQ(Ids(facade.PurchasableCarsWithMaxCoinPrice(1000, 2), &Car::CarID),
            (std::vector<int32_t>{1}));
  ServiceSlot<PlayerService>::Install(nullptr);
}

TEST_F(CarCatalogueTest, ColoursByCarAndTheColoursOfEveryCar) {
  WriteStore(std::vector{ColorRow(30, 0, 2), ColorRow(11, 5, 9), ColorRow(31, 0, 1),
                         ColorRow(10, 5, 3), ColorRow(12, 6, 1)});
  Load();
  EXPECT_EQ(Ids(facade.GlobalCarColors(), &CarColor::CarColorID), (std::vector<int32_t>{31, 30}));
  EXPECT_EQ(Ids(facade.StockCarColorsForCarID(5), &CarColor::CarColorID),
            (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(Ids(facade.StockCarColorsForCarIDSortedByCarColorID(5), &CarColor::CarColorID),
            (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(Ids(manager.CarColorLibrary().GetAllCarColorsByCarIDNumber(5), &CarColor::CarColorID),
            (std::vector<int32_t>{11, 10}));
  EXPECT_TRUE(facade.StockCarColorsForCarID(8).empty());
  EXPECT_TRUE(facade.IsStockCarColorID(11, 5));
  EXPECT_FALSE(facade.IsStockCarColorID(12, 5));
  EXPECT_EQ(facade.HexValueForCarColorID(77), std::nullopt);
  EXPECT_NE(facade.CarColorForCarColorID(12), facade.CarColorForCarColorID(12));  // fresh objects
}

TEST_F(CarCatalogueTest, BoostPackagesByIdAndCount) {
  Load();
  EXPECT_EQ(facade.GetBoostPackageCount(), 0);  // no store file
  EXPECT_EQ(facade.GetBoostPackageByBoostPackageID(1), nullptr);
  MiniDataTypes::MiniBoostPackage small, large;
  small.set_boost_package_id(1);
  small.set_quantity(5);
  small.set_coins(900);
  large.set_boost_package_id(4);
  large.set_quantity(20);
  large.set_points(12);
  WriteStore(std::vector{small, large});
  Load();
  EXPECT_EQ(facade.GetBoostPackageCount(), 2);
  const auto package = facade.GetBoostPackageByBoostPackageID(4);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->Quantity(), 20);
  EXPECT_EQ(package->Points(), 12);
  EXPECT_EQ(facade.GetBoostPackageByBoostPackageID(1)->Coins(), 900);
  EXPECT_EQ(facade.GetBoostPackageByBoostPackageID(2), nullptr);
}

TEST_F(CarCatalogueTest, PiecesWrapsAndClasses) {
  MiniDataTypes::MiniCarPiece piece;
  piece.set_car_id(3);
  piece.set_number_of_pieces(8);
  WriteStore(std::vector{piece});
  MiniDataTypes::MiniCarWrap wrapA, wrapB, wrapC;
  wrapA.set_car_wrap_id(1);
  wrapA.set_car_id(3);
  wrapB.set_car_wrap_id(2);
  wrapB.set_car_id(4);
  wrapC.set_car_wrap_id(3);
  wrapC.set_car_id(3);
  WriteStore(std::vector{wrapA, wrapB, wrapC});
  WriteStore(std::vector{CarClassRecord(2, 20), CarClassRecord(6, 10), CarClassRecord(4, 30)});
  Load();
  EXPECT_EQ(facade.GetCarPiecesRequiredByCarID(3), 8);
  EXPECT_EQ(facade.GetCarPiecesRequiredByCarID(4), -1);
  EXPECT_EQ(facade.GetCarPieceByCarID(4), nullptr);
  EXPECT_EQ(Ids(manager.CarWrapLibrary().GetCarWrapsForCar(3), &CarWrap::CarWrapID),
            (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(manager.CarWrapLibrary().GetCarWrapsForCar(3)[0],
            manager.CarWrapLibrary().GetCarWrapsForCar(3)[0]);
  EXPECT_EQ(facade.GetMaxCarClassID(), 0);  // the class list is not filled yet
  EXPECT_EQ(Ids(facade.CarClassListSorted(), &CarClass::CarClassID),
            (std::vector<int32_t>{6, 2, 4}));
  EXPECT_EQ(facade.GetMaxCarClassID(), 6);
  EXPECT_EQ(facade.GetCarClassWithClassID(9), nullptr);
}

TEST_F(CarCatalogueTest, BrandsFailOnADuplicateIdAndVanishWhenCleared) {
  MiniDataTypes::MiniBrand a, b;
  a.set_brand_id(1);
  a.set_brand_name("Apex");
  b.set_brand_id(2);
  WriteStore(std::vector{a, b});
  WriteStore(std::vector{CarClassRecord(6)});
  Load();
  ASSERT_NE(manager.BrandLibrary().GetBrandByBrandID(1), nullptr);
  EXPECT_EQ(manager.BrandLibrary().GetBrandByBrandID(1)->BrandName(), "Apex");
  manager.ClearAllLibraries();
  EXPECT_EQ(manager.BrandLibrary().GetBrandByBrandID(1), nullptr);
  EXPECT_NE(manager.CarClassLibrary().GetCarClassByCarClassID(6), nullptr);

  WriteStore(std::vector{a, b, a, b});
  const std::optional<Error> error = manager.PopulateAllLibrariesFromLocalStores();
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(manager.BrandLibrary().GetBrandByBrandID(2), nullptr);  // inserted before the duplicate
}

}  // namespace
