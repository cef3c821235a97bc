// The live-race car record of one of the player's cars, with the race engine's source of its
// race physics registered, and the physics array read over the sample catalogue.
#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "model/player_services.h"
#include "model/socket_server_serialization_helper.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine_business_extension.h"
#include "race/cheat_detection_strings.h"
#include "race/owned_live_race_car_data_source.h"
#include "race/player_race_car_model.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/race/street_car_world.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Helper = SocketServerSerializationHelper;
using Json = nlohmann::ordered_json;

// Builds live-race records of an owned car and compares their ids, parts and physics with what the
// race model yields for a hand-built equivalent. LiveStreetCar installs the boost lookup and
// registers the data source in its constructor and takes both out in its destructor, so each case
// that needs them builds its own world. The last test uses no such world: it unpacks the sample
// catalogue and checks which values a physics array takes from there when it is read.
constexpr int32_t kSuperChargerKitID = 901;
constexpr int32_t kTurboKitID = 902;

// A fixed percentage, so the expected boost in the physics can be written as the plain number 5.0.
class BoostPercent : public PlayerCatalogueLookup {
 public:
  double CarBoostPercent() override { return 5.0; }
};

// The street car owned by a player with the mechanic boost on, its engine worn past the stress
// threshold, its paint and images set, and both forced-induction kits in the catalogue.
class LiveStreetCar : public race_test::StreetCarWorld {
 public:
  LiveStreetCar() {
    ServiceSlot<PlayerCatalogueLookup>::Install(&boost);
    OwnedLiveRaceCarDataSource::Register();
    owner = std::make_shared<User>();
    owner->SetBoostLeft(3);
    owner->SetBoostToggleOn(true);
    owned->User = owner;
    // Damage of 50 lies past the activation value of 10, and the tests expect the full 20 percent
    // loss from it. With Hp at 300 that is 60 hp.
    settings.EngineStressActivateDamage = 10;
    settings.EngineStressMinHPLossPct = 2;
    settings.EngineStressMaxHPLossPct = 20;
    owned->UserEngine->Damage = 50;
    owned->UserEngine->Hp = 300;
    owned->UserEngine->Torque = 280.5;
    owned->ImgVersion = 6;
    owned->SpeedRating = 12.25;
    owned->BodyColorID = 14;
    owned->WrapID = 3;
    owned->WheelAndTireConfiguration->InstalledWheels->Diameter = 17;
    AddKit(kSuperChargerKitID, in.car.CarID, 90, 34);
    AddKit(kTurboKitID, in.car.CarID, 89, 33);
  }
  // The slot holds the address of the boost member. This body runs before members are destroyed,
  // so the slot is emptied while that address is still valid.
  ~LiveStreetCar() override {
    LiveRaceCarDataSource::Register(nullptr);
    ServiceSlot<PlayerCatalogueLookup>::Install(nullptr);
  }

  // Kits are appended, so the order of calls is the order in the engine's list. The tests pass ids
  // that the constructor has already put in the catalogue.
  void FitKit(int32_t kitId) {
    auto kit = std::make_shared<UserKit>(kitId);
    kit->Installed = true;
    owned->UserEngine->UserKits.push_back(kit);
  }

  // What the race model makes of the hand-built street car with this owner's effects.
  RaceCarData Expected(CheatDetectionStrings* strings) const {
    // Starts from separate inputs and not from the owned car, so a mistake in converting the owned
    // car shows up as a difference. The damage, the 300 hp and the 5 percent repeat the
    // constructor's numbers and must change together with them.
    RaceCarInputs inputs = race_test::StreetCarInputs();
    inputs.userEngine.Damage = 50;
    inputs.ownerEffects = RaceCarInputs::OwnerEffects{.HpReduction = -(300 * 0.20),
                                                      .MechanicBoostHPPercentIncrease = 5.0};
    return PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(inputs, strings, nullptr);
  }

  BoostPercent boost;
  std::shared_ptr<User> owner;
};

// Every value of the physics, the positional entries and the rest.
void ExpectSameRaceCarData(const RaceCarData& got, const RaceCarData& want) {
  EXPECT_EQ(Helper::RaceCarDataToArray(&got), Helper::RaceCarDataToArray(&want));
  EXPECT_EQ(got.TqArray, want.TqArray);
  EXPECT_EQ(got.StockPerfectLaunchRPM, want.StockPerfectLaunchRPM);
}

// Keeps the order of the parts, so comparing the result with a list checks their order as well as
// their presence.
std::vector<int32_t> Ids(const auto& parts) {
  std::vector<int32_t> ids;
  for (const auto& part : parts.value()) ids.push_back(part.PartID);
  return ids;
}

