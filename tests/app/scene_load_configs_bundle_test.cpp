// A configured reset through the engine request queue and a real car sprite: the mystery-box
// preview of a stock car, whose chain unloads the slots, dismisses the overlay, loads the packed
// sample car from the bundles a loopback host serves, and dismisses again; the request completes
// once the sprite reports the car loaded.
#include <gtest/gtest.h>

#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_step_classes.h"
#include "foundation/unity_timer.h"
#include "model/inventory_item.h"
#include "tests/car/car_loading_fixture.h"

namespace {

using namespace carloading;

class CarPrize : public InventoryItem {};

class SceneLoadConfigsBundleTest : public CarLoadingTest {
 protected:
  SceneLoadConfigsBundleTest() {
    UnityTimer::SharedInstance();
    // The car with its brakes, its stage-0 hood and brakes, and its stage-0 tyre.
    MiniDataTypes::MiniCar car;
    car.set_car_id(kCarId);
    car.set_asset_version(1);
    car.set_brakes_id(kBrakeId);
    storefixture::WriteStore(std::vector{car});
    auto brake = partstore::CarPartRow(kBrakeId, kCarId, 75);
    brake.set_display_id(kBrakeId);
    brake.set_asset_version(1);
    auto hood = partstore::CarPartRow(2007, kCarId, kHoodCategory);
    hood.set_display_id(kHoodDisplayId);
    hood.set_asset_version(1);
    storefixture::WriteStore(std::vector{brake, hood});
    auto tire = partstore::TireRow(kTireId, 0);
    tire.set_asset_version(1);
    storefixture::WriteStore(std::vector{tire});
    storefixture::WriteStore(std::vector{partstore::TireToCarRow(kTireId, kCarId)});
    EXPECT_FALSE(StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores());
    LoadMaterialSet();
    slot0 = MakeSprite("CarSprite0", {0.0f, 0.0f, 0.0f});
    MysteryBoxListableClasses::SharedInstance().RegisterCarListable<CarPrize>(
        [](const CarPrize&) { return kCarId; });
  }
  CarSprite* slot0 = nullptr;
};

TEST_F(SceneLoadConfigsBundleTest, AStockCarPreviewResetLoadsTheCarAndCompletes) {
  auto& manager = UnityCommManager::SharedInstance();
  const MysteryBoxItemPreviewLoadConfig config(std::make_shared<CarPrize>());
  manager.ResetUnityScene(config.UnitySceneInst(), &config);
  ASSERT_TRUE(manager.isBusy());
  ASSERT_TRUE(RunFramesUntil([&] { return !manager.isBusy(); }, 3000));
  ASSERT_EQ(loads.Count("loaded"), 1);
  const auto& definition = loads.definitions.back();
  EXPECT_EQ(definition, slot0->definition);
  EXPECT_EQ(definition->carID(), kCarId);
  EXPECT_TRUE(slot0->IsCarLoaded());
  ASSERT_NE(slot0->carObject.Get(), nullptr);
}

}  // namespace
