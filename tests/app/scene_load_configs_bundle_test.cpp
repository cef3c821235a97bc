// A configured reset through the engine request queue and a real car sprite: the mystery-box
// preview of a stock car, whose chain unloads the slots, dismisses the overlay, loads the packed
// sample car from the bundles a loopback host serves, and dismisses again; the request completes
// once the sprite reports the car loaded.
#include <gtest/gtest.h>

#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_step_classes.h"
#include "model/inventory_item.h"
#include "tests/app/stock_car_slot_fixture.h"

namespace {

using namespace carloading;

class CarPrize : public InventoryItem {};

class SceneLoadConfigsBundleTest : public StockCarSlotTest {
 protected:
  SceneLoadConfigsBundleTest() {
    MysteryBoxListableClasses::SharedInstance().RegisterCarListable<CarPrize>(
        [](const CarPrize&) { return kCarId; });
  }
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