TEST(LiveRaceCarData, RecordOfAFittedCarCarriesItsIdsPartsTyreWheelAndTheRaceModelsPhysics) {
  LiveStreetCar world;
  const std::shared_ptr<SSUserCar> record = SSUserCar::SsUserCarForUserCar(*world.owned);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->CarID, world.in.car.CarID);
  EXPECT_EQ(record->UserCarID, 77);
  EXPECT_EQ(record->ImgVersion, 6);
  EXPECT_EQ(record->SpeedRating, 12.25);
  EXPECT_EQ(record->BodyColorID, 14);
  EXPECT_EQ(record->WrapID, 3);
  EXPECT_EQ(record->MessageVersion, SSConstants::CarRecordMessageVersion);
  // Fitted parts by category: body 21; engine 30, 57, 64, 92.
  EXPECT_EQ(Ids(record->UserCarParts), (std::vector<int32_t>{510}));
  // The order follows the category, not the part id: 700 comes third, so a list sorted by id would
  // fail here.
  EXPECT_EQ(Ids(record->UserEngineParts), (std::vector<int32_t>{710, 730, 700, 720}));
  EXPECT_EQ(record->TireID, race_test::kTireID);
  EXPECT_EQ(record->WheelID, race_test::kWheelID);
  EXPECT_EQ(record->Diameter, 17);
  // Both kits are in the catalogue but none is fitted, and the record then holds 0.
  EXPECT_EQ(record->UserForcedInductionKit, 0);

  // A separate set of strings, filled by the expected calculation, to hold against the set the
  // record carries.
  CheatDetectionStrings strings;
  const RaceCarData want = world.Expected(&strings);
  ASSERT_TRUE(record->RaceCarData.has_value());
  ExpectSameRaceCarData(*record->RaceCarData, want);
  EXPECT_EQ(record->RaceCarData->EngineDamage, 50);
  EXPECT_EQ(record->RaceCarData->HpReduction, -60.0);
  EXPECT_EQ(record->RaceCarData->MechanicBoostHPIncreasePercent, 5.0);
  ASSERT_NE(record->cheatDetectionStrings, nullptr);
  EXPECT_TRUE(record->cheatDetectionStrings->IsAllocated());
  EXPECT_EQ(record->cheatDetectionStrings->EngineHpArray, strings.EngineHpArray);
  EXPECT_EQ(record->cheatDetectionStrings->WeightArray, strings.WeightArray);
  EXPECT_EQ(record->cheatDetectionStrings->WheelWeight, strings.WheelWeight);

  // Its dictionary text reads back with the same physics, the torque table from the catalogue.
  std::optional<Error> error;
  // Going through dumped text and not the Json object makes the numbers pass through formatting
  // and parsing. The physics comparison is exact, so a double that lost digits on the way would
  // fail.
  const auto back =
      SSUserCar::DictionaryToObject(Json::parse(record->ObjectToDictionary().dump()), error);
  ASSERT_NE(back, nullptr) << error->ToString();
  ExpectSameRaceCarData(*back->RaceCarData, want);
  EXPECT_EQ(back->ObjectToDictionary(), record->ObjectToDictionary());
}

// In the "both" case the turbo kit comes first in the engine's list and the supercharger is still
// chosen, so list order does not decide. The flags follow the chosen kit: turbo is then false
// although that kit is installed.
TEST(LiveRaceCarData, ForcedInductionKitIsTheSuperchargerFirst) {
  struct Case {
    const char* name;
    std::vector<int32_t> fitted;
    int32_t kit;
    bool turbo, supercharger;
  };
  const Case cases[] = {
      {"none", {}, 0, false, false},
      {"turbo", {kTurboKitID}, kTurboKitID, true, false},
      {"supercharger", {kSuperChargerKitID}, kSuperChargerKitID, false, true},
      {"both", {kTurboKitID, kSuperChargerKitID}, kSuperChargerKitID, false, true},
  };
  for (const Case& c : cases) {
    // A new world for each case, as fitted kits would otherwise pile up on the same engine.
    LiveStreetCar world;
    for (const int32_t kit : c.fitted) world.FitKit(kit);
    const auto record = SSUserCar::SsUserCarForUserCar(*world.owned);
    EXPECT_EQ(record->UserForcedInductionKit, c.kit) << c.name;
    ASSERT_TRUE(record->RaceCarData.has_value()) << c.name;
    EXPECT_EQ(record->RaceCarData->HasTurboCharger, c.turbo) << c.name;
    EXPECT_EQ(record->RaceCarData->HasSuperCharger, c.supercharger) << c.name;
  }
}

