/*
 * Checks owned cars end to end: sample player data is mapped from JSON into linked objects,
 * resolved against a catalogue built from sample files, read through the rules and written back.
 * The helpers fill the world from the catalogue files and map the player's cars, and the tests
 * check that ids resolve and that weak back references lead to the right parents. Smaller tests
 * cover unknown class names in a reply, a car lost and bought back, delivery timing, and the part
 * lists.
 */
#include "model/user_car.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/user_car_business_extension.h"
#include "model/user_car_kit_and_engine_wrapper.h"
#include "foundation/network_utility.h"
#include "tests/model/owned_world.h"

namespace {

using Json = nlohmann::ordered_json;
using ownedtest::kNow;
namespace UC = BusinessExtension::UserCarBusinessExtension;
namespace UE = BusinessExtension::UserEngineBusinessExtension;

// A missing file is reported by name without stopping the test; parsing the failed stream then
// throws, so no empty data is returned.
Json ReadSample(const std::string& name) {
  std::ifstream in(std::string(VELOCARE_SOURCE_DIR) + "/data/sample/" + name);
  EXPECT_TRUE(in) << name;
  return Json::parse(in);
}

// The owned-object world filled from the sample catalogue's rows.
void LoadSampleCatalogue(ownedtest::OwnedWorld& world) {
  // Ids and max_stress are read with [] and have to be in the row, since [] on a const object does
  // not cope with a missing key. The columns read with value() may be left out and then count as
  // 0.
  for (const Json& r : ReadSample("part_category.json")) {
    world.AddCategory(r["part_category_id"], r["parent_part_category_id"],
                      r.value("part_category_type", 0));
  }
  for (const Json& r : ReadSample("car_part.json")) {
    world.AddCarPart(r["part_id"], r["car_id"], r["part_category_id"], r.value("install_time", 0),
                     r.value("weight", 0.0), r.value("grip_increase", 0.0));
  }
  for (const Json& r : ReadSample("engine_part.json")) {
    world.AddEnginePart(r["part_id"], r["engine_id"], r["part_category_id"], r.value("stage", 0),
                        r.value("risk_of_damage", 0.0), r.value("weight", 0.0),
                        r.value("install_time", 0));
  }
  for (const Json& r : ReadSample("kit.json")) {
    world.AddKit(r["kit_id"], r["car_id"], r["part_category_id"], r["kit_parts_parent_category_id"],
                 r.value("install_time", 0));
  }
  for (const Json& r : ReadSample("car.json")) {
    world.AddCar(r["car_id"], r["engine_id"], r.value("coin_price", 0), r.value("repair_time", 0));
  }
  for (const Json& r : ReadSample("engine.json")) world.AddEngine(r["engine_id"], r["max_stress"]);
  for (const Json& r : ReadSample("wheel_to_car.json"))
    world.AddWheelRow(r["wheel_id"], r["car_id"]);
  for (const Json& r : ReadSample("tire_to_car.json")) {
    world.AddTireRow(r["tire_id"], r["car_id"], r.value("grip_increase", 0));
  }
}

// Maps the cars one by one and leaves out a car that fails, after reporting the reason. The
// callers assert a count of 2 before they index or loop, so a dropped car stops them early.
std::vector<std::shared_ptr<UserCar>> MapSamplePlayer() {
  std::vector<std::shared_ptr<UserCar>> cars;
  const Json reply = ReadSample("player/player.json");
  for (const Json& dictionary : reply["cars"]) {
    std::string failure;
    auto car = NetworkUtility::DictionaryToManagedObject<UserCar>(dictionary, nullptr, &failure);
    EXPECT_TRUE(car) << failure;
    if (car) cars.push_back(car);
  }
  return cars;
}

TEST(SamplePlayerTest, EveryCatalogueIdOfThePlayerIsInTheSampleCatalogue) {
  ownedtest::OwnedWorld world;
  LoadSampleCatalogue(world);
  const auto cars = MapSamplePlayer();
  ASSERT_EQ(cars.size(), 2u);
  for (const auto& car : cars) {
    EXPECT_TRUE(UC::Car(*car)) << car->CarID;
    ASSERT_TRUE(car->UserEngine);
    EXPECT_TRUE(UE::Engine(*car->UserEngine)) << car->UserEngine->EngineID;
    for (const auto& row : car->UserCarParts) {
      ASSERT_TRUE(row->CarPart()) << row->PartID;
      // A part may exist and still belong to another car, so the ids are compared as well; the
      // engine parts below get the same check.
      EXPECT_EQ(row->CarPart()->CarID(), car->CarID);
    }
    for (const auto& row : car->UserEngine->UserEngineParts) {
      ASSERT_TRUE(row->EnginePart()) << row->PartID;
      EXPECT_EQ(row->EnginePart()->EngineID(), car->UserEngine->EngineID);
    }
    for (const auto& kit : car->UserEngine->UserKits)
      EXPECT_TRUE(BusinessExtension::UserKitBusinessExtension::Kit(*kit));
    const auto& wheels = *car->WheelAndTireConfiguration;
    for (const auto& wheel : *wheels.OwnedWheelsList)
      EXPECT_TRUE(wheel->WheelToCar()) << wheel->WheelID;
    // The tyre is looked up together with the car, as a tyre can have rows for several cars.
    EXPECT_TRUE(world.TireToCarByTireIDAndCarID(wheels.InstalledTireID, car->CarID));
  }
}

TEST(SamplePlayerTest, MappingSetsEveryBackReference) {
  ownedtest::OwnedWorld world;
  LoadSampleCatalogue(world);
  const auto cars = MapSamplePlayer();
  ASSERT_EQ(cars.size(), 2u);
  for (const auto& car : cars) {
    EXPECT_TRUE(car->IsInitialised());
    // Back references are weak, so lock() has to return the very object held by the car list; that
    // list keeps the objects alive while they are compared.
    EXPECT_EQ(car->UserEngine->UserCar.lock(), car);
    const auto& wheels = car->WheelAndTireConfiguration;
    EXPECT_EQ(wheels->UserCar.lock(), car);
    EXPECT_EQ(wheels->InstalledWheels->UserCar.lock(), car);
    EXPECT_EQ(wheels->InstalledWheels->WheelAndTireConfiguration.lock(), wheels);
    for (const auto& wheel : *wheels->OwnedWheelsList) {
      EXPECT_EQ(wheel->UserCar.lock(), car);
      EXPECT_EQ(wheel->WheelAndTireConfiguration.lock(), wheels);
    }
    for (const auto& kit : car->UserEngine->UserKits) {
      EXPECT_EQ(kit->UserEngine.lock(), car->UserEngine);
      EXPECT_EQ(kit->UserCar.lock(), car);
    }
  }
  // What the reply said, read back through the rules.
  const auto& first = *cars[0];
  EXPECT_EQ(first.UserCarID, 101);
  EXPECT_EQ(first.PlateNumber, "VELO 101");
  EXPECT_FALSE(first.LostPinkSlipDate);
  EXPECT_EQ(first.UserEngine->GearRatios.size(), 6u);
  EXPECT_DOUBLE_EQ(first.UserEngine->Damage, 20.0);
  EXPECT_EQ(first.WheelAndTireConfiguration->InstalledWheels->Diameter, 17);
  EXPECT_EQ(*first.WheelAndTireConfiguration->OwnedTires, (std::vector<int32_t>{5001, 5003}));
  // Keyed by part category id, so the entry of category 75 is the same part 1003 that
  // InstalledBrakes returns below.
  const auto carParts = UC::CarPartsDictionary(&first);
  ASSERT_EQ(carParts.size(), 2u);
  EXPECT_EQ(carParts.at(75)->PartID(), 1003);
  EXPECT_EQ(carParts.at(21)->PartID(), 1004);
  EXPECT_EQ(UE::EnginePartsDictionary(*first.UserEngine).size(), 4u);
  EXPECT_EQ(UC::InstalledBrakes(first)->PartID, 1003);
  // Collected in the order the rule returns them, so the comparison checks the sort by date and
  // not just the contents.
  std::vector<int32_t> statIds;
  for (const auto& stat : UC::GetUserCarPracticeRaceStatsOrderedByDate(first)) {
    statIds.push_back(stat->UserCarRaceStatID);
  }
  EXPECT_EQ(statIds, (std::vector<int32_t>{9, 12}));
  const auto& second = *cars[1];
  const auto kit = UE::InstalledForcedInductionKit(*second.UserEngine);
  ASSERT_TRUE(kit);
  EXPECT_EQ(kit->KitID, 3001);
  EXPECT_TRUE(UC::InstalledEngineKitWithPartCategoryID(second, 33));
}

TEST(UserCarMappingTest, AReplyNamesOnlyRegisteredClasses) {
  ownedtest::OwnedWorld world;
  // A copy of the reply's first car, changed twice: a class of the wrong kind rejects the whole
  // car and gives a reason, while an unknown class costs just the one row.
  Json car = ReadSample("player/player.json")["cars"][0];
  car["userCarParts"][0]["__type"] = "UserEnginePart";  // a registered class of the wrong kind
  std::string failure;
  EXPECT_FALSE(NetworkUtility::DictionaryToManagedObject<UserCar>(car, nullptr, &failure));
  EXPECT_FALSE(failure.empty());
  car["userCarParts"][0]["__type"] = "std::string";  // no such class: the row is left out
  const auto mapped = NetworkUtility::DictionaryToManagedObject<UserCar>(car);
  ASSERT_TRUE(mapped);
  // One row fewer than the reply holds for this car.
  EXPECT_EQ(mapped->UserCarParts.size(), 3u);
  // A name no world registers (a class another test registered would map).
  EXPECT_FALSE(NetworkUtility::DictionaryToManagedObject(Json{{"__type", "NoSuchModelClass"}}));
}

TEST(UserCarMappingTest, ALostPinkSlipDateMapsAndWritesBack) {
  ownedtest::OwnedWorld world;
  Json car = ReadSample("player/player.json")["cars"][1];
  car["lostPinkSlipDate"] = 1766000000;
  const auto mapped = NetworkUtility::DictionaryToManagedObject<UserCar>(car);
  ASSERT_TRUE(mapped);
  ASSERT_TRUE(mapped->LostPinkSlipDate);
  EXPECT_FALSE(mapped->IsOwned());
  EXPECT_EQ(mapped->LostPinkSlipDateSortable(), GameTimer::GetDateTimeFromEpoch(1766000000));
  // An unsuccessful buy-back leaves the car lost; the successful one below makes it owned again
  // and clears the lock, which is set by hand first to make that visible.
  UC::DidBuyBackPinkSlip(*mapped, false);
  EXPECT_TRUE(UC::CarIsLostInPinkSlip(*mapped));
  mapped->Lock = true;
  UC::DidBuyBackPinkSlip(*mapped, true);
  EXPECT_TRUE(mapped->IsOwned());
  EXPECT_FALSE(mapped->Lock);
  const Json written = NetworkUtility::ManagedObjectToDictionary(mapped.get());
  EXPECT_EQ(written["userCarID"], 102);
  EXPECT_EQ(written["userEngine"]["userKits"][0]["kitID"], 3001);
}

TEST(UserCarTest, DeliveryTimeAndOwnership) {
  ownedtest::OwnedWorld world;
  UserCar car;
  car.UserCarID = 12345;
  EXPECT_EQ(car.ObjectID(), "12345");
  EXPECT_EQ(car.ID(), 12345);
  EXPECT_TRUE(car.UserCarParts.empty());
  EXPECT_TRUE(car.PracticeRaceStats.empty());
  // Without a lost date the sortable form is the minimum, so such cars come before dated ones in
  // ascending order.
  EXPECT_EQ(car.LostPinkSlipDateSortable(), GameTimer::DateTime::min());
  struct Case {
    double delivered;
    double remaining;
  };
  // Zero and a past date both give 0 remaining rather than a negative time; just the future date
  // counts as being delivered.
  for (const Case& c : std::vector<Case>{{0, 0}, {kNow - 5, 0}, {kNow + 90.5, 90.5}}) {
    car.DeliveredDate = c.delivered;
    EXPECT_DOUBLE_EQ(car.RemainingDeliveryTime(), c.remaining) << c.delivered;
    EXPECT_EQ(car.IsBeingDelivered(), c.remaining > 0);
  }
  car.PurchaseStartDate = 77;
  car.AdjustPurchaseDate(-60);
  // The loop left DeliveredDate at kNow + 90.5, so moving it by -60 gives kNow + 30.5; the
  // purchase start stays as it was.
  EXPECT_DOUBLE_EQ(car.DeliveredDate, kNow + 30.5);
  EXPECT_EQ(car.PurchaseStartDate, 77);
}

TEST(UserCarTest, WrapperListsBodyPartsThenEngineParts) {
  UserCarKitAndEngineWrapper wrapper;
  EXPECT_EQ(wrapper.TotalPartsInWrapper(), 0u);
  wrapper.userCarParts = {std::make_shared<UserCarPart>(), std::make_shared<UserCarPart>()};
  wrapper.userKit = {std::make_shared<UserKit>(1)};
  wrapper.engineKit = {std::make_shared<UserKit>(2)};
  wrapper.userEngineparts = {std::make_shared<UserEnginePart>(), std::make_shared<UserEnginePart>(),
                             std::make_shared<UserEnginePart>()};
  // 2 body parts, 1 kit, 1 engine kit and 3 engine parts make 7, but UserParts leaves the kits out
  // and lists 5, so index 2 is the first engine part.
  EXPECT_EQ(wrapper.TotalPartsInWrapper(), 7u);
  const auto parts = wrapper.UserParts();
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[1], wrapper.userCarParts[1]);
  EXPECT_EQ(parts[2], wrapper.userEngineparts[0]);
}

TEST(UserCarTest, ListOperationsRemoveTheVeryObject) {
  UserCar car;
  const auto a = std::make_shared<UserCarPart>();
  const auto b = std::make_shared<UserCarPart>();  // equal in value to a
  // Removing b leaves both entries of a, although a comparison by value would match the first
  // entry. Removing {a} then takes one occurrence and not both.
  car.AddUserCarParts({a, b, a});
  car.RemoveUserCarPartsObject(b);
  EXPECT_EQ(car.UserCarParts, (std::vector<std::shared_ptr<UserCarPart>>{a, a}));
  car.RemoveUserCarParts({a});
  EXPECT_EQ(car.UserCarParts.size(), 1u);
}

}  // namespace
