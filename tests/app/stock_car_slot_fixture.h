// The car-loading world with what the engine bridge's car steps read beyond the sample rows (the
// car with its brakes, its stage-0 hood and brakes, and its stage-0 tyre) in the catalogue, the
// material set loaded, and a car sprite in slot 0.
#pragma once

#include "foundation/unity_timer.h"
#include "tests/car/car_loading_fixture.h"

namespace carloading {

class StockCarSlotTest : public CarLoadingTest {
 protected:
  StockCarSlotTest() {
    UnityTimer::SharedInstance();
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
  }
  CarSprite* slot0 = nullptr;
};

}  // namespace carloading
