// The race scene requested from the engine bridge and built by the debug race loader, run to its
// end on the real engine request queue: the scene is replaced by the race scene, the packed sample
// car (the player's current car) is fetched from a loopback host and loaded into the player's
// slot 2, the other slots stay empty, and the request completes.
#include <gtest/gtest.h>

#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_scenes.h"
#include "app/unity/unity_texts.h"
#include "debug/race/race_debug_manager.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/user_data_manager.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/direction/scene_director.h"
#include "tests/app/stock_car_slot_fixture.h"

namespace {

using namespace carloading;

class RaceDebugLoadTest : public StockCarSlotTest {
 protected:
  RaceDebugLoadTest() {
    RegisterUnityScenes(engine);
    RaceDebugManager::InstallRaceSceneSteps();
    // The loader and the player live as long as the process: the default load mode, a new player.
    RaceDebugManager::SharedInstance().loadMode = -1;
    UserDataManager::SharedInstance().SetUser(nullptr);
    auto user = UserDataManager::SharedInstance().User();
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 7;
    car->CarID = kCarId;
    car->BodyColorID = kColourId;
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>(kTireId, kWheelId, kCarId);
    car->User = user;
    user->Cars.push_back(car);
    user->CurrentUserCarID = 7;
  }
  static CarSprite* Slot(int slot) {
    GameObject* object = GameObject::Find(std::string(UnityTexts::CarSpriteObjectNames[slot]));
    return object ? object->GetComponent<CarSprite>() : nullptr;
  }
};

TEST_F(RaceDebugLoadTest, TheRaceSceneLoadsWithThePlayersCarInSlotTwoAndCompletes) {
  UnityCommManager& manager = UnityCommManager::SharedInstance();
  manager.LoadUnityScene(UnityScenes::kDebugRace);
  ASSERT_TRUE(manager.isBusy());
  ASSERT_TRUE(RunFramesUntil([&] { return !manager.isBusy(); }, 3000));
  ASSERT_NE(Slot(2), nullptr) << "the race scene is in place";
  EXPECT_TRUE(Slot(2)->IsCarLoaded());
  ASSERT_NE(Slot(2)->definition, nullptr);
  EXPECT_EQ(Slot(2)->definition->carID(), kCarId);
  EXPECT_FALSE(Slot(0)->IsCarLoaded());
  EXPECT_FALSE(Slot(1)->IsCarLoaded());
  EXPECT_EQ(loads.Count("loaded"), 1);
  EXPECT_EQ(loads.Count("failed"), 0);
  ASSERT_NE(SceneDirector::Instance(), nullptr);
  // The start-position reset is the scene's direction once the chain has run.
  ASSERT_NE(SceneDirector::Instance()->currentDirection, nullptr);
  EXPECT_EQ(SceneDirector::Instance()->currentDirection->ClassName(), ResetRaceSceneDirection::kClassName);
}

}  // namespace
