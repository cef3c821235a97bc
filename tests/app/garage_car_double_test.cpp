// The player's own car, as the game-server double sends it at log-in, loaded into the garage's
// car slot by the upgrade link's scene reset: the start-up chain signs in against the double and
// fetches the start bundles from it, then the reset's car load fits the sample car, wheels, tyres
// and brakes from the double's bundles into a real car sprite, and no restart alert comes up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/links/url_manager.h"
#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_chain_helpers.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/render.h"
#include "model/car.h"
#include "model/user_car.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/loading_double_fixture.h"
#include "tests/car/car_loading_fixture.h"

namespace loadingtest {
namespace {

class GarageCarDoubleTest : public LoadingDoubleTest {
 protected:
  GarageCarDoubleTest() {
    for (const auto& name : AllSoundNames()) StoreSound(name);
  }

  // The garage's first car slot, as the scene has it: a sprite over its ground shadow.
  static CarSprite* MakeGarageSlot() {
    GameObject* holder = GameObject::Create("CarPosition0");
    GameObject* object = Child(holder, std::string(UnityTexts::CarSpriteObjectNames[0]));
    GameObject* ground = Child(object, std::string(CarSpriteTexts::GroundEffectsName));
    GameObject* shadow = Child(ground, std::string(CarSpriteTexts::GroundShadowName));
    shadow->AddComponent<MeshFilter>()->SetMesh(
        std::make_shared<Mesh>("shadow", Bounds({}, {2.0f, 0.01f, 5.0f})));
    shadow->AddComponent<MeshRenderer>();
    CarSprite* sprite = object->AddComponent<CarSprite>();
    sprite->carContainer = object->transform();
    return sprite;
  }

  carloading::LoadNotifications loads;
};

TEST_F(GarageCarDoubleTest, TheUpgradeLinksResetLoadsThePlayersCarWithItsStockBrakes) {
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return Finished(); }));
  ASSERT_TRUE(Alerts().empty());
  const std::shared_ptr<UserCar> car = unitychains::PlayersCurrentCar();
  ASSERT_TRUE(car);
  const std::shared_ptr<Car> model = StaticDataManager::SharedInstance().CarByCarID(car->CarID);
  ASSERT_TRUE(model);

  CarSprite* slot = MakeGarageSlot();
  engine.RunFrames(1);
  auto& bridge = UnityCommManager::SharedInstance();
  const UpgradesSceneLoadConfig config("", std::string(URLManager::kUpgradesHost));
  bridge.ResetUnityScene(config.UnitySceneInst(), &config);
  ASSERT_TRUE(RunLong([&] { return loads.Count("loaded") + loads.Count("failed") > 0 && !bridge.isBusy(); }));

  EXPECT_EQ(loads.Count("failed"), 0);
  EXPECT_EQ(loads.Count("loaded"), 1);
  EXPECT_TRUE(Alerts().empty()) << "a failed load puts up the restart alert";
  ASSERT_TRUE(slot->IsCarLoaded());
  const auto& definition = loads.definitions.back();
  EXPECT_EQ(definition, slot->definition);
  EXPECT_EQ(definition->carID(), car->CarID);
  ASSERT_TRUE(definition->brake);
  EXPECT_EQ(definition->brake->id(), model->BrakesID());
  for (int pivot = 0; pivot < CarSprite::kWheelSlots; ++pivot) {
    EXPECT_NE(slot->wheelObjects[pivot].Get(), nullptr) << pivot;
    EXPECT_NE(slot->tireObjects[pivot].Get(), nullptr) << pivot;
    EXPECT_NE(slot->brakeObjects[pivot].Get(), nullptr) << pivot;
  }
}

}  // namespace
}  // namespace loadingtest
