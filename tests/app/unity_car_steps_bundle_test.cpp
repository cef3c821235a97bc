// The stock-car step loading the packed sample car into slot 0 through a real car sprite, from
// the sample bundles a loopback host serves: the step builds the definition from the catalogue,
// the sprite downloads and fits the body, wheels, tyres and brakes, and the chain goes on once
// the sprite reports the car loaded.
#include <gtest/gtest.h>

#include "app/abstract_process.h"
#include "app/unity/steps/unity_car_change_processes.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/unity_comm_manager.h"
#include "model/car_part.h"
#include "tests/app/stock_car_slot_fixture.h"

namespace {

using namespace carloading;

class Marker : public AbstractProcess {
 public:
  bool ran = false;

 protected:
  void Process() override { ran = true; }
};

using CarStepsBundleTest = StockCarSlotTest;

TEST_F(CarStepsBundleTest, TheSampleCarLoadsIntoSlotZeroAndTheChainGoesOn) {
  auto chain = std::make_shared<EmptyParentProcess>();
  auto step = std::make_shared<UnityLoadCarProcess>(
      kCarId, 0, std::string(kMaterialSet), std::string(CarSpriteTexts::NoneMarker), false,
      nullptr, nullptr, 0, nullptr, nullptr);
  auto marker = std::make_shared<Marker>();
  chain->AddChildProcess(step);
  chain->AddChildProcess(marker);
  chain->Start();
  ASSERT_TRUE(RunFramesUntil([&] { return marker->ran; }, 2000));
  EXPECT_FALSE(step->IsAborted());
  ASSERT_EQ(loads.Count("loaded"), 1);
  const auto& definition = loads.definitions.back();
  EXPECT_EQ(definition, slot0->definition);
  EXPECT_EQ(definition->carID(), kCarId);
  EXPECT_EQ(definition->colourId, kColourId);
  EXPECT_EQ(definition->wheel->id(), kWheelId);
  EXPECT_EQ(definition->wheel->wheelSize, 17);
  EXPECT_EQ(definition->tire->id(), kTireId);
  EXPECT_EQ(definition->brake->id(), kBrakeId);
  EXPECT_TRUE(slot0->IsCarLoaded());
  ASSERT_NE(slot0->carObject.Get(), nullptr);
  EXPECT_EQ(slot0->carObject->name(), CarSpriteTexts::CarObjectName);
  for (int pivot = 0; pivot < CarSprite::kWheelSlots; ++pivot) {
    EXPECT_NE(slot0->wheelObjects[pivot].Get(), nullptr);
    EXPECT_NE(slot0->tireObjects[pivot].Get(), nullptr);
    EXPECT_NE(slot0->brakeObjects[pivot].Get(), nullptr);
  }
}

// The tyre and wheel steps go through the sprite's queue: a swap that cannot fit (no catalogue
// tyre or wheel, so no bundle to fetch, on a slot whose car is gone) still lets the chain go on.
TEST_F(CarStepsBundleTest, TireAndWheelStepsWhoseSwapCannotFitLetTheChainGoOn) {
  UnityCommManager::SharedInstance().RefreshCarSpriteReferences();
  const std::shared_ptr<AbstractProcess> steps[] = {
      std::make_shared<UnitySwapTireProcess>(nullptr, 0),
      std::make_shared<UnitySwapWheelProcess>(nullptr, 17, kCarId, 0)};
  for (const auto& step : steps) {
    auto chain = std::make_shared<EmptyParentProcess>();
    auto marker = std::make_shared<Marker>();
    chain->AddChildProcess(step);
    chain->AddChildProcess(marker);
    chain->Start();
    ASSERT_TRUE(RunFramesUntil([&] { return marker->ran; }, 400));
    EXPECT_FALSE(slot0->busy);
  }
  EXPECT_EQ(loads.events, (std::vector<std::string>{"tire", "wheel"}));
}

}  // namespace
