// Reward cars built into complete owned cars over the sample catalogue (car 4 with engine 4):
// the stock car, its replaced and added parts, engine parts and kits, the last wheel reward with
// its first size, the wrap, the ids the catalogue does not know, and the engine bridge's slot.
#include "teams/turf_war/reward_car_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/serial_process_manager.h"
#include "app/unity/scene_load_configs.h"
#include "app/unity/steps/unity_load_user_car_process.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_step_classes.h"
#include "tests/teams/leaderboard_listables.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/player/player_cars_double_support.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"

namespace {

// Keeps the stored order, so the comparisons below check the order of the parts and not just which
// ones are there.
std::vector<int32_t> CarParts(const UserCar& car) {
  std::vector<int32_t> ids;
  for (const auto& part : car.UserCarParts) ids.push_back(part->PartID);
  return ids;
}
// Dereferences the engine without a check, as Kits does too; tests assert that UserEngine is set
// before calling either.
std::vector<int32_t> EngineParts(const UserCar& car) {
  std::vector<int32_t> ids;
  for (const auto& part : car.UserEngine->UserEngineParts) ids.push_back(part->PartID);
  return ids;
}
std::vector<int32_t> Kits(const UserCar& car) {
  std::vector<int32_t> ids;
  for (const auto& kit : car.UserEngine->UserKits) ids.push_back(kit->KitID);
  return ids;
}

class RewardCarHelperTest : public playertest::StoreOnDoubleTest {
 protected:
  RewardCarHelperTest() {
    // The sample's two forced-induction kits, a nitrous kit, and two wheel rewards: wheel 4002
    // (sizes 16 to 19 on car 4) and wheel 4009, which car 4 has no sizes for.
    std::vector<MiniDataTypes::MiniKit> kits(3);
    // Each row is a kit id and its part category. The kit test below uses 3001 as the turbo kit,
    // 3002 as the supercharger kit and 3100 as the nitrous kit.
    const int32_t rows[3][2] = {{3001, 89}, {3002, 90}, {3100, 57}};
    for (int i = 0; i < 3; ++i) {
      kits[i].set_kit_id(rows[i][0]);
      kits[i].set_part_category_id(rows[i][1]);
    }
    storefixture::Load(StaticDataLibraryManager::SharedInstance().KitLibrary(), kits);
    std::vector<MiniDataTypes::MiniWheelReward> wheels(2);
    wheels[0].set_wheel_reward_id(1);
    wheels[0].set_wheel_id(4002);
    wheels[1].set_wheel_reward_id(2);
    wheels[1].set_wheel_id(4009);
    storefixture::Load(StaticDataLibraryManager::SharedInstance().WheelRewardLibrary(), wheels);
  }
  // An empty list leaves its setter uncalled, so Reward() describes the car with colour 20 and
  // wrap 7 and no upgrades at all. The wheel list takes wheel reward ids, not wheel ids.
  static TurfWarEventRewardCar Reward(std::vector<int32_t> carParts = {}, std::vector<int32_t> engineParts = {},
                                      std::vector<int32_t> kits = {}, std::vector<int32_t> wheels = {}) {
    TurfWarEventRewardCar reward;
    reward.SetCarID(4);
    reward.SetCarColorID(20);
    reward.SetCarWrapID(7);
    if (!carParts.empty()) reward.SetUpgradeCarPartsIDs(carParts);
    if (!engineParts.empty()) reward.SetUpgradeEnginePartsIDs(engineParts);
    if (!kits.empty()) reward.SetUpgradeKitIDs(kits);
    if (!wheels.empty()) reward.SetWheelRewardIDs(wheels);
    return reward;
  }
};

// Replaced parts leave the list and the reward's parts go to its end. With stock engine parts
// 2100, 2101 and 2102, a reward of 2001, 8888 and 2006 leaves 2101, followed by 2001 and 2006.
TEST_F(RewardCarHelperTest, TheRewardsUpgradesReplaceTheStockOnesAndAreAddedInOrder) {
  const struct {
    const char* name;
    TurfWarEventRewardCar reward;
    std::vector<int32_t> carParts, engineParts;
  } rows[] = {
      {"a stock car", Reward(), {1003, 1004}, {2100, 2101, 2102}},
      // 1005 and 1004 are both springs: the stock springs go once and both are added.
      {"two parts of one category", Reward({1005, 1004}), {1003, 1005, 1004}, {2100, 2101, 2102}},
      {"unknown car parts are skipped", Reward({9999, 1005}), {1003, 1005}, {2100, 2101, 2102}},
      {"engine parts replace their category; unknown ones are skipped", Reward({}, {2001, 8888, 2006}), {1003, 1004},
       {2101, 2001, 2006}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto car = RewardCarHelper::UserCarFromRewardCar(row.reward);
    ASSERT_TRUE(car && car->UserEngine);
    EXPECT_EQ(car->CarID, 4);
    EXPECT_EQ(car->BodyColorID, 20);
    EXPECT_EQ(car->WrapID, 7);
    EXPECT_EQ(CarParts(*car), row.carParts);
    EXPECT_EQ(EngineParts(*car), row.engineParts);
    // The parts kept from the stock car have to be installed as well as the added ones, so the
    // whole list is checked.
    for (const auto& part : car->UserCarParts) EXPECT_TRUE(part->Installed);
    for (const auto& part : car->UserEngine->UserEngineParts) EXPECT_TRUE(part->Installed);
  }
}

// Turbo and supercharger kits have different categories, 89 and 90, yet exclude each other. A
// nitrous kit in category 57 stands beside either one, and the added kit comes last.
TEST_F(RewardCarHelperTest, AForcedInductionKitReplacesEitherKindAndAnyOtherKitOnlyItsOwn) {
  const struct {
    const char* name;
    std::vector<int32_t> installed, reward, kits;
  } rows[] = {
      {"a turbo kit removes a supercharger kit", {3002}, {3001}, {3001}},
      {"a supercharger kit removes a turbo kit", {3001}, {3002}, {3002}},
      {"a nitrous kit leaves a turbo kit in place", {3001}, {3100}, {3001, 3100}},
      {"a turbo kit leaves a nitrous kit in place", {3100}, {3001}, {3100, 3001}},
      {"unknown kits are skipped", {3100}, {7777}, {3100}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto car = RewardCarHelper::UserCarFromRewardCar(Reward());
    ASSERT_TRUE(car && car->UserEngine);
    // The kits are put on the engine by hand, so the reward meets a car that already has them.
    // ApplyRewardCar then changes this same car in place.
    for (const int32_t id : row.installed) {
      auto kit = std::make_shared<UserKit>(id);
      kit->Installed = true;
      car->UserEngine->AddUserKitsObject(kit);
    }
    RewardCarHelper::ApplyRewardCar(*car, Reward({}, {}, row.reward));
    EXPECT_EQ(Kits(*car), row.kits);
  }
}

TEST_F(RewardCarHelperTest, OnlyTheLastWheelRewardIsFittedAtItsFirstSizeOnTheStageZeroTyre) {
  const auto stock = RewardCarHelper::UserCarFromRewardCar(Reward());
  ASSERT_TRUE(stock && stock->WheelAndTireConfiguration && stock->WheelAndTireConfiguration->InstalledWheels);
  // Kept for the later comparison with a wheel that has no sizes for the car.
  const int16_t stockDiameter = stock->WheelAndTireConfiguration->InstalledWheels->Diameter;
  EXPECT_EQ(stock->WheelAndTireConfiguration->InstalledWheels->WheelID, 4001);

  // The order decides: {2, 1} ends with wheel reward 1, which is wheel 4002, and the first of its
  // sizes 16 to 19 is 16.
  const auto fitted = RewardCarHelper::UserCarFromRewardCar(Reward({}, {}, {}, {2, 1}));
  ASSERT_TRUE(fitted && fitted->WheelAndTireConfiguration && fitted->WheelAndTireConfiguration->InstalledWheels);
  EXPECT_EQ(fitted->WheelAndTireConfiguration->InstalledWheels->WheelID, 4002);
  EXPECT_EQ(fitted->WheelAndTireConfiguration->InstalledWheels->Diameter, 16);
  EXPECT_EQ(fitted->WheelAndTireConfiguration->InstalledTireID, 5001);
  // If the stock wheel were 16 as well, the diameter check above could not tell a fitted size from
  // one left unchanged.
  EXPECT_NE(stockDiameter, 16);

  // A wheel without sizes for the car keeps the diameter the configuration chose.
  testsupport::LogCapture log;
  // Now wheel reward 2 is last, so wheel 4009 is fitted although reward 1 has sizes for the car.
  const auto unsized = RewardCarHelper::UserCarFromRewardCar(Reward({}, {}, {}, {1, 2}));
  ASSERT_TRUE(unsized && unsized->WheelAndTireConfiguration->InstalledWheels);
  EXPECT_EQ(unsized->WheelAndTireConfiguration->InstalledWheels->WheelID, 4009);
  EXPECT_EQ(unsized->WheelAndTireConfiguration->InstalledWheels->Diameter, stockDiameter);

  // An unknown last wheel reward leaves the stock wheel, with a warning.
  const auto unknown = RewardCarHelper::UserCarFromRewardCar(Reward({}, {}, {}, {1, 99}));
  ASSERT_TRUE(unknown && unknown->WheelAndTireConfiguration->InstalledWheels);
  EXPECT_EQ(unknown->WheelAndTireConfiguration->InstalledWheels->WheelID, 4001);
  EXPECT_FALSE(log.Warnings().empty());
}

TEST_F(RewardCarHelperTest, AnUnknownCarGivesNoCarAndTheBridgeSlotBuildsThroughTheHelper) {
  testsupport::LogCapture log;
  TurfWarEventRewardCar unknown = Reward();
  unknown.SetCarID(999);
  EXPECT_EQ(RewardCarHelper::UserCarFromRewardCar(unknown), nullptr);
  EXPECT_FALSE(log.Warnings().empty());
  RewardCarHelper::Install();
  // Checked before the call, since an empty slot cannot be invoked.
  ASSERT_TRUE(UnityBridge().UserCarFromRewardCar);
  const auto car = UnityBridge().UserCarFromRewardCar(Reward({1005}));
  ASSERT_TRUE(car);
  EXPECT_EQ(CarParts(*car), (std::vector<int32_t>{1003, 1005}));
  // The slot outlives the test, so it is emptied to keep later tests from building cars through
  // this helper.
  UnityBridge().UserCarFromRewardCar = nullptr;
}

TEST_F(RewardCarHelperTest, ThePrizeCarSceneLoadBuildsTheRewardCarThroughTheInstalledSlot) {
  RewardCarHelper::Install();
  // Tells the listable classes how to get from a ListedItem to its reward car. The scene config
  // below is given only the item.
  MysteryBoxListableClasses::SharedInstance().RegisterRewardCarListable<leaderboardtest::ListedItem>(
      [](const leaderboardtest::ListedItem& item) -> std::shared_ptr<IRewardCar> { return item.car; });
  auto prize = leaderboardtest::PrizeCar(4, 20, 7, "Coilovers");
  // Set after the item was made; it still counts because the item and the test share one car.
  prize->car->SetUpgradeCarPartsIDs(std::vector<int32_t>{1005});
  const PrizeCarSceneLoadConfig config(prize);
  std::shared_ptr<UserCar> loaded;
  const auto chain = config.LoadSceneProcess();
  // The queued steps are inspected without being run. The load step already carries its user car,
  // which must have been built through the slot by then.
  for (const auto& step : chain->Manager().queuedProcesses()) {
    if (const auto* load = dynamic_cast<const UnityLoadUserCarProcess*>(step.get())) loaded = load->userCar;
  }
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->CarID, 4);
  EXPECT_EQ(loaded->WrapID, 7);
  // Part 1005 takes the place of stock part 1004, the same result as a direct call to the helper.
  EXPECT_EQ(CarParts(*loaded), (std::vector<int32_t>{1003, 1005}));
  UnityBridge().UserCarFromRewardCar = nullptr;
}

}  // namespace