TEST(LiveRaceCarData, ComputerOpponentCarAddsItsFourFigures) {
  LiveStreetCar world;
  const std::shared_ptr<SSUserCarAI> record = SSUserCar::SsUserCarAIForUserCar(*world.owned);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Hp, 300);
  EXPECT_EQ(record->Torque, 280.5);
  EXPECT_EQ(record->DisplayHP,
            BusinessExtension::UserEngineBusinessExtension::DisplayHP(*world.owned->UserEngine));
  EXPECT_EQ(record->Weight, BusinessExtension::UserCarBusinessExtension::TotalWeight(
                                UserCarPerformanceCar(*world.owned)));
  // Guards against a record that merely repeats the stock weight, which the equality above would
  // miss if the total weight calculation did the same.
  EXPECT_GT(record->Weight, world.in.car.StockWeight);
  // The rest as for the player's own record; the four figures stay out of the dictionary.
  EXPECT_EQ(record->UserCarID, 77);
  ASSERT_TRUE(record->RaceCarData.has_value());
  EXPECT_EQ(record->ObjectToDictionary(),
            SSUserCar::SsUserCarForUserCar(*world.owned)->ObjectToDictionary());
}

TEST(LiveRaceCarData, WithoutTheSourceOrTheCatalogueCarTheRecordHasNoPhysics) {
  {
    LiveStreetCar world;
    // Undoes the registration made by the constructor. The record must still be built, with parts
    // and tyre filled in and just the physics and its strings absent.
    LiveRaceCarDataSource::Register(nullptr);
    // Opened after the world is built, so errors logged during setup do not enter the count.
    testsupport::LogCapture log;
    const auto record = SSUserCar::SsUserCarForUserCar(*world.owned);
    EXPECT_FALSE(record->RaceCarData.has_value());
    EXPECT_EQ(record->cheatDetectionStrings, nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Ids(record->UserEngineParts).size(), 4u);
    EXPECT_EQ(record->TireID, race_test::kTireID);
    // The key stays in the dictionary with a null value and is not left out.
    EXPECT_TRUE(record->ObjectToDictionary().at(SSUserCar::kRaceCarDataKey).is_null());
  }
  {
    LiveStreetCar world;
    // Changed after the world has set up its catalogue, so the lookup of the car fails while the
    // record still copies the owned car's ids, including this one.
    world.owned->CarID = 555;  // the catalogue lacks it
    testsupport::LogCapture log;
    const auto record = SSUserCar::SsUserCarForUserCar(*world.owned);
    EXPECT_FALSE(record->RaceCarData.has_value());
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(record->CarID, 555);
    EXPECT_EQ(record->UserCarID, 77);
  }
}

TEST(LiveRaceCarData, PhysicsArrayTakesItsTorqueTableAndLaunchRpmFromTheSampleCatalogue) {
  Debug::SetConsoleEnabled(false);
  const std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine;
  // New libraries, reaching the catalogue through them: an earlier case may have left objects
  // built from other records, or its own catalogue installed and taken out again.
  StaticDataLibraryManager::OnApplicationQuit();
  // Unpacking has to come first, since the libraries are then populated from the local stores.
  // Both calls return an optional error, so an empty result means success.
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
  ASSERT_FALSE(
      StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
  const std::shared_ptr<Car> car = CarCatalogue::Get().CarByCarID(1);
  ASSERT_NE(car, nullptr);
  const auto rows = CarCatalogue::Get().TorquesForEngineID(car->EngineID());
  ASSERT_EQ(rows->size(), 101u);

  RaceCarData data = race_test::StreetCarData();
  // Car and engine ids are pointed at catalogue rows; the remaining values stay those of the
  // hand-built street car.
  data.CarID = 1;
  data.EngineID = car->EngineID();
  Json array = *Helper::RaceCarDataToArray(&data);
  std::optional<Error> error;
  std::optional<RaceCarData> read = Helper::ArrayToRaceCarData(array, error);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->TqArray.size(), rows->size());
  // Compared index by index, so the table must keep the order of the catalogue's rows as well as
  // their values.
  for (size_t i = 0; i < rows->size(); ++i) {
    EXPECT_EQ(read->TqArray[i], (*rows)[i]->Torque()) << "at " << (*rows)[i]->Rpm() << " rpm";
  }
  EXPECT_EQ(read->StockPerfectLaunchRPM, car->StockPerfectLaunchRPM());
  // The literal 3000 differs from the 2000 expected below for an unknown engine, so a reader that
  // used that default here would fail.
  EXPECT_EQ(read->StockPerfectLaunchRPM, 3000);

  // Entry 0 holds the engine id. The car id is still 1, yet both values are lost: the table comes
  // back empty and the launch rpm drops from 3000 to 2000. Reading still succeeds.
  array[0] = 999999;  // no such engine
  read = Helper::ArrayToRaceCarData(array, error);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->TqArray.empty());
  EXPECT_EQ(read->StockPerfectLaunchRPM, 2000);
}

}  // namespace
