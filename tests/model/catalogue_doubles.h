// Stand-ins for the static data catalogue and the neighbour services of the catalogue models,
// installed for the life of a test and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/catalogue_lookup.h"
#include "model/engine.h"
#include "model/model_services.h"
#include "records/wheel_records.h"
#include "tests/support/temp_dir.h"

namespace modeltest {

// The tests fill these maps directly, and the look-ups read them at the time of the call, so an
// edit counts from the next look-up on. An id that isn't in a map gives null or an empty list, or
// else the base class's own answer.
struct FakeCatalogue : CarCatalogueLookup {
  std::map<int32_t, MiniDataTypes::MiniCarMake> makes;
  std::map<int32_t, MiniDataTypes::MiniCarClass> classes;
  std::map<int32_t, std::shared_ptr<model::Engine>> engines;
  std::map<int32_t, CarList> carsByMake;
  // Key 0 stands for the global colours, which GlobalCarColors returns.
  std::map<int32_t, CarColorList> colorsByCar;  // already in sort order
  std::map<int32_t, std::shared_ptr<const EngineTorqueList>> torques;
  std::map<int32_t, std::shared_ptr<const GearRatioList>> gears;
  // Unset means that there is no wheel library at all, which the look-up reports as null. An empty
  // vector would be a library without wheels.
  std::optional<std::vector<MiniDataTypes::MiniWheel>> wheels;

  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id) override {
    const auto it = engines.find(id);
    return it == engines.end() ? nullptr : it->second;
  }
  // Builds a new object from the record at each call, so two look-ups of one id don't return the
  // same pointer.
  std::shared_ptr<CarClass> CarClassByCarClassID(int32_t id) override {
    const auto it = classes.find(id);
    return it == classes.end() ? nullptr : std::make_shared<CarClass>(it->second);
  }
  std::shared_ptr<CarMake> CarMakeByCarMakeID(int32_t id) override {
    const auto it = makes.find(id);
    return it == makes.end() ? nullptr : std::make_shared<CarMake>(it->second);
  }
  // The index operator adds an empty list for an unknown make, so the caller gets an empty list
  // here.
  CarList CarsWithMakeID(int32_t makeId) override { return carsByMake[makeId]; }
  CarColorList StockCarColorsForCarID(int32_t carId) override { return colorsByCar[carId]; }
  CarColorList GlobalCarColors() override { return colorsByCar[0]; }
  std::shared_ptr<const EngineTorqueList> TorquesForEngineID(int32_t id) override {
    // Asks contains first, so that an unknown id gets the base class's answer and not a null
    // pointer added by the index operator.
    return torques.contains(id) ? torques[id] : CarCatalogueLookup::TorquesForEngineID(id);
  }
  const std::vector<MiniDataTypes::MiniWheel>* WheelRecords() override {
    // The pointer refers to the double's own vector and is good only while wheels stays set.
    return wheels ? &*wheels : nullptr;
  }
  std::shared_ptr<const GearRatioList> GearRatiosForEngineID(int32_t id) override {
    return gears.contains(id) ? gears[id] : CarCatalogueLookup::GearRatiosForEngineID(id);
  }
};

struct FakeSales : CarSalesService {
  std::optional<int32_t> value;
  // Gives the same sale for any car. No value means no sale.
  std::optional<int32_t> SaleValueForCarID(int32_t) override { return value; }
};

struct FakePlayer : PlayerService {
  int32_t coins = 0;
  int32_t points = 0;
  bool completedCampaign = false;
  int32_t Coins() override { return coins; }
  int32_t Points() override { return points; }
  // The flag answers for whichever class is asked about.
  bool HasCompletedCampaignClass(const CarClass&) override { return completedCampaign; }
};

// Multiplies by one factor whatever the perk, and notes the perk types in call order so that a
// test can check which ones were asked for.
struct FakePerks : PerksService {
  double factor = 1.0;
  std::vector<int32_t> perkTypes;
  double PerkValueWithDoubleValue(double value, int32_t perkType, int64_t) override {
    perkTypes.push_back(perkType);
    return value * factor;
  }
};

struct FakeAssets : AssetPathService {
  std::string UnityAssetBaseURL() override { return "https://assets.test/bundles/"; }
  std::string AssetBaseURL() override { return "https://assets.test/files/"; }
};

// Keeps the values of each request and builds nothing. Callers get null, so tests look at built.
struct FakeFactory : OwnedObjectFactory {
  std::vector<NewUserCar> built;
  std::shared_ptr<UserCar> CreateUserCar(const NewUserCar& values) override {
    built.push_back(values);
    return nullptr;
  }
};

// Installs the doubles and drives the game clock from `now`.
class CatalogueTest : public ::testing::Test {
 public:
  CatalogueTest() {
    // The clock reads now through this pointer, so a test can change the time in the middle.
    engine.SetUtcNowOverride([this] { return now; });
    // The slots receive the addresses of this fixture's members, so only one such fixture can be
    // installed at a time.
    CarCatalogue::Install(&catalogue);
    ServiceSlot<CarSalesService>::Install(&sales);
    ServiceSlot<PlayerService>::Install(&player);
    ServiceSlot<PerksService>::Install(&perks);
    ServiceSlot<AssetPathService>::Install(&assets);
    ServiceSlot<OwnedObjectFactory>::Install(&factory);
  }
  // The body runs before the members are destroyed, so no slot is left pointing to a double that
  // is gone.
  ~CatalogueTest() override {
    CarCatalogue::Install(nullptr);
    ServiceSlot<CarSalesService>::Install(nullptr);
    ServiceSlot<PlayerService>::Install(nullptr);
    ServiceSlot<PerksService>::Install(nullptr);
    ServiceSlot<AssetPathService>::Install(nullptr);
    ServiceSlot<OwnedObjectFactory>::Install(nullptr);
  }

  // A car that can be bought for 1000 coins or 50 points. Make 3, class 2 and engine 7 are only
  // ids: a test that needs them must add them to the catalogue. It is static so that tests without
  // the fixture can use it too.
  static MiniDataTypes::MiniCar CarRecord(int32_t id) {
    MiniDataTypes::MiniCar record;
    record.set_car_id(id);
    record.set_make_id(3);
    record.set_car_class_id(2);
    record.set_engine_id(7);
    record.set_year(2019);
    record.set_model("Kite");
    record.set_is_purchasable(true);
    record.set_coin_price(1000);
    record.set_point_price(50);
    return record;
  }
  // A carId of 0 makes a global colour.
  static std::shared_ptr<CarColor> Color(int32_t id, int32_t carId) {
    MiniDataTypes::MiniCarColor record;
    record.set_car_color_id(id);
    record.set_car_id(carId);
    return std::make_shared<CarColor>(record);
  }

 protected:
  // Before the engine, which opens the data folder.
  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine;
  // A whole number of seconds, so that casting it to an integer date loses nothing and tests can
  // hit a limit exactly.
  double now = 1'800'000'000.0;
  FakeCatalogue catalogue;
  FakeSales sales;
  FakePlayer player;
  FakePerks perks;
  FakeAssets assets;
  FakeFactory factory;
};

}  // namespace modeltest
